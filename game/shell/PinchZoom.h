// The camera's zoom: a target orthographic size, clamped to its range, that the camera follows
// smoothly. Two fingers pinch it (whatever the pause, drag and instrument state), and every other zoom
// source (wheel, keys, the zoom slider, the map loader) changes the same target. A larger size shows
// more of the world.
#pragma once
#include "engine/core/component.h"
#include "engine/render/camera.h"
#include "engine/ui/selectable.h"

namespace game {

class PinchZoom : public vb::Behaviour {
    VB_COMPONENT(PinchZoom, vb::Behaviour)
public:
    float minZoom = 3;
    float maxZoom = 14;
    float sensitivity = 1;
    float smoothSpeed = 10;      // smoothing rate per second
    float pinchThreshold = 40;   // pixels the finger distance must change before a pinch starts
    vb::Ref<vb::Slider> zoomSlider;
    VB_FIELDS(minZoom, maxZoom, sensitivity, smoothSpeed, pinchThreshold, zoomSlider)

    void Initialize(float min, float max, vb::Slider* slider);
    // target = clamp(target + increment); the camera follows smoothly.
    void ZoomCamera(float increment);
    // target = clamp(value); the camera takes it at once and the slider moves without notifying.
    void SetTargetZoom(float value);
    // The slider's listener: the same as SetTargetZoom.
    void SetZoom(float value);
    VB_METHODS(ZoomCamera, SetTargetZoom, SetZoom)

    float targetZoom() const { return _targetZoom; }
    bool isZooming() const { return _isZooming; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void WireSlider();
    float Clamp(float v) const;

    vb::Ref<vb::Camera> _camera;
    float _targetZoom = 0;
    bool _isZooming = false;
    float _startTouchDistance = -1;
    float _lastTouchMagnitude = -1;
    vb::Ref<vb::Slider> _wiredSlider;  // the slider whose event calls SetZoom
};

}  // namespace game
