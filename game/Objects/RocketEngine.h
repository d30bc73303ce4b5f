// A rocket engine: while on it pushes along its up axis and shows its flame.
#pragma once
#include "engine/render/particles.h"
#include "game/world/ObjectA.h"

namespace game {

class RocketEngine : public ObjectA {
    VB_COMPONENT(RocketEngine, ObjectA)
public:
    vb::Ref<vb::ParticleSystem> particles;
    float force = 150;
    bool launch = false;
    VB_FIELDS(particles, force, launch)

    // On: off, its sound stopped. Off: on, its sound started.
    void ActivateEngine();
    VB_METHODS(ActivateEngine)

    void Start() override;
    void FixedUpdate() override;

private:
    bool warnedNoBody_ = false;
};

}  // namespace game
