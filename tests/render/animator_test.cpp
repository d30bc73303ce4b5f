// The animator: state switching, curves on child transforms and component float fields, sprite swaps,
// cross-fades, events, the enabled flag and controller load errors.
#include "engine/core/registration.h"
#include "engine/core/resources.h"
#include "engine/render/animator.h"
#include "tests/render/render_fixture.h"

namespace vbtest {

// A balancer-like component whose float the clips drive; like a unit facing left, it can negate its
// target after every frame.
class TestBalance : public vb::Behaviour {
    VB_COMPONENT(TestBalance, vb::Behaviour)
public:
    // Written by the clips and, with the flag set, negated in LateUpdate, so its value depends on
    // when in the frame it is read.
    float targetRotation = 0;
    // Registered like the float but of the wrong type for a curve; the bad_field case needs it to
    // exist and be refused.
    std::string label;
    bool negateAfterFrame = false;
    // One sample per frame in each list. A test clears both together, so the same index means the
    // same frame.
    std::vector<float> seenInUpdate, seenInLateUpdate;
    void Update() override { seenInUpdate.push_back(targetRotation); }
    void LateUpdate() override {
        seenInLateUpdate.push_back(targetRotation);
        // Negates after the sample is taken, so the list holds the value the clip wrote and the
        // next Update finds the negated one.
        if (negateAfterFrame) targetRotation = -targetRotation;
    }
    VB_FIELDS(targetRotation, label)
};

// Receives animation events by method name and keeps them as strings in order of arrival. The
// three methods cover an int argument, a string argument and none.
class TestEventSink : public vb::Behaviour {
    VB_COMPONENT(TestEventSink, vb::Behaviour)
public:
    std::vector<std::string> calls;
    void Step(int n) { calls.push_back("Step " + std::to_string(n)); }
    void Note(std::string s) { calls.push_back("Note " + s); }
    void Done() { calls.push_back("Done"); }
    VB_METHODS(Step, Note, Done)
};

VB_REGISTER(TestBalance);
VB_REGISTER(TestEventSink);

using namespace vb;

namespace {

class AnimatorTest : public RenderTest {
protected:
    // Each test gets its own instance of the Figure template. A failed ASSERT here makes
    // GoogleTest skip the test body, so the tests use these pointers without checking them.
    void SetUp() override {
        RenderTest::SetUp();
        GameObject* tpl = Resources::LoadTemplate("Figure");
        ASSERT_NE(tpl, nullptr);
        fig = Instantiate(tpl, {0, 0, 0}, Quaternion::identity());
        anim = fig->GetComponentInChildren<Animator>();
        arm = fig->transform()->Find("Arm");
        leg = fig->transform()->Find("Leg")->gameObject()->GetComponent<TestBalance>();
        sink = fig->GetComponent<TestEventSink>();
        ASSERT_TRUE(anim && arm && leg && sink);
    }
    // Euler angles may come back as 0 to 360; DeltaAngle folds them to the range around zero, so
    // 350 reads as -10.
    float ArmAngle() const { return Mathf::DeltaAngle(0, arm->localEulerAngles().z); }

