// An electric node: a joint node that touches another joint node welds itself to it (a weak weld that
// breaks at 300 and forms again at the next touch).
#pragma once
#include "game/world/ObjectA.h"

namespace game {

class Electric : public ObjectA {
    VB_COMPONENT(Electric, ObjectA)
public:
    static constexpr float JointStrength = 300;

    bool jointNode = false;  // this node joins other nodes
    VB_FIELDS(jointNode)

    void Start() override;
    void OnCollisionEnter2D(vb::Collision2D& collision) override;
};

}  // namespace game
