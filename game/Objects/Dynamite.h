// A stick of dynamite: arming lights a long fuse (its sparks burn on the stick); disarming puts it out.
// When the fuse has burnt down it gives everything within 5 units a light shove, too weak to break
// anything of the default break force, and is gone 2 s later.
//
// Template: tag "Object", a body, a collider, a sprite, an audio source, sounds 0 the fuse and 1 the
// blast, `particlesFire` (the sparks, a child) and the explosion effect.
#pragma once
#include <string>

#include "engine/core/routine.h"
#include "engine/render/particles.h"
#include "game/ProjectNames.h"
#include "game/world/ObjectA.h"

namespace game {

class Dynamite : public ObjectA {
    VB_COMPONENT(Dynamite, ObjectA)
public:
    vb::Ref<vb::ParticleSystem> particlesFire;
    vb::Ref<vb::GameObject> particlesExplosionPrefab;
    std::string explosionSortingLayer = SortingLayer::Effects.name;
    float force = 100;
    float delay = 10;  // the fuse, in seconds
    bool launch = false;
    VB_FIELDS(particlesFire, particlesExplosionPrefab, explosionSortingLayer, force, delay, launch)

    bool isActivated = false;

    void ActivateEngine();
    VB_METHODS(ActivateEngine)

    int explosions() const { return explosions_; }

    void Start() override;
    void FixedUpdate() override;

private:
    vb::Routine Fuse();
    int explosions_ = 0;
};

}  // namespace game
