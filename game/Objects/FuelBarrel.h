// A fuel barrel: a hard impact or a strong push (beyond its break force) sets it off; it never breaks
// into debris and the push does not move it. A push lights a 0.1 s fuse, an impact sets it off at once.
// Its explosion shoves everything within 5 units with `force`, plays its effect, leaves a fire where it
// stood and removes the barrel. It explodes once, however many pushes and contacts reach it.
//
// Template: tag "Object", a body, a collider, a sprite, `explosionEffect` (the blast particles, a
// child), `firePfb`, sounds 0 the blast and `soundEffect`.
#pragma once
#include "engine/core/routine.h"
#include "engine/render/particles.h"
#include "game/world/ObjectA.h"

namespace game {

class FuelBarrel : public ObjectA {
    VB_COMPONENT(FuelBarrel, ObjectA)
public:
    vb::Ref<vb::ParticleSystem> explosionEffect;
    vb::Ref<vb::GameObject> firePfb;
    float force = 1000;
    VB_FIELDS(explosionEffect, firePfb, force)

    static constexpr float fuse = 0.1f;

    void ExternalForce(vb::Vector2 dir, float force) override;
    void OnCollisionEnter2D(vb::Collision2D& collision) override;
    // The delayed explosion a push lights.
    void StartExplosion();
    VB_METHODS(StartExplosion)

    bool exploded() const { return explosions_ > 0; }
    // Blasts so far: never more than one.
    int explosions() const { return explosions_; }

private:
    vb::Routine DelayedExplosion();
    void Explode();
    bool fuseLit_ = false;
    int explosions_ = 0;
};

}  // namespace game
