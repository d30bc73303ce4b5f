// The rocket of the bazooka and of the war machines: like Missile, but it flies on a light gravity
// while launched and it breaks like any sandbox object (a blast or an impact beyond its break force
// turns it into debris without exploding). Launchers set `launch` themselves.
#pragma once
#include <string>

#include "engine/core/routine.h"
#include "game/ProjectNames.h"
#include "game/world/ObjectA.h"

namespace game {

class Missile2 : public ObjectA {
    VB_COMPONENT(Missile2, ObjectA)
public:
    vb::Ref<vb::GameObject> particlesExplosionPrefab;
    std::string explosionSortingLayer = SortingLayer::Effects.name;
    float speedForce = 500;
    float exposionForce = 2000;
    float flyingGravity = 0.2f;  // gravity scale while launched
    float destroyDelay = 2;
    bool launch = false;
    bool ready = false;
    vb::Coroutine startFly;
    VB_FIELDS(particlesExplosionPrefab, explosionSortingLayer, speedForce, exposionForce, flyingGravity, destroyDelay,
              launch)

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
