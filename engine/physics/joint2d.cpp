/*
 * Joins the body of a component's Rigidbody2D to a connected body, or to the world's ground body
 * when none was set. Build drives it: it releases the old Box2D joint, waits in the world's
 * pending list until the bodies exist, brings them up to date, then runs the subclass's Capture
 * and Create and files the result with both bodies and the world. Capture stores anchors, angles
 * and distances in object terms (degrees, unscaled, unmirrored), and Create turns them back into
 * body frames and radians. Release undoes all of it, so a setter can simply build again.
 */
#include "engine/physics/joint2d.h"

#include "engine/physics/box2d_convert_internal.h"
#include "engine/physics/joint2d_internal.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_body.h>
#include <box2d/b2_distance_joint.h>
#include <box2d/b2_motor_joint.h>
#include <box2d/b2_prismatic_joint.h>
#include <box2d/b2_revolute_joint.h>
#include <box2d/b2_weld_joint.h>
#include <box2d/b2_wheel_joint.h>

#include "engine/core/gameobject.h"
#include "engine/core/registration.h"
#include "engine/core/time.h"
#include "engine/physics/physics_world_internal.h"

namespace vb {

VB_REGISTER(Joint2D);
VB_REGISTER(AnchoredJoint2D);
VB_REGISTER(FixedJoint2D);
VB_REGISTER(RelativeJoint2D);
VB_REGISTER(HingeJoint2D);
VB_REGISTER(WheelJoint2D);
VB_REGISTER(DistanceJoint2D);
VB_REGISTER(SpringJoint2D);
VB_REGISTER(SliderJoint2D);

using physics_detail::Affine2;
using physics_detail::BodyState;

namespace {
using physics_detail::B;
using physics_detail::V;
using physics_detail::W;

// Inverts the 2x2 part only; the translation stays at its default, so use the result with
// ApplyLinear alone. Scale (2, 4) gives det 8 and r.a = 4/8 = 0.5, r.d = 2/8 = 0.25. A map
// flattened by zero scale has no inverse and yields a default Affine2 instead of a division by
// zero.
Affine2 Inverse(const Affine2& m) {
    float det = m.det();
    if (std::fabs(det) < 1e-12f) return Affine2{};
    Affine2 r;
    r.a = m.d / det;
    r.b = -m.b / det;
    r.c = -m.c / det;
    r.d = m.a / det;
    return r;
}
}  // namespace

// What a joint is built from: the two Box2D bodies (the ground for the world) and the maps from
// the objects' local spaces to the bodies' frames.
struct Joint2D::BuildContext {
    b2World* world;
    b2Body* own;
    b2Body* conn;
    Affine2 ownMap;
    Affine2 connMap;
    // True when conn is the ground body. Connected points are then plain world coordinates, which
    // relies on the ground's frame being the world frame.
    bool toWorld;
    float sign;  // -1 when the own object is mirrored

    b2Vec2 OwnLocal(Vector2 p) const { return B(ownMap.ApplyLinear(p)); }
    b2Vec2 ConnLocal(Vector2 p) const { return toWorld ? B(p) : B(connMap.ApplyLinear(p)); }
    b2Vec2 OwnWorld(Vector2 p) const { return own->GetWorldPoint(OwnLocal(p)); }
    b2Vec2 ConnWorld(Vector2 p) const { return toWorld ? B(p) : conn->GetWorldPoint(ConnLocal(p)); }
    // The reverse of ConnWorld: takes a world point back to the connected object's unscaled space,
    // so that a stored anchor survives a later change of scale.
    Vector2 ConnObjectPoint(b2Vec2 world) const {
        return toWorld ? V(world) : Inverse(connMap).ApplyLinear(V(conn->GetLocalPoint(world)));
    }
    float ownAngle() const { return own->GetAngle(); }
    float connAngle() const { return conn->GetAngle(); }

