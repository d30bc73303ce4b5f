// Turns its limb's body toward a target angle on every physics step: the share `force` of the
// shortest remaining turn, by a kinematic rotation move. A ragdoll stands, walks and strikes poses
// through the targets its animation writes; a unit switches its balancers off when it dies (the body
// collapses) and mirrors their targets while it faces left (MirrorTarget).
#pragma once
#include "engine/core/engine.h"
#include "engine/physics/rigidbody2d.h"

namespace game {

class Balance : public vb::Behaviour {
    VB_COMPONENT(Balance, vb::Behaviour)
public:
    float targetRotation = 0;        // degrees
    vb::Ref<vb::Rigidbody2D> rb;     // the body on the same object, taken at the first frame
    float force = 0;                 // share of the remaining turn per step, limited to 0..1
    bool isActive = true;
    VB_FIELDS(targetRotation, force, isActive)

    // The shortest signed turn from `current` to `target`, in -180..180 degrees.
    static float ShortestTurn(float current, float target);

    // Keeps the target mirrored while the unit faces left (called after every frame by the units).
    // Facing left, a target that was written since the last call (by the animation or a designer)
    // is negated once; one that nothing rewrote keeps its mirrored value instead of flipping back
    // and forth every frame. Facing right again, a target still holding the mirrored value gets its
    // own sign back.
    void MirrorTarget(bool faceLeft);

    void Start() override;
    void FixedUpdate() override;

private:
    bool mirrored_ = false;    // targetRotation holds a value this balancer negated
    float mirroredValue_ = 0;  // ... and this is it
};

}  // namespace game
