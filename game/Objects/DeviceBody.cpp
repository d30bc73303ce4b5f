/*
 * Stateless helpers for powered devices: Of and Require turn a missing body into null plus a
 * warning, and Thrust builds on them. The flags passed by reference belong to the caller and carry
 * the state from one call to the next.
 */
#include "game/Objects/DeviceBody.h"

#include "engine/core/log.h"
#include "game/world/ObjectA.h"

namespace game {
using namespace vb;

Rigidbody2D* DeviceBody::Of(ObjectA& device, bool& warned) {
    return Require(device.rb.get(), device, "rigid body", warned);
}

Rigidbody2D* DeviceBody::Require(Rigidbody2D* body, const Object& device, std::string_view what, bool& warned) {
    if (body) return body;
    // The flag is not cleared here, so a body lost, restored and lost again still gives one
    // warning.
    if (!warned) {
        Debug::LogWarning("{0}: {1} has no {2}; it does nothing", device.GetType().name, device.name(), what);
        warned = true;
    }
    return nullptr;
}

void DeviceBody::Switch(ObjectA& device, bool& launch) {
    launch = !launch;
    if (launch) device.PlaySound(0);
    else device.StopSound();
}

void DeviceBody::Thrust(ObjectA& device, bool launch, Vector2 force, ParticleSystem* exhaust, bool& warned) {
    if (!launch) {
        if (exhaust) exhaust->Stop();
        return;
    }
    if (Rigidbody2D* body = Of(device, warned)) body->AddForce(force);
    // The exhaust follows the switch alone and plays even when there was no body to push.
    if (exhaust) exhaust->Play();
}

}  // namespace game
