// A bomb: it blows up the moment it is armed, pushing everything within `radius` through
// GameManager::Explode, and arms every other bomb in that radius to go off half a second later. It
// explodes once: a bomb whose blast has begun is never shown or armed again, and a blast that reaches
// a bomb already armed leaves it armed.
//
// Template: tag "Object", a body, a collider, a sprite, an audio source, sounds 0 the blast, the
// explosion effect; a break force above the blast's push, or a neighbour's blast breaks it into debris
// before it can go off.
#pragma once
#include <string>

#include "engine/core/routine.h"
#include "game/ProjectNames.h"
#include "game/world/ObjectA.h"

namespace game {

class Bomb : public ObjectA {
    VB_COMPONENT(Bomb, ObjectA)
public:
    vb::Ref<vb::GameObject> particlesPrefab;
    std::string explosionSortingLayer = SortingLayer::Effects.name;
    float force = 2000;
    float radius = 5;
    bool launch = false;
    float destroyTime = 3;  // lifetime of the explosion effect
    bool chainReaction = true;
    VB_FIELDS(particlesPrefab, explosionSortingLayer, force, radius, launch, destroyTime, chainReaction)

    bool isActivated = false;

    static constexpr float chainDelay = 0.5f;

    // Arms the bomb `delay` seconds from now when it is not armed; disarms it when it is.
    void ActivateEngine(float delay);
    VB_METHODS(ActivateEngine)

    bool exploded() const { return explosions_ > 0; }
    // Blasts so far: never more than one.
    int explosions() const { return explosions_; }

    void Start() override;
    void FixedUpdate() override;

private:
    // The chain reaction's arming: like ActivateEngine, but a bomb already armed stays armed.
    void ChainArm(float delay);
    vb::Routine ArmAfter(float delay);
    vb::Routine BlastRoutine();
    int explosions_ = 0;
};

}  // namespace game
