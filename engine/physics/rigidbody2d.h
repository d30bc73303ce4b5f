// Rigidbody2D: puts its object under the physics simulation. Colliders on the object and on its
// children without a body of their own shape it (a compound body).
//
// The mass is set explicitly and kept when colliders change; the centre of mass and the inertia come
// from the shapes (triggers left out), scaled to that mass. After every step the body's pose is
// written to the transform; a transform write (own, or of an ancestor) moves the body there before
// the next step or query (a teleport).
#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/physics/physics2d.h"

namespace vb {

namespace physics_detail {
struct BodyState;
}

class Rigidbody2D : public Component {
    VB_COMPONENT(Rigidbody2D, Component)
public:
    Rigidbody2D();
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return bodyType_; }
    void set_bodyType(RigidbodyType2D t);
    bool simulated() const { return simulated_; }
    void set_simulated(bool s);

    float mass() const { return mass_; }
    void set_mass(float m);
    // Local to the object, from the shapes.
    Vector2 centerOfMass() const;
    Vector2 worldCenterOfMass() const;
    float inertia() const;

    float gravityScale() const { return gravityScale_; }
    void set_gravityScale(float g);
    float drag() const { return drag_; }
    void set_drag(float d);
    float angularDrag() const { return angularDrag_; }
    void set_angularDrag(float d);

    Vector2 velocity() const;
    void set_velocity(Vector2 v);
    float angularVelocity() const;  // degrees per second
    void set_angularVelocity(float degPerSecond);

    // The body's pose; writes teleport it (and its transform) at once. Rotation in degrees, unwrapped:
    // 720 stays 720.
    Vector2 position() const;
    void set_position(Vector2 p);
    float rotation() const;
    void set_rotation(float degrees);
    // Reaches the pose during the next step through a velocity (contacts respond; gravity and drag do
    // not act on the moved part during that step); the last call before a step wins. A kinematic body
    // returns to its own velocity after the step; a static body is placed at the step.
    void MovePosition(Vector2 p);
    void MoveRotation(float degrees);

    // A force (N) accumulates until the next step and is cleared after it; an impulse (N·s) changes
    // the velocity at once. Torque in N·m.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    void AddRelativeForce(Vector2 localForce, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    Vector2 GetPointVelocity(Vector2 worldPoint) const;

    RigidbodyConstraints2D constraints() const { return constraints_; }
    void set_constraints(RigidbodyConstraints2D c);
    bool freezeRotation() const { return HasFlag(constraints_, RigidbodyConstraints2D::FreezeRotation); }
    void set_freezeRotation(bool f);
    CollisionDetectionMode2D collisionDetectionMode() const { return collisionDetectionMode_; }
    void set_collisionDetectionMode(CollisionDetectionMode2D m);

    bool IsSleeping() const;
    bool IsAwake() const { return !IsSleeping(); }
    void Sleep();
    void WakeUp();

    // Colliders whose shapes are on this body.
    int attachedColliderCount() const;
    std::vector<Collider2D*> GetAttachedColliders() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    using VbFieldsOwner = Rigidbody2D;
    template <class L>
    static void DescribeFields(L& list) {
        list.template Add<&Rigidbody2D::bodyType_>("bodyType");
        list.template Add<&Rigidbody2D::simulated_>("simulated");
        list.template Add<&Rigidbody2D::mass_>("mass");
        list.template Add<&Rigidbody2D::drag_>("drag");
        list.template Add<&Rigidbody2D::angularDrag_>("angularDrag");
        list.template Add<&Rigidbody2D::gravityScale_>("gravityScale");
        list.template Add<&Rigidbody2D::constraints_>("constraints");
        list.template Add<&Rigidbody2D::collisionDetectionMode_>("collisionDetectionMode");
    }

    // For the world: the body's record (physics_detail::BodyState, body_state_internal.h).
    physics_detail::BodyState& state() { return *state_; }
    const physics_detail::BodyState& state() const { return *state_; }

private:
    friend class PhysicsWorld;
    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    bool simulated_ = true;
    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    float gravityScale_ = 1;
    RigidbodyConstraints2D constraints_ = RigidbodyConstraints2D::None;
    CollisionDetectionMode2D collisionDetectionMode_ = CollisionDetectionMode2D::Discrete;
    std::unique_ptr<physics_detail::BodyState> state_;
};

}  // namespace vb
