// The scene's one camera shaker: moves the main camera's local position by a random offset every frame
// for a while, with an amplitude that fades linearly to nothing, and settles competing requests by
// priority. Effects ask for a shake through ShakeCamera; the ad service stops it when an ad opens.
#pragma once
#include "engine/core/engine.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "game/Singleton.h"

namespace game {

class ShakeCameraManager : public vb::Behaviour, public SceneSingleton<ShakeCameraManager> {
    VB_COMPONENT(ShakeCameraManager, vb::Behaviour)
public:
    // What is shaken: the main camera's transform, found at creation.
    vb::Ref<vb::Transform> cameraTransform;
    // The current request; priority -1 means none.
    float currentShakeDuration = 0;
    float currentShakeMagnitude = 0;
    int currentShakePriority = -1;

    // A request of lower priority than the current one is ignored, an equal one strengthens it (the
    // longer duration, the magnitudes added), a higher one replaces it. Starts the shake when none runs;
    // its first offset is applied inside the call.
    void StartShake(float duration, float magnitude, int priority);
    // Ends any shake at once and puts the camera back where the shake found it.
    void StopShake();
    VB_METHODS(StopShake)

    bool isShaking() const { return _isShaking; }

    void Awake() override;

private:
    vb::Routine Shake();
    void ClearRequest();

    vb::Coroutine shakeRoutine_;
    bool routineRunning_ = false;
    vb::Vector3 _originalPos;
    bool _isShaking = false;
};

}  // namespace game