    b2Joint* made = nullptr;  // what Create made
    template <class Def>
    void Make(const Def& d) { made = world->CreateJoint(&d); }
};

// ---------------------------------------------------------------------------------------------

Joint2D::Joint2D() : native_(std::make_unique<Native>()) {}
// Once the world is gone, neither the Box2D joint nor the bodies' joint lists are touched.
Joint2D::~Joint2D() {
    if (W()) {
        Release();
        W()->RemovePendingJoint(this);
    }
}

Rigidbody2D* Joint2D::attachedRigidbody() const { return GetComponent<Rigidbody2D>(); }

void Joint2D::OnEnable() {
    // Must be set before Build, which returns at once for a joint that is not live.
    live_ = true;
    Build(false);
}

void Joint2D::OnDisable() {
    live_ = false;
    Release();
    // The joint may be waiting for a body rather than built, so it has to leave the pending list
    // as well.
    if (auto* w = W()) w->RemovePendingJoint(this);
}

void Joint2D::OnDestroy() {
    live_ = false;
    Release();
    if (auto* w = W()) w->RemovePendingJoint(this);
}

void Joint2D::set_connectedBody(Rigidbody2D* rb) {
    connectedBody_ = rb;
    // Captured anchors and angles are relative to the old body, so they are taken afresh.
    Reconfigure();
}

void Joint2D::set_enableCollision(bool e) {
    enableCollision_ = e;
    Rebuild();
}

void Joint2D::Rebuild() {
    if (live_) Build(false);
}

// Clearing captured_ matters when the joint is off or has to wait for a body: Build then stops
// before capturing, and the flag makes the next successful Build do it.
void Joint2D::Reconfigure() {
    captured_ = false;
    if (live_) Build(true);
}

// Lists the joint with both bodies and notes the shape epoch each had at build time. conn is null
// for a joint to the world.
void Joint2D::Attach(BodyState* own, BodyState* conn) {
    own_ = own;
    conn_ = conn;
    own->joints.push_back(this);
    if (conn) conn->joints.push_back(this);
    ownEpoch_ = own->shapeEpoch;
    connEpoch_ = conn ? conn->shapeEpoch : 0;
}

// Harmless to repeat: null states and lists that no longer hold the joint are skipped.
void Joint2D::Detach() {
    auto drop = [this](BodyState* s) {
        if (!s) return;
        auto it = std::find(s->joints.begin(), s->joints.end(), this);
        if (it != s->joints.end()) s->joints.erase(it);
    };
    drop(own_);
    drop(conn_);
    own_ = conn_ = nullptr;
}

void Joint2D::Release() {
    PhysicsWorld* w = W();
    if (native_->joint && w) {
        b2Joint* j = native_->joint;
        native_->joint = nullptr;
        w->world().DestroyJoint(j);
    }
    // Covers the case without a world, where the pointer is dropped and not destroyed, since a
    // b2World owns its joints.
    native_->joint = nullptr;
    Detach();
    if (w) w->RemoveActing(this);
}

// With capture false, values captured earlier are kept. A broken joint is never rebuilt.
void Joint2D::Build(bool capture) {
    PhysicsWorld* w = W();
    if (!w || !live_ || broken_) return;
    Release();
    Rigidbody2D* ownRb = GetComponent<Rigidbody2D>();
    Rigidbody2D* connRb = connectedBody_.get();
    // was_set() tells a connected body that was never assigned (join to the world) from one that
    // was assigned but is missing or has no Box2D body yet (wait).
    bool waiting = !ownRb || !ownRb->state().body || (connectedBody_.was_set() && (!connRb || !connRb->state().body));
    if (waiting) {
        w->AddPendingJoint(this);
        return;
    }
    w->RemovePendingJoint(this);
    if (connRb == ownRb) return;  // a body cannot be joined to itself
    BodyState& os = ownRb->state();
    BodyState* cs = connRb ? &connRb->state() : nullptr;
    // Poses and masses must be current before Capture and Create: the first reads positions and
    // angles, the second derives spring stiffness from the bodies' mass and inertia.
    w->SyncBody(os);
    if (cs) w->SyncBody(*cs);
    if (os.massDirty) w->FlushMass(os);
    if (cs && cs->massDirty) w->FlushMass(*cs);
    BuildContext ctx{&w->world(), os.body, cs ? cs->body : w->ground(), os.own, cs ? cs->own : Affine2{}, cs == nullptr,
                     os.own.det() < 0 ? -1.0f : 1.0f};
    sign_ = ctx.sign;
    // Later rebuilds reuse the first capture. If a hinge has turned 30 degrees and enableCollision
    // changes, its angle still reads 30; capturing again would make it 0.
    if (capture || !captured_) {
        Capture(ctx);
        captured_ = true;
    }
    Create(ctx);
    native_->joint = ctx.made;
    if (!native_->joint) return;
    // Leads from a b2Joint back to its component.
    native_->joint->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
    Attach(&os, cs);
    w->AddActing(this);
}

Vector2 Joint2D::GetReactionForce(float timeStep) const {
    if (!native_->joint) return lastForce_;
    // Box2D takes the inverse step: 0.02 s becomes 50. A step of zero or less passes 0, which
    // gives a zero force.
    return V(native_->joint->GetReactionForce(timeStep > 0 ? 1.0f / timeStep : 0.0f));
}

float Joint2D::GetReactionTorque(float timeStep) const {
    if (!native_->joint) return lastTorque_;
    return native_->joint->GetReactionTorque(timeStep > 0 ? 1.0f / timeStep : 0.0f);
}

bool Joint2D::isActing() const { return native_->joint != nullptr; }

Vector2 Joint2D::reactionForce() const { return GetReactionForce(Time::fixedDeltaTime()); }
float Joint2D::reactionTorque() const { return GetReactionTorque(Time::fixedDeltaTime()); }

// ---------------------------------------------------------------------------------------------

void AnchoredJoint2D::set_autoConfigureConnectedAnchor(bool a) {
    autoConfigureConnectedAnchor_ = a;
    // Turning the option off keeps the last captured anchor as the fixed value.
    if (a) Reconfigure();
}

void AnchoredJoint2D::Capture(BuildContext& ctx) {
    // Places the connected anchor at the same world point as the own anchor, so the joint starts
    // without a pull.
    if (autoConfigureConnectedAnchor_) connectedAnchor_ = ctx.ConnObjectPoint(ctx.OwnWorld(anchor_));
}

// ---- fixed ----

void FixedJoint2D::Capture(BuildContext& ctx) {
    AnchoredJoint2D::Capture(ctx);
    // The sign is applied here and again in Create, so it cancels. Mirrored, with own at 30 and
    // connected at 10 degrees, this stores -20 and Create gives Box2D +20, the true difference.
    referenceAngle_ = ctx.sign * (ctx.ownAngle() - ctx.connAngle()) * Mathf::Rad2Deg;
}

void FixedJoint2D::Create(BuildContext& ctx) {
    b2WeldJointDef d;
    // Box2D measures the angle as B minus A, so the own body must be B to match the captured
    // difference.
    d.bodyA = ctx.conn;
    d.bodyB = ctx.own;
    d.localAnchorA = ctx.ConnLocal(connectedAnchor_);
    d.localAnchorB = ctx.OwnLocal(anchor_);
    d.referenceAngle = ctx.sign * referenceAngle_ * Mathf::Deg2Rad;
    d.collideConnected = enableCollision();
    // Otherwise stiffness stays 0, which Box2D treats as a rigid weld.
    if (frequency_ > 0) b2AngularStiffness(d.stiffness, d.damping, frequency_, dampingRatio_, d.bodyA, d.bodyB);
    ctx.Make(d);
}

// ---- relative ----

void RelativeJoint2D::set_autoConfigureOffset(bool a) {
    autoConfigureOffset_ = a;
    if (a) Reconfigure();
}

// Here the own body is the reference: the offset is the connected body's origin in the own
// object's space, and the angle is connected minus own, the reverse of the fixed joint.
void RelativeJoint2D::Capture(BuildContext& ctx) {
    if (!autoConfigureOffset_) return;
    b2Vec2 lo = ctx.own->GetLocalPoint(ctx.conn->GetPosition());
    linearOffset_ = Inverse(ctx.ownMap).ApplyLinear(V(lo));
    angularOffset_ = ctx.sign * (ctx.connAngle() - ctx.ownAngle()) * Mathf::Rad2Deg;
}

void RelativeJoint2D::Create(BuildContext& ctx) {
    b2MotorJointDef d;
    d.bodyA = ctx.own;
    d.bodyB = ctx.conn;
    // Applies the scale that Capture took out: at scale 2, a body 4 units away is stored as 2 and
    // becomes 4 again.
    d.linearOffset = ctx.OwnLocal(linearOffset_);
    d.angularOffset = ctx.sign * angularOffset_ * Mathf::Deg2Rad;
    d.maxForce = std::max(0.0f, maxForce_);
    d.maxTorque = std::max(0.0f, maxTorque_);
    d.correctionFactor = Mathf::Clamp01(correctionScale_);
    d.collideConnected = enableCollision();
    ctx.Make(d);
}

// ---- hinge ----

void HingeJoint2D::Capture(BuildContext& ctx) {
    AnchoredJoint2D::Capture(ctx);
    referenceAngle_ = ctx.sign * (ctx.ownAngle() - ctx.connAngle()) * Mathf::Rad2Deg;
}

void HingeJoint2D::Create(BuildContext& ctx) {
    b2RevoluteJointDef d;
    d.bodyA = ctx.conn;
    d.bodyB = ctx.own;
    d.localAnchorA = ctx.ConnLocal(connectedAnchor_);
    d.localAnchorB = ctx.OwnLocal(anchor_);
    d.referenceAngle = ctx.sign * referenceAngle_ * Mathf::Deg2Rad;
    d.enableLimit = useLimits_;
    float lo = limits_.min * Mathf::Deg2Rad, hi = limits_.max * Mathf::Deg2Rad;
    // Mirroring reverses the turning sense, so limits of -10 to 60 become -60 to 10. The commas
    // keep all three steps under the if.
    if (ctx.sign < 0) std::swap(lo, hi), lo = -lo, hi = -hi;
    // Accepts limits entered in reverse order, as Box2D needs lower <= upper.
    d.lowerAngle = std::min(lo, hi);
    d.upperAngle = std::max(lo, hi);
    d.enableMotor = useMotor_;
    d.motorSpeed = ctx.sign * motor_.motorSpeed * Mathf::Deg2Rad;
    d.maxMotorTorque = std::max(0.0f, motor_.maxMotorTorque);
    d.collideConnected = enableCollision();
    ctx.Make(d);
}

// Degrees in the object's own sense, with the mirroring undone; 0 while no joint is built. The
// cast holds because Create makes only a revolute joint.
float HingeJoint2D::jointAngle() const {
    auto* j = static_cast<b2RevoluteJoint*>(native().joint);
    return j ? mirrorSign() * j->GetJointAngle() * Mathf::Rad2Deg : 0.0f;
}

float HingeJoint2D::jointSpeed() const {
    auto* j = static_cast<b2RevoluteJoint*>(native().joint);
    return j ? mirrorSign() * j->GetJointSpeed() * Mathf::Rad2Deg : 0.0f;
}

// ---- wheel ----

void WheelJoint2D::Create(BuildContext& ctx) {
    b2WheelJointDef d;
    // The own body is A because Box2D fixes the suspension axis in A; the connected body is the
    // wheel.
    d.bodyA = ctx.own;
    d.bodyB = ctx.conn;
    d.localAnchorA = ctx.OwnLocal(anchor_);
    d.localAnchorB = ctx.ConnLocal(connectedAnchor_);
    float a = suspension_.angle * Mathf::Deg2Rad;
    // Passing through ownMap makes the axis follow scale and mirroring: angle 0 on an object
    // mirrored in x gives (-1, 0). It is normalized since scale changes its length.
    Vector2 axis = ctx.ownMap.ApplyLinear(Vector2(std::cos(a), std::sin(a))).normalized();
    // Zero scale can flatten the axis to nothing; up is used then.
    if (axis.sqrMagnitude() == 0) axis = {0, 1};
    d.localAxisA = B(axis);
    if (suspension_.frequency > 0) {
        b2LinearStiffness(d.stiffness, d.damping, suspension_.frequency, suspension_.dampingRatio, d.bodyA, d.bodyB);
    } else {
        d.enableLimit = true;  // no spring: the wheel stays at its anchor
        d.lowerTranslation = d.upperTranslation = 0;
    }
    d.enableMotor = useMotor_;
    d.motorSpeed = ctx.sign * motor_.motorSpeed * Mathf::Deg2Rad;
    d.maxMotorTorque = std::max(0.0f, motor_.maxMotorTorque);
    d.collideConnected = enableCollision();
    ctx.Make(d);
}

float WheelJoint2D::jointTranslation() const {
    auto* j = static_cast<b2WheelJoint*>(native().joint);
    // Needs no mirror sign, because the axis itself was already mirrored in Create.
    return j ? j->GetJointTranslation() : 0.0f;
}

float WheelJoint2D::jointSpeed() const {
    auto* j = static_cast<b2WheelJoint*>(native().joint);
    return j ? mirrorSign() * j->GetJointAngularSpeed() * Mathf::Rad2Deg : 0.0f;
}

// ---- distance and spring ----

void DistanceJoint2D::set_autoConfigureDistance(bool a) {
    autoConfigureDistance_ = a;
    if (a) Reconfigure();
}

void DistanceJoint2D::Capture(BuildContext& ctx) {
    // Runs first, since the distance is measured to the connected anchor it may have just moved.
    AnchoredJoint2D::Capture(ctx);
    if (autoConfigureDistance_) distance_ = (ctx.OwnWorld(anchor_) - ctx.ConnWorld(connectedAnchor_)).Length();
}

void DistanceJoint2D::Create(BuildContext& ctx) {
    b2DistanceJointDef d;
    d.bodyA = ctx.conn;
    d.bodyB = ctx.own;
    d.localAnchorA = ctx.ConnLocal(connectedAnchor_);
    d.localAnchorB = ctx.OwnLocal(anchor_);
    // Keeps the length above zero even when the anchors coincide.
    d.length = std::max(distance_, b2_linearSlop);
    d.maxLength = d.length;
    // With distance 3, the anchors may be 0 to 3 apart like a rope, or exactly 3 like a rod.
    d.minLength = maxDistanceOnly_ ? 0.0f : d.length;
    d.stiffness = 0;
    d.damping = 0;
    d.collideConnected = enableCollision();
    ctx.Make(d);
}

void SpringJoint2D::set_autoConfigureDistance(bool a) {
    autoConfigureDistance_ = a;
    if (a) Reconfigure();
}

void SpringJoint2D::Capture(BuildContext& ctx) {
    AnchoredJoint2D::Capture(ctx);
    if (autoConfigureDistance_) distance_ = (ctx.OwnWorld(anchor_) - ctx.ConnWorld(connectedAnchor_)).Length();
}

void SpringJoint2D::Create(BuildContext& ctx) {
    b2DistanceJointDef d;
    d.bodyA = ctx.conn;
    d.bodyB = ctx.own;
    d.localAnchorA = ctx.ConnLocal(connectedAnchor_);
    d.localAnchorB = ctx.OwnLocal(anchor_);
    d.length = std::max(distance_, b2_linearSlop);
    if (frequency_ > 0) {
        // The range is left wide open so that only the spring holds the length.
        d.minLength = 0;
        d.maxLength = b2_maxFloat;
        b2LinearStiffness(d.stiffness, d.damping, frequency_, dampingRatio_, d.bodyA, d.bodyB);
    } else {
        d.minLength = d.maxLength = d.length;  // frequency 0: a rigid rod
    }
    d.collideConnected = enableCollision();
    ctx.Make(d);
}

// ---- slider ----

void SliderJoint2D::Capture(BuildContext& ctx) {
    AnchoredJoint2D::Capture(ctx);
    referenceAngle_ = ctx.sign * (ctx.ownAngle() - ctx.connAngle()) * Mathf::Rad2Deg;
}

void SliderJoint2D::Create(BuildContext& ctx) {
    b2PrismaticJointDef d;
    d.bodyA = ctx.conn;
    d.bodyB = ctx.own;
    d.localAnchorA = ctx.ConnLocal(connectedAnchor_);
    d.localAnchorB = ctx.OwnLocal(anchor_);
    float a = angle_ * Mathf::Deg2Rad;
    Vector2 axis = ctx.ownMap.ApplyLinear(Vector2(std::cos(a), std::sin(a))).normalized();
    if (axis.sqrMagnitude() == 0) axis = {1, 0};
    // The axis is set in the own object's space, but Box2D wants it in body A, the connected one,
    // so it goes through world space. With own turned 90 degrees and connected at 0, angle 0
    // becomes (0, 1).
    b2Vec2 worldAxis = ctx.own->GetWorldVector(B(axis));
    b2Vec2 axisA = ctx.conn->GetLocalVector(worldAxis);
    axisA.Normalize();
    d.localAxisA = axisA;
    d.referenceAngle = ctx.sign * referenceAngle_ * Mathf::Deg2Rad;
    d.enableLimit = useLimits_;
    // Reversed limits are put in order. They need no mirror sign, as they run along an axis that
    // is already mirrored.
    d.lowerTranslation = std::min(limits_.min, limits_.max);
    d.upperTranslation = std::max(limits_.min, limits_.max);
    d.enableMotor = useMotor_;
    // A linear speed here, so there is no degree conversion; likewise maxMotorTorque serves as a
    // force below.
    d.motorSpeed = motor_.motorSpeed;
    d.maxMotorForce = std::max(0.0f, motor_.maxMotorTorque);
    d.collideConnected = enableCollision();
    ctx.Make(d);
}

float SliderJoint2D::jointTranslation() const {
    auto* j = static_cast<b2PrismaticJoint*>(native().joint);
    return j ? j->GetJointTranslation() : 0.0f;
}

float SliderJoint2D::jointSpeed() const {
    auto* j = static_cast<b2PrismaticJoint*>(native().joint);
    return j ? j->GetJointSpeed() : 0.0f;
}

}  // namespace vb
