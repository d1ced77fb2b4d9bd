/*
 * Draws a line between two scene objects and decides the level by what this object touches. start
 * sizes the line from node, update rewrites the first and last points every frame, and a corner
 * contact puts a new point just before the last one. Points in between are left alone by update,
 * so bends stay where they were made. Enemy and target contacts only set a timer, and the panel
 * opens when it runs out.
 */
#include "game/levels/line_renderer.h"

#include "game/levels/level_flags.h"

namespace wrapline {

thread_local Ref<Line_Renderer> Line_Renderer::instance;

void Line_Renderer::reflect(TypeBuilder<Line_Renderer>& t) {
    t.field("node", &Line_Renderer::node)
        .field("lr", &Line_Renderer::lr, Access::Private)
        .field("Moveble_Object", &Line_Renderer::Moveble_Object)
        .field("start", &Line_Renderer::start_object)
        .field("ggd", &Line_Renderer::ggd)
        .field("Game_Over_Panal", &Line_Renderer::Game_Over_Panal)
        .field("Game_Complete_Panal", &Line_Renderer::Game_Complete_Panal)
        .field("lengthofline", &Line_Renderer::lengthofline)
        .field("SparkParticles", &Line_Renderer::SparkParticles)
        .field("length", &Line_Renderer::length, Access::Private)
        .field("i", &Line_Renderer::i, Access::Private)
        .field("o", &Line_Renderer::o, Access::Private)
        .field("count", &Line_Renderer::count, Access::Private)
        .op("Active_Game_Over", &Line_Renderer::Active_Game_Over)
        .op("Active_Game_WIN", &Line_Renderer::Active_Game_WIN)
        .static_field("instance", &Line_Renderer::instance);
}

// A level that starts begins with nothing pending from the one before.
void Line_Renderer::awake() { lower_level_flags(); }

void Line_Renderer::start() {
    instance = Ref<Line_Renderer>(this);
    lr = Ref<LineRenderer>(object().get_component<LineRenderer>());
    // Only the number of entries in node matters here; their positions are not read.
    if (lr) lr->set_point_count(int(node.size()));
}

void Line_Renderer::update() {
    LineRenderer* line = lr.get();
    // An empty line has no last point, and n - 1 would be -1 below. With a single point both
    // writes go to index 0 and the moving object's position stays.
    if (!line || line->point_count() == 0) return;
    const int n = line->point_count();
    if (start_object) line->set_position(0, start_object->position());
    if (Moveble_Object) line->set_position(n - 1, Moveble_Object->position());
}

// Each of the three tests is made: one contact can bend the line and decide
// the level at once.
void Line_Renderer::on_collision_enter_2d(const Collision2D& contact) {
    GameObject* other = contact.other.get();
    if (!other) return;
    if (other->compare_tag("Corner 1")) {
        if (LineRenderer* line = lr.get()) {
            const int n = line->point_count() + 1;
            const Vec3 corner = other->position();
            // A line of 2 points grows to n = 3: the corner goes to index 1, and index 2 becomes
            // the new end, which the next update places on the moving object.
            line->set_point_count(n);
            if (n >= 2) line->set_position(n - 2, corner);
            lengthofline.push_back(distance(line->get_position(n - 1), corner));
        }
    }
    if (other->compare_tag("Enmy")) {
        if (SparkParticles) SparkParticles->play();
        // The timer names an op from reflect, so the string and the registration must change
        // together.
        invoke("Active_Game_Over", 2.5);
    }
    if (other->compare_tag("Target")) invoke("Active_Game_WIN", 2.5);
}

std::vector<Vec3> Line_Renderer::GetPositions() const {
    // Without a line renderer the caller gets an empty list, and GetWidhth likewise gives 0.
    if (LineRenderer* line = lr.get()) return line->positions();
    return {};
}

float Line_Renderer::GetWidhth() const {
    LineRenderer* line = lr.get();
    return line ? line->start_width() : 0.0f;
}

void Line_Renderer::Active_Game_Over() {
    if (Game_Over_Panal) Game_Over_Panal->set_active(true);
}

void Line_Renderer::Active_Game_WIN() {
    if (Game_Complete_Panal) Game_Complete_Panal->set_active(true);
}

}  // namespace wrapline
