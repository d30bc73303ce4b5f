// Picks the graphics preset once at start-up: weak devices (little memory, an old shader level or a
// graphics processor on the weak list) get the reduced preset (lowest quality level, 30 frames per
// second, no vertical sync, shadows or anti-aliasing, a small particle ray-cast budget); the others
// only get 60 frames per second. One persistent instance; later copies remove themselves.
// SetLowQualityMode lets the interface force the choice later.
#pragma once
#include "engine/core/engine.h"
#include "game/Singleton.h"

namespace game {

class QualityController : public vb::Behaviour, public PersistentSingleton<QualityController> {
    VB_COMPONENT(QualityController, vb::Behaviour)
public:
    // Matched in this order as parts of the lower-cased name of the graphics processor.
    static constexpr const char* LowEndGpus[] = {"adreno 505",    "adreno 506",    "adreno 308",
                                                 "mali-400",      "mali-450",      "mali-t720",
                                                 "powervr ge8100", "powervr ge8320"};

    bool enableAutoQuality = true;
    int lowEndTargetFPS = 30;
    int highEndTargetFPS = 60;
    int minRAMForHighQuality = 3072;         // megabytes
    int minShaderLevelForHighQuality = 35;   // shader model 3.5 reads 35
    VB_FIELDS(enableAutoQuality, lowEndTargetFPS, highEndTargetFPS, minRAMForHighQuality, minShaderLevelForHighQuality)

    bool IsLowEndDevice() const { return _isLowEndDevice; }
    void SetLowQualityMode(bool enabled);
    VB_METHODS(SetLowQualityMode)

    void Awake() override;

private:
    void DetectDeviceCapabilities();
    void ApplyQualitySettings();

    bool _isLowEndDevice = false;
};

}  // namespace game
