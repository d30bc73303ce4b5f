// The welder (instrument 6): a press welds two metal objects under the pointer together where they
// stand, and sparks follow the pointer while it is held.
#pragma once
#include "engine/core/engine.h"
#include "engine/render/particles.h"

namespace game {

class Welder : public vb::Behaviour {
    VB_COMPONENT(Welder, vb::Behaviour)
public:
    static constexpr int Instrument = 6;
    static constexpr float Reach = 0.2f;

    vb::Ref<vb::ParticleSystem> particles;  // the sparks
    VB_FIELDS(particles)

    // Joins the first two colliders near the pointer that lie on two different bodies of objects
    // tagged as metal, at their current relative pose; nothing when there are no such two.
    void WeldDetails();
    VB_METHODS(WeldDetails)

    void Update() override;
};

}  // namespace game
