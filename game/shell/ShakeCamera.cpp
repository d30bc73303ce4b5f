/*
 * Passes its three settings to ShakeCameraManager on every enable; with no manager it only logs a
 * warning, and the effect runs without a shake.
 */
#include "game/shell/ShakeCamera.h"

#include "engine/core/log.h"
#include "engine/core/registration.h"
#include "game/shell/ShakeCameraManager.h"

namespace game {
using namespace vb;

VB_REGISTER(ShakeCamera);

void ShakeCamera::OnEnable() {
    if (ShakeCameraManager* m = ShakeCameraManager::Instance()) m->StartShake(shakeDuration, shakeMagnitude, priority);
    else Debug::LogWarning("ShakeCamera: ShakeCameraManager instance not found in the scene!");
}

}  // namespace game
