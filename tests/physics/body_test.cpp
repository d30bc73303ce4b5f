// Bodies: the step, transform sync both ways, mass, body kinds, forces and moves.
#include <cmath>

#include <box2d/b2_body.h>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/body_state_internal.h"
#include "physics_helpers.h"

using namespace vb;

namespace vbtest {
namespace {

class BodyTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Events().clear();
        StepCounter() = 0;
    }
};

TEST_F(BodyTest, FallsUnderGravityAndWritesTheTransform) {
    GameObject* g = Obj("Ball", {0, 10, 3});
    Rigidbody2D* rb = Body(g);
    Circle(g);
    Step(50);  // one second
    // Free fall for 1 s with semi-implicit Euler at 0.02 s: y = 10 - g * t^2 / 2 (plus one step's lag).
    float expectedV = -9.81f;
    EXPECT_NEAR(rb->velocity().y, expectedV, 1e-3f);
    EXPECT_NEAR(g->transform()->position().y, 10 - 9.81f * 0.5f * 1.02f, 0.02f);
    EXPECT_FLOAT_EQ(g->transform()->position().z, 3);  // z is kept
    EXPECT_FLOAT_EQ(rb->position().y, g->transform()->position().y);
}

TEST_F(BodyTest, NoStepsAtTimeScaleZeroAndAQuarterAtAQuarter) {
    GameObject* g = Obj("Counter");
    g->AddComponent<StepCounterProbe>();
    Rigidbody2D* rb = Body(g);
    Step(1);
    StepCounter() = 0;
    Vector2 before = rb->position();
    Time::set_timeScale(0);
    Step(100);
    EXPECT_EQ(StepCounter(), 0u);
    EXPECT_EQ(rb->position(), before);
    Time::set_timeScale(0.25f);
    Step(100);
    EXPECT_EQ(StepCounter(), 25u);
    Time::set_timeScale(1);
    StepCounter() = 0;
    Step(100);
    EXPECT_EQ(StepCounter(), 100u);
}

TEST_F(BodyTest, TransformWritesTeleportBodiesAndParentsCarryChildBodies) {
    GameObject* root = Obj("Root");
    GameObject* child = Obj("Child", {2, 0}, root->transform());
    Rigidbody2D* rb = Body(child, RigidbodyType2D::Kinematic);
    Box(child);
    Step(1);
    child->transform()->set_position({5, 5, 0});
    // The body follows before the next step and before any query.
    EXPECT_EQ(Physics2D::OverlapPoint({5, 5}), child->GetComponent<Collider2D>());
    EXPECT_NEAR(rb->position().x, 5, 1e-5f);
    root->transform()->set_position({10, 0, 0});
    Step(1);
    EXPECT_NEAR(rb->position().x, 15, 1e-4f);
    EXPECT_NEAR(rb->position().y, 5, 1e-4f);
    // A turn of the transform turns the body, and the angle stays continuous (no wrap to 0..360).
    rb->set_rotation(710);
    child->transform()->set_rotation(Quaternion::Euler(0, 0, 20));
    Step(1);
    EXPECT_NEAR(rb->rotation(), 740, 1e-3f);
}

TEST_F(BodyTest, RotationIsUnwrappedAndWritesTheTransform) {
    GameObject* g = Obj("Spinner");
    Rigidbody2D* rb = Body(g, RigidbodyType2D::Kinematic);
    rb->set_rotation(720);
    EXPECT_FLOAT_EQ(rb->rotation(), 720);
    rb->set_rotation(450);
    EXPECT_FLOAT_EQ(rb->rotation(), 450);
    EXPECT_NEAR(g->transform()->eulerAngles().z, 90, 1e-3f);
    rb->set_angularVelocity(90);
    Step(50);
    EXPECT_NEAR(rb->rotation(), 540, 1e-2f);
    EXPECT_NEAR(g->transform()->eulerAngles().z, 180, 1e-2f);
    EXPECT_NEAR(rb->angularVelocity(), 90, 1e-4f);
}

