/*
 * Runs the engine from the physics step: `launch` decides each step whether the body is pushed and
 * which blade animation plays.
 */
#include "game/Objects/PropellerEngine.h"

#include "engine/core/registration.h"
#include "game/Objects/DeviceBody.h"

namespace game {
using namespace vb;

VB_REGISTER(PropellerEngine);

void PropellerEngine::Start() {
    rb = GetComponent<Rigidbody2D>();
    anim = GetComponent<Animator>();
}

void PropellerEngine::ActivateEngine() { launch = !launch; }

void PropellerEngine::FixedUpdate() {
    ObjectA::FixedUpdate();
    if (launch) {
        // The up axis turns with the propeller, so tilting it steers the push.
        if (Rigidbody2D* body = DeviceBody::Of(*this, warnedNoBody_)) body->AddForce(Vector2(transform()->up()) * force);
        if (Animator* a = anim.get()) a->Play(RunState);
    } else if (Animator* a = anim.get()) {
        a->Play(IdleState);
    }
}

}  // namespace game
