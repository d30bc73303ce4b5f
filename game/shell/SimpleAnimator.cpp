/*
 * Swings one property of the object around the pose it had at Awake. Update advances a phase,
 * takes its sine and computes scale, position or rotation from the stored start values, so no
 * error builds up over the frames. Restore puts all three start values back; disabling and
 * resetting both go through it.
 */
#include "game/shell/SimpleAnimator.h"

#include <cmath>

#include "engine/core/registration.h"
#include "engine/core/time.h"

namespace game {
using namespace vb;

VB_REGISTER(SimpleAnimator);

void SimpleAnimator::Awake() {
    _startPos = transform()->localPosition();
    _startScale = transform()->localScale();
    _startRot = transform()->localRotation();
    _phase = phaseOffset;
}

void SimpleAnimator::Update() {
    // The phase is in radians, so at speed 1 a full swing takes about 6.28 seconds.
    _phase += (useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()) * speed;
    float s = std::sin(_phase);
    Transform* t = transform();
    switch (type) {
        case AnimationType::Breathe: {
            float k = 1 + s * magnitude;
            Vector3 sc = _startScale;
            if (axisX) sc.x *= k;
            if (axisY) sc.y *= k;
            if (axisZ) sc.z *= k;
            t->set_localScale(sc);
            break;
        }
        case AnimationType::Pulse: {
            Vector3 sc = _startScale;
            if (axisX) sc.x *= 1 + s * magnitude;
            // Y runs against X and Z: at s = 1 and magnitude 0.1, X grows to 1.1 of its start
            // while Y shrinks to 0.9.
            if (axisY) sc.y *= 1 - s * magnitude;
            if (axisZ) sc.z *= 1 + s * magnitude;
            t->set_localScale(sc);
            break;
        }
        case AnimationType::Float: {
            Vector3 p = _startPos;
            if (axisX) p.x += s * magnitude;
            if (axisY) p.y += s * magnitude;
            if (axisZ) p.z += s * magnitude;
            t->set_localPosition(p);
            break;
        }
        case AnimationType::Rotate: {
            float a = s * magnitude * 360.0f;
            Quaternion q = _startRot;
            if (axisX) q = q * Quaternion::AngleAxis(a, {1, 0, 0});
            if (axisY) q = q * Quaternion::AngleAxis(a, {0, 1, 0});
            if (axisZ) q = q * Quaternion::AngleAxis(a, {0, 0, 1});
            t->set_localRotation(q);
            break;
        }
    }
}

void SimpleAnimator::Restore() {
    transform()->set_localPosition(_startPos);
    transform()->set_localScale(_startScale);
    transform()->set_localRotation(_startRot);
}

// The phase is kept, so enabling again resumes the swing where it stopped; ResetAnimation also
// rewinds it.
void SimpleAnimator::OnDisable() { Restore(); }

void SimpleAnimator::ResetAnimation() {
    Restore();
    _phase = phaseOffset;
}

}  // namespace game
