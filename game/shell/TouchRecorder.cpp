/*
 * Polls the touches every frame and turns them into log lines. Two fingers are handled as a pinch
 * and end the frame's work there; a single finger is followed from Began to Ended or Canceled
 * through two maps keyed by finger id. RecordEvent adds the elapsed time and the name of the
 * interface element to each gesture it logs.
 */
#include "game/shell/TouchRecorder.h"

#include <cmath>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/registration.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/ui/event_system.h"
#include "engine/ui/selectable.h"

namespace game {
using namespace vb;

VB_REGISTER(TouchRecorder);

void TouchRecorder::Start() {
    _startTime = Time::realtimeSinceStartup();
    Debug::Log("[TouchRecord] Recording started. Screen: {0}x{1}, DPI: {2}", Screen::width(), Screen::height(),
               Screen::dpi());
}

float TouchRecorder::Elapsed() const { return Time::realtimeSinceStartup() - _startTime; }

void TouchRecorder::Update() {
    if (!enableRecording) return;
    int n = Input::touchCount();
    if (n == 2) {
        Vector2 p0 = Input::GetTouch(0).position, p1 = Input::GetTouch(1).position;
        float d = (p0 - p1).magnitude();
        Vector2 m = (p0 + p1) * 0.5f;
        if (_pinchActive) {
            // Measured from the last logged step, not the last frame, so a slow pinch adds up:
            // from 200, a frame at 206 logs nothing and one at 212 logs PINCH_OUT with delta 12.
            float delta = d - _lastPinchDist;
            if (std::fabs(delta) > PinchStepPixels) {
                RecordEvent(delta > 0 ? "PINCH_OUT" : "PINCH_IN", m, m, Format("dist={0:F0} delta={1:F0}", d, delta));
                _lastPinchDist = d;
            }
        } else {
            _lastPinchDist = d;
            _pinchActive = true;
            RecordEvent("PINCH_START", m, m, Format("dist={0:F0}", d));
        }
        return;
    }
    // Reached with any finger count other than two, so a third finger ends the pinch as well.
    if (_pinchActive) {
        _pinchActive = false;
        Debug::Log("[TouchRecord] PINCH_END t={0:F2}", Elapsed());
    }
    if (n != 1) return;
    Touch t = Input::GetTouch(0);
    if (t.phase == TouchPhase::Began) {
        _touchStartPos[t.fingerId] = t.position;
        _touchStartTime[t.fingerId] = Time::realtimeSinceStartup();
        RecordEvent("DOWN", t.position, t.position, "");
    } else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
        auto start = _touchStartPos.find(t.fingerId);
        // A finger whose Began was not seen here, for instance because it landed as the second of
        // two, has no start to measure from.
        if (start == _touchStartPos.end()) return;
        float dist = (start->second - t.position).magnitude();
        float dur = Time::realtimeSinceStartup() - _touchStartTime[t.fingerId];
        // Exactly 30 pixels is already a swipe: from (100, 100) to (118, 124) the distance is 30,
        // not below the limit.
        if (dist < SwipePixels) RecordEvent("TAP", t.position, t.position, "");
        else RecordEvent("SWIPE", start->second, t.position, Format("dist={0:F0} dur={1:F2}", dist, dur));
        // Erased only after logging, since `start` points into this map. Finger ids can come back
        // with later touches.
        _touchStartPos.erase(t.fingerId);
        _touchStartTime.erase(t.fingerId);
    }
}

void TouchRecorder::RecordEvent(const std::string& type, Vector2 first, Vector2 second, const std::string& extra) {
    float t = Elapsed();
    // Looked up at the first point, so a swipe names the element where it began.
    std::string ui = GetUITargetName(first);
    std::string tail = extra.empty() ? "" : " " + extra;
    if (type == "SWIPE")
        Debug::Log("[TouchRecord] {0} t={1:F2} x1={2:F0} y1={3:F0} x2={4:F0} y2={5:F0} ui={6}{7}", type, t, first.x,
                   first.y, second.x, second.y, ui, tail);
    else
        Debug::Log("[TouchRecord] {0} t={1:F2} x={2:F0} y={3:F0} ui={4}{5}", type, t, first.x, first.y, ui, tail);
}

std::string TouchRecorder::GetUITargetName(Vector2 position) const {
    EventSystem* es = EventSystem::current();
    if (!es) return "no_eventsystem";
    auto hits = es->RaycastAll(position);
    if (hits.empty() || !hits.front().gameObject) return "none";
    GameObject* hit = hits.front().gameObject.get();
    // A hit on a label or icon inside a button is reported as the button, which makes the log
    // easier to match to an action.
    if (auto* button = hit->GetComponentInParent<Button>()) return "Button:" + button->gameObject()->name();
    return hit->name();
}

}  // namespace game
