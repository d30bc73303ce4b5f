// Joints between the body on the joint's object ("own") and a connected body, or the world when no
// body was ever connected (a connected body that was destroyed leaves the joint inactive).
//
// Anchors are in the local space of their object (scale applies; the connected anchor is in world
// space for the world). Angles are in degrees. Values that have a handedness (reference angles,
// limits, motor speeds, axes, offsets) are kept relative to the own object, so when a hierarchy is
// mirrored (negative scale or a half turn about y) its joints are mirrored with it.
//
// A joint with a finite breakForce or breakTorque breaks after a step in which its reaction exceeds
// it: the joint stops acting, OnJointBreak2D(joint) runs on the behaviours of its object (the joint
// still readable), and the joint component is destroyed.
#pragma once
#include <limits>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/physics/physics2d.h"

namespace vb {

namespace physics_detail {
struct BodyState;
}

struct JointMotor2D {
    VB_RECORD(JointMotor2D)
    float motorSpeed = 0;          // degrees per second (metres per second for the slider)
    float maxMotorTorque = 10000;  // N·m (N for the slider)
    VB_FIELDS(motorSpeed, maxMotorTorque)
};
struct JointAngleLimits2D {
    VB_RECORD(JointAngleLimits2D)
    float min = 0, max = 359;      // degrees
    VB_FIELDS(min, max)
};
struct JointTranslationLimits2D {
    VB_RECORD(JointTranslationLimits2D)
    float min = 0, max = 1;
    VB_FIELDS(min, max)
};
struct JointSuspension2D {
    VB_RECORD(JointSuspension2D)
    float dampingRatio = 0.7f;
    float frequency = 2;           // Hz
    float angle = 90;              // degrees, in the own object's frame
    VB_FIELDS(dampingRatio, frequency, angle)
};

class Joint2D : public Behaviour {
    VB_COMPONENT(Joint2D, Behaviour)
public:
    Joint2D();
    ~Joint2D() override;

    Rigidbody2D* attachedRigidbody() const;
    Rigidbody2D* connectedBody() const { return connectedBody_.get(); }
    void set_connectedBody(Rigidbody2D* rb);
    bool enableCollision() const { return enableCollision_; }
    void set_enableCollision(bool e);

    float breakForce = std::numeric_limits<float>::infinity();
    float breakTorque = std::numeric_limits<float>::infinity();

    // The force and torque the joint applied in the last step.
    Vector2 reactionForce() const;
    float reactionTorque() const;
    Vector2 GetReactionForce(float timeStep) const;
    float GetReactionTorque(float timeStep) const;
    // Whether the joint currently acts in the world.
    bool isActing() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    using VbFieldsOwner = Joint2D;
    template <class L>
    static void DescribeFields(L& list) {
        list.template Add<&Joint2D::connectedBody_>("connectedBody");
        list.template Add<&Joint2D::enableCollision_>("enableCollision");
        list.template Add<&Joint2D::breakForce>("breakForce");
        list.template Add<&Joint2D::breakTorque>("breakTorque");
    }

    // The Box2D side of the joint: the Box2D joint while it acts (joint2d_internal.h).
    struct Native;
    Native& native() const { return *native_; }

protected:
    // Context for building: the two bodies and their mirror state.
    struct BuildContext;
    // Creates the Box2D joint through ctx.Make; makes none when the parameters do not allow one.
    virtual void Create(BuildContext& ctx) = 0;
    // Captures values from the current poses (auto-configured anchors, offsets, reference angles).
    virtual void Capture(BuildContext& /*ctx*/) {}
    // Rebuilds the joint with the current values (after a field change).
    void Rebuild();
    // Rebuilds and captures the auto-configured values anew.
    void Reconfigure();
    // -1 when the own object was mirrored when the joint was built.
    float mirrorSign() const { return sign_; }

private:
    friend class PhysicsWorld;
    void Build(bool capture);
    void Release();
    void Attach(physics_detail::BodyState* own, physics_detail::BodyState* conn);
    void Detach();

