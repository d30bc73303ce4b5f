/*
 * Scales a rectangle around the size it had in Awake while the time scale is near zero, and holds
 * it at that size otherwise.
 */
#include "game/world/PauseButtonPulse.h"

#include <algorithm>
#include <cmath>

#include "engine/core/registration.h"
#include "engine/core/time.h"

namespace game {
using namespace vb;

VB_REGISTER(PauseButtonPulse);

void PauseButtonPulse::Awake() {
    if (!target) target = dynamic_cast<RectTransform*>(transform());
    _baseScale = target ? target->localScale() : Vector3{1, 1, 1};
    startTime = Time::unscaledTime();
}

float PauseButtonPulse::FactorAt(float t) const {
    float h = std::max(pulsePeriodSeconds * 0.5f, 0.01f);
    float P = 2 * h;
    // Wraps t into one period; with the defaults 1.25 s becomes 0.25, phase 0.5 and factor 0.9.
    t = t - P * std::floor(t / P);
    float phase = (h - std::fabs(Mathf::Clamp(t, 0.0f, P) - h)) / h;
    return maxScale + (minScale - maxScale) * Mathf::Clamp01(phase);
}

void PauseButtonPulse::Update() {
    RectTransform* t = target.get();
    if (!t) return;
    // Unscaled time keeps advancing at time scale 0, so the pulse moves during a pause.
    if (Time::timeScale() < pauseThreshold) t->set_localScale(_baseScale * FactorAt(Time::unscaledTime() - startTime));
    else t->set_localScale(_baseScale);
}

void PauseButtonPulse::OnDisable() {
    if (RectTransform* t = target.get()) t->set_localScale(_baseScale);
}

}  // namespace game
