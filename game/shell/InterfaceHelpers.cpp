/*
 * Implements independent interface components with their own Awake, Update or event entry points.
 * Canvas sorting is applied on demand, the safe-area fit polls the screen and writes anchors only
 * after a change, and the cursor and idle animation move their own transform in Update. The scroll
 * blockers share one static count of hovered areas, read through IsHoveringBlockedUI. The animator
 * captures its rest pose in Awake, and updates and restores work from that pose.
 */
#include "game/shell/InterfaceHelpers.h"

#include <cmath>

#include "engine/core/registration.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"

namespace game {
using namespace vb;

VB_REGISTER(UISortingPriority);
VB_REGISTER(CanvasSafeAreaResizer);
VB_REGISTER(UIScrollBlocker);
VB_REGISTER(CustomCursor);
VB_REGISTER(SimpleAnimator);

// ---- UISortingPriority ----

void UISortingPriority::Awake() {
    if (applyOnAwake) Apply();
}

void UISortingPriority::Apply() {
    Canvas* canvas = GetComponent<Canvas>();
    if (!canvas) canvas = gameObject()->AddComponent<Canvas>();
    // In overlay mode sortingLayerName is ignored; otherwise the canvas must override its parent's
    // sorting for its own order to count.
    if (useOverlay) canvas->renderMode = RenderMode::ScreenSpaceOverlay;
    else canvas->overrideSorting = true;
    canvas->sortingOrder = sortingOrder;
    if (!useOverlay && !sortingLayerName.empty()) canvas->set_sortingLayerName(sortingLayerName);
    if (!GetComponent<GraphicRaycaster>()) gameObject()->AddComponent<GraphicRaycaster>();
}

UISortingPriority* UISortingPriority::Add(GameObject* panel, int order, const std::string& layerName, bool overlay) {
    if (!panel) return nullptr;
    UISortingPriority* p = panel->GetComponent<UISortingPriority>();
    if (!p) p = panel->AddComponent<UISortingPriority>();
    p->sortingOrder = order;
    p->sortingLayerName = layerName;
    p->useOverlay = overlay;
    // Called directly so that new values also reach a component that was already on the panel or
    // has applyOnAwake off.
    p->Apply();
    return p;
}

// ---- CanvasSafeAreaResizer ----

void CanvasSafeAreaResizer::Awake() {
    Panel = dynamic_cast<RectTransform*>(transform());
    Refresh();
}
void CanvasSafeAreaResizer::Update() { Refresh(); }

Rect CanvasSafeAreaResizer::GetSafeArea() { return Screen::safeArea(); }

void CanvasSafeAreaResizer::Refresh() {
    Rect s = GetSafeArea();
    if (s.x != LastSafeArea.x || s.y != LastSafeArea.y || s.width != LastSafeArea.width ||
        s.height != LastSafeArea.height)
        ApplySafeArea(s);
}

void CanvasSafeAreaResizer::ApplySafeArea(const Rect& r) {
    LastSafeArea = r;
    RectTransform* p = Panel.get();
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    if (!p || w <= 0 || h <= 0) return;
    // Anchors are fractions of the screen: a safe area at (0, 100), 1000 wide and 1900 high, on a
    // 1000 by 2000 screen gives (0, 0.05) to (1, 1).
    p->anchorMin = {r.x / w, r.y / h};
    p->anchorMax = {(r.x + r.width) / w, (r.y + r.height) / h};
    ++anchorWrites;
}

// ---- UIScrollBlocker ----

void UIScrollBlocker::OnPointerEnter(PointerEventData&) { ++_hoveredCount; }
void UIScrollBlocker::OnPointerExit(PointerEventData&) {
    // Stops at 0, since a negative count would swallow a later enter: from -1, one hover would
    // only reach 0 and read as not hovering.
    if (_hoveredCount > 0) --_hoveredCount;
}
void UIScrollBlocker::OnDisable() {
    if (_hoveredCount > 0) --_hoveredCount;
}

// ---- CustomCursor ----

void CustomCursor::Update() {
    Camera* cam = Camera::main();
    if (!cam) return;
    Vector3 p = cam->ScreenToWorldPoint(Input::mousePosition());
    p.z = 0;
    transform()->set_position(p);
}

// ---- SimpleAnimator ----

void SimpleAnimator::Awake() {
    _startPos = transform()->localPosition();
    _startScale = transform()->localScale();
    _startRot = transform()->localRotation();
    _phase = phaseOffset;
}

void SimpleAnimator::Update() {
    // Accumulating the phase lets speed change without a jump; at speed 1 a cycle takes 2π, about
    // 6.28 seconds.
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
            // Y runs against X and Z: at magnitude 0.1 the peak is 1.1 times the rest width and
            // 0.9 times the rest height.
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
            // The magnitude is a share of a full turn, so 0.1 swings 36 degrees to either side of
            // the start rotation.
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

// Puts the rest pose back but keeps _phase, so a later enable resumes mid-cycle; ResetAnimation
// also returns the phase to phaseOffset.
void SimpleAnimator::OnDisable() { Restore(); }

void SimpleAnimator::ResetAnimation() {
    Restore();
    _phase = phaseOffset;
}

}  // namespace game