    GameObject* fig = nullptr;
    Animator* anim = nullptr;
    Transform* arm = nullptr;
    TestBalance* leg = nullptr;
    TestEventSink* sink = nullptr;
};

TEST_F(AnimatorTest, PlaySwitchesAtOnceAndKeepsAStateThatIsAlreadyCurrent) {
    Step();
    EXPECT_EQ(anim->currentStateName(), "Idle") << "the default state";
    anim->Play("Walk");
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
    EXPECT_FALSE(anim->IsInTransition(0));
    // 25 frames of 0.02 s make 0.5 s. A normalized time of 0.5 then means that one cycle of Walk
    // lasts 1 s.
    Step(25);
    EXPECT_NEAR(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-3);
    // Called every step by the units: the current state goes on.
    for (int i = 0; i < 5; ++i) {
        // Five more frames add 0.1 s, giving 0.6. If Play without a time restarted the current
        // state, the result would be near 0.02 instead.
        anim->Play("Walk");
        Step();
    }
    EXPECT_NEAR(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.6f, 1e-3);
    anim->Play("Walk", -1, 0.0f);
    EXPECT_NEAR(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f, 1e-6) << "an explicit time restarts";
    anim->Play("Idle");
    EXPECT_EQ(anim->currentStateName(), "Idle");
    // An unknown state logs a warning and leaves the current one in place.
    anim->Play("Fly");
    EXPECT_EQ(anim->currentStateName(), "Idle");
    EXPECT_TRUE(Logged("state 'Fly' could not be found", LogType::Warning));
    EXPECT_TRUE(anim->HasState("Wave"));
    EXPECT_FALSE(anim->HasState("Fly"));
}

TEST_F(AnimatorTest, CurvesDriveChildTransformsAndAFloatFieldEveryFrameBeforeLateUpdate) {
    anim->Play("Walk");
    Step(25);  // 0.5 s into Walk
    EXPECT_NEAR(ArmAngle(), 45, 0.05);
    EXPECT_NEAR(arm->localPosition().x, 1.5f, 1e-3);
    EXPECT_NEAR(leg->targetRotation, 30, 1e-3);

    // A unit facing left negates its balancers after every frame; the clip writes them again before
    // the next LateUpdate, so LateUpdate always sees the clip's value and Update the negated one.
    leg->negateAfterFrame = true;
    leg->seenInUpdate.clear();
    leg->seenInLateUpdate.clear();
    Step(3);
    ASSERT_EQ(leg->seenInLateUpdate.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_GT(leg->seenInLateUpdate[i], 25) << i;
        // The first Update is left out: the flag was set after the previous frame ended, so that
        // Update still reads the clip's positive value. The negated value shows from the second
        // frame on.
        if (i > 0) {
            EXPECT_LT(leg->seenInUpdate[i], -25) << i;
        }
    }
    EXPECT_LT(leg->targetRotation, -25) << "after the frame the unit's negation stands";
}

TEST_F(AnimatorTest, CrossFadeBlendsFromThePoseOverFixedTime) {
    Step(5);  // Idle: arm at 0, target 0
    anim->CrossFadeInFixedTime("Walk", 0.2f);
    EXPECT_TRUE(anim->IsInTransition(0));
    EXPECT_EQ(anim->currentStateName(), "Walk");
    Step(5);  // 0.1 s: halfway; Walk itself is at 0.1 s (target 14, arm 9 degrees)
    // Half of the way from the old pose to Walk: 0 + (14 - 0) * 0.5 = 7 for the target, and 9 *
    // 0.5 = 4.5 degrees for the arm below.
    EXPECT_NEAR(leg->targetRotation, 7, 0.05);
    EXPECT_NEAR(ArmAngle(), 4.5f, 0.05);
    Step(5);  // 0.2 s: done
    EXPECT_FALSE(anim->IsInTransition(0));
    // With the fade over, these are Walk's own values at 0.2 s. The target follows 10 + 40t,
    // giving 14 at 0.1 s, 18 here and 30 at 0.5 s; the arm turns 90 degrees per second, which also
    // gives 18.
    EXPECT_NEAR(leg->targetRotation, 18, 0.05);
    EXPECT_NEAR(ArmAngle(), 18, 0.05);
    anim->CrossFadeInFixedTime("Walk", 0.2f);
    EXPECT_FALSE(anim->IsInTransition(0)) << "the current state asked again goes on";
}

TEST_F(AnimatorTest, SpriteSwapsAndEvents) {
    auto* sr = fig->GetComponent<SpriteRenderer>();
    ASSERT_TRUE(sr && sr->sprite);
    EXPECT_EQ(sr->sprite->name, "test_frame_a");
    anim->Play("Walk");
    // 26 frames are 0.52 s. The extra frame keeps rounding in the summed time from leaving the
    // clip just short of its 0.5 s event.
    Step(26);  // past 0.5 s
    EXPECT_EQ(sr->sprite->name, "test_frame_b");
    EXPECT_EQ(sink->calls, (std::vector<std::string>{"Step 3"}));
    // 101 frames in all are 2.02 s: two full cycles with two events each, and the start of a
    // third, where the first sprite is back.
    Step(75);  // to about 2 s: the loop passes each event once per cycle
    EXPECT_EQ(sink->calls, (std::vector<std::string>{"Step 3", "Note late", "Step 3", "Note late"}));
    EXPECT_EQ(sr->sprite->name, "test_frame_a");

    // A one-shot clip at double speed: its end event fires once and its last value holds.
    sink->calls.clear();
    anim->Play("Wave");
    // 40 frames are 0.8 s, or 1.6 s of clip time at double speed. A clip that fired again while
    // holding its end would leave a second Done.
    Step(40);
    EXPECT_EQ(sink->calls, (std::vector<std::string>{"Done"}));
    EXPECT_NEAR(arm->localScale().y, 3, 1e-4);
    // An event that no component answers is logged as an error, yet Done was still delivered.
    EXPECT_TRUE(Logged("AnimationEvent 'NobodyListens'", LogType::Error));
}

TEST_F(AnimatorTest, ADisabledAnimatorLeavesEverythingWhereItIs) {
    anim->Play("Walk");
    Step(10);
    float angle = ArmAngle(), target = leg->targetRotation;
    float t = anim->GetCurrentAnimatorStateInfo(0).normalizedTime;
    anim->set_enabled(false);
    // A value set from outside shows whether the animator still writes: one write from the clip
    // would replace it. Nothing computes with it, so the exact comparison below is sound.
    leg->targetRotation = 99;  // the limp body's own value stays
    Step(20);
    EXPECT_NEAR(ArmAngle(), angle, 1e-4);
    EXPECT_EQ(leg->targetRotation, 99);
    // Playback time stands still as well, not just the output.
    EXPECT_NEAR(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, t, 1e-6);
    (void)target;
    anim->set_enabled(true);
    Step();
    // One frame after enabling is enough for the clip to take the field over again.
    EXPECT_NE(leg->targetRotation, 99);
}

TEST_F(AnimatorTest, BindingsFollowTheHierarchy) {
    anim->Play("Walk");
    Step(5);
    // A torn-off limb is no longer driven; a new one under the same path is.
    leg->transform()->SetParent(nullptr, true);
    leg->targetRotation = 99;
    GameObject* spare = GameObject::Create("Leg");
    auto* spareBalance = spare->AddComponent<TestBalance>();
    // Placed directly under the figure with the name Leg, the spare has the path the torn-off limb
    // had. The animator must look its targets up again when the hierarchy changes, or it would go
    // on driving the old one.
    spare->transform()->SetParent(fig->transform(), false);
    Step(5);
    EXPECT_EQ(leg->targetRotation, 99);
    // Walk has run 10 frames, 0.2 s, so the curve gives about 18; a field that no clip reached
    // would still be 0.
    EXPECT_GT(spareBalance->targetRotation, 10);
    DestroyImmediate(spare);
    Step();  // a destroyed target is skipped
    // Removing the spare must not send the curve back to the detached limb.
    EXPECT_EQ(leg->targetRotation, 99);
}

TEST_F(AnimatorTest, ControllerErrorsNameTheFileAndTheJsonPath) {
    // Resources::Load reports a bad file by returning null and logging; FromJson, used for the
    // cases below, throws instead.
    EXPECT_EQ(Resources::Load<AnimatorController>("bad_field"), nullptr);
    EXPECT_TRUE(Logged("bad_field.json: /clips/idle/curves/0/field: TestBalance has no float field 'label'",
                       LogType::Error));
    EXPECT_EQ(Resources::Load<AnimatorController>("bad_state"), nullptr);
    EXPECT_TRUE(Logged("bad_state.json: /defaultState: no state named 'Run'", LogType::Error));

    // Each entry pairs a controller holding one mistake with the path and message expected for it.
    // List positions in the paths count from 0, so /states/1 is the second state.
    struct Case {
        const char* json;
        const char* error;
    };
    const Case cases[] = {
        {R"({"states": []})", "/states: expected a list of states"},
        {R"({"states": [{"name": "A", "clip": "x"}]})", "/states/0/clip: no clip named 'x'"},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "/states/1: a second state named 'A'"},
        {R"({"states": [{"name": "A", "clip": "c"}], "clips": {"c": {"curves": [{"component": "Nope", "field": "f",
            "keys": [[0, 1]]}]}}})", "/clips/c/curves/0/component: unknown component 'Nope'"},
        {R"({"states": [{"name": "A", "clip": "c"}], "clips": {"c": {"curves": [{"property": "colour",
            "keys": [[0, 1]]}]}}})", "/clips/c/curves/0/property: unknown property 'colour'"},
        {R"({"states": [{"name": "A", "clip": "c"}], "clips": {"c": {"curves": [{"property": "rotation",
            "keys": [[1, 1], [0, 2]]}]}}})", "/clips/c/curves/0/keys/1: key times must not decrease"},
        {R"({"states": [{"name": "A", "clip": "c"}], "clips": {"c": {"sprites": [{"keys": [[0, "nope"]]}]}}})",
         "/clips/c/sprites/0/keys/0: no sprite named 'nope'"},
    };
    for (const Case& c : cases) {
        // ADD_FAILURE is reached only if nothing was thrown. Neither it nor EXPECT_NE leaves the
        // loop, so one failing case does not hide the rest.
        try {
            AnimatorController::FromJson(c.json, "inline", "inline.json");
            ADD_FAILURE() << "no error for " << c.json;
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find("inline.json: " + std::string(c.error)), std::string::npos)
                << e.what();
        }
    }
}