TEST_F(BodyTest, ExplicitMassIsKeptWhenCollidersChange) {
    GameObject* g = Obj("Crate");
    Rigidbody2D* rb = Body(g);
    rb->set_mass(3);
    BoxCollider2D* box = Box(g, {2, 2});
    EXPECT_FLOAT_EQ(rb->mass(), 3);
    EXPECT_FLOAT_EQ(rb->state().body->GetMass(), 3);
    // Inertia of a 2 x 2 box of mass 3 about its centre: m (w^2 + h^2) / 12.
    EXPECT_NEAR(rb->inertia(), 3 * 8 / 12.0f, 1e-4f);
    // A second collider moves the centre of mass but not the mass.
    GameObject* arm = Obj("Arm", {3, 0}, g->transform());
    Box(arm, {2, 2});
    EXPECT_FLOAT_EQ(rb->state().body->GetMass(), 3);
    EXPECT_NEAR(rb->centerOfMass().x, 1.5f, 1e-4f);
    // Scaling a collider, removing one, or a trigger: the mass stays.
    g->transform()->set_localScale({2, 1, 1});
    Step(1);
    EXPECT_FLOAT_EQ(rb->state().body->GetMass(), 3);
    Destroy(arm);
    Step(1);
    EXPECT_FLOAT_EQ(rb->state().body->GetMass(), 3);
    EXPECT_NEAR(rb->centerOfMass().x, 0, 1e-4f);
    box->set_isTrigger(true);
    EXPECT_FLOAT_EQ(rb->state().body->GetMass(), 3);
    // An impulse right after the change uses the explicit mass.
    rb->set_mass(2);
    rb->AddForce({4, 0}, ForceMode2D::Impulse);
    EXPECT_NEAR(rb->velocity().x, 2, 1e-5f);
}

TEST_F(BodyTest, KinematicDynamicStaticSwitching) {
    Floor();
    GameObject* g = Obj("Block", {0, 3});
    Rigidbody2D* rb = Body(g, RigidbodyType2D::Kinematic);
    rb->set_mass(5);
    Box(g);
    Step(25);
    EXPECT_NEAR(rb->position().y, 3, 1e-6f);  // kinematic: no gravity
    rb->set_bodyType(RigidbodyType2D::Dynamic);
    EXPECT_FLOAT_EQ(rb->state().body->GetMass(), 5);
    Step(100);
    EXPECT_NEAR(rb->position().y, 0.5f, 0.02f);  // fell and rests on the floor
    rb->set_bodyType(RigidbodyType2D::Static);
    rb->set_velocity({3, 3});
    Step(10);
    EXPECT_NEAR(rb->position().y, 0.5f, 0.02f);
    EXPECT_EQ(rb->velocity(), Vector2());
    rb->set_bodyType(RigidbodyType2D::Dynamic);
    EXPECT_FLOAT_EQ(rb->state().body->GetMass(), 5);
    rb->AddForce({0, 1000}, ForceMode2D::Impulse);
    Step(1);
    EXPECT_GT(rb->position().y, 1.5f);
}

TEST_F(BodyTest, ForcesAccumulateUntilTheNextStepAndAreClearedAfterIt) {
    GameObject* g = Obj("Puck");
    Rigidbody2D* rb = Body(g);
    rb->set_gravityScale(0);
    rb->set_mass(2);
    Box(g);
    Step(1);
    // Three calls between steps add up; time scale 0 keeps them waiting.
    Time::set_timeScale(0);
    rb->AddForce({10, 0});
    Step(1);
    rb->AddForce({10, 0});
    rb->AddForce({10, 0});
    Time::set_timeScale(1);
    Step(1);
    // dv = F / m * dt = 30 / 2 * 0.02
    EXPECT_NEAR(rb->velocity().x, 0.3f, 1e-5f);
    Step(1);
    EXPECT_NEAR(rb->velocity().x, 0.3f, 1e-5f);  // cleared after its step
    rb->AddTorque(1, ForceMode2D::Impulse);
    EXPECT_NEAR(rb->angularVelocity(), 1 / rb->inertia() * Mathf::Rad2Deg, 1e-3f);
}

