// One pooled blood or spark effect: plays its particles, switches its object off when they are done
// and so goes back to its pool.
#pragma once
#include "engine/core/engine.h"
#include "engine/core/routine.h"
#include "engine/render/particles.h"
#include "game/Battle/BloodType.h"

namespace game {

class BloodEffect : public vb::Behaviour {
    VB_COMPONENT(BloodEffect, vb::Behaviour)
public:
    BloodType type = BloodType::Red;   // the pool it belongs to
    vb::Ref<vb::ParticleSystem> ps;    // the particle system of its own object
    VB_FIELDS(type)

    void Init(BloodType t) { type = t; }
    BloodType GetBloodType() const { return type; }
    // Activates and plays; a replay while still playing restarts the particles and the timer.
    void PlayEffect();

    void Awake() override;
    void OnDisable() override;

private:
    vb::Routine AutoDisable(float seconds);
    vb::Coroutine autoDisable_;
};

}  // namespace game
