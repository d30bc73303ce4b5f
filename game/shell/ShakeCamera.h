// Carried by effect objects (explosions and the like): each time the object is enabled it asks the
// scene's camera shaker for a shake of its own duration, strength and priority.
#pragma once
#include "engine/core/engine.h"

namespace game {

class ShakeCamera : public vb::Behaviour {
    VB_COMPONENT(ShakeCamera, vb::Behaviour)
public:
    float shakeDuration = 0.5f;   // seconds of game time
    float shakeMagnitude = 0.1f;  // starting amplitude in world units
    int priority = 0;             // a lower priority cannot displace a higher one
    VB_FIELDS(shakeDuration, shakeMagnitude, priority)

    void OnEnable() override;
};

}  // namespace game