    Ref<Rigidbody2D> connectedBody_;
    bool enableCollision_ = false;
    std::unique_ptr<Native> native_;
    physics_detail::BodyState* own_ = nullptr;
    physics_detail::BodyState* conn_ = nullptr;
    uint32_t ownEpoch_ = 0, connEpoch_ = 0;
    bool captured_ = false;
    bool broken_ = false;
    bool live_ = false;      // enabled on an active object
    bool pending_ = false;   // waiting for its bodies
    int actingIndex_ = -1;
    float sign_ = 1;         // mirror state of the own body when built
    Vector2 lastForce_;
    float lastTorque_ = 0;
};

class AnchoredJoint2D : public Joint2D {
    VB_COMPONENT(AnchoredJoint2D, Joint2D)
public:
    Vector2 anchor() const { return anchor_; }
    void set_anchor(Vector2 a) { anchor_ = a; Reconfigure(); }
    Vector2 connectedAnchor() const { return connectedAnchor_; }
    void set_connectedAnchor(Vector2 a) { connectedAnchor_ = a; Rebuild(); }
    // While on, the connected anchor is taken from the current poses whenever the joint is set up.
    bool autoConfigureConnectedAnchor() const { return autoConfigureConnectedAnchor_; }
    void set_autoConfigureConnectedAnchor(bool a);

    using VbFieldsOwner = AnchoredJoint2D;
    template <class L>
    static void DescribeFields(L& list) {
        list.template Add<&AnchoredJoint2D::anchor_>("anchor");
        list.template Add<&AnchoredJoint2D::connectedAnchor_>("connectedAnchor");
        list.template Add<&AnchoredJoint2D::autoConfigureConnectedAnchor_>("autoConfigureConnectedAnchor");
    }

protected:
    void Capture(BuildContext& ctx) override;
    Vector2 anchor_;
    Vector2 connectedAnchor_;
    bool autoConfigureConnectedAnchor_ = true;
};

// Welds the two bodies at their relative pose when the joint was set up; a frequency above 0 makes
// the weld springy.
class FixedJoint2D : public AnchoredJoint2D {
    VB_COMPONENT(FixedJoint2D, AnchoredJoint2D)
public:
    float dampingRatio() const { return dampingRatio_; }
    void set_dampingRatio(float d) { dampingRatio_ = d; Rebuild(); }
    float frequency() const { return frequency_; }
    void set_frequency(float f) { frequency_ = f; Rebuild(); }
    // Angle of the connected body minus the own body's at set-up, degrees.
    float referenceAngle() const { return referenceAngle_; }

    using VbFieldsOwner = FixedJoint2D;
    template <class L>
    static void DescribeFields(L& list) {
        list.template Add<&FixedJoint2D::dampingRatio_>("dampingRatio");
        list.template Add<&FixedJoint2D::frequency_>("frequency");
    }

protected:
    void Create(BuildContext& ctx) override;
    void Capture(BuildContext& ctx) override;

private:
    float dampingRatio_ = 0;
    float frequency_ = 0;
    float referenceAngle_ = 0;
};

// Keeps the connected body at an offset from the own body: linearOffset is the connected body's
// position in the own object's frame, angularOffset the connected body's angle minus the own one's.
// With autoConfigureOffset the offsets are taken from the poses when the joint is set up.
class RelativeJoint2D : public Joint2D {
    VB_COMPONENT(RelativeJoint2D, Joint2D)
public:
    float maxForce() const { return maxForce_; }
    void set_maxForce(float f) { maxForce_ = f; Rebuild(); }
    float maxTorque() const { return maxTorque_; }
    void set_maxTorque(float t) { maxTorque_ = t; Rebuild(); }
    float correctionScale() const { return correctionScale_; }
    void set_correctionScale(float c) { correctionScale_ = c; Rebuild(); }
    bool autoConfigureOffset() const { return autoConfigureOffset_; }
    void set_autoConfigureOffset(bool a);
    Vector2 linearOffset() const { return linearOffset_; }
    void set_linearOffset(Vector2 o) { linearOffset_ = o; Rebuild(); }
    float angularOffset() const { return angularOffset_; }
    void set_angularOffset(float a) { angularOffset_ = a; Rebuild(); }

