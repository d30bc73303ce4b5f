// A car engine: while on it turns its wheel clockwise (driving to the right), or the other way when
// reversed, and its engine sound repeats.
#pragma once
#include "engine/physics/rigidbody2d.h"
#include "game/world/ObjectA.h"

namespace game {

class CarEngine : public ObjectA {
    VB_COMPONENT(CarEngine, ObjectA)
public:
    vb::Ref<vb::Rigidbody2D> wheelRb;  // the driven wheel
    float force = 100;                 // torque on the wheel
    bool launch = false;
    bool reverse = false;
    VB_FIELDS(wheelRb, force, launch, reverse)

    // Switches the engine on or off and tells the inspector's state listeners.
    void ActivateEngine();
    VB_METHODS(ActivateEngine)

    void Start() override;
    void FixedUpdate() override;
};

}  // namespace game
