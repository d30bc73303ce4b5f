// A mine: armed, it explodes when a sandbox object (tagged "Object") touches it, pushing everything
// within 5 units with `exposionForce`, and is gone 0.2 s later. An unarmed mine is inert, not even
// broken by impacts. It explodes once, however many contacts reach it.
//
// Template: tag "Object", a body, a collider, a sprite, the explosion effect, and `soundEffect` a
// sound object whose own clip is the blast.
#pragma once
#include <string>

#include "game/ProjectNames.h"
#include "game/world/ObjectA.h"

namespace game {

class Mine : public ObjectA {
    VB_COMPONENT(Mine, ObjectA)
public:
    float exposionForce = 1000;
    vb::Ref<vb::GameObject> particlesExplosionPrefab;
    std::string explosionSortingLayer = SortingLayer::Effects.name;
    bool launch = false;
    VB_FIELDS(exposionForce, particlesExplosionPrefab, explosionSortingLayer, launch)

    void ActivateEngine();
    VB_METHODS(ActivateEngine)

    bool exploded() const { return explosions_ > 0; }
    // Blasts so far: never more than one.
    int explosions() const { return explosions_; }

    void OnCollisionEnter2D(vb::Collision2D& collision) override;

private:
    int explosions_ = 0;
};

}  // namespace game
