/*
 * Holds a scene against a table of what each kind of outcome controller needs and reports every
 * gap it finds. LevelCheck indexes the scene's objects by path, then run picks the first
 * controller and checks its fields, hand and goal by its table row. The ropes come last, because
 * check_controller leaves in hand_ the object their ends are compared with. The index holds plain
 * pointers into the document, which must outlive the check.
 */
#include "app/check/level_needs.h"

#include <map>

#include "app/check/scene_specs.h"
#include "engine/core/type_registry.h"

namespace wrapline {

namespace {

// Selects the tests check_field makes once a field is known to be set; Set asks for nothing more.
enum class Want { Panel, Rope, TaggedTarget, Set };

struct FieldNeed {
    const char* field;
    const char* what;
    Want want;
};

// One outcome controller: the fields it needs set, how its hand is found,
// and the goal or target the scene must hold.
struct ControllerNeeds {
    const char* type;
    std::vector<FieldNeed> fields;
    const char* hand_field;  // null: the controller's own object is the hand
    // The component and the tag are alternatives: has_goal accepts an object that matches either
    // one, and a null leaves that way out.
    const char* goal_component;  // a component some object must carry, or null
    const char* goal_tag;        // a tag some object with a collider must carry, or null
    const char* goal_collider;   // the collider type of the goal
    const char* goal_what;
};

// The table is built on the first call and then shared. The tests read a controller's needs from
// its row, apart from the rope test in check_controller, which goes by the type name DRAG.
const std::vector<ControllerNeeds>& controllers() {
    static const std::vector<ControllerNeeds> table = {
        {"GameManager",
         {{"Game_Win_Panal", "win panel", Want::Panel},
          {"Game_Over_Panal", "lose panel", Want::Panel},
          {"RopeObject", "rope", Want::Rope},
          {"Target", "target", Want::TaggedTarget}},
         nullptr, "Player_bool_Active", nullptr, "Collider", "goal (an object with Player_bool_Active)"},
        {"DRAG",
         {{"Game_Win_Panal", "win panel", Want::Panel}, {"Game_Over_Panal", "lose panel", Want::Panel}},
         nullptr, nullptr, "target", "Collider", "target (an object tagged 'target' with a collider)"},
        {"Line_Renderer",
         {{"Game_Complete_Panal", "win panel", Want::Panel},
          {"Game_Over_Panal", "lose panel", Want::Panel},
          {"Moveble_Object", "pen", Want::Set},
          {"start", "line start", Want::Set}},
         "Moveble_Object", nullptr, "Target", "Collider2D", "goal (an object tagged 'Target' with a 2D collider)"},
    };
    return table;
}

class LevelCheck {
public:
    LevelCheck(const SceneDoc& doc, std::vector<std::string>& problems) : doc_(doc), problems_(problems) {
        for_each_object(doc, [&](const SceneDoc& in, const ObjectSpec& o) {
            // The walk also names the document each object belongs to, and only objects of this
            // one are indexed. A controller or goal in another document therefore does not count.
            if (&in == &doc) by_path_[o.path()] = &o;
        });
    }

    void run(bool in_level_slot) {
        const ObjectSpec* first = nullptr;
        // The map is sorted, so the first controller is the one with the lowest path, and on a
        // single object the one that comes first in the table. Any further controller gets one
        // line and its own needs are not checked.
        for (auto& [path, object] : by_path_) {
            for (auto& needs : controllers()) {
                const ComponentSpec* c = component_of(*object, needs.type);
                if (!c) continue;
                if (first) {
                    report(place(doc_, *object, needs.type) + ": a second outcome controller (the first is on '" +
                           first->path() + "')");
                    continue;
                }
                first = object;
                check_controller(*object, *c, needs);
            }
        }
        // Outside a level slot a scene may do without a controller, but one that is there has been
        // checked all the same.
        if (!first && in_level_slot)
            report(doc_.file + ": no outcome controller: a level needs a GameManager, DRAG or Line_Renderer");
        check_ropes();
    }

private:
    void report(std::string line) { problems_.push_back(std::move(line)); }

    void check_controller(const ObjectSpec& owner, const ComponentSpec& c, const ControllerNeeds& needs) {
        for (auto& need : needs.fields) check_field(owner, c, needs.type, need);
        // With no hand field the controller's own object is the hand. For Line_Renderer it is the
        // object in Moveble_Object; if that is not set, check_field has already said so and the
        // hand tests are skipped.
        const ObjectSpec* hand = needs.hand_field ? referenced_object(c, needs.hand_field) : &owner;
        if (hand) check_hand(owner, needs.type, *hand, needs.goal_collider);
        // The type is a char pointer, so it is wrapped in a string to compare the text and not the
        // address. Rope_Script may stay unset, but an object set there must carry a Rope.
        if (needs.type == std::string("DRAG")) {
            const ObjectSpec* rope = referenced_object(c, "Rope_Script");
            if (rope && !carries(*rope, "Rope"))
                report(place(doc_, owner, needs.type, "Rope_Script") + ": '" + rope->path() + "' carries no Rope");
        }
        if (!has_goal(needs))
            report(place(doc_, owner, needs.type) + ": no " + needs.goal_what + " in the scene");
        // Only a controller that is its own hand is remembered. With a Line_Renderer hand_ stays
        // null, and check_ropes does not ask for the hand at a rope's end.
        if (hand && !needs.hand_field) hand_ = hand;
    }

