/*
 * Turns pointer, wheel and keyboard input into camera movement and zoom. Each Update first checks
 * for a pause, runs the pinch cooldown, and stops if an object is dragged or a tool is chosen;
 * then it handles dragging, zoom and the keys in that order. Both kinds of movement pass through
 * ClampPosition, while zoom goes to the PinchZoom component that Start finds or adds.
 */
#include "game/shell/CameraController.h"

#include <cmath>

#include "engine/core/registration.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "game/shell/PinchZoom.h"
#include "game/shell/UIScrollBlocker.h"
#include "game/world/GameManager.h"
#include "game/world/PauseController.h"

namespace game {
using namespace vb;

VB_REGISTER(CameraController);

namespace {
// After a pinch a single finger re-anchors instead of panning for this long, so lifting one of two
// fingers does not throw the map.
constexpr float kPinchCooldown = 0.35f;
// A drag longer than this (world units) is a pan, and its release places nothing.
constexpr float kDragSlop = 0.1f;
}  // namespace

void CameraController::Start() {
    _camera = GetComponent<Camera>();
    PinchZoom* zoom = GetComponent<PinchZoom>();
    if (!zoom) zoom = gameObject()->AddComponent<PinchZoom>();
    _pinchZoom = zoom;
    zoom->Initialize(minZoom, maxZoom, zoomSlider.get());
}

void CameraController::LetSpawn() { GameManager::RestoreSpawn(); }

Vector3 CameraController::ClampPosition(Vector3 p) const {
    return {Mathf::Clamp(p.x, minX, maxX), Mathf::Clamp(p.y, minY, maxY), CameraZ};
}

Vector3 CameraController::PointerWorld() const {
    Vector3 m = Input::mousePosition();
    return _camera ? _camera->ScreenToWorldPoint({m.x, m.y, 0}) : Vector3{};
}

bool CameraController::PointerOverInterface(Vector2 screen) const {
    for (const auto& panelRef : interfacePanels) {
        RectTransform* panel = panelRef.get();
        if (!panel) continue;
        Canvas* canvas = panel->GetComponentInParent<Canvas>();
        const Camera* cam = _camera.get();
        // An overlay canvas is tested without a camera, because its rectangles are already in
        // screen pixels. A camera canvas uses its own camera if it has one; other cases keep this
        // controller's camera.
        if (canvas) {
            if (canvas->renderMode == RenderMode::ScreenSpaceOverlay) cam = nullptr;
            else if (canvas->renderMode == RenderMode::ScreenSpaceCamera && canvas->worldCamera)
                cam = canvas->worldCamera.get();
        }
        if (RectTransformUtility::RectangleContainsScreenPoint(panel, screen, cam)) return true;
    }
    return false;
}

void CameraController::Update() {
    if (PauseController* pause = PauseController::Instance(); pause && pause->IsPaused()) return;
    // Set again in each frame with two or more fingers, so the countdown begins when only one is
    // left. It stands before the tool check and therefore also runs while an object is dragged,
    // but not during a pause.
    if (Input::touchCount() > 1) _pinchCooldown = kPinchCooldown;
    else if (_pinchCooldown > 0) _pinchCooldown -= Time::deltaTime();
    if (GameManager::dragObject || GameManager::instrNum != 0) return;
    Camera* cam = _camera.get();
    if (!cam) return;
    Transform* t = transform();

    if (Input::GetMouseButtonDown(0)) _touch = PointerWorld();
    bool overInterface = false;
    if (Input::GetMouseButton(0)) {
        Vector3 m = Input::mousePosition();
        overInterface = !interfacePanels.empty() && PointerOverInterface({m.x, m.y});
        if (!overInterface) {
            if (Input::touchCount() > 1 || _pinchCooldown > 0) {
                // Moves the anchor along with the pointer, so the first pan after the cooldown
                // starts from no offset.
                _touch = PointerWorld();
                GameManager::HoldSpawn();
            } else {
                Vector3 pointer = PointerWorld();
                Vector3 p = t->position();
                // Shifts the camera so that the world point first touched returns under the
                // pointer. With the anchor at x 5, the pointer now at x 3 and the camera at x 10,
                // the camera goes to x 12.
                t->set_position(ClampPosition({p.x + _touch.x - pointer.x, p.y + _touch.y - pointer.y, p.z}));
                // Uses the pointer as read before the camera moved; read again now, it would match
                // the anchor unless the bounds stopped the camera.
                if ((_touch - pointer).magnitude() > kDragSlop) GameManager::HoldSpawn();
            }
        }
    }
    // The delay keeps placing held while this release is still being handled; a release over a
    // listed panel schedules nothing.
    if (!overInterface && Input::GetMouseButtonUp(0)) Invoke("LetSpawn", GameManager::kLetSpawnDelay);

    if (PinchZoom* zoom = _pinchZoom.get()) {
        float wheel = Input::GetAxis("Mouse ScrollWheel");
        // The sign is turned because a positive amount widens the view, as the minus key does
        // below.
        if (std::fabs(wheel) > 0.001f && !UIScrollBlocker::IsHoveringBlockedUI()) zoom->ZoomCamera(scrollSensitivity * -wheel);
        float dt = Time::deltaTime();
        if (Input::GetKey(KeyCode::Equals) || Input::GetKey(KeyCode::KeypadPlus)) zoom->ZoomCamera(-keyboardZoomSpeed * dt);
        else if (Input::GetKey(KeyCode::Minus) || Input::GetKey(KeyCode::KeypadMinus))
            zoom->ZoomCamera(keyboardZoomSpeed * dt);
    }

    float h = Input::GetAxis("Horizontal"), v = Input::GetAxis("Vertical");
    if (std::fabs(h) > 0.01f || std::fabs(v) > 0.01f) {
        float dt = Time::deltaTime();
        Vector3 p = t->position();
        // Scaled by the frame time, so speed does not depend on the frame rate: at 20 units per
        // second a 0.02 s frame moves 0.4 units.
        t->set_position(ClampPosition({p.x + h * keyboardMoveSpeed * dt, p.y + v * keyboardMoveSpeed * dt, p.z}));
    }
}

}  // namespace game
