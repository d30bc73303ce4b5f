// The battle behaviour every unit class repeats in its own code (there is no shared movement base):
// joining battles through the battle events, a random sorting order, turning by mirroring the scale
// around the physical point, a self-restarting enemy search that sets `run` and `attack`, acting on
// those flags each physics step, mirroring the balancers while facing left, and going limp at death.
// The classes keep their own fields and operations (StartBattle, StopBattle, ApplyFacing, Run,
// FindEnemy); the steps they share are here, so each class's version reads as one call per step.
#pragma once
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/render/animator.h"
#include "game/Battle/Balance.h"

namespace game {

class BattleUnit;

struct UnitSteps {
    // Every collider under `root` on an active object and enabled.
    static std::vector<vb::Collider2D*> ActiveColliders(vb::GameObject* root);
    // The unit's own parts never collide with each other.
    static void IgnoreOwnCollisions(vb::GameObject* root);
    // Every balancer under `root` on an active object and enabled.
    static std::vector<vb::Ref<Balance>> ActiveBalances(vb::GameObject* root);
    // The local scale with its x made positive: the scale of the unit facing right.
    static vb::Vector3 FacingRightScale(const vb::Transform* t);
    // Mirrors the unit by its scale, keeping `physicalPoint` (when set) where it was.
    static void ApplyFacing(vb::Transform* unit, vb::Transform* physicalPoint, vb::Vector3 originalScale, bool flip);
    // After every frame while alive: the balancers' targets follow the facing.
    static void MirrorBalances(const std::vector<vb::Ref<Balance>>& balances, bool faceLeft);
    // Limp: the animation stops, the given balancers let go and every body under the unit loses its
    // constraints.
    static void GoLimp(vb::GameObject* root, vb::Animator* anim, const std::vector<vb::Ref<Balance>>& balances);
    // One pass of the plain search: the first live enemy of another team within `distToRun` of the
    // physical point, in the order the query lists them (the first BattleUnit on a collider's object
    // or its ancestors). The unit faces it and gets `attack` when nearer than `distToAttack`, else
    // `run`. Clears both first; answers whether an enemy was found.
    static bool SearchFirstEnemy(BattleUnit& unit);
};

}  // namespace game