    void check_field(const ObjectSpec& owner, const ComponentSpec& c, const std::string& type, const FieldNeed& need) {
        const std::string at = place(doc_, owner, type, need.field);
        const ObjectSpec* o = referenced_object(c, need.field);
        // The later tests all read the object, so a field that is not set gets this one line and
        // nothing else.
        if (!o) {
            report(at + ": no " + need.what + " set");
            return;
        }
        const std::string named = "the " + std::string(need.what) + " '" + o->path() + "'";
        switch (need.want) {
            // The three panel tests are independent, so one panel can give up to three lines.
            case Want::Panel:
                if (o->active) report(at + ": " + named + " starts active; the level opens it");
                if (!under_canvas(*o)) report(at + ": " + named + " is not under a Canvas, so it never shows");
                if (!has_button(*o)) report(at + ": " + named + " has no button to leave it by");
                break;
            case Want::Rope:
                if (!carries(*o, "Rope")) report(at + ": " + named + " carries no Rope");
                break;
            case Want::TaggedTarget:
                if (o->tag != "target") report(at + ": " + named + " is tagged '" + o->tag + "', not 'target'");
                if (!carries(*o, "Collider")) report(at + ": " + named + " has no collider to be touched by");
                break;
            case Want::Set: break;
        }
    }

    // The hand is what the player drags: it needs the drag input and, to meet
    // anything, a collider and a body.
    void check_hand(const ObjectSpec& owner, const std::string& type, const ObjectSpec& hand,
                    const std::string& collider) {
        const std::string at = place(doc_, owner, type) + ": the hand '" + hand.path() + "'";
        // The goal's collider type settles the physics of the hand too: Collider2D asks for
        // RigidBody2D and drops the tag test, while Collider asks for RigidBody and the tag
        // 'Hand'.
        const bool flat = collider == "Collider2D";
        if (!flat && hand.tag != "Hand") report(at + " is tagged '" + hand.tag + "', not 'Hand'");
        if (!carries(hand, collider)) report(at + " has no " + (flat ? "2D collider" : "collider"));
        const char* body = flat ? "RigidBody2D" : "RigidBody";
        if (!carries(hand, body)) report(at + " has no " + body);
        if (!carries(hand, "PlayerHandMoveMaker")) report(at + " has no PlayerHandMoveMaker, so it cannot be dragged");
    }

    bool has_goal(const ControllerNeeds& needs) const {
        for (auto& [path, o] : by_path_) {
            // The collider is needed whichever way the goal is named, so a tagged object without
            // one is no goal. Tags are compared with their case: DRAG looks for 'target' and
            // Line_Renderer for 'Target'.
            if (!carries(*o, needs.goal_collider)) continue;
            if (needs.goal_component && carries(*o, needs.goal_component)) return true;
            if (needs.goal_tag && o->tag == needs.goal_tag) return true;
        }
        return false;
    }

    // Every rope has both ends; in a level with a hand one of them is the hand.
    void check_ropes() {
        for (auto& [path, o] : by_path_) {
            const ComponentSpec* rope = component_of(*o, "Rope");
            if (!rope) continue;
            const ObjectSpec* front = referenced_object(*rope, "front");
            const ObjectSpec* back = referenced_object(*rope, "back");
            if (!front) report(place(doc_, *o, "Rope", "front") + ": no front end set");
            if (!back) report(place(doc_, *o, "Rope", "back") + ": no back end set");
            // This needs both ends and a known hand. A missing end has its own line above, and
            // comparing it would only add a second one.
            if (front && back && hand_ && front != hand_ && back != hand_)
                report(place(doc_, *o, "Rope") + ": neither end is the hand '" + hand_->path() + "'");
        }
    }

    bool under_canvas(const ObjectSpec& o) const {
        // Starts at the object itself and cuts one name per round: 'UI/Menu/Win', then 'UI/Menu',
        // then 'UI'. A path with no slash left is the last one tried.
        for (std::string path = o.path();;) {
            auto it = by_path_.find(path);
            if (it != by_path_.end() && carries(*it->second, "Canvas")) return true;
            const size_t slash = path.rfind('/');
            if (slash == std::string::npos) return false;
            path.resize(slash);
        }
    }

    // Searches the object and everything below it, stopping at the first button. Whether the
    // button is active plays no part.
    static bool has_button(const ObjectSpec& o) {
        if (carries(o, "Button")) return true;
        for (auto& child : o.children)
            if (has_button(*child)) return true;
        return false;
    }

    const SceneDoc& doc_;
    std::vector<std::string>& problems_;
    std::map<std::string, const ObjectSpec*> by_path_;  // by path: reports come in a steady order
    const ObjectSpec* hand_ = nullptr;
};

}  // namespace

void check_level_needs(const SceneDoc& doc, bool in_level_slot, std::vector<std::string>& problems) {
    // A fresh LevelCheck for each scene keeps the path index and the remembered hand from carrying
    // over to the next one.
    LevelCheck(doc, problems).run(in_level_slot);
}

}  // namespace wrapline
