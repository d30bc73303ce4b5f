// The body a powered device pushes: the device's own rigid body, or none with one warning per device
// (a template without a body, or one whose body was removed, leaves the device idle instead of failing).
#pragma once
#include <string_view>

#include "engine/physics/rigidbody2d.h"

namespace game {

class ObjectA;

struct DeviceBody {
    // `warned` is the device's own flag, so the warning is given once.
    static vb::Rigidbody2D* Of(ObjectA& device, bool& warned);
    // A body the device drives that is not its own (a wheel, a second part, the ground).
    static vb::Rigidbody2D* Require(vb::Rigidbody2D* body, const vb::Object& device, std::string_view what,
                                    bool& warned);
};

}  // namespace game
