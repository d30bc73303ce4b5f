// A jet engine: while on it pushes along its right axis and shows its exhaust.
#pragma once
#include "engine/render/particles.h"
#include "game/world/ObjectA.h"

namespace game {

class JetEngine : public ObjectA {
    VB_COMPONENT(JetEngine, ObjectA)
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
