/*
 * Start schedules the fire's end, drops it to the ground at once and begins a loop that repeats
 * the drop each second. Trigger enter and stay both reach Touch, which ends the fire on water, or
 * damages a unit and notes the time for that collider. Leaving erases the note, so the cooldown
 * applies within one unbroken stay.
 */
#include "game/Objects/Fire.h"

#include "engine/core/registration.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "game/Battle/BattleUnit.h"
#include "game/Battle/RagdollPart.h"
#include "game/ProjectNames.h"

namespace game {
using namespace vb;

VB_REGISTER(Fire);

void Fire::Start() {
    Destroy(gameObject(), lifetime);
    DropToGround();
    StartCoroutine(KeepOnGround());
}

Routine Fire::KeepOnGround() {
    for (;;) {
        co_await WaitForSeconds(1.0f);
        DropToGround();
    }
}

void Fire::DropToGround() {
    Vector3 p = transform()->position();
    // The ray starts 0.2 above the fire so that ground level with it is still met; the array
    // limits the result to ten hits.
    int n = Physics2D::Raycast({p.x, p.y + 0.2f}, {0, -1}, ContactFilter2D{}, std::span<RaycastHit2D>(hits), 50);
    bool found = false;
    float best = 0;
    for (int i = 0; i < n; ++i) {
        const RaycastHit2D& h = hits[static_cast<size_t>(i)];
        if (h.transform && h.transform->IsChildOf(transform())) continue;
        if (h.collider && h.collider->GetComponentInParent<BattleUnit>()) continue;
        // For a fire at y 2, a surface at 2.1 is skipped, while 2.03 and 1.5 both qualify and 2.03
        // wins as the higher.
        if (h.point.y > p.y + 0.05f) continue;
        if (!found || h.point.y > best) {
            best = h.point.y;
            found = true;
        }
    }
    if (found) transform()->set_position({p.x, best, p.z});
}

void Fire::Touch(Collider2D* other) {
    if (!other) return;
    if (other->CompareTag(Tag::Water)) {
        Destroy(gameObject());
        return;
    }
    float now = Time::time();
    if (auto it = lastDamageTimes.find(other); it != lastDamageTimes.end()) {
        // The map is keyed by address, which a new collider may reuse once the old one is
        // destroyed; the handle is then empty and the old time is ignored.
        if (it->second.collider && now < it->second.time + damageCooldown) return;
    }
    BattleUnit* unit = other->GetComponentInParent<BattleUnit>();
    if (!unit) return;
    // The cooldown runs per collider, not per unit: three parts of one unit in the fire mean three
    // calls, each with the full damage.
    unit->GetDamage(makeDamage);
    lastDamageTimes[other] = Record{Ref<Collider2D>(other), now};
    if (auto* part = other->GetComponent<RagdollPart>())
        part->CreateBloodEffect(Vector2(other->transform()->position()), {0, 1});
}

void Fire::OnTriggerExit2D(Collider2D* other) { lastDamageTimes.erase(other); }

}  // namespace game
