/*
 * Pinches, increments and direct sets all write one target size, and each Update moves the camera
 * part of the way towards it. The slider is written back without notifying, so following the
 * camera does not call SetZoom again. Wiring needs both the slider and the camera, so an
 * Initialize that comes before Awake only stores its values and Start does the wiring.
 */
#include "game/shell/PinchZoom.h"

#include <cmath>

#include "engine/core/registration.h"
#include "engine/core/time.h"
#include "engine/input/input.h"

namespace game {
using namespace vb;

VB_REGISTER(PinchZoom);

void PinchZoom::Awake() {
    _camera = GetComponent<Camera>();
    _isZooming = false;
    _startTouchDistance = _lastTouchMagnitude = -1;
}

void PinchZoom::Start() {
    if (_camera) _targetZoom = _camera->orthographicSize;
    WireSlider();
}

void PinchZoom::Initialize(float min, float max, Slider* slider) {
    minZoom = min;
    maxZoom = max;
    zoomSlider = slider;
    WireSlider();
}

float PinchZoom::Clamp(float v) const { return Mathf::Clamp(v, minZoom, maxZoom); }

void PinchZoom::WireSlider() {
    Slider* slider = zoomSlider.get();
    if (!slider || !_camera) return;
    if (Slider* old = _wiredSlider.get(); old && old != slider) old->onValueChanged.RemoveListener(this, &PinchZoom::SetZoom);
    slider->set_minValue(minZoom);
    slider->set_maxValue(maxZoom);
    // Exactly once, however often the slider is wired.
    slider->onValueChanged.RemoveListener(this, &PinchZoom::SetZoom);
    slider->onValueChanged.AddListener(this, &PinchZoom::SetZoom);
    _wiredSlider = slider;
    slider->SetValueWithoutNotify(_camera->orthographicSize);
}

void PinchZoom::OnDestroy() {
    if (Slider* s = _wiredSlider.get()) s->onValueChanged.RemoveListener(this, &PinchZoom::SetZoom);
}

void PinchZoom::ZoomCamera(float increment) {
    if (!std::isfinite(increment)) return;
    _targetZoom = Clamp(_targetZoom + increment);
}

void PinchZoom::SetTargetZoom(float value) {
    if (!std::isfinite(value)) return;
    _targetZoom = Clamp(value);
    if (Camera* cam = _camera.get()) cam->orthographicSize = _targetZoom;
    if (Slider* s = zoomSlider.get()) s->SetValueWithoutNotify(_targetZoom);
}

void PinchZoom::SetZoom(float value) { SetTargetZoom(value); }

void PinchZoom::Update() {
    Camera* cam = _camera.get();
    if (!cam) return;
    bool smoothOnly = false;
    if (Input::touchCount() == 2) {
        Vector2 p0 = Input::GetTouch(0).position, p1 = Input::GetTouch(1).position;
        float d = (p0 - p1).magnitude();
        if (!_isZooming) {
            if (_startTouchDistance < 0) _startTouchDistance = _lastTouchMagnitude = d;
            // The last distance stays at its starting value until the threshold is passed, so the
            // frame that passes it applies the whole change since the fingers landed. Smoothing
            // goes on meanwhile.
            if (std::fabs(d - _startTouchDistance) <= pinchThreshold) smoothOnly = true;
            else _isZooming = true;
        }
        if (!smoothOnly) {
            float m = _lastTouchMagnitude > 0 ? _lastTouchMagnitude : d;
            // Fingers moving apart shrink the size: from 100 to 110 pixels at sensitivity 1 the
            // factor is 1 + (1 - 1.1) = 0.9, so a target of 10 becomes 9.
            if (m > 0) _targetZoom = Clamp(_targetZoom * (1 + (1 - d / m) * sensitivity));
            _lastTouchMagnitude = d;
        }
    } else {
        _isZooming = false;
        _startTouchDistance = _lastTouchMagnitude = -1;
    }
    float size = cam->orthographicSize;
    if (std::fabs(size - _targetZoom) > 0.001f) {
        // The share is capped at 1 so that a long frame cannot overshoot: at rate 10, 0.02 s
        // covers a fifth of the gap and 0.1 s all of it.
        size += (_targetZoom - size) * Mathf::Clamp(Time::deltaTime() * smoothSpeed, 0.0f, 1.0f);
        cam->orthographicSize = size;
        if (Slider* s = zoomSlider.get()) s->SetValueWithoutNotify(size);
    }
}

}  // namespace game
