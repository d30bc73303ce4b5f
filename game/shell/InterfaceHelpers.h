// Small components used across the interface: fixed canvas sorting for overlay panels, the safe-area
// fit, the wheel blocker over scroll areas, a cursor that follows the pointer, and an idle animation.
#pragma once
#include <string>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

namespace game {

class UISortingPriority : public vb::Behaviour {
    VB_COMPONENT(UISortingPriority, vb::Behaviour)
    VB_EXECUTION_ORDER(-100)
public:
    int sortingOrder = 20000;
    std::string sortingLayerName = "FrontLayer";
    bool applyOnAwake = true;
    bool useOverlay = true;
    VB_FIELDS(sortingOrder, sortingLayerName, applyOnAwake, useOverlay)

    // Gives `panel` its own canvas with the order (adds the component when missing).
    static UISortingPriority* Add(vb::GameObject* panel, int order, const std::string& layerName, bool overlay);
    void Apply();
    VB_METHODS(Apply)

    void Awake() override;
};

class CanvasSafeAreaResizer : public vb::Behaviour {
    VB_COMPONENT(CanvasSafeAreaResizer, vb::Behaviour)
public:
    vb::Ref<vb::RectTransform> Panel;
    vb::Rect LastSafeArea{0, 0, 0, 0};
    int anchorWrites = 0;  // how often the anchors were written (diagnostics)

    void Refresh();
    void ApplySafeArea(const vb::Rect& r);
    static vb::Rect GetSafeArea();
    VB_METHODS(Refresh)

    void Awake() override;
    void Update() override;
};

class UIScrollBlocker : public vb::Behaviour, public vb::IPointerEnterHandler, public vb::IPointerExitHandler {
    VB_COMPONENT(UIScrollBlocker, vb::Behaviour)
public:
    static inline int _hoveredCount = 0;
    static bool IsHoveringBlockedUI() { return _hoveredCount > 0; }

    void OnPointerEnter(vb::PointerEventData& e) override;
    void OnPointerExit(vb::PointerEventData& e) override;
    void OnDisable() override;
};

class CustomCursor : public vb::Behaviour {
    VB_COMPONENT(CustomCursor, vb::Behaviour)
public:
    void Update() override;
};

class SimpleAnimator : public vb::Behaviour {
    VB_COMPONENT(SimpleAnimator, vb::Behaviour)
public:
    VB_NESTED_ENUM(AnimationType, Breathe, Pulse, Float, Rotate)
    AnimationType type = AnimationType::Breathe;
    float speed = 1;
    float magnitude = 0.1f;
    bool axisX = true, axisY = true, axisZ = false;
    bool useUnscaledTime = false;
    float phaseOffset = 0;
    VB_FIELDS(type, speed, magnitude, axisX, axisY, axisZ, useUnscaledTime, phaseOffset)

    void ResetAnimation();
    VB_METHODS(ResetAnimation)

    void Awake() override;
    void Update() override;
    void OnDisable() override;

    vb::Vector3 _startPos, _startScale;
    vb::Quaternion _startRot;
    float _phase = 0;

private:
    void Restore();
};

}  // namespace game
