/*
 * Forwards a component's properties and calls to the Box2D body held in state_, whose body pointer
 * is null while there is none. Settings such as mass, drag and constraints are kept in the
 * component's fields and so survive without a body; velocities and forces exist only on the body
 * and are otherwise dropped or read as zero. Work involving transforms, mass data or queued moves
 * goes to PhysicsWorld through W(). Two updates are settled late: pending mass data before a value
 * that depends on it, and a changed transform before the pose is read.
 */
#include "engine/physics/rigidbody2d.h"

#include "engine/physics/box2d_convert_internal.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_body.h>

#include "engine/core/gameobject.h"
#include "engine/core/registration.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_world_internal.h"

namespace vb {

VB_REGISTER(Rigidbody2D);

namespace {
using physics_detail::B;
using physics_detail::V;
using physics_detail::W;
}  // namespace

Rigidbody2D::Rigidbody2D() : state_(std::make_unique<physics_detail::BodyState>()) {}
// The world lists raw pointers to these records, so a body that still exists must leave it before
// state_ is freed.
Rigidbody2D::~Rigidbody2D() {
    if (state_->body && W()) W()->DestroyBody(this);
}

void Rigidbody2D::Awake() {}

void Rigidbody2D::OnEnable() {
    if (auto* w = W()) w->CreateBody(this);
}

void Rigidbody2D::OnDisable() {
    if (auto* w = W()) w->DestroyBody(this);
}

void Rigidbody2D::OnDestroy() {
    if (auto* w = W()) w->DestroyBody(this);
}

void Rigidbody2D::set_bodyType(RigidbodyType2D t) {
    bodyType_ = t;
    if (auto* w = W()) w->ApplyBodyType(this);
}

// Box2D keeps a disabled body and its fixtures but takes it out of collision and stepping.
// Enabling it puts it back among its neighbours, which may be asleep, hence the wake.
void Rigidbody2D::set_simulated(bool s) {
    simulated_ = s;
    if (state_->body && W()) {
        state_->body->SetEnabled(s);
        if (s) W()->WakeAround(state_->body);
    }
}

void Rigidbody2D::set_mass(float m) {
    // Zero and negative masses become 0.0001, so a division by the mass stays finite.
    mass_ = std::max(m, 1e-4f);
    if (auto* w = W()) w->FlushMass(*state_);
}

Vector2 Rigidbody2D::centerOfMass() const {
    if (!state_->body) return {};
    if (state_->massDirty) W()->FlushMass(const_cast<physics_detail::BodyState&>(*state_));
    return V(state_->body->GetLocalCenter());
}

Vector2 Rigidbody2D::worldCenterOfMass() const {
    if (!state_->body) return position();
    if (state_->massDirty) W()->FlushMass(const_cast<physics_detail::BodyState&>(*state_));
    return V(state_->body->GetWorldCenter());
}

float Rigidbody2D::inertia() const {
    if (!state_->body) return 0;
    if (state_->massDirty) W()->FlushMass(const_cast<physics_detail::BodyState&>(*state_));
    b2Vec2 c = state_->body->GetLocalCenter();
    // Box2D gives the inertia about the body's origin; the parallel axis term is removed to get it
    // about the centre of mass. With mass 2, centre (3, 0) and a reported 20, the result is 20 - 2
    // * 9 = 2.
    return state_->body->GetInertia() - state_->body->GetMass() * b2Dot(c, c);
}

void Rigidbody2D::set_gravityScale(float g) {
    gravityScale_ = g;
    if (state_->body) {
        // Gravity must not act during a position move, so the new scale waits in the record
        // instead of going to the body. A move of the rotation alone takes the direct path.
        if (state_->moving && state_->movePos) state_->savedGravityScale = g;
        else state_->body->SetGravityScale(g);
    }
}

void Rigidbody2D::set_drag(float d) {
    // Negative damping would speed the body up, so it is raised to zero.
    drag_ = std::max(d, 0.0f);
    if (state_->body) state_->body->SetLinearDamping(drag_);
}

void Rigidbody2D::set_angularDrag(float d) {
    angularDrag_ = std::max(d, 0.0f);
    if (state_->body) state_->body->SetAngularDamping(angularDrag_);
}

Vector2 Rigidbody2D::velocity() const { return state_->body ? V(state_->body->GetLinearVelocity()) : Vector2{}; }

void Rigidbody2D::set_velocity(Vector2 v) {
    if (state_->body) state_->body->SetLinearVelocity(B(v));
}

float Rigidbody2D::angularVelocity() const {
    return state_->body ? state_->body->GetAngularVelocity() * Mathf::Rad2Deg : 0.0f;
}

void Rigidbody2D::set_angularVelocity(float degPerSecond) {
    if (state_->body) state_->body->SetAngularVelocity(degPerSecond * Mathf::Deg2Rad);
}

Vector2 Rigidbody2D::position() const {
    if (!state_->body) return transform()->position();
    // A differing version means the transform was written since the last sync. The body takes that
    // pose first, or the caller would read the old place.
    if (state_->tf && state_->tf->version() != state_->version) W()->SyncBody(const_cast<physics_detail::BodyState&>(*state_));
    return V(state_->body->GetPosition());
}

void Rigidbody2D::set_position(Vector2 p) {
    // The angle 0 is only a filler, as setAngle is false. Without a body the transform is written
    // directly and keeps its z.
    if (auto* w = W(); w && state_->body) w->TeleportBody(this, p, 0, true, false);
    else transform()->set_position(Vector3(p.x, p.y, transform()->position().z));
}

float Rigidbody2D::rotation() const {
    if (!state_->body) return transform()->eulerAngles().z;
    if (state_->tf && state_->tf->version() != state_->version) W()->SyncBody(const_cast<physics_detail::BodyState&>(*state_));
    return state_->body->GetAngle() * Mathf::Rad2Deg;
}

void Rigidbody2D::set_rotation(float degrees) {
    if (auto* w = W(); w && state_->body) w->TeleportBody(this, {}, degrees, false, true);
    else transform()->set_rotation(Quaternion::Euler(0, 0, degrees));
}

// Only records the target; the body moves in the next step. Position and rotation have separate
// flags, so both can be requested for the same step.
void Rigidbody2D::MovePosition(Vector2 p) {
    auto* w = W();
    if (!w || !state_->body) return;
    state_->moveTarget = p;
    state_->movePos = true;
    w->RequestMove(this);
}

void Rigidbody2D::MoveRotation(float degrees) {
    auto* w = W();
    if (!w || !state_->body) return;
    state_->moveAngle = degrees;
    state_->moveRot = true;
    w->RequestMove(this);
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (!state_->body) return;
    // An impulse is divided by the mass immediately, so pending mass data has to be settled first.
    // The true argument below wakes the body; Box2D ignores forces on a sleeping one.
    if (state_->massDirty) W()->FlushMass(*state_);
    if (mode == ForceMode2D::Impulse) state_->body->ApplyLinearImpulseToCenter(B(force), true);
    else state_->body->ApplyForceToCenter(B(force), true);
}

// The lever arm runs from the centre of mass, so an outdated centre would give the wrong spin. A
// force (0, 10) applied 2 units to the right of it adds a torque of 20.
void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode) {
    if (!state_->body) return;
    if (state_->massDirty) W()->FlushMass(*state_);
    if (mode == ForceMode2D::Impulse) state_->body->ApplyLinearImpulse(B(force), B(worldPoint), true);
    else state_->body->ApplyForce(B(force), B(worldPoint), true);
}

