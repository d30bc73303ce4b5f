// Joints: set-up from the current poses, limits and motors, breaking, run-time changes, mirroring.
#include <cmath>

#include "engine/core/registration.h"
#include "engine/core/transform.h"
#include "physics_helpers.h"

using namespace vb;

namespace vbtest {

class BreakProbe : public Behaviour {
    VB_COMPONENT(BreakProbe, Behaviour)
public:
    int breaks = 0;
    float seenBreakForce = 0;
    Vector2 seenReaction;
    Rigidbody2D* seenConnected = nullptr;
    bool seenActing = true;
    void OnJointBreak2D(Joint2D* j) override {
        ++breaks;
        seenBreakForce = j->breakForce;
        seenReaction = j->reactionForce();
        seenConnected = j->connectedBody();
        seenActing = j->isActing();
    }
};
VB_REGISTER(BreakProbe);

namespace {

class JointTest : public EngineTest {};

float AngleOf(GameObject* g) { return g->GetComponent<Rigidbody2D>()->rotation(); }
Vector2 Pos(GameObject* g) { return g->GetComponent<Rigidbody2D>()->position(); }

TEST_F(JointTest, BreaksJustAboveTheThresholdAndTellsItsObject) {
    struct Case {
        float breakForce;
        bool breaks;
    };
    for (Case k : {Case{10.0f, false}, Case{9.7f, true}}) {
        SCOPED_TRACE(k.breakForce);
        GameObject* g = Obj("Hanging", {0, 5});
        Body(g)->set_mass(1);
        Box(g);
        auto* probe = g->AddComponent<BreakProbe>();
        auto* hinge = g->AddComponent<HingeJoint2D>();  // to the world, at the centre: holds the weight
        hinge->breakForce = k.breakForce;
        Step(30);
        EXPECT_EQ(probe->breaks, k.breaks ? 1 : 0);
        if (k.breaks) {
            EXPECT_FLOAT_EQ(probe->seenBreakForce, 9.7f);
            EXPECT_NEAR(probe->seenReaction.magnitude(), 9.81f, 0.05f);
            EXPECT_FALSE(probe->seenActing);
            EXPECT_EQ(g->GetComponent<HingeJoint2D>(), nullptr);  // destroyed at the end of its frame
            EXPECT_LT(Pos(g).y, 4);
        } else {
            EXPECT_NEAR(Pos(g).y, 5, 1e-3f);
        }
        DestroyImmediate(g);
    }
    // Torque: a weld holding a body 1 m to the side carries m g 1 = 9.81 N m.
    for (float limit : {10.0f, 9.5f}) {
        GameObject* g = Obj("Arm", {1, 5});
        Body(g)->set_mass(1);
        Box(g, {0.2f, 0.2f});
        auto* probe = g->AddComponent<BreakProbe>();
        auto* weld = g->AddComponent<FixedJoint2D>();
        weld->set_anchor({-1, 0});
        weld->breakTorque = limit;
        Step(30);
        EXPECT_EQ(probe->breaks, limit < 9.81f ? 1 : 0) << limit;
        DestroyImmediate(g);
    }
}

TEST_F(JointTest, FixedJointWeldsAtTheRelativePoseWhenMadeAtRunTime) {
    GameObject* a = Obj("A", {0, 5});
    Body(a);
    Box(a);
    GameObject* b = Obj("B", {1.5f, 5.5f});
    b->transform()->set_rotation(Quaternion::Euler(0, 0, 30));
    Body(b);
    Box(b);
    // As the tape tool makes it: added, connected, then the automatic anchor switched off.
    auto* j = a->AddComponent<FixedJoint2D>();
    j->set_connectedBody(b->GetComponent<Rigidbody2D>());
    j->set_autoConfigureConnectedAnchor(false);
    j->set_dampingRatio(0.9f);
    j->breakForce = 10000;
    j->breakTorque = 10000;
    a->GetComponent<Rigidbody2D>()->set_angularVelocity(200);
    Step(60);
    Vector2 d = Pos(b) - Pos(a);
    EXPECT_NEAR(d.magnitude(), std::sqrt(1.5f * 1.5f + 0.25f), 0.01f);
    EXPECT_NEAR(Mathf::DeltaAngle(AngleOf(a), AngleOf(b)), 30, 0.5f);
    EXPECT_NEAR(j->referenceAngle(), -30, 1e-3f);
    // Destroying the joint at run time lets them part.
    Destroy(j);
    b->GetComponent<Rigidbody2D>()->set_velocity({5, 0});
    Step(20);
    EXPECT_GT((Pos(b) - Pos(a)).magnitude(), 2);
}

TEST_F(JointTest, RelativeJointOffsetsAutomaticAndExplicit) {
    GameObject* arm = Obj("Arm", {0, 0});
    Body(arm, RigidbodyType2D::Kinematic);
    Box(arm);
    arm->GetComponent<Rigidbody2D>()->set_rotation(-40);
    GameObject* gun = Obj("Gun", {3, 1});
    Rigidbody2D* grb = Body(gun);
    grb->set_gravityScale(0);
    Box(gun, {0.5f, 0.5f});
    // Explicit: the connected body's origin on the arm, turned 90 degrees less.
    auto* grip = arm->AddComponent<RelativeJoint2D>();
    grip->set_autoConfigureOffset(false);
    grip->set_linearOffset({0, 0});
    grip->set_angularOffset(-90);
    grip->set_connectedBody(grb);
    Step(150);
    EXPECT_NEAR(Pos(gun).magnitude(), 0, 0.02f);
    EXPECT_NEAR(Mathf::DeltaAngle(-130, AngleOf(gun)), 0, 0.5f);
    // Automatic: keeps the offsets found when connected.
    GameObject* hat = Obj("Hat", {0.5f, 1});
    Rigidbody2D* hrb = Body(hat);
    Box(hat, {0.3f, 0.3f});
    hat->transform()->set_rotation(Quaternion::Euler(0, 0, 10));
    auto* wear = arm->AddComponent<RelativeJoint2D>();
    wear->set_connectedBody(hrb);
    EXPECT_NEAR(wear->angularOffset(), 50, 1e-3f);
    arm->GetComponent<Rigidbody2D>()->set_angularVelocity(30);
    Step(50);
    EXPECT_NEAR(Mathf::DeltaAngle(AngleOf(arm) + 50, AngleOf(hat)), 0, 2);
}

TEST_F(JointTest, HingeLimitsAndMotor) {
    GameObject* door = Obj("Door", {1, 0});
    Rigidbody2D* rb = Body(door);
    rb->set_gravityScale(0);
    Box(door, {2, 0.2f});
    auto* h = door->AddComponent<HingeJoint2D>();
    h->set_anchor({-1, 0});  // hinged at the world origin
    h->set_useLimits(true);
    h->set_limits({0, 45});
    h->set_useMotor(true);
    h->set_motor({90, 1000});  // opens counter-clockwise
    Step(100);
    EXPECT_NEAR(h->jointAngle(), 45, 0.5f);
    EXPECT_NEAR(AngleOf(door), 45, 0.5f);
    h->set_motor({-90, 1000});
    Step(100);
    EXPECT_NEAR(h->jointAngle(), 0, 0.5f);
    // The anchor stays put.
    Vector2 tip = door->transform()->TransformPoint({-1, 0, 0});
    EXPECT_NEAR(tip.magnitude(), 0, 0.01f);
}

TEST_F(JointTest, OtherJointKindsHoldTheirShape) {
    // Distance: a pendulum on a rod keeps its length.
    GameObject* bob = Obj("Bob", {2, 0});
    Body(bob);
    Circle(bob, 0.1f);
    auto* rod = bob->AddComponent<DistanceJoint2D>();
    rod->set_connectedAnchor({0, 0});
    rod->set_autoConfigureConnectedAnchor(false);
    rod->set_autoConfigureDistance(false);
    rod->set_distance(2);
    Step(60);
    EXPECT_NEAR(Pos(bob).magnitude(), 2, 0.02f);
    // Spring: settles below its rest length by m g / k.
    GameObject* weight = Obj("Weight", {10, -1});
    Body(weight);
    Circle(weight, 0.1f);
    auto* spring = weight->AddComponent<SpringJoint2D>();
    spring->set_autoConfigureConnectedAnchor(false);
    spring->set_connectedAnchor({10, 0});
    spring->set_autoConfigureDistance(false);
    spring->set_distance(1);
    spring->set_frequency(2);
    spring->set_dampingRatio(1);
    Step(200);
    float k = 1 * std::pow(2 * Mathf::PI * 2, 2.0f);
    EXPECT_NEAR(Pos(weight).y, -1 - 9.81f / k, 0.02f);
    // Slider: moves only along its line (45 degrees up), within its limits.
    GameObject* car = Obj("Carriage", {20, 0});
    Body(car);
    Box(car, {0.2f, 0.2f});
    auto* rail = car->AddComponent<SliderJoint2D>();
    rail->set_angle(45);
    rail->set_useLimits(true);
    rail->set_limits({-1, 1});
    Step(100);
    Vector2 p = Pos(car) - Vector2(20, 0);
    EXPECT_NEAR(p.x, p.y, 0.01f);
    EXPECT_NEAR(rail->jointTranslation(), -1, 0.02f);
    EXPECT_NEAR(AngleOf(car), 0, 0.1f);
    // Wheel: the motor turns the wheel on its suspension.
    GameObject* chassis = Obj("Chassis", {30, 0});
    Body(chassis, RigidbodyType2D::Kinematic);
    Box(chassis, {2, 0.5f});
    GameObject* wheel = Obj("Wheel", {30, -0.5f});
    Body(wheel);
    Circle(wheel, 0.3f);
    auto* axle = chassis->AddComponent<WheelJoint2D>();
    axle->set_anchor({0, -0.5f});
    axle->set_useMotor(true);
    axle->set_motor({-360, 1000});
    axle->set_connectedBody(wheel->GetComponent<Rigidbody2D>());
    Step(50);
    EXPECT_NEAR(wheel->GetComponent<Rigidbody2D>()->angularVelocity(), -360, 5);
    EXPECT_NEAR(Pos(wheel).x, 30, 0.01f);
    EXPECT_LT(Pos(wheel).y, -0.5f);  // sags on the spring
}

TEST_F(JointTest, JoinedBodiesCollideOnlyWithEnableCollision) {
    for (bool collide : {false, true}) {
        Events().clear();
        GameObject* a = Obj("A", {0, 5});
        Body(a, RigidbodyType2D::Kinematic);
        Box(a);
        GameObject* b = Obj("B", {0.5f, 5});  // overlapping A
        Body(b)->set_gravityScale(0);
        Box(b);
        b->AddComponent<ContactProbe>();
        auto* h = b->AddComponent<HingeJoint2D>();
        h->set_connectedBody(a->GetComponent<Rigidbody2D>());
        h->set_enableCollision(collide);
        Step(3);
        EXPECT_EQ(CountEvents("CollisionEnter", "B"), collide ? 1 : 0) << collide;
        DestroyImmediate(a);
        DestroyImmediate(b);
    }
}

TEST_F(JointTest, JointWaitsForItsBodiesAndGoesQuietWhenTheConnectedBodyDies) {
    GameObject* a = Obj("A", {0, 5});
    auto* j = a->AddComponent<HingeJoint2D>();  // no body yet
    EXPECT_FALSE(j->isActing());
    Body(a);
    Box(a);
    EXPECT_TRUE(j->isActing());
    GameObject* b = Obj("B", {1, 5});
    Body(b);
    Box(b);
    j->set_connectedBody(b->GetComponent<Rigidbody2D>());
    EXPECT_TRUE(j->isActing());
    Destroy(b);
    Step(1);
    EXPECT_FALSE(j->isActing());  // not re-attached to the world
    Step(10);
    EXPECT_LT(Pos(a).y, 4.9f);
}

TEST_F(JointTest, MirroringAJointedPairKeepsItWhole) {
    // A ragdoll-like pair under a root without a body: a static shoulder and a hanging arm whose
    // hinge allows 20..70 degrees. Mirroring the root (negative x scale) mirrors the pose, the
    // anchors and the limits.
    GameObject* root = Obj("Unit", {0, 5});
    GameObject* shoulder = Obj("Shoulder", {0, 5}, root->transform());
    Body(shoulder, RigidbodyType2D::Static);
    Box(shoulder, {0.4f, 0.4f});
    GameObject* arm = Obj("Arm", {0.8f, 4.7f}, root->transform());
    arm->transform()->set_localRotation(Quaternion::Euler(0, 0, 30));
    Body(arm);
    Box(arm, {1, 0.2f});
    auto* h = arm->AddComponent<HingeJoint2D>();
    h->set_anchor({-0.5f, 0});
    h->set_useLimits(true);
    h->set_limits({-10, 40});
    h->set_connectedBody(shoulder->GetComponent<Rigidbody2D>());
    Step(100);
    auto anchorGap = [&] {
        Vector2 own = arm->transform()->TransformPoint({-0.5f, 0, 0});
        Vector2 conn = shoulder->transform()->TransformPoint(h->connectedAnchor());
        return (own - conn).magnitude();
    };
    float before = h->jointAngle();
    EXPECT_LT(anchorGap(), 0.02f);
    Vector2 armBefore = Pos(arm);
    root->transform()->set_localScale({-1, 1, 1});
    Step(1);
    // The arm sits mirrored about the root and the joint holds it there.
    EXPECT_NEAR(Pos(arm).x, -armBefore.x, 0.05f);
    EXPECT_NEAR(Pos(arm).y, armBefore.y, 0.05f);
    Step(100);
    EXPECT_LT(anchorGap(), 0.02f);
    EXPECT_NEAR(h->jointAngle(), before, 1.0f);  // same angle in the mirrored frame
    EXPECT_GE(h->jointAngle(), -10.5f);
    EXPECT_LE(h->jointAngle(), 40.5f);
    // The same with a half turn about y, and back.
    root->transform()->set_localScale({1, 1, 1});
    root->transform()->set_rotation(Quaternion::Euler(0, 180, 0));
    Step(100);
    EXPECT_LT(anchorGap(), 0.02f);
    EXPECT_NEAR(Pos(arm).x, -armBefore.x, 0.05f);
    EXPECT_NEAR(h->jointAngle(), before, 1.0f);
}

}  // namespace
}  // namespace vbtest
