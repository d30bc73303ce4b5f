// A diagnostic component that writes the player's touch gestures to the log, one line per gesture:
// a finger going down, taps, swipes and two-finger pinches, each with the time since recording
// started, the screen position and the interface element under the finger. It changes nothing.
#pragma once
#include <map>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace game {

class TouchRecorder : public vb::Behaviour {
    VB_COMPONENT(TouchRecorder, vb::Behaviour)
public:
    // A pinch step is logged when the finger distance changed by more than this since the last one.
    static constexpr float PinchStepPixels = 10;
    // A finger that travelled less than this between down and up is a tap; farther, a swipe.
    static constexpr float SwipePixels = 30;

    bool enableRecording = true;
    VB_FIELDS(enableRecording)

    void Start() override;
    void Update() override;

private:
    void RecordEvent(const std::string& type, vb::Vector2 first, vb::Vector2 second, const std::string& extra);
    std::string GetUITargetName(vb::Vector2 position) const;
    float Elapsed() const;

    float _startTime = 0;
    std::map<int, vb::Vector2> _touchStartPos;
    std::map<int, float> _touchStartTime;
    float _lastPinchDist = 0;
    bool _pinchActive = false;
};

}  // namespace game
