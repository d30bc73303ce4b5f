/*
 * Closes part of the angle between a body and its target at each physics step, and flips the
 * target's sign when the facing changes.
 */
#include "game/Battle/Balance.h"

#include "engine/core/registration.h"

namespace game {
using namespace vb;

VB_REGISTER(Balance);

float Balance::ShortestTurn(float current, float target) {
    // Repeat wraps the difference into 0..360: from 350 to 10, -340 becomes 20; from 10 to 350,
    // 340 stays and then becomes -20.
    float d = Mathf::Repeat(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

void Balance::Start() { rb = GetComponent<Rigidbody2D>(); }

void Balance::FixedUpdate() {
    Rigidbody2D* body = rb.get();
    if (!isActive || !body) return;
    float a = body->rotation();
    body->MoveRotation(a + ShortestTurn(a, targetRotation) * Mathf::Clamp01(force));
}

void Balance::MirrorTarget(bool faceLeft) {
    // A target equal to the value this balancer wrote was not rewritten since.
    bool untouched = mirrored_ && targetRotation == mirroredValue_;
    if (faceLeft) {
        // A target of 30 becomes -30 on the first call and stays there on later ones.
        if (untouched) return;
        targetRotation = -targetRotation;
        mirrored_ = true;
        mirroredValue_ = targetRotation;
        return;
    }
    if (untouched) targetRotation = -targetRotation;
    mirrored_ = false;
}

}  // namespace game
