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
    if (!warned) {
        Debug::LogWarning("{0}: {1} has no {2}; it does nothing", device.GetType().name, device.name(), what);
        warned = true;
    }
    return nullptr;
}

}  // namespace game
