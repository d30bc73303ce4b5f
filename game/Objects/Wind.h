// The wind (instrument 6, like the welder): its particles blow while the pointer is held.
#pragma once
#include "engine/core/engine.h"
#include "engine/render/particles.h"

namespace game {

class Wind : public vb::Behaviour {
    VB_COMPONENT(Wind, vb::Behaviour)
public:
    static constexpr int Instrument = 6;

    vb::Ref<vb::ParticleSystem> particles;
    VB_FIELDS(particles)

    void Update() override;
};

}  // namespace game
