// The balancer's turning rule run on every frame, with a small pulse of the object's scale: the
// flying car's propeller.
#pragma once
#include "engine/core/engine.h"
#include "engine/physics/rigidbody2d.h"

namespace game {

class BalanceHeli : public vb::Behaviour {
    VB_COMPONENT(BalanceHeli, vb::Behaviour)
public:
    float targetRotation = 0;       // degrees
    vb::Ref<vb::Rigidbody2D> rb;
    float force = 0;                // per second: the share of a frame is force × frame time
    bool isActive = true;
    float scaleSpeed = 50;          // radians per second of game time
    float scaleAmount = 0.02f;      // relative size of the pulse
    vb::Vector3 initialScale;
    VB_FIELDS(targetRotation, force, isActive, scaleSpeed, scaleAmount)

    void Start() override;
    void Update() override;
};

}  // namespace game
