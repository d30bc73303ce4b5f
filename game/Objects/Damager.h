// Hurts a ragdoll person on contact; can sit on any object (spikes, blades of a device).
#pragma once
#include "engine/core/engine.h"

namespace game {

class Damager : public vb::Behaviour {
    VB_COMPONENT(Damager, vb::Behaviour)
public:
    float makeDamage = 10;
    VB_FIELDS(makeDamage)

    void OnCollisionEnter2D(vb::Collision2D& collision) override;
};

}  // namespace game