TEST(AnimationCurveTest, InterpolationKinds) {
    AnimationCurve c;
    // Pairs of time and value: a peak of 10 at time 1 between zeros at 0 and 2.
    c.keys = {{0, 0}, {1, 10}, {2, 0}};
    c.interpolation = CurveInterpolation::Linear;
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 5);
    // Outside the keys the curve holds its end values and does not extrapolate; a straight
    // continuation would give -10 here.
    EXPECT_FLOAT_EQ(c.Evaluate(-1), 0);
    EXPECT_FLOAT_EQ(c.Evaluate(3), 0);
    c.interpolation = CurveInterpolation::Constant;
    // Constant keeps the value of the key on the left until the next key is reached: still 0 at
    // 0.99, then 10 at 1.5.
    EXPECT_FLOAT_EQ(c.Evaluate(0.99f), 0);
    EXPECT_FLOAT_EQ(c.Evaluate(1.5f), 10);
    c.interpolation = CurveInterpolation::Smooth;
    EXPECT_FLOAT_EQ(c.Evaluate(1), 10);
    EXPECT_FLOAT_EQ(c.Evaluate(0), 0);
    EXPECT_NEAR(c.Evaluate(0.5f), 5, 1e-4) << "flat ends and a flat peak make a symmetric ease";
    // A cubic with flat ends gives 10 * (3t^2 - 2t^3), about 1.56 at t = 0.25, below the 2.5 of a
    // straight line.
    EXPECT_LT(c.Evaluate(0.25f), 2.5f);
}

}  // namespace
}  // namespace vbtest
