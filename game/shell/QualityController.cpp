/*
 * Reads the graphics name, memory size and shader level in Awake, reduces them to one weak-device
 * flag and applies the preset that the flag selects. Only the instance that wins ClaimInstance
 * goes on to do this. With enableAutoQuality off nothing is applied until SetLowQualityMode, which
 * overwrites the flag and runs the same apply step.
 */
#include "game/shell/QualityController.h"

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/registration.h"
#include "engine/platform/system_info.h"
#include "engine/render/quality_settings.h"

namespace game {
using namespace vb;

VB_REGISTER(QualityController);

void QualityController::Awake() {
    if (!ClaimInstance()) return;
    if (enableAutoQuality) {
        DetectDeviceCapabilities();
        ApplyQualitySettings();
    }
}

void QualityController::DetectDeviceCapabilities() {
    // Lower-cased because the search below is case-sensitive and the list is in lower case.
    const std::string gpu = ToLower(SystemInfo::graphicsDeviceName());
    const int ram = SystemInfo::systemMemorySize();
    const int level = SystemInfo::graphicsShaderLevel();
    bool listed = false;
    for (const char* weak : LowEndGpus) {
        if (gpu.find(weak) != std::string::npos) {
            listed = true;
            break;
        }
    }
    // One sign is enough: a listed processor counts as weak even with 4096 MB. Both limits are
    // strict, so exactly 3072 MB and level 35 pass.
    _isLowEndDevice = ram < minRAMForHighQuality || listed || level < minShaderLevelForHighQuality;
    Debug::Log("[QualityController] GPU: {0}, RAM: {1}MB, ShaderLevel: {2}", gpu, ram, level);
    Debug::Log("[QualityController] LowEndDevice: {0}", _isLowEndDevice);
}

void QualityController::ApplyQualitySettings() {
    if (_isLowEndDevice) {
        QualitySettings::SetQualityLevel(0, true);
        QualitySettings::set_targetFrameRate(lowEndTargetFPS);
        QualitySettings::set_vSyncCount(0);
        QualitySettings::set_shadows(ShadowQuality::Disable);
        QualitySettings::set_antiAliasing(0);
        QualitySettings::set_particleRaycastBudget(64);
        Debug::Log("[QualityController] Применены настройки для слабого устройства");
    } else {
        QualitySettings::set_targetFrameRate(highEndTargetFPS);
        Debug::Log("[QualityController] Применены стандартные настройки");
    }
}

void QualityController::SetLowQualityMode(bool enabled) {
    _isLowEndDevice = enabled;
    ApplyQualitySettings();
}

}  // namespace game