void Rigidbody2D::AddRelativeForce(Vector2 localForce, ForceMode2D mode) {
    if (!state_->body) return;
    // Rotates the vector without translating it: at 90 degrees, local (1, 0) becomes world (0, 1).
    AddForce(V(state_->body->GetWorldVector(B(localForce))), mode);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!state_->body) return;
    if (state_->massDirty) W()->FlushMass(*state_);
    if (mode == ForceMode2D::Impulse) state_->body->ApplyAngularImpulse(torque, true);
    else state_->body->ApplyTorque(torque, true);
}

// Adds the spin's share to the velocity of the centre of mass: 2 rad/s with no linear motion gives
// (0, 6) at a point 3 units to the right.
Vector2 Rigidbody2D::GetPointVelocity(Vector2 worldPoint) const {
    return state_->body ? V(state_->body->GetLinearVelocityFromWorldPoint(B(worldPoint))) : Vector2{};
}

void Rigidbody2D::set_constraints(RigidbodyConstraints2D c) {
    constraints_ = c;
    if (auto* w = W()) w->ApplyConstraints(this);
}

// Changes one flag and leaves frozen position axes as they are.
void Rigidbody2D::set_freezeRotation(bool f) {
    set_constraints(f ? (constraints_ | RigidbodyConstraints2D::FreezeRotation)
                      : (constraints_ & ~RigidbodyConstraints2D::FreezeRotation));
}

void Rigidbody2D::set_collisionDetectionMode(CollisionDetectionMode2D m) {
    collisionDetectionMode_ = m;
    if (state_->body) state_->body->SetBullet(m == CollisionDetectionMode2D::Continuous);
}

bool Rigidbody2D::IsSleeping() const { return state_->body ? !state_->body->IsAwake() : true; }
void Rigidbody2D::Sleep() {
    // Box2D also clears the velocities and accumulated forces here, so waking the body does not
    // resume its motion.
    if (state_->body) state_->body->SetAwake(false);
}
void Rigidbody2D::WakeUp() {
    if (state_->body) state_->body->SetAwake(true);
}

int Rigidbody2D::attachedColliderCount() const { return static_cast<int>(state_->colliders.size()); }
// Returns a copy, so a caller can loop over it while colliders attach or detach.
std::vector<Collider2D*> Rigidbody2D::GetAttachedColliders() const { return state_->colliders; }

}  // namespace vb
