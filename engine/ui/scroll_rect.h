// ScrollRect: a view (its viewport, or its own rectangle) onto a larger content rectangle that the
// pointer drags and the wheel scrolls. Normalised positions run from 0 (left / bottom) to 1
// (right / top). Elastic movement lets the content be pulled past its edges and springs back;
// clamped movement stops at the edges; inertia keeps it moving after a drag, on real time.
// A wheel notch moves the content by scrollSensitivity canvas units.
#pragma once
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

namespace vb {

class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
    VB_COMPONENT(ScrollRect, Behaviour)
public:
    VB_NESTED_ENUM(MovementType, Unrestricted, Elastic, Clamped)

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 20;
    Vector2 velocity;
    // Raised with the normalised position when the content moved.
    Event<Vector2> onValueChanged;

    Vector2 normalizedPosition();
    void set_normalizedPosition(Vector2 v);
    float horizontalNormalizedPosition();
    void set_horizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
    float verticalNormalizedPosition();
    void set_verticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }
    void StopMovement() { velocity = {}; }

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;

    VB_FIELDS(content, viewport, horizontal, vertical, movementType, elasticity, inertia, decelerationRate,
              scrollSensitivity)

private:
    RectTransform* viewRect() const;
    void UpdateBounds();
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 p);
    void SetNormalizedPosition(float value, int axis);
    Bounds viewBounds_, contentBounds_;
    Bounds prevViewBounds_, prevContentBounds_;
    Vector2 prevPosition_;
    Vector2 pointerStartLocal_, contentStartPosition_;
    bool dragging_ = false;
    bool hasPrev_ = false;
};

}  // namespace vb
