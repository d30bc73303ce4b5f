// Colliders: shapes in the object's local space (offset included), placed by the object's world
// transform. Scale uses x and y only (z may be 0); a negative scale or a half turn about y mirrors the
// shape. A collider belongs to the nearest Rigidbody2D on its object or its ancestors; without one it
// is static. Shapes follow scale changes at the next step or query.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/physics/affine2.h"
#include "engine/physics/physics2d.h"

namespace vb {

namespace physics_detail {
struct BodyState;
struct ShapeList;  // the Box2D shapes a collider builds (collider2d_internal.h)
}

class Collider2D : public Behaviour {
    VB_COMPONENT(Collider2D, Behaviour)
public:
    Collider2D();
    ~Collider2D() override;

    Vector2 offset() const { return offset_; }
    void set_offset(Vector2 o);
    bool isTrigger() const { return isTrigger_; }
    void set_isTrigger(bool t);
    float friction() const { return friction_; }
    void set_friction(float f);
    float bounciness() const { return bounciness_; }
    void set_bounciness(float b);

    // The body the collider belongs to; null for a static collider.
    Rigidbody2D* attachedRigidbody() const;
    // World-space box around the shape; empty (at the object's position) while the collider is off.
    Bounds bounds() const;
    // The point of the shape nearest to `point`; `point` itself when it lies inside.
    Vector2 ClosestPoint(Vector2 point) const;
    bool OverlapPoint(Vector2 point) const;
    int OverlapCollider(const ContactFilter2D& filter, std::vector<Collider2D*>& results) const;
    bool IsTouching(const Collider2D* other) const;
    // Whether the collider currently has a shape in the world (enabled, active, not degenerate).
    bool hasShape() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    using VbFieldsOwner = Collider2D;
    template <class L>
    static void DescribeFields(L& list) {
        list.template Add<&Collider2D::offset_>("offset");
        list.template Add<&Collider2D::isTrigger_>("isTrigger");
        list.template Add<&Collider2D::friction_>("friction");
        list.template Add<&Collider2D::bounciness_>("bounciness");
    }

    // ---- for the world ----
    // The shapes in the body frame, given the map from the object's local space to that frame.
    virtual void BuildShapes(const physics_detail::Affine2& toBody, physics_detail::ShapeList& out) const = 0;
    // The Box2D side of the collider: its fixtures and its own static body (collider2d_internal.h).
    struct Native;
    Native& native() const { return *native_; }
    uint32_t serial() const { return serial_; }
    int cachedLayer() const { return layer_; }

protected:
    // Subclasses call this when a shape field changes.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    Vector2 offset_;
    bool isTrigger_ = false;
    float friction_ = 0.4f;
    float bounciness_ = 0;

    physics_detail::BodyState* attached_ = nullptr;   // the body its fixtures are on
    std::unique_ptr<Native> native_;
    physics_detail::Affine2 toBody_;                  // object local -> body frame, as built
    uint32_t version_ = 0;                            // transform version when last placed
    uint32_t serial_ = 0;
    uint32_t queryStamp_ = 0;
    int layer_ = 0;
    int ignoreCount_ = 0;
    int index_ = -1;                                  // in the world's collider list
    std::vector<Transform*> chain_;                   // parents up to the body, as attached
    bool registered_ = false;
    bool shapeDirty_ = false;
    bool built_ = false;
};

class BoxCollider2D : public Collider2D {
    VB_COMPONENT(BoxCollider2D, Collider2D)
public:
    Vector2 size() const { return size_; }
    void set_size(Vector2 s) { size_ = s; ShapeChanged(); }
    void BuildShapes(const physics_detail::Affine2& toBody, physics_detail::ShapeList& out) const override;
    using VbFieldsOwner = BoxCollider2D;
    template <class L>
    static void DescribeFields(L& list) { list.template Add<&BoxCollider2D::size_>("size"); }

private:
    Vector2 size_{1, 1};
};

class CircleCollider2D : public Collider2D {
    VB_COMPONENT(CircleCollider2D, Collider2D)
public:
    float radius() const { return radius_; }
    void set_radius(float r) { radius_ = r; ShapeChanged(); }
    void BuildShapes(const physics_detail::Affine2& toBody, physics_detail::ShapeList& out) const override;
    using VbFieldsOwner = CircleCollider2D;
    template <class L>
    static void DescribeFields(L& list) { list.template Add<&CircleCollider2D::radius_>("radius"); }

private:
    float radius_ = 0.5f;
};

VB_ENUM(CapsuleDirection2D, Vertical, Horizontal)

// A box with round ends: `size` is the full extent; the ends are half circles of the smaller side.
class CapsuleCollider2D : public Collider2D {
    VB_COMPONENT(CapsuleCollider2D, Collider2D)
public:
    Vector2 size() const { return size_; }
    void set_size(Vector2 s) { size_ = s; ShapeChanged(); }
    CapsuleDirection2D direction() const { return direction_; }
    void set_direction(CapsuleDirection2D d) { direction_ = d; ShapeChanged(); }
    void BuildShapes(const physics_detail::Affine2& toBody, physics_detail::ShapeList& out) const override;
    using VbFieldsOwner = CapsuleCollider2D;
    template <class L>
    static void DescribeFields(L& list) {
        list.template Add<&CapsuleCollider2D::size_>("size");
        list.template Add<&CapsuleCollider2D::direction_>("direction");
    }

private:
    Vector2 size_{0.5f, 1};
    CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

// A closed outline (any winding, convex or not, not self-crossing); split into convex pieces.
class PolygonCollider2D : public Collider2D {
    VB_COMPONENT(PolygonCollider2D, Collider2D)
public:
    const std::vector<Vector2>& points() const { return points_; }
    void set_points(std::vector<Vector2> p) { points_ = std::move(p); ShapeChanged(); }
    void BuildShapes(const physics_detail::Affine2& toBody, physics_detail::ShapeList& out) const override;
    using VbFieldsOwner = PolygonCollider2D;
    template <class L>
    static void DescribeFields(L& list) { list.template Add<&PolygonCollider2D::points_>("points"); }

private:
    std::vector<Vector2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

// An open line of segments, solid from both sides; it has no area and so no mass of its own.
class EdgeCollider2D : public Collider2D {
    VB_COMPONENT(EdgeCollider2D, Collider2D)
public:
    const std::vector<Vector2>& points() const { return points_; }
    void set_points(std::vector<Vector2> p) { points_ = std::move(p); ShapeChanged(); }
    void BuildShapes(const physics_detail::Affine2& toBody, physics_detail::ShapeList& out) const override;
    using VbFieldsOwner = EdgeCollider2D;
    template <class L>
    static void DescribeFields(L& list) { list.template Add<&EdgeCollider2D::points_>("points"); }

private:
    std::vector<Vector2> points_{{-0.5f, 0}, {0.5f, 0}};
};

namespace physics_detail {
// Splits a simple polygon into convex pieces of at most 8 vertices (counter-clockwise).
void DecomposePolygon(const std::vector<Vector2>& outline, std::vector<std::vector<Vector2>>& pieces);
}

}  // namespace vb
