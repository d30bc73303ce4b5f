/*
 * Adds up the momentum of the two bodies in a collision and, when the sum exceeds breakForce,
 * swaps the bottle for its fire.
 */
#include "game/Objects/Coctail.h"

#include "engine/core/registration.h"
#include "game/Objects/Blast.h"

namespace game {
using namespace vb;

VB_REGISTER(Coctail);

void Coctail::OnCollisionEnter2D(Collision2D& collision) {
    Rigidbody2D* other = collision.rigidbody;
    // A collider without a rigid body never breaks the bottle, and the flag prevents a second fire
    // while the broken bottle awaits removal.
    if (isBroken || !other) return;
    // Speeds count without direction: masses 2 and 1 at speeds 3 and 4 give 6 + 4 = 10.
    float impact = other->mass() * other->velocity().magnitude();
    if (Rigidbody2D* own = collision.otherRigidbody) impact += own->mass() * own->velocity().magnitude();
    if (!(impact > breakForce)) return;
    isBroken = true;
    if (GameObject* tmpl = fire.get()) Instantiate(tmpl, transform()->position(), Quaternion::identity());
    PlaySound(0);
    Blast::SetShown(gameObject(), false, false);  // the collider stays
    Destroy(gameObject(), 2.0f);
}

}  // namespace game
