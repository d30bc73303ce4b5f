// An idle sine animation of an object's scale, position or rotation.
#pragma once
#include "engine/core/engine.h"

namespace game {

class SimpleAnimator : public vb::Behaviour {
    VB_COMPONENT(SimpleAnimator, vb::Behaviour)
public:
    VB_NESTED_ENUM(AnimationType, Breathe, Pulse, Float, Rotate)
    AnimationType type = AnimationType::Breathe;
    float speed = 1;
    // A share of the start scale for Breathe and Pulse, a distance for Float, a share of a full
    // turn for Rotate: 0.1 swings 36 degrees to either side.
    float magnitude = 0.1f;
    bool axisX = true, axisY = true, axisZ = false;
    bool useUnscaledTime = false;
    // In radians: objects given different offsets swing out of step.
    float phaseOffset = 0;
    VB_FIELDS(type, speed, magnitude, axisX, axisY, axisZ, useUnscaledTime, phaseOffset)

    void ResetAnimation();
    VB_METHODS(ResetAnimation)

    void Awake() override;
    void Update() override;
    void OnDisable() override;

    vb::Vector3 _startPos, _startScale;
    vb::Quaternion _startRot;
    float _phase = 0;

private:
    void Restore();
};

}  // namespace game
