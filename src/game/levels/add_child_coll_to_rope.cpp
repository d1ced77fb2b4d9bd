#include "game/levels/add_child_coll_to_rope.h"

#include "engine/core/world.h"
#include "engine/physics/rigid_body.h"

namespace wrapline {

void Add_Child_Coll_To_Rope::reflect(TypeBuilder<Add_Child_Coll_To_Rope>& t) {
    t.field("Capcolli", &Add_Child_Coll_To_Rope::Capcolli, Access::Private)
        .field("piece", &Add_Child_Coll_To_Rope::piece, Access::Private)
        .field("j", &Add_Child_Coll_To_Rope::j, Access::Private);
}

// Only the last child is equipped; `j` keeps its highest value, so after the
// rope unwraps a piece is equipped again only once the count passes it.
void Add_Child_Coll_To_Rope::update() {
    const int count = object().child_count();
    if (j >= count) return;
    GameObject* newest = object().child(count - 1);
    if (!newest) return;
    piece = ObjectRef(newest);
    newest->set_tag("Line");
    if (!newest->get_component<RigidBody>()) newest->add_component<RigidBody>();
    if (!newest->get_component<CapsuleCollider>()) {
        auto& capsule = newest->add_component<CapsuleCollider>();
        capsule.radius = 0.12f;
        capsule.direction = 0;
        capsule.height = 2;
        Capcolli = Ref<CapsuleCollider>(&capsule);
    }
    j = count;
}

}  // namespace wrapline