    using VbFieldsOwner = RelativeJoint2D;
    template <class L>
    static void DescribeFields(L& list) {
        list.template Add<&RelativeJoint2D::maxForce_>("maxForce");
        list.template Add<&RelativeJoint2D::maxTorque_>("maxTorque");
        list.template Add<&RelativeJoint2D::correctionScale_>("correctionScale");
        list.template Add<&RelativeJoint2D::autoConfigureOffset_>("autoConfigureOffset");
        list.template Add<&RelativeJoint2D::linearOffset_>("linearOffset");
        list.template Add<&RelativeJoint2D::angularOffset_>("angularOffset");
    }

protected:
    void Create(BuildContext& ctx) override;
    void Capture(BuildContext& ctx) override;

private:
    float maxForce_ = 10000;
    float maxTorque_ = 10000;
    float correctionScale_ = 0.3f;
    bool autoConfigureOffset_ = true;
    Vector2 linearOffset_;
    float angularOffset_ = 0;
};

// A pin: the own body turns about the anchor relative to the connected body. jointAngle is the own
// body's angle minus the connected one's, minus the reference angle taken at set-up; the limits and
// the motor act on it.
class HingeJoint2D : public AnchoredJoint2D {
    VB_COMPONENT(HingeJoint2D, AnchoredJoint2D)
public:
    bool useMotor() const { return useMotor_; }
    void set_useMotor(bool u) { useMotor_ = u; Rebuild(); }
    JointMotor2D motor() const { return motor_; }
    void set_motor(JointMotor2D m) { motor_ = m; Rebuild(); }
    bool useLimits() const { return useLimits_; }
    void set_useLimits(bool u) { useLimits_ = u; Rebuild(); }
    JointAngleLimits2D limits() const { return limits_; }
    void set_limits(JointAngleLimits2D l) { limits_ = l; Rebuild(); }
    float referenceAngle() const { return referenceAngle_; }
    float jointAngle() const;
    float jointSpeed() const;  // degrees per second

    using VbFieldsOwner = HingeJoint2D;
    template <class L>
    static void DescribeFields(L& list) {
        list.template Add<&HingeJoint2D::useMotor_>("useMotor");
        list.template Add<&HingeJoint2D::motor_>("motor");
        list.template Add<&HingeJoint2D::useLimits_>("useLimits");
        list.template Add<&HingeJoint2D::limits_>("limits");
    }

protected:
    void Create(BuildContext& ctx) override;
    void Capture(BuildContext& ctx) override;

private:
    bool useMotor_ = false;
    JointMotor2D motor_;
    bool useLimits_ = false;
    JointAngleLimits2D limits_;
    float referenceAngle_ = 0;
};

// A wheel on a suspension: put on the chassis, connected to the wheel. The anchor is the wheel's
// place on the chassis; the suspension runs along `suspension.angle` in the chassis' frame; the motor
// turns the wheel.
class WheelJoint2D : public AnchoredJoint2D {
    VB_COMPONENT(WheelJoint2D, AnchoredJoint2D)
public:
    JointSuspension2D suspension() const { return suspension_; }
    void set_suspension(JointSuspension2D s) { suspension_ = s; Rebuild(); }
    bool useMotor() const { return useMotor_; }
    void set_useMotor(bool u) { useMotor_ = u; Rebuild(); }
    JointMotor2D motor() const { return motor_; }
    void set_motor(JointMotor2D m) { motor_ = m; Rebuild(); }
    float jointTranslation() const;
    float jointSpeed() const;  // degrees per second

    using VbFieldsOwner = WheelJoint2D;
    template <class L>
    static void DescribeFields(L& list) {
        list.template Add<&WheelJoint2D::suspension_>("suspension");
        list.template Add<&WheelJoint2D::useMotor_>("useMotor");
        list.template Add<&WheelJoint2D::motor_>("motor");
    }

protected:
    void Create(BuildContext& ctx) override;

private:
    JointSuspension2D suspension_;
    bool useMotor_ = false;
    JointMotor2D motor_;
};

// Keeps the anchors `distance` apart (at most that far with maxDistanceOnly). With
// autoConfigureDistance the distance is taken from the poses when the joint is set up.
class DistanceJoint2D : public AnchoredJoint2D {
    VB_COMPONENT(DistanceJoint2D, AnchoredJoint2D)
public:
    float distance() const { return distance_; }
    void set_distance(float d) { distance_ = d; Rebuild(); }
    bool autoConfigureDistance() const { return autoConfigureDistance_; }
    void set_autoConfigureDistance(bool a);
    bool maxDistanceOnly() const { return maxDistanceOnly_; }
    void set_maxDistanceOnly(bool m) { maxDistanceOnly_ = m; Rebuild(); }

