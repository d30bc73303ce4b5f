// The main camera's controller: pans the camera by dragging the map and by the arrow keys, zooms it
// with the wheel and the plus and minus keys through the PinchZoom beside it, and keeps it inside a
// fixed world rectangle at z -10. A drag that moves the map tells the game manager that the release
// must not place an object. Nothing moves while the game is paused, an object is dragged or a tool
// other than the hand is chosen; two fingers still zoom then (PinchZoom).
#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace game {

class PinchZoom;

class CameraController : public vb::Behaviour {
    VB_COMPONENT(CameraController, vb::Behaviour)
public:
    static constexpr float CameraZ = -10;

    float minZoom = 3, maxZoom = 14;
    float minX = -60, maxX = 60;
    float minY = -2, maxY = 90;
    float scrollSensitivity = 1;
    float keyboardMoveSpeed = 20;   // world units per second
    float keyboardZoomSpeed = 10;   // size change per second
    // Screen areas over which the map is not dragged.
    std::vector<vb::Ref<vb::RectTransform>> interfacePanels;
    vb::Ref<vb::Slider> zoomSlider;
    VB_FIELDS(minZoom, maxZoom, minX, maxX, minY, maxY, scrollSensitivity, keyboardMoveSpeed, keyboardZoomSpeed,
              interfacePanels, zoomSlider)

    // Allows a release to place an object again (called 0.2 s after the pointer is released).
    void LetSpawn();
    VB_METHODS(LetSpawn)

    // The position clamped into the bounds, at z -10.
    vb::Vector3 ClampPosition(vb::Vector3 p) const;

    void Start() override;
    void Update() override;

private:
    bool PointerOverInterface(vb::Vector2 screen) const;
    vb::Vector3 PointerWorld() const;

    vb::Ref<vb::Camera> _camera;
    vb::Vector3 _touch;
    vb::Ref<PinchZoom> _pinchZoom;
    float _pinchCooldown = 0;
};

}  // namespace game
