/*
 * Scrolls by changing the content's anchoredPosition, whether the cause is a drag, the wheel, a
 * normalised setter or leftover velocity. UpdateBounds measures view and content in the view's
 * local space, and CalculateOffset reads those bounds, so they must be fresh before it runs. Drag
 * and wheel handlers move the content at once; LateUpdate then springs it back or lets it glide,
 * samples the drag's speed, and raises the change event by comparing with the state it saved last
 * time.
 */
#include "engine/ui/scroll_rect.h"

#include <cmath>
#include <limits>

#include "engine/core/gameobject.h"
#include "engine/core/registration.h"
#include "engine/core/time.h"

namespace vb {

VB_REGISTER(ScrollRect);

namespace {

float Get(const Vector3& v, int axis) { return axis == 0 ? v.x : v.y; }
float Get(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
void SetAxis(Vector2& v, int axis, float x) { (axis == 0 ? v.x : v.y) = x; }

// Resistance grows with the pull and the result stays below viewSize: a stretch of 100 in a view
// of 100 gives (1 - 1 / 1.55) * 100, about 35.5. The sign follows the stretch.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / ((std::fabs(overStretching) * 0.55f / viewSize) + 1)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    // Approximates exp(-x) for a critically damped spring: smoothTime 0.1 and dt 0.02 give x = 0.4
    // and e of about 0.67.
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // A step that passes the target is snapped onto it, and the velocity then comes out as zero,
    // so the spring does not oscillate.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = dt > 0 ? (out - target) / dt : 0;
    }
    return out;
}

bool SameBounds(const Bounds& a, const Bounds& b) { return a.center == b.center && a.extents == b.extents; }

}  // namespace

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return TypeCast<RectTransform>(transform());
}

void ScrollRect::OnEnable() {
    // The first LateUpdate after enabling then only records the state and raises no event.
    hasPrev_ = false;
    dragging_ = false;
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity = {};
}

void ScrollRect::UpdateBounds() {
    RectTransform* view = viewRect();
    if (!view) return;
    view->ForceUpdateRectTransforms();
    Rect vr = view->rect();
    viewBounds_ = Bounds(Vector3(vr.center().x, vr.center().y, 0), Vector3(vr.width, vr.height, 0));
    RectTransform* c = content.get();
    if (!c) {
        contentBounds_ = Bounds();
        return;
    }
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    Matrix4x4 toView = view->worldToLocalMatrix();
    Vector3 p0 = toView.MultiplyPoint(corners[0]);
    // Starts from a real corner, since a default box would also pull the view's origin into the
    // result.
    Bounds b(p0, {});
    for (int i = 1; i < 4; ++i) b.Encapsulate(toView.MultiplyPoint(corners[i]));
    // A content smaller than the view is treated as the view's size around its pivot.
    Vector3 size = b.size(), pos = b.center;
    Vector3 excess = viewBounds_.size() - size;
    // With a view 200 wide, content 100 wide and pivot.x 0, the centre moves by +50 and the width
    // becomes 200, so the left edge stays and the box grows to the right.
    if (excess.x > 0) { pos.x -= excess.x * (c->pivot.x - 0.5f); size.x = viewBounds_.size().x; }
    if (excess.y > 0) { pos.y -= excess.y * (c->pivot.y - 0.5f); size.y = viewBounds_.size().y; }
    contentBounds_ = Bounds(pos, size);
}

// Returns the correction that closes a gap at an edge once the content has moved by delta. For a
// view from 0 to 200 and content from 0 to 500, delta.x 30 opens a gap on the left and gives -30.
// UpdateBounds pads content to at least the view's size, so one correction per axis is enough.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Vector3 mn = contentBounds_.min(), mx = contentBounds_.max();
    Vector3 vmn = viewBounds_.min(), vmx = viewBounds_.max();
    if (horizontal) {
        float minOffset = vmn.x - (mn.x + delta.x), maxOffset = vmx.x - (mx.x + delta.x);
        if (minOffset < -0.001f) offset.x = minOffset;
        else if (maxOffset > 0.001f) offset.x = maxOffset;
    }
    if (vertical) {
        float minOffset = vmn.y - (mn.y + delta.y), maxOffset = vmx.y - (mx.y + delta.y);
        if (maxOffset > 0.001f) offset.y = maxOffset;
        else if (minOffset < -0.001f) offset.y = minOffset;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
    RectTransform* c = content.get();
    if (!c) return;
    // A locked axis keeps its present coordinate, whatever the caller computed for it.
    if (!horizontal) p.x = c->anchoredPosition.x;
    if (!vertical) p.y = c->anchoredPosition.y;
    if (p == c->anchoredPosition) return;
    c->anchoredPosition = p;
    c->Sync();
    UpdateBounds();
}

