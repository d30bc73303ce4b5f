// The base of the timed explosives a player arms from the inspector and a person throws. An armed
// grenade lying free runs its fuse and explodes through GameManager::Explode; an armed grenade in a
// person's hand is not used up: the person plays its throw and a copy of the grenade flies out of the
// hand and runs its own fuse, at most once per `throwCooldown`. Disarming stops a running fuse.
//
// The variants override StartExplosion: the air strike, the banana cluster bomb and the holy hand
// grenade. Template: tag "Weapon", a body, a collider, a sprite, an audio source, sounds 0 the fuse
// and 1 the blast, the explosion effect.
#pragma once
#include <string>

#include "engine/core/routine.h"
#include "game/Objects/Weapon.h"
#include "game/ProjectNames.h"

namespace game {

class RagdollUnit;

class Grenade : public Weapon {
    VB_COMPONENT(Grenade, Weapon)
public:
    vb::Ref<vb::GameObject> particlesExplosionPrefab;
    std::string explosionSortingLayer = SortingLayer::Effects.name;
    float explosionForce = 200;
    float explosionRadius = 1.5f;
    float delay = 3;            // the fuse, in seconds
    float throwForce = 12;      // speed of a copy thrown by a person
    float throwCooldown = 1.9f; // least seconds between two arming decisions
    float throwDelay = 0.7f;    // seconds of the throw before the copy leaves the hand
    bool start = false;         // armed state taken at the first frame; written at every arming
    VB_FIELDS(particlesExplosionPrefab, explosionSortingLayer, explosionForce, explosionRadius, delay, throwForce,
              throwCooldown, throwDelay, start)

    // Run-time state: a copy of a live grenade starts with these at their defaults.
    bool isActivated = false;   // the current arming was acted on (fuse running or throw begun)
    float lastThrowTime = -999; // game time of the last arming decision

    // Inverts the arming and tells the inspector (OnActivateStateObject).
    virtual void ActivateGrenade();
    VB_METHODS(ActivateGrenade)

    void Start() override;        // the first frame: launch = start
    void FixedUpdate() override;  // arming decisions, disarming

    // Explosions that have begun (for the soak checks and the explosives' tests).
    int explosions() const { return explosions_; }

protected:
    // The explosion routine, started by the physics step when the armed grenade is not held.
    virtual vb::Routine StartExplosion();
    // Whether the grenade counts as held; when a person holds it, begins the throw of a copy.
    bool DetachAndThrow();
    // The grenade's own blast: GameManager::Explode, skipped with a warning for a radius or a force
    // of zero or less (there is nothing to push).
    void ExplodeHere();
    void SpawnExplosionEffect(float scale = 1);
    int explosions_ = 0;

private:
    vb::Routine ExecuteThrowWithDelay(vb::Ref<RagdollUnit> owner);
};

}  // namespace game
