#pragma once
// Sits on the rope's object. Each time the rope adds a piece, the newest piece
// is tagged "Line" and given a body and a capsule, so props can react to the
// rope through that tag.

#include "engine/core/type_registry.h"
#include "engine/physics/capsule_collider.h"

namespace wrapline {

class Add_Child_Coll_To_Rope : public Component {
public:
    static constexpr const char* kTypeName = "Add_Child_Coll_To_Rope";

    Ref<CapsuleCollider> Capcolli;
    ObjectRef piece;
    int j = 0;

    static void reflect(TypeBuilder<Add_Child_Coll_To_Rope>& t);

    void update() override;
};

}  // namespace wrapline