float ScrollRect::horizontalNormalizedPosition() {
    UpdateBounds();
    float cs = contentBounds_.size().x, vs = viewBounds_.size().x;
    // Nothing is hidden, so there is no range to divide by and the answer is just one end or the
    // other.
    if (cs <= vs || Mathf::Approximately(cs, vs)) return viewBounds_.min().x > contentBounds_.min().x ? 1.0f : 0.0f;
    return (viewBounds_.min().x - contentBounds_.min().x) / (cs - vs);
}

float ScrollRect::verticalNormalizedPosition() {
    UpdateBounds();
    float cs = contentBounds_.size().y, vs = viewBounds_.size().y;
    if (cs <= vs || Mathf::Approximately(cs, vs)) return viewBounds_.min().y > contentBounds_.min().y ? 1.0f : 0.0f;
    return (viewBounds_.min().y - contentBounds_.min().y) / (cs - vs);
}

Vector2 ScrollRect::normalizedPosition() { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }

void ScrollRect::set_normalizedPosition(Vector2 v) {
    SetNormalizedPosition(v.x, 0);
    SetNormalizedPosition(v.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = content.get();
    if (!c) return;
    UpdateBounds();
    float hidden = Get(contentBounds_.size(), axis) - Get(viewBounds_.size(), axis);
    // The inverse of the getters: with the view's minimum at 0 and 300 units hidden, value 0.5
    // wants the content's minimum at -150, and the position shifts by the difference from where it
    // is now.
    float contentMin = Get(viewBounds_.min(), axis) - value * hidden;
    float current = Get(c->anchoredPosition, axis);
    float target = current + contentMin - Get(contentBounds_.min(), axis);
    if (std::fabs(current - target) > 0.01f) {
        SetAxis(c->anchoredPosition, axis, target);
        c->Sync();
        // Otherwise old momentum would carry the content away from the position just set.
        SetAxis(velocity, axis, 0);
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left || !isActiveAndEnabled() || !content) return;
    UpdateBounds();
    pointerStartLocal_ = {};
    RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, e.pressEventCamera(), pointerStartLocal_);
    contentStartPosition_ = content->anchoredPosition;
    dragging_ = true;
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    dragging_ = false;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || e.button != PointerButton::Left || !isActiveAndEnabled() || !content) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, e.pressEventCamera(), local)) return;
    UpdateBounds();
    // Measured from the start of the drag rather than added up per event, so the rubber resistance
    // below is not applied on top of itself.
    Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
    Vector2 offset = CalculateOffset(position - content->anchoredPosition);
    position += offset;
    // The offset has put the content back on the edge; this lets part of the pull through. An
    // offset of -100 in a view of 200 leaves it about 43 units past the edge.
    if (movementType == MovementType::Elastic) {
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content) return;
    UpdateBounds();
    Vector2 delta = e.scrollDelta;
    delta.y *= -1;
    if (vertical && !horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    Vector2 position = content->anchoredPosition + delta * scrollSensitivity;
    // Elastic content may overshoot here, because LateUpdate pulls it back.
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - content->anchoredPosition);
    SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    UpdateBounds();
    float dt = Time::unscaledDeltaTime();
    Vector2 offset = CalculateOffset({});
    if (!dragging_ && dt > 0 && (offset.sqrMagnitude() > 0 || velocity.sqrMagnitude() > 0)) {
        Vector2 position = c->anchoredPosition;
        for (int axis = 0; axis < 2; ++axis) {
            float v = Get(velocity, axis);
            // Axes are handled apart: one can spring back while the other still glides.
            if (movementType == MovementType::Elastic && Get(offset, axis) != 0) {
                float p = Get(position, axis);
                SetAxis(position, axis, SmoothDamp(p, p + Get(offset, axis), v, elasticity, dt));
                if (std::fabs(v) < 1) v = 0;
            } else if (inertia) {
                // The rate is the share of speed kept per second, independent of frame rate: at
                // 0.135, a speed of 1000 falls to 135 after one second.
                v *= std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1) v = 0;
                SetAxis(position, axis, Get(position, axis) + v * dt);
            } else {
                v = 0;
            }
            SetAxis(velocity, axis, v);
        }
        if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition);
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia && dt > 0) {
        // Needs prevPosition_ from the previous LateUpdate, so it must run before that is
        // overwritten below. Blending by dt * 10 (a fifth of the way at 0.02 s) evens out jerky
        // pointer movement.
        Vector2 nv = (c->anchoredPosition - prevPosition_) / dt;
        velocity = Vector2::Lerp(velocity, nv, dt * 10);
    }
    if (!hasPrev_ || !SameBounds(viewBounds_, prevViewBounds_) || !SameBounds(contentBounds_, prevContentBounds_) ||
        !(c->anchoredPosition == prevPosition_)) {
        // The saved state is taken after the raise, so a move that a handler makes through this
        // class meanwhile counts as already seen and does not raise the event again.
        if (hasPrev_) onValueChanged.Raise(normalizedPosition());
        prevViewBounds_ = viewBounds_;
        prevContentBounds_ = contentBounds_;
        prevPosition_ = c->anchoredPosition;
        hasPrev_ = true;
    }
}

}  // namespace vb
