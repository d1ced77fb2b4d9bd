/*
 * Appends contact and trigger events to a text file, one line per event with the step number, the
 * world, the event kind and both objects. The file is opened once in the constructor and held
 * until the destructor; when none was opened, write returns before doing anything.
 */
#include "engine/physics/contact_log.h"

#include <cstdlib>
#include <string>

#include "engine/core/world.h"

namespace wrapline {

namespace {

// An object that no longer exists still gets a usable name from its id, such as "(gone)#12".
std::string name_of(const World& objects, uint64_t user) {
    const ObjectId id = unpack_object(user);
    const GameObject* o = objects.object(id);
    return (o ? o->path() : std::string("(gone)")) + "#" + std::to_string(id.index);
}

}  // namespace

ContactLog::ContactLog() {
    const char* file = std::getenv("WRAPLINE_CONTACT_LOG");
    if (file && *file) out_ = std::fopen(file, "a");
}

ContactLog::~ContactLog() {
    if (out_) std::fclose(out_);
}

void ContactLog::write(const World& objects, const std::vector<ContactEvent>& events,
                       const std::vector<ContactEvent2D>& events_2d) {
    if (!out_) return;
    // Counts steps without events too, so a number means the same step in two logs.
    ++step_;
    for (const ContactEvent& e : events)
        std::fprintf(out_, "%llu 3d %s %s %s\n", static_cast<unsigned long long>(step_), contact_kind_name(e.kind),
                     name_of(objects, e.user_a).c_str(), name_of(objects, e.user_b).c_str());
    for (const ContactEvent2D& e : events_2d)
        std::fprintf(out_, "%llu 2d %s %s %s\n", static_cast<unsigned long long>(step_), contact_kind_name(e.kind),
                     name_of(objects, e.user_a).c_str(), name_of(objects, e.user_b).c_str());
}

}  // namespace wrapline
