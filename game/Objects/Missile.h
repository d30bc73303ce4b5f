// A rocket that never breaks: once launched it thrusts along its nose every physics step, may explode
// 0.2 s into its flight, and explodes at its first contact from then on, pushing everything within 5
// units with `exposionForce`. A launched missile cannot be stopped. It explodes once: contacts that
// reach it in the same step as its blast, or after it, do nothing.
//
// Template: a body, a collider, a sprite, an audio source, sounds 0 the launch and 1 the blast, the
// explosion effect.
#pragma once
#include <string>

#include "engine/core/routine.h"
#include "game/ProjectNames.h"
#include "game/world/ObjectA.h"

namespace game {

class Missile : public ObjectA {
    VB_COMPONENT(Missile, ObjectA)
public:
    vb::Ref<vb::GameObject> particlesExplosionPrefab;
    std::string explosionSortingLayer = SortingLayer::Effects.name;
    float speedForce = 500;
    float exposionForce = 2000;
    float destroyDelay = 2;
    bool launch = false;
    bool ready = false;       // may explode
    vb::Coroutine startFly;   // the arming routine, once started
    VB_FIELDS(particlesExplosionPrefab, explosionSortingLayer, speedForce, exposionForce, destroyDelay, launch)

    void ActivateEngine();
    VB_METHODS(ActivateEngine)

    bool exploded() const { return explosions_ > 0; }
    // Blasts so far: never more than one.
    int explosions() const { return explosions_; }

    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(vb::Collision2D& collision) override;

private:
    vb::Routine Arm();
    int explosions_ = 0;
};

}  // namespace game
