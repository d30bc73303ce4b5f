/*
 * Holds the steps that different kinds of units share: collecting active colliders and balances,
 * mirroring a unit, letting it go limp and finding an enemy. The functions keep no state; they
 * work on the objects passed in, and callers may store a result such as the balances for later
 * frames.
 */
#include "game/Battle/UnitSteps.h"

#include <cmath>

#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/animator.h"
#include "game/Battle/BattleUnit.h"

namespace game {
using namespace vb;

std::vector<Collider2D*> UnitSteps::ActiveColliders(GameObject* root) {
    std::vector<Collider2D*> out;
    if (!root) return out;
    for (Collider2D* c : root->GetComponentsInChildren<Collider2D>(false))
        if (c->enabled()) out.push_back(c);
    return out;
}

void UnitSteps::IgnoreOwnCollisions(GameObject* root) {
    std::vector<Collider2D*> cs = ActiveColliders(root);
    // Starting j after i visits each pair once: 4 colliders make 6 calls.
    for (size_t i = 0; i < cs.size(); ++i)
        for (size_t j = i + 1; j < cs.size(); ++j) Physics2D::IgnoreCollision(cs[i], cs[j]);
}

std::vector<Ref<Balance>> UnitSteps::ActiveBalances(GameObject* root) {
    std::vector<Ref<Balance>> out;
    if (!root) return out;
    for (Balance* b : root->GetComponentsInChildren<Balance>(false))
        if (b->enabled()) out.emplace_back(b);
    return out;
}

Vector3 UnitSteps::FacingRightScale(const Transform* t) {
    Vector3 s = t->localScale();
    s.x = std::fabs(s.x);
    return s;
}

// Mirrors the unit around its physical point, not its origin. With the origin at x 0 and the point
// at x 1, the flip moves the point to -1; the unit is then shifted by 1 - (-1) = 2, and the point
// is back at 1. The pivot must be read before the scale is written.
void UnitSteps::ApplyFacing(Transform* unit, Transform* physicalPoint, Vector3 originalScale, bool flip) {
    Vector3 pivot = physicalPoint ? physicalPoint->position() : unit->position();
    Vector3 s = originalScale;
    if (flip) s.x = -s.x;
    unit->set_localScale(s);
    if (physicalPoint) unit->set_position(unit->position() + (pivot - physicalPoint->position()));
}

void UnitSteps::MirrorBalances(const std::vector<Ref<Balance>>& balances, bool faceLeft) {
    for (const Ref<Balance>& ref : balances)
        if (Balance* b = ref.get()) b->MirrorTarget(faceLeft);
}

void UnitSteps::GoLimp(GameObject* root, Animator* anim, const std::vector<Ref<Balance>>& balances) {
    if (anim) anim->set_enabled(false);
    for (const Ref<Balance>& ref : balances)
        if (Balance* b = ref.get()) b->isActive = false;
    if (!root) return;
    // Without constraints the bodies can also rotate freely, so the unit can topple.
    for (Rigidbody2D* body : root->GetComponentsInChildren<Rigidbody2D>(false))
        body->set_constraints(RigidbodyConstraints2D::None);
}

// Sets run, attack and flip from the first live enemy among the hits, in the order the physics
// query gives them, which need not be the nearest. Without a physical point or an enemy, both
// action flags stay cleared and flip keeps its value.
bool UnitSteps::SearchFirstEnemy(BattleUnit& unit) {
    unit.run = false;
    unit.attack = false;
    Transform* self = unit.physicalPoint.get();
    if (!self) return false;
    Vector2 centre(self->position());
    for (Collider2D* c : Physics2D::OverlapCircleAll(centre, unit.distToRun)) {
        BattleUnit* other = c->GetComponentInParent<BattleUnit>();
        if (!other || other == &unit || other->team == unit.team || !other->isAlive) continue;
        Transform* theirs = other->physicalPoint.get();
        Vector2 target = theirs ? Vector2(theirs->position()) : Vector2(other->transform()->position());
        unit.flip = centre.x - target.x > 0;
        // Exactly one flag is set: with distToAttack 2, an enemy at 1.5 is attacked and one at 2
        // or beyond is approached.
        if ((centre - target).magnitude() < unit.distToAttack) unit.attack = true;
        else unit.run = true;
        return true;
    }
    return false;
}

}  // namespace game
