/*
 * Turns anchors, pivot and size offsets into a local position, and maps screen points onto
 * rectangle planes. Sizes are not stored: rect() works them out by recursing up the parents. Sync
 * writes the position and remembers what it left, so the next Sync can tell an edited
 * anchoredPosition from a moved or re-parented transform. World corners and screen tests first run
 * ForceUpdateRectTransforms, which syncs ancestors before children, because a child's world pose
 * depends on theirs.
 */
#include "engine/ui/rect_transform.h"

#include <cmath>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/registration.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"

namespace vb {

VB_REGISTER(RectTransform);

RectTransform* RectTransform::parentRect() const { return TypeCast<RectTransform>(parent()); }

// Without a RectTransform parent the parent size is zero, so sizeDelta is the whole size.
// Otherwise, in a parent 800 wide, anchors 0 to 1 with sizeDelta.x -20 give 800 - 20 = 780, and a
// pivot of 0.5 puts x at -390.
Rect RectTransform::rect() const {
    Vector2 parentSize;
    if (RectTransform* p = parentRect()) parentSize = p->rect().size();
    Vector2 size = Vector2::Scale(parentSize, anchorMax - anchorMin) + sizeDelta;
    return Rect(-pivot.x * size.x, -pivot.y * size.y, size.x, size.y);
}

// The pivot picks the reference between the two anchors, in the parent's own pivot-relative space:
// a parent 800 wide with pivot 0.5 starts at -400, so anchors 0 to 1 and a pivot of 0.25 here give
// -400 + 200 = -200.
Vector2 RectTransform::AnchorReference() const {
    RectTransform* p = parentRect();
    if (!p) return {};
    Rect pr = p->rect();
    Vector2 a{Mathf::LerpUnclamped(anchorMin.x, anchorMax.x, pivot.x), Mathf::LerpUnclamped(anchorMin.y, anchorMax.y, pivot.y)};
    return {pr.x + pr.width * a.x, pr.y + pr.height * a.y};
}

void RectTransform::Sync() {
    Vector3 local = localPosition();
    // Once: it walks the parents' rectangles up to the canvas.
    const Vector2 ref = AnchorReference();
    if (!synced_ && anchoredPosition == Vector2() && !(Vector2(local.x, local.y) == Vector2())) {
        // First update of a rectangle placed through its position only (by code, or "position" in content).
        anchoredPosition = Vector2(local.x, local.y) - ref;
    } else if (synced_ && parent() == lastParent_ && anchoredPosition == lastAnchored_ && !(local == lastLocal_)) {
        // The local position was written directly (or the object moved to a new place): keep it.
        anchoredPosition = Vector2(local.x, local.y) - ref;
    } else if (synced_ && parent() != lastParent_ && anchoredPosition == lastAnchored_) {
        // Re-parented: the core kept the world or the local pose; keep whatever pose it chose.
        anchoredPosition = Vector2(local.x, local.y) - ref;
    }
    // If anchoredPosition and the local position have both changed since the last Sync, no branch
    // above applies and anchoredPosition wins; z is kept from the transform.
    Vector3 want{ref.x + anchoredPosition.x, ref.y + anchoredPosition.y, local.z};
    if (!(want == local)) set_localPosition(want);
    synced_ = true;
    lastLocal_ = localPosition();
    lastAnchored_ = anchoredPosition;
    lastParent_ = parent();
}

void RectTransform::ForceUpdateRectTransforms() {
    // The parents first, from the top (hit tests run this per element and frame: no list is made).
    if (RectTransform* p = parentRect()) p->ForceUpdateRectTransforms();
    Sync();
}

// The upper-right corner stays put: with pivot 0.5, size 100 and position 0, moving offsetMin from
// -50 to -30 shrinks the size to 80 and shifts the position to 10, so offsetMax is still 10 + 40 =
// 50.
void RectTransform::set_offsetMin(Vector2 v) {
    Vector2 offset = v - offsetMin();
    sizeDelta -= offset;
    anchoredPosition += Vector2::Scale(offset, Vector2::one() - pivot);
    Sync();
}

void RectTransform::set_offsetMax(Vector2 v) {
    Vector2 offset = v - offsetMax();
    sizeDelta += offset;
    anchoredPosition += Vector2::Scale(offset, pivot);
    Sync();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = static_cast<int>(axis);
    Vector2 parentSize;
    if (RectTransform* p = parentRect()) parentSize = p->rect().size();
    // The anchors already supply this much, and sizeDelta holds only the difference: span 200 and
    // a wanted size of 150 store -50.
    float span = i == 0 ? parentSize.x * (anchorMax.x - anchorMin.x) : parentSize.y * (anchorMax.y - anchorMin.y);
    (i == 0 ? sizeDelta.x : sizeDelta.y) = size - span;
    Sync();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool end = edge == Edge::Top || edge == Edge::Right;
    float a = end ? 1.0f : 0.0f;
    if (axis == 0) {
        anchorMin.x = anchorMax.x = a;
        sizeDelta.x = size;
        // Both anchors sit on the edge, so sizeDelta is the full size. From the right edge, inset
        // 10, size 40 and pivot 0.5 give -10 - 20 = -30.
        anchoredPosition.x = end ? -inset - size * (1 - pivot.x) : inset + size * pivot.x;
    } else {
        anchorMin.y = anchorMax.y = a;
        sizeDelta.y = size;
        anchoredPosition.y = end ? -inset - size * (1 - pivot.y) : inset + size * pivot.y;
    }
    Sync();
}

void RectTransform::GetLocalCorners(Vector3 out[4]) const {
    Rect r = rect();
    out[0] = {r.xMin(), r.yMin(), 0};
    out[1] = {r.xMin(), r.yMax(), 0};
    out[2] = {r.xMax(), r.yMax(), 0};
    out[3] = {r.xMax(), r.yMin(), 0};
}

void RectTransform::GetWorldCorners(Vector3 out[4]) {
    ForceUpdateRectTransforms();
    GetLocalCorners(out);
    const Matrix4x4& m = localToWorldMatrix();
    for (int i = 0; i < 4; ++i) out[i] = m.MultiplyPoint(out[i]);
}

namespace RectTransformUtility {

namespace {
bool RayOnPlane(RectTransform* rt, Vector2 screen, const Camera* cam, Vector3& hit) {
    Vector3 origin, dir;
    if (cam) {
        origin = cam->ScreenToWorldPoint(Vector3(screen.x, screen.y, 0));
        dir = cam->transform()->forward();
    } else {
        origin = Vector3(screen.x, screen.y, -1000.0f);
        dir = Vector3::forward();
    }
    rt->ForceUpdateRectTransforms();
    Vector3 n = rt->forward();
    float denom = Vector3::Dot(dir, n);
    // A direction nearly parallel to the plane has no usable crossing, and the division below
    // would blow up.
    if (std::fabs(denom) < 1e-6f) return false;
    float t = Vector3::Dot(rt->position() - origin, n) / denom;
    hit = origin + dir * t;
    return true;
}
}  // namespace

bool ScreenPointToWorldPointInRectangle(RectTransform* rt, Vector2 screen, const Camera* cam, Vector3& world) {
    world = {};
    if (!rt) return false;
    return RayOnPlane(rt, screen, cam, world);
}

bool ScreenPointToLocalPointInRectangle(RectTransform* rt, Vector2 screen, const Camera* cam, Vector2& local) {
    local = {};
    Vector3 hit;
    if (!rt || !RayOnPlane(rt, screen, cam, hit)) return false;
    Vector3 l = rt->InverseTransformPoint(hit);
    local = {l.x, l.y};
    return true;
}

bool RectangleContainsScreenPoint(RectTransform* rt, Vector2 screen, const Camera* cam) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rt, screen, cam, local)) return false;
    return rt->rect().Contains(local);
}

Vector2 WorldToScreenPoint(const Camera* cam, Vector3 world) {
    if (!cam) return {world.x, world.y};
    Vector3 s = cam->WorldToScreenPoint(world);
    return {s.x, s.y};
}

bool ScreenCenter(RectTransform* rt, Vector2& screen) {
    screen = {};
    if (!rt) return false;
    Vector3 c[4];
    rt->GetWorldCorners(c);
    // Opposite corners average to the centre whatever the pivot or rotation.
    Vector3 mid = (c[0] + c[2]) * 0.5f;
    Canvas* canvas = rt->GetComponentInParent<Canvas>(true);
    const Camera* cam = canvas ? canvas->eventCamera() : nullptr;
    screen = WorldToScreenPoint(cam, mid);
    return true;
}

}  // namespace RectTransformUtility

}  // namespace vb
