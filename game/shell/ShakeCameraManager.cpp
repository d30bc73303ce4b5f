#include "game/shell/ShakeCameraManager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/registration.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"

namespace game {
using namespace vb;

VB_REGISTER(ShakeCameraManager);

void ShakeCameraManager::Awake() {
    if (!ClaimInstance()) return;
    if (Camera* cam = Camera::main()) cameraTransform = cam->transform();
    else Debug::LogWarning("ShakeCameraManager: Main camera not found!");
}

void ShakeCameraManager::StartShake(float duration, float magnitude, int priority) {
    if (priority < currentShakePriority) return;
    if (priority == currentShakePriority) {
        currentShakeDuration = std::max(duration, currentShakeDuration);
        currentShakeMagnitude += magnitude;
    } else {
        currentShakeDuration = duration;
        currentShakeMagnitude = magnitude;
        currentShakePriority = priority;
    }
    if (routineRunning_) return;
    // The routine's first step runs inside StartCoroutine and may already finish there (a duration of 0).
    Coroutine started = StartCoroutine(Shake());
    if (routineRunning_) shakeRoutine_ = started;
}

Routine ShakeCameraManager::Shake() {
    // Marks the routine as running for as long as its frame lives: it also ends when it is stopped or
    // when the manager's object is switched off, and a later request must then start a new one.
    struct Running {
        ShakeCameraManager* self;
        explicit Running(ShakeCameraManager* s) : self(s) { self->routineRunning_ = true; }
        ~Running() {
            self->routineRunning_ = false;
            self->shakeRoutine_ = {};
        }
    } running(this);

    float elapsed = 0;
    if (Transform* cam = cameraTransform.get()) _originalPos = cam->localPosition();
    _isShaking = true;
    const float T = currentShakeDuration;
    const float M = currentShakeMagnitude;
    while (elapsed < T && _isShaking) {
        float a = M * (1 - Mathf::Clamp01(elapsed / T));
        Vector2 uv = Random::insideUnitCircle();
        if (Transform* cam = cameraTransform.get()) cam->set_localPosition(_originalPos + Vector3{uv.x * a, uv.y * a, 0});
        float dt = Time::deltaTime();
        elapsed += dt;
        currentShakeDuration -= dt;
        co_await NextFrame();
    }
    if (Transform* cam = cameraTransform.get()) cam->set_localPosition(_originalPos);
    ClearRequest();
    _isShaking = false;
}

void ShakeCameraManager::StopShake() {
    if (routineRunning_) StopCoroutine(shakeRoutine_);
    shakeRoutine_ = {};
    if (_isShaking)
        if (Transform* cam = cameraTransform.get()) cam->set_localPosition(_originalPos);
    _isShaking = false;
    ClearRequest();
}

void ShakeCameraManager::ClearRequest() {
    currentShakePriority = -1;
    currentShakeDuration = 0;
    currentShakeMagnitude = 0;
}

}  // namespace game