TEST_F(BodyTest, MovePositionReachesThePoseDuringTheNextStepLastCallWins) {
    GameObject* k = Obj("Kinematic");
    Rigidbody2D* rk = Body(k, RigidbodyType2D::Kinematic);
    Box(k);
    rk->set_velocity({1, 0});
    rk->MovePosition({5, 0});
    rk->MovePosition({2, 1});  // last call wins
    EXPECT_NEAR(rk->position().x, 0, 1e-6f);  // nothing before the step
    Step(1);
    EXPECT_NEAR(rk->position().x, 2, 1e-4f);
    EXPECT_NEAR(rk->position().y, 1, 1e-4f);
    EXPECT_NEAR(rk->velocity().x, 1, 1e-5f);  // its own velocity afterwards
    // A dynamic body gets there too, gravity and drag notwithstanding.
    GameObject* d = Obj("Dynamic", {0, 5});
    Rigidbody2D* rd = Body(d);
    rd->set_drag(3);
    Box(d);
    rd->MovePosition({1, 6});
    rd->MoveRotation(45);
    Step(1);
    EXPECT_NEAR(rd->position().x, 1, 1e-4f);
    EXPECT_NEAR(rd->position().y, 6, 1e-4f);
    EXPECT_NEAR(rd->rotation(), 45, 1e-3f);
    EXPECT_FLOAT_EQ(rd->gravityScale(), 1);
    EXPECT_FLOAT_EQ(rd->state().body->GetLinearDamping(), 3);
    // A static body of a composite is placed at the step.
    GameObject* s = Obj("Static");
    Rigidbody2D* rs = Body(s, RigidbodyType2D::Static);
    Box(s);
    rs->MovePosition({-3, 2});
    Step(1);
    EXPECT_NEAR(s->transform()->position().x, -3, 1e-5f);
    EXPECT_EQ(Physics2D::OverlapPoint({-3, 2}), s->GetComponent<Collider2D>());
}

TEST_F(BodyTest, MovedKinematicBodyPushesDynamicOnes) {
    Floor();
    GameObject* pusher = Obj("Pusher", {-2, 0.5f});
    Rigidbody2D* rp = Body(pusher, RigidbodyType2D::Kinematic);
    Box(pusher);
    GameObject* crate = Obj("Crate", {0, 0.5f});
    Rigidbody2D* rc = Body(crate);
    Box(crate);
    for (int i = 0; i < 50; ++i) {
        rp->MovePosition({-2 + 0.04f * (i + 1), 0.5f});
        Step(1);
    }
    EXPECT_GT(rc->position().x, 0.9f);  // pushed along by contact
}

TEST_F(BodyTest, AFarMoveIsAPlacementOnlyForKinematicBodies) {
    // A wall between a dragged crate and the finger ten metres away: the crate goes at most 2 m per
    // step and stops at the wall, instead of jumping through it.
    GameObject* wall = Obj("Wall", {3, 0});
    Body(wall, RigidbodyType2D::Static);
    Box(wall, {0.5f, 10});
    GameObject* crate = Obj("Crate", {0, 0});
    Rigidbody2D* rc = Body(crate);
    rc->set_gravityScale(0);
    Box(crate);
    rc->MovePosition({10, 0});
    Step(1);
    EXPECT_NEAR(rc->position().x, 2, 1e-3f) << "one step's worth of the way";
    for (int i = 0; i < 10; ++i) {
        rc->MovePosition({10, 0});
        Step(1);
    }
    EXPECT_LT(rc->position().x, 3) << "stopped by the wall";
    EXPECT_LE(rc->velocity().magnitude(), 100.5f) << "what a release throws is at most the step limit";
    // A kinematic body is placed there at once.
    GameObject* k = Obj("Kinematic", {0, 20});
    Rigidbody2D* rk = Body(k, RigidbodyType2D::Kinematic);
    Box(k);
    rk->MovePosition({10, 20});
    Step(1);
    EXPECT_NEAR(rk->position().x, 10, 1e-4f);
}

TEST_F(BodyTest, FreezeConstraintsAndReleasingThem) {
    GameObject* g = Obj("Frozen", {0, 5});
    Rigidbody2D* rb = Body(g);
    Box(g);
    rb->set_constraints(RigidbodyConstraints2D::FreezePositionY | RigidbodyConstraints2D::FreezeRotation);
    rb->set_velocity({2, 0});
    rb->AddTorque(50, ForceMode2D::Impulse);
    Step(25);
    EXPECT_NEAR(rb->position().y, 5, 1e-3f);
    EXPECT_NEAR(rb->position().x, 1, 1e-2f);
    EXPECT_NEAR(rb->rotation(), 0, 1e-3f);
    rb->set_constraints(RigidbodyConstraints2D::FreezePositionX);
    rb->set_velocity({2, 0});
    Step(25);
    EXPECT_NEAR(rb->position().x, 1, 1e-2f);
    EXPECT_LT(rb->position().y, 4);
    rb->set_constraints(RigidbodyConstraints2D::None);
    rb->set_velocity({2, 0});
    Step(25);
    EXPECT_GT(rb->position().x, 1.9f);
}