    using VbFieldsOwner = DistanceJoint2D;
    template <class L>
    static void DescribeFields(L& list) {
        list.template Add<&DistanceJoint2D::distance_>("distance");
        list.template Add<&DistanceJoint2D::autoConfigureDistance_>("autoConfigureDistance");
        list.template Add<&DistanceJoint2D::maxDistanceOnly_>("maxDistanceOnly");
    }

protected:
    void Create(BuildContext& ctx) override;
    void Capture(BuildContext& ctx) override;

private:
    float distance_ = 1;
    bool autoConfigureDistance_ = true;
    bool maxDistanceOnly_ = false;
};

// A spring between the anchors, of rest length `distance`.
class SpringJoint2D : public AnchoredJoint2D {
    VB_COMPONENT(SpringJoint2D, AnchoredJoint2D)
public:
    float distance() const { return distance_; }
    void set_distance(float d) { distance_ = d; Rebuild(); }
    bool autoConfigureDistance() const { return autoConfigureDistance_; }
    void set_autoConfigureDistance(bool a);
    float dampingRatio() const { return dampingRatio_; }
    void set_dampingRatio(float d) { dampingRatio_ = d; Rebuild(); }
    float frequency() const { return frequency_; }
    void set_frequency(float f) { frequency_ = f; Rebuild(); }

    using VbFieldsOwner = SpringJoint2D;
    template <class L>
    static void DescribeFields(L& list) {
        list.template Add<&SpringJoint2D::distance_>("distance");
        list.template Add<&SpringJoint2D::autoConfigureDistance_>("autoConfigureDistance");
        list.template Add<&SpringJoint2D::dampingRatio_>("dampingRatio");
        list.template Add<&SpringJoint2D::frequency_>("frequency");
    }

protected:
    void Create(BuildContext& ctx) override;
    void Capture(BuildContext& ctx) override;

private:
    float distance_ = 1;
    bool autoConfigureDistance_ = true;
    float dampingRatio_ = 0;
    float frequency_ = 1;
};

// The own body slides along a line at `angle` in the own object's frame, relative to the connected
// body, without turning relative to it. jointTranslation is measured along the line from the
// set-up pose; the limits and the motor act on it.
class SliderJoint2D : public AnchoredJoint2D {
    VB_COMPONENT(SliderJoint2D, AnchoredJoint2D)
public:
    float angle() const { return angle_; }
    void set_angle(float a) { angle_ = a; Rebuild(); }
    bool useMotor() const { return useMotor_; }
    void set_useMotor(bool u) { useMotor_ = u; Rebuild(); }
    JointMotor2D motor() const { return motor_; }
    void set_motor(JointMotor2D m) { motor_ = m; Rebuild(); }
    bool useLimits() const { return useLimits_; }
    void set_useLimits(bool u) { useLimits_ = u; Rebuild(); }
    JointTranslationLimits2D limits() const { return limits_; }
    void set_limits(JointTranslationLimits2D l) { limits_ = l; Rebuild(); }
    float referenceAngle() const { return referenceAngle_; }
    float jointTranslation() const;
    float jointSpeed() const;

    using VbFieldsOwner = SliderJoint2D;
    template <class L>
    static void DescribeFields(L& list) {
        list.template Add<&SliderJoint2D::angle_>("angle");
        list.template Add<&SliderJoint2D::useMotor_>("useMotor");
        list.template Add<&SliderJoint2D::motor_>("motor");
        list.template Add<&SliderJoint2D::useLimits_>("useLimits");
        list.template Add<&SliderJoint2D::limits_>("limits");
    }

protected:
    void Create(BuildContext& ctx) override;
    void Capture(BuildContext& ctx) override;

private:
    float angle_ = 0;
    bool useMotor_ = false;
    JointMotor2D motor_;
    bool useLimits_ = false;
    JointTranslationLimits2D limits_;
    float referenceAngle_ = 0;
};

}  // namespace vb
