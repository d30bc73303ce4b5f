/*
 * Turns the body by a share of the remaining angle scaled with frame time, and makes the object's
 * scale swing around its starting size.
 */
#include "game/Battle/BalanceHeli.h"

#include <cmath>

#include "engine/core/registration.h"
#include "engine/core/time.h"
#include "game/Battle/Balance.h"

namespace game {
using namespace vb;

VB_REGISTER(BalanceHeli);

void BalanceHeli::Start() {
    rb = GetComponent<Rigidbody2D>();
    initialScale = transform()->localScale();
}

void BalanceHeli::Update() {
    if (!isActive) return;
    if (Rigidbody2D* body = rb.get()) {
        float a = body->rotation();
        body->MoveRotation(a + Balance::ShortestTurn(a, targetRotation) * Mathf::Clamp01(force * Time::deltaTime()));
    }
    // Computed from the starting scale, so the pulse never accumulates; an amount of 0.02 swings
    // between 0.98 and 1.02 times that size.
    transform()->set_localScale(initialScale * (1 + scaleAmount * std::sin(Time::time() * scaleSpeed)));
}

}  // namespace game
