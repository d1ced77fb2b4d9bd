#include "game/levels/remove_segments.h"

#include "engine/core/world.h"
#include "game/levels/add_box_colli.h"

namespace wrapline {

// Whichever trigger is left, the corner taken is the most recent one; the
// line never goes below its two ends.
void Remove_Segments::on_trigger_exit(const TriggerContact& contact) {
    if (!contact.other || !contact.other->compare_tag("Line")) return;
    LineRenderer* line = Add_box_Colli::line.get();
    if (!line || line->point_count() < 3) return;
    debug_log("Remove Segments: corner " + std::to_string(line->point_count() - 2) + " taken off");
    line->set_point_count(line->point_count() - 1);
    auto& segments = Add_box_Colli::List_of_Red_Line;
    if (segments.empty()) return;
    if (GameObject* last = segments.back().get()) object().world().destroy(*last);
    segments.pop_back();
}

}  // namespace wrapline
