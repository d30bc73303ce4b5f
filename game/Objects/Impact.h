// The ground shaker: shakes its ground body with a random push along its own right and up axes at
// every physics step.
#pragma once
#include "engine/core/engine.h"
#include "engine/physics/rigidbody2d.h"

namespace game {

class Impact : public vb::Behaviour {
    VB_COMPONENT(Impact, vb::Behaviour)
public:
    static constexpr float MaxForce = 15000;

    vb::Ref<vb::Rigidbody2D> groundRb;  // the body to shake
    VB_FIELDS(groundRb)

    void FixedUpdate() override;

private:
    bool warnedNoBody_ = false;
};

}  // namespace game
