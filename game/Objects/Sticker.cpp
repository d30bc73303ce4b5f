#include "game/Objects/Sticker.h"

#include "engine/core/registration.h"
#include "game/Objects/DeviceBody.h"
#include "game/ProjectNames.h"

namespace game {
using namespace vb;

VB_REGISTER(Sticker);

void Sticker::OnCollisionStay2D(Collision2D& collision) {
    GameObject* other = collision.gameObject;
    if (!other || !other->CompareTag(Tag::Ground) || collision.contactCount < 1) return;
    // The normal points from the ground toward the pad: pressing is against it.
    Vector2 n = collision.GetContact(0).normal;
    float len = n.magnitude();
    n = len > 1e-5f ? n / len : Vector2{};
    if (Rigidbody2D* body = DeviceBody::Of(*this, warnedNoBody_)) body->AddForce(-n * force);
}

}  // namespace game
