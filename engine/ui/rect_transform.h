// RectTransform: the transform of interface elements. Its rectangle is placed inside the parent's
// rectangle by anchors (fractions of the parent's rectangle), a pivot (the point of the rectangle the
// position refers to), anchoredPosition (pivot offset from the anchor point) and sizeDelta (size
// beyond the span of the anchors). Rotation and scale are the Transform's.
//
// The designer values are the truth; the Transform's local position is derived from them whenever
// the interface updates (every frame, and at once by every method of this class and of
// RectTransformUtility). A direct write of localPosition or position is taken back into
// anchoredPosition at the next update, so both styles of code work. At the first update a rectangle
// whose anchoredPosition is still (0, 0) but whose local position is not keeps that local position.
#pragma once
#include "engine/core/math.h"
#include "engine/core/transform.h"

namespace vb {

class Camera;
class Canvas;

class RectTransform : public Transform {
    VB_COMPONENT(RectTransform, Transform)
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};
    Vector2 pivot{0.5f, 0.5f};

    // The rectangle in local units, relative to the pivot.
    Rect rect() const;
    // Lower-left and upper-right corners relative to the anchors.
    Vector2 offsetMin() const { return anchoredPosition - Vector2::Scale(sizeDelta, pivot); }
    Vector2 offsetMax() const { return anchoredPosition + Vector2::Scale(sizeDelta, Vector2::one() - pivot); }
    void set_offsetMin(Vector2 v);
    void set_offsetMax(Vector2 v);
    // anchoredPosition with a z (the local z).
    Vector3 anchoredPosition3D() const { return {anchoredPosition.x, anchoredPosition.y, localPosition().z}; }

    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one edge of the parent, `inset` from it, with the given size along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Corners in local and world space: bottom-left, top-left, top-right, bottom-right.
    void GetLocalCorners(Vector3 out[4]) const;
    void GetWorldCorners(Vector3 out[4]);

    // Brings the local position of this rectangle and its ancestors up to date now.
    void ForceUpdateRectTransforms();
    // Updates this rectangle's local position from its designer values (the parent's must be current).
    void Sync();

    // The parent's rectangle when the parent is a RectTransform; null otherwise.
    RectTransform* parentRect() const;

    VB_FIELDS(anchorMin, anchorMax, anchoredPosition, sizeDelta, pivot)

private:
    Vector2 AnchorReference() const;
    bool synced_ = false;
    Vector3 lastLocal_;
    Vector2 lastAnchored_;
    const Transform* lastParent_ = nullptr;
};

namespace RectTransformUtility {
// Whether the screen point lies in the rectangle as seen through `cam` (null: a screen-space overlay).
bool RectangleContainsScreenPoint(RectTransform* rect, Vector2 screenPoint, const Camera* cam = nullptr);
// The screen point on the rectangle's plane, in its local space; false when the view ray misses the plane.
bool ScreenPointToLocalPointInRectangle(RectTransform* rect, Vector2 screenPoint, const Camera* cam,
                                        Vector2& localPoint);
bool ScreenPointToWorldPointInRectangle(RectTransform* rect, Vector2 screenPoint, const Camera* cam,
                                        Vector3& worldPoint);
// A world point on the screen through `cam`, or as is (x, y) without a camera.
Vector2 WorldToScreenPoint(const Camera* cam, Vector3 worldPoint);
// The centre of the rectangle on the screen, through the camera of its canvas; false when the object
// has no rectangle.
bool ScreenCenter(RectTransform* rect, Vector2& screenPoint);
}  // namespace RectTransformUtility

}  // namespace vb
