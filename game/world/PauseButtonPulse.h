// The pause button's gentle pulse while the game is paused: its rectangle shrinks to `minScale` at half
// a period and grows back, on real time.
#pragma once
#include "engine/core/engine.h"
#include "engine/ui/rect_transform.h"

namespace game {

class PauseButtonPulse : public vb::Behaviour {
    VB_COMPONENT(PauseButtonPulse, vb::Behaviour)
public:
    vb::Ref<vb::RectTransform> target;
    float minScale = 0.8f;
    float maxScale = 1.0f;
    float pulsePeriodSeconds = 1.0f;
    float pauseThreshold = 0.01f;
    VB_FIELDS(target, minScale, maxScale, pulsePeriodSeconds, pauseThreshold)

    vb::Vector3 _baseScale{1, 1, 1};
    float startTime = 0;

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    // The scale factor at a time since start (shrinks to minScale at half a period and back).
    float FactorAt(float t) const;
};

}  // namespace game