TEST_F(BodyTest, SimulatedOffAndSleep) {
    GameObject* g = Obj("Sleeper", {0, 5});
    Rigidbody2D* rb = Body(g);
    Box(g);
    rb->set_simulated(false);
    Step(10);
    EXPECT_NEAR(rb->position().y, 5, 1e-6f);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 5}), nullptr);
    rb->set_simulated(true);
    rb->Sleep();
    EXPECT_TRUE(rb->IsSleeping());
    Step(10);
    EXPECT_NEAR(rb->position().y, 5, 1e-6f);
    rb->WakeUp();
    Step(10);
    EXPECT_LT(rb->position().y, 5);
    // A teleport wakes a sleeping body.
    rb->Sleep();
    g->transform()->set_position({0, 8, 0});
    Step(2);
    EXPECT_LT(rb->position().y, 8);
}

TEST_F(BodyTest, SleepingBodiesWakeWhenWhatHoldsThemMovesOrChanges) {
    // A crate asleep on a block 2 wide, its right half over the edge; then the block (or the crate)
    // changes and the crate must respond instead of hanging in the air.
    struct Case {
        const char* name;
        bool blockBody;  // the block has a static Rigidbody2D (else it is a plain collider)
        void (*change)(GameObject* block, GameObject* crate, int step);
        float maxCrateY;  // where the crate is at most afterwards
    };
    const Case cases[] = {
        {"static body dragged away", true,
         [](GameObject* b, GameObject*, int i) {
             b->GetComponent<Rigidbody2D>()->MovePosition({-0.2f * (i + 1), -0.5f});
         }, 0},
        {"static body placed away", true,
         [](GameObject* b, GameObject*, int i) {
             if (i == 0) b->GetComponent<Rigidbody2D>()->set_position({-5, -0.5f});
         }, 0},
        {"collider moved away", false,
         [](GameObject* b, GameObject*, int i) {
             if (i == 0) b->transform()->set_position({-5, -0.5f, 0});
         }, 0},
        {"collider narrowed", false,
         [](GameObject* b, GameObject*, int i) {
             if (i == 0) b->transform()->set_localScale({0.05f, 1, 1});
         }, 0},
        {"crate flattened", false,
         [](GameObject*, GameObject* c, int i) {
             if (i == 0) c->transform()->set_localScale({1, 0.5f, 1});
         }, 0.3f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        GameObject* block = Obj("Block", {0, -0.5f});
        if (k.blockBody) Body(block, RigidbodyType2D::Static);
        Box(block, {2, 1});
        GameObject* crate = Obj("Crate", {0.6f, 0.5f});
        Rigidbody2D* rc = Body(crate);
        rc->set_constraints(RigidbodyConstraints2D::FreezeRotation);
        Box(crate);
        Step(100);
        ASSERT_TRUE(rc->IsSleeping());
        for (int i = 0; i < 25; ++i) {
            k.change(block, crate, i);
            Step(1);
        }
        Step(20);
        EXPECT_LT(crate->transform()->position().y, k.maxCrateY);
        DestroyImmediate(block);
        DestroyImmediate(crate);
    }
    // A static collider put where a sleeping crate lies pushes it out.
    Floor();
    GameObject* crate = Obj("Crate", {20, 0.5f});
    Rigidbody2D* rc = Body(crate);
    Box(crate);
    Step(100);
    ASSERT_TRUE(rc->IsSleeping());
    Box(Obj("Wall", {19.3f, 0.5f}), {1, 1});
    Step(20);
    EXPECT_GT(crate->transform()->position().x, 20.2f);
}

TEST_F(BodyTest, DeactivatingRemovesTheBodyAndActivatingRestoresIt) {
    GameObject* g = Obj("Toggled", {0, 5});
    Rigidbody2D* rb = Body(g);
    rb->set_mass(4);
    Box(g);
    g->SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 5}), nullptr);
    g->transform()->set_position({3, 3, 0});
    g->SetActive(true);
    EXPECT_EQ(Physics2D::OverlapPoint({3, 3}), g->GetComponent<Collider2D>());
    EXPECT_FLOAT_EQ(rb->state().body->GetMass(), 4);
    Destroy(rb);
    Step(1);
    // The collider stays, as a static one.
    EXPECT_EQ(Physics2D::OverlapPoint({3, 3}), g->GetComponent<Collider2D>());
    EXPECT_EQ(g->GetComponent<Collider2D>()->attachedRigidbody(), nullptr);
}

}  // namespace
}  // namespace vbtest
