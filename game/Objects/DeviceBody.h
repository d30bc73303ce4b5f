// The body a powered device pushes: the device's own rigid body, or none with one warning per device
// (a template without a body, or one whose body was removed, leaves the device idle instead of failing);
// and what the thrusting devices share: the on/off switch with its sound, the push with its exhaust.
#pragma once
#include <string_view>

#include "engine/physics/rigidbody2d.h"
#include "engine/render/particles.h"

namespace game {

class ObjectA;

struct DeviceBody {
    // `warned` is the device's own flag, so the warning is given once.
    static vb::Rigidbody2D* Of(ObjectA& device, bool& warned);
    // A body the device drives that is not its own (a wheel, a second part, the ground).
    static vb::Rigidbody2D* Require(vb::Rigidbody2D* body, const vb::Object& device, std::string_view what,
                                    bool& warned);
    // On: off, its sound stopped. Off: on, its first sound started.
    static void Switch(ObjectA& device, bool& launch);
    // While on, `force` (world axes) pushes the device's body and the exhaust plays; off, it stops.
    static void Thrust(ObjectA& device, bool launch, vb::Vector2 force, vb::ParticleSystem* exhaust, bool& warned);
};

}  // namespace game
