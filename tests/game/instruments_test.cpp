// The instruments on the sandbox, driven through the tool bar and the pointer as a player would: the
// hammer deletes, the tape and the welder bind, the wind blows, the spray pours drops; and what each
// refuses.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/joint2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/particles.h"
#include "game/Battle/BattleUnit.h"
#include "game/Objects/CementDrop.h"
#include "game/Objects/DropSpawner.h"
#include "game/Objects/FixTape.h"
#include "game/Objects/Hammer.h"
#include "game/Objects/WaterDrop.h"
#include "game/Objects/Welder.h"
#include "game/Objects/Wind.h"
#include "game/ProjectNames.h"
#include "game/world/Block.h"
#include "game/world/GameManager.h"
#include "game/world/ObjectA.h"
#include "tests/game/game_fixture.h"

namespace vbtest {
using namespace vb;
using game::GameManager;
using game::ObjectA;
using game::Tag;

namespace {
// Every test begins in the sandbox scene with the advice panel closed, picks an instrument by
// tapping its tool bar button, then presses or drags at world points. Outcomes are read from what
// the instruments leave behind: a Ref that has turned false, a FixedJoint2D on one of two boxes, a
// playing particle system, or a count of clones by name. Positions are read after the bodies have
// settled, since the boxes made here fall until something holds them.
class InstrumentsTest : public SandboxTest {
protected:
    void SetUp() override {
        SandboxTest::SetUp();
        TapUi("UI/AdvicePanel/Ok");
    }
    // The scene's tool of a kind (the active one where two share an instrument).
    template <class T>
    static T* Tool() {
        // The expectation is not fatal: a missing tool is reported by its type name and null is
        // still returned. Callers use the result at once, so a tool must be in the scene before it
        // is asked for.
        T* t = FindObjectOfType<T>();
        EXPECT_NE(t, nullptr) << T::StaticType().name;
        return t;
    }
    // A sandbox object: a box with a body.
    static GameObject* Box(const char* name, std::string_view tag, Vector3 at, Vector2 size = {1, 1}, float mass = 1) {
        // The pointer returned here does not notice a deletion. A test that expects the box to
        // vanish wraps it in a Ref first and asks Gone() afterwards.
        GameObject* g = GameObject::Create(name);
        g->set_tag(tag);
        g->transform()->set_position(at);
        g->AddComponent<Rigidbody2D>()->set_mass(mass);
        g->AddComponent<BoxCollider2D>()->set_size(size);
        g->AddComponent<ObjectA>();
        return g;
    }
    // A Ref turns false once its object is destroyed, so the question can be asked after the
    // object has gone.
    static bool Gone(const Ref<GameObject>& g) { return !g; }
    // A scene object by its path, found also while it is switched off.
    static GameObject* Object(const std::string& path) {
        // Splits at the first slash only: "UI/ToolBar/Wind/Outline" looks up the root "UI" and
        // then the child path "ToolBar/Wind/Outline" under it. The path has to name a child; with
        // no slash t stays null and the expectation fails.
        size_t slash = path.find('/');
        GameObject* root = GameObject::Find(path.substr(0, slash));
        Transform* t = root && slash != std::string::npos ? root->transform()->Find(path.substr(slash + 1)) : nullptr;
        EXPECT_NE(t, nullptr) << path;
        return t ? t->gameObject() : root;
    }
    // A bond is one joint on one of the two objects, so null on one of them does not prove that
    // the pair is free. The tests ask both sides where it matters which one carries it.
    static FixedJoint2D* JointOf(GameObject* g) { return g->GetComponent<FixedJoint2D>(); }
    // After `kick`, the two keep their distance and their relative turn, and the second rises with
    // the first.
    template <class F>
    void ExpectHeldTogether(GameObject* a, GameObject* b, F kick) {
        // The pose is measured before the kick and compared 0.3 s after it. Only the distance and
        // the difference of the two rotations must hold, so the pair may swing as a whole. The
        // kick has to send the first body upwards, because the second must end more than 0.1 above
        // its old height.
        Rigidbody2D* ra = a->GetComponent<Rigidbody2D>();
        Rigidbody2D* rb = b->GetComponent<Rigidbody2D>();
        float distance = (rb->position() - ra->position()).magnitude();
        float turn = rb->rotation() - ra->rotation();
        float y0 = rb->position().y;
        kick();
        RunFor(0.3);
        EXPECT_NEAR((rb->position() - ra->position()).magnitude(), distance, 0.03f);
        EXPECT_NEAR(rb->rotation() - ra->rotation(), turn, 1.0f);
        EXPECT_GT(rb->position().y, y0 + 0.1f) << "lifted with it";
    }
    // Instantiated copies are named after their template with "(Clone)" added, so "WaterDrop"
    // counts the objects called "WaterDrop(Clone)".
    int Drops(const char* kind = "WaterDrop") const { return CountNamed(std::string(kind) + "(Clone)"); }
};
}  // namespace

// ---------------------------------------------------------------- hammer

TEST_F(InstrumentsTest, TheHammerDeletesTheWholeThingItTouches) {
    // A prop, a composite touched on its wheel, and a unit touched on one of its parts.
    Ref<GameObject> crate(Instantiate(Resources::LoadTemplate("Crate"), Vector3{-6, 0, 0}, Quaternion::identity()));
    // Cart and wheel each have a body of their own. The Ref holds only the cart, so the test
    // passes only if a press on the child reaches up to its parent.
    Ref<GameObject> cart(Box("Cart", Tag::Object, {-2, 0.5f, 0}, {2, 0.4f}));
    GameObject* wheel = Box("Wheel", Tag::Object, {-1, 0, 0}, {0.4f, 0.4f});
    wheel->transform()->SetParent(cart->transform(), true);
    // The unit's root carries no tag here: the unit is found by its component, not by the tag.
    Ref<GameObject> unit(GameObject::Create("Unit"));
    GameObject* arm = Box("Arm", "Untagged", {3, 0.5f, 0}, {0.3f, 1});
    arm->transform()->SetParent(unit->transform(), true);
    // The component sits on the root, while the collider that is pressed belongs to the untagged
    // arm below it. The root has no collider of its own.
    unit->AddComponent<game::BattleUnit>();
    Ref<GameObject> bystander(Box("Bystander", Tag::Object, {7, 0, 0}));
    RunFor(0.5);

    TapUi("UI/ToolBar/Hammer");
    ASSERT_EQ(GameManager::instrNum, 1);
    // Each position is read at the moment of its tap, after the half second of falling, so the
    // presses land where the things are now and not where they were made.
    TapWorld(crate->transform()->position());
    TapWorld(wheel->transform()->position());
    TapWorld(arm->transform()->position());
    EXPECT_TRUE(Gone(crate));
    EXPECT_TRUE(Gone(cart)) << "a press on the wheel deletes the cart it belongs to";
    EXPECT_TRUE(Gone(unit)) << "a press on a part deletes the whole unit";
    EXPECT_FALSE(Gone(bystander));
    EXPECT_EQ(CountNamed("Debris"), 0) << "deleting leaves no debris";
    TapWorld({0, 4, 0});  // empty air: nothing
    EXPECT_FALSE(Gone(bystander));
}

TEST_F(InstrumentsTest, TheHammerFindsBlocksThroughTheirCells) {
    // Stairs ("..X/.XX/PXX") whose cell colliders are off: only the cell test finds them.
    auto stairs = [](Vector3 at) {
        GameObject* g = Instantiate(Resources::LoadTemplate("Wood_Stairs"), at, Quaternion::identity());
        // With its colliders off nothing would stop the stairs from falling. A static body keeps
        // them where they were placed, so the fixed points tapped below still match their cells.
        g->GetComponent<Rigidbody2D>()->set_bodyType(RigidbodyType2D::Static);
        for (Collider2D* c : g->GetComponentsInChildren<Collider2D>()) c->set_enabled(false);
        return Ref<GameObject>(g);
    };
    Ref<GameObject> a = stairs({-6, 2, 0});
    Ref<GameObject> b = stairs({2, 2, 0});
    TapUi("UI/ToolBar/Hammer");
    // Cells are one unit wide and centred on whole offsets from the block. The offset (0.4, 2.45)
    // falls in the square from (-0.5, 1.5) to (0.5, 2.5), which the pattern leaves empty, while
    // (2.3, 1.6) below falls in the filled square from (1.5, 1.5) to (2.5, 2.5).
    TapWorld({2 + 0.4f, 2 + 2.45f, 0});  // in the empty top-left cell (0, 2) of b, beside its cells
    TapWorld({-6 + 2.3f, 2 + 1.6f, 0});  // in the cell (2, 2) of a
    EXPECT_TRUE(Gone(a));
    EXPECT_FALSE(Gone(b));

    // The cell squares are not turned with the block, and their edges count.
    GameObject* turned = Instantiate(Resources::LoadTemplate("Wood_Bar2"), Vector3{10, 5, 0}, Quaternion::Euler(0, 0, 90));
    const auto* block = turned->GetComponent<game::Block>();  // cells (0, 0) and (1, 0): turned, (0, 1)
    // The turned block fills squares centred on (10, 5) and (10, 6). The upper one ends at x 10.5
    // and y 6.5, so its very corner is inside, and a point 0.01 past either edge is outside.
    const struct {
        Vector2 point;
        bool inside;
    } cases[] = {{{10, 5}, true}, {{10, 6}, true}, {{11, 5}, false}, {{10.5f, 6.5f}, true}, {{10.51f, 6}, false},
                 {{10, 6.51f}, false}};
    for (const auto& c : cases)
        EXPECT_EQ(game::Hammer::IsPointInsideBlock(c.point, block, 1), c.inside) << c.point.x << ", " << c.point.y;
    // With a grid size of 2 the second cell's centre moves from y 6 to y 7 and its square reaches
    // from y 6 to y 8, so 7.9 is inside.
    EXPECT_TRUE(game::Hammer::IsPointInsideBlock({10, 7.9f}, block, 2)) << "cells of the grid size: centre (10, 7)";
}

TEST_F(InstrumentsTest, TheHammerNeverDeletesWhatLiesUnderAButton) {
    // A tall post behind the tool bar's first button, reaching out below the bar.
    Vector2 button = UiCenter("UI/ToolBar/Drag");
    // Turns the button's place on the screen into a world point. The camera's own depth is dropped
    // by building the box at z 0.
    Vector3 under = Camera::main()->ScreenToWorldPoint({button.x, button.y, 0});
    // Five units tall and centred behind the button, the post reaches 2.5 units below it. That
    // leaves a part in the open for the second half of the test.
    GameObject* g = Box("UnderTheButton", Tag::Object, {under.x, under.y, 0}, {1, 5});
    g->GetComponent<Rigidbody2D>()->set_bodyType(RigidbodyType2D::Static);
    Ref<GameObject> ref(g);
    TapUi("UI/ToolBar/Hammer");
    // The hammer is still chosen when this press goes down right over the post. The instrument
    // changing to 0 shows that the press arrived, so the post's survival is not due to a missed
    // tap.
    TapUi("UI/ToolBar/Drag");
    EXPECT_FALSE(Gone(ref));
    EXPECT_EQ(GameManager::instrNum, 0) << "the button took the press";
    // Below the bar the same post is hammered.
    TapUi("UI/ToolBar/Hammer");
    // Starts from the middle of the bar's lower edge, goes 10 further down, then takes the
    // button's x so that the point lies over the post.
    Vector2 below = UiPoint("UI/ToolBar", 0.5f, 0) + Vector2{0, -10};
    below.x = button.x;
    Tap(below);
    EXPECT_TRUE(Gone(ref));
}

// ---------------------------------------------------------------- tape

TEST_F(InstrumentsTest, TapeBindsTwoObjectsWithAStripFromOneToTheOther) {
    GameObject* a = Box("A", Tag::Object, {-3, 0, 0});
    GameObject* b = Box("B", Tag::Object, {-1, 0, 0});
    RunFor(0.5);
    TapUi("UI/ToolBar/Tape");
    ASSERT_EQ(GameManager::instrNum, 7);
    // Taken after the boxes have settled and before the drag, since these are the values the strip
    // is measured against.
    Vector3 from = a->transform()->position(), to = b->transform()->position();
    DragWorld(from, to);
    FixedJoint2D* joint = JointOf(a);
    ASSERT_NE(joint, nullptr);
    // The object where the drag starts carries the joint and the one where it ends is the
    // connected body. The second gets no joint of its own.
    EXPECT_EQ(joint->connectedBody(), b->GetComponent<Rigidbody2D>());
    EXPECT_EQ(joint->breakForce, 10000);
    EXPECT_EQ(joint->breakTorque, 10000);
    EXPECT_FALSE(joint->autoConfigureConnectedAnchor());
    EXPECT_FLOAT_EQ(joint->dampingRatio(), 0.9f);
    EXPECT_EQ(JointOf(b), nullptr);
    ASSERT_EQ(a->transform()->childCount(), 1);
    Transform* strip = a->transform()->GetChild(0);
    EXPECT_TRUE(strip->gameObject()->CompareTag(Tag::FixTape));
    // The boxes start at x -3 and -1, so the strip belongs near x -2 with a length of about 2. Its
    // length is its y scale and its thickness the x scale of 0.1.
    Vector3 mid = (from + to) / 2;
    EXPECT_NEAR(strip->position().x, mid.x, 0.05f);
    EXPECT_NEAR(strip->localScale().y, (to - from).magnitude(), 0.05f);
    EXPECT_NEAR(strip->localScale().x, 0.1f, 1e-5f);
    // The strip's up axis is its long one. The absolute value accepts either direction along the
    // line between the boxes.
    EXPECT_NEAR(std::fabs(strip->up().x), 1, 1e-3f) << "its long side runs from one object to the other";

    // The bond holds them at the pose they had: lifting one swings the other up with it.
    ExpectHeldTogether(a, b, [&] { a->GetComponent<Rigidbody2D>()->set_velocity({0, 8}); });
}

TEST_F(InstrumentsTest, TapeNeverBindsAnObjectToItselfAndAMissLeavesItPending) {
    GameObject* a = Box("A", Tag::Object, {-3, 0, 0});
    GameObject* b = Box("B", Tag::Object, {0, 0, 0});
    RunFor(0.5);
    TapUi("UI/ToolBar/Tape");
    Vector3 pa = a->transform()->position(), pb = b->transform()->position();
    // A tape from the object back onto itself joins nothing.
    DragWorld(pa, pa + Vector3{0.2f, 0, 0});
    // The drag ended 0.2 from the centre of a box that reaches 0.5 to each side, so both ends were
    // on the same object.
    EXPECT_EQ(JointOf(a), nullptr);
    auto* tool = Tool<game::FixTape>();
    EXPECT_EQ(tool->firstObj.get(), a->GetComponent<ObjectA>()) << "the tape waits for another object";
    // Held again from empty space, the same strip stretches from its old start; a release over empty
    // space still leaves it pending, one over an object completes it.
    DragWorld({-1.5f, 3, 0}, {-1.5f, 4, 0});
    // This drag touched no object at either end. It neither completes the pending tape nor drops
    // it.
    EXPECT_EQ(JointOf(a), nullptr);
    DragWorld({-1.5f, 3, 0}, pb);
    ASSERT_NE(JointOf(a), nullptr);
    EXPECT_EQ(JointOf(a)->connectedBody(), b->GetComponent<Rigidbody2D>());
    EXPECT_EQ(a->transform()->childCount(), 1) << "one strip";
    // The length is the full distance from a to b, about 3, although the last drag began in empty
    // air at (-1.5, 3). The first object stays the strip's start, and the single child shows that
    // the earlier tries left no strips behind.
    EXPECT_NEAR(a->transform()->GetChild(0)->localScale().y, (pb - pa).magnitude(), 0.05f);
    EXPECT_FALSE(tool->firstObj);
}

TEST_F(InstrumentsTest, TapeDoesNothingWhilePausedOrFromTheInterface) {
    GameObject* a = Box("A", Tag::Object, {-3, 0, 0});
    GameObject* b = Box("B", Tag::Object, {-1, 0, 0});
    RunFor(0.5);
    TapUi("UI/ToolBar/Tape");
    TapUi("UI/TopLeft/PauseButton");
    // Checked before the drag, because the refusal below would mean nothing if the pause button
    // had not worked.
    ASSERT_EQ(Time::timeScale(), 0);
    DragWorld(a->transform()->position(), b->transform()->position());
    EXPECT_EQ(JointOf(a), nullptr);
    EXPECT_EQ(a->transform()->childCount(), 0) << "no strip while paused";
    TapUi("UI/TopLeft/PauseButton");
    // The same button has to resume the game. Otherwise the pause, and not the button under the
    // pointer, would explain why the next press draws nothing.
    ASSERT_GT(Time::timeScale(), 0);
    // A press that starts on a button draws no tape, whatever lies under it.
    Vector2 button = UiCenter("UI/ToolBar/Tape");
    Vector3 under = Camera::main()->ScreenToWorldPoint({button.x, button.y, 0});
    GameObject* c = Box("UnderTheButton", Tag::Object, {under.x, under.y, 0});
    c->GetComponent<Rigidbody2D>()->set_bodyType(RigidbodyType2D::Static);
    TapUi("UI/ToolBar/Tape");
    // A strip would hang under the box as a child, and an unfinished tape would be kept in
    // firstObj, so both are checked.
    EXPECT_EQ(c->transform()->childCount(), 0);
    EXPECT_FALSE(Tool<game::FixTape>()->firstObj);
}

// ---------------------------------------------------------------- welder and wind

TEST_F(InstrumentsTest, TheWelderJoinsTwoMetalObjectsWhereTheyStandWithSparksAtThePointer) {
    GameObject* low = Box("Low", Tag::Metall, {0, 0, 0});
    GameObject* high = Box("High", Tag::Metall, {0, 1, 0});
    RunFor(0.5);
    TapUi("UI/ToolBar/Welder");
    ASSERT_EQ(GameManager::instrNum, 6);
    auto* sparks = Tool<game::Welder>()->particles.get();
    // The boxes are one unit high and stand on each other, so the point halfway between their
    // centres lies on the edge they share.
    Vector3 seam = (low->transform()->position() + high->transform()->position()) / 2;
    Vector2 s = ScreenOf(seam);
    // The press is spelled out in frames instead of using a tap, so that the sparks can be looked
    // at while the pointer is still down.
    Input::InjectPointerMove(s);
    Step(1);
    Input::InjectPointerDown(s);
    Step(1);
    EXPECT_TRUE(sparks->isPlaying());
    EXPECT_NEAR(sparks->transform()->position().y, seam.y, 0.05f) << "at the pointer";
    Input::InjectPointerUp(s);
    Step(1);
    EXPECT_FALSE(sparks->isPlaying());
    // The higher one carries the joint, connected to the lower one.
    ASSERT_NE(JointOf(high), nullptr);
    // Height decides who carries the joint, not the order in which the boxes were made.
    EXPECT_EQ(JointOf(low), nullptr);
    EXPECT_EQ(JointOf(high)->connectedBody(), low->GetComponent<Rigidbody2D>());
    EXPECT_EQ(JointOf(high)->breakForce, 10000);
    EXPECT_FLOAT_EQ(JointOf(high)->dampingRatio(), 0.9f);
    // Low is kicked from underneath, so going straight up it could lift high by mere contact. The
    // sideways part of the kick asks more of the bond.
    ExpectHeldTogether(low, high, [&] { low->GetComponent<Rigidbody2D>()->set_velocity({3, 9}); });
}

TEST_F(InstrumentsTest, TheWelderJoinsOnlyTwoDifferentMetalBodies) {
    TapUi("UI/ToolBar/Welder");
    struct Case {
        const char* what;
        Tag first, second;
        bool twoCollidersOnFirst;  // the first object's second collider reaches the seam too
        bool secondExists;
        bool welds;
    };
    const Case cases[] = {
        {"metal on metal", Tag::Metall, Tag::Metall, false, true, true},
        {"metal next to wood", Tag::Metall, Tag::Object, false, true, false},
        {"wood next to metal", Tag::Object, Tag::Metall, false, true, false},
        {"one metal object with two colliders there", Tag::Metall, Tag::Metall, true, false, false},
        {"a two-collider metal object and another metal object", Tag::Metall, Tag::Metall, true, true, true},
    };
    // Each pair stands 4 units from the one before, far more than a box's width, so a press at one
    // seam cannot reach the boxes left by earlier cases.
    float x = -8;
    for (const Case& c : cases) {
        GameObject* a = Box("First", c.first, {x, 2, 0});
        // Without gravity the boxes hover at the heights given, and the seam is still at y 2.55
        // when it is pressed one frame later.
        a->GetComponent<Rigidbody2D>()->set_gravityScale(0);
        if (c.twoCollidersOnFirst) {
            auto* extra = a->AddComponent<BoxCollider2D>();
            // This collider spans y 2.35 to 2.85 and so covers the pressed point at 2.55. The
            // first object alone then offers two colliders there, which must not count as two
            // objects.
            extra->set_size({0.5f, 0.5f});
            extra->set_offset({0, 0.6f});
        }
        GameObject* b = nullptr;
        if (c.secondExists) {
            // The first box ends at y 2.5 and this one begins at 2.55. The press at 2.55 is just
            // above the first box, so a weld needs some reach around the pointer.
            b = Box("Second", c.second, {x, 3.05f, 0});
            b->GetComponent<Rigidbody2D>()->set_gravityScale(0);
        }
        Step(1);
        TapWorld({x, 2.55f, 0});
        // A joint on either object counts as a weld, so a refusal has to leave both free. Where a
        // weld is due, the next check also fixes its direction: from the higher second box to the
        // first.
        bool welded = JointOf(a) || (b && JointOf(b));
        EXPECT_EQ(welded, c.welds) << c.what;
        if (c.welds && b) { EXPECT_EQ(JointOf(b)->connectedBody(), a->GetComponent<Rigidbody2D>()) << c.what; }
        x += 4;
    }
}

TEST_F(InstrumentsTest, WindAndSparksPlayOnlyWhileTheirInstrumentIsHeld) {
    // Fetched while the welder is the active tool. The pointer is used again below, after the
    // wind's button has switched the welder off.
    auto* sparks = Tool<game::Welder>()->particles.get();
    // Empty air on purpose: the effects depend on the pointer being held and not on what lies
    // under it.
    Vector2 s = ScreenOf({0, 4, 0});
    auto press = [&] {
        Input::InjectPointerMove(s);
        Step(1);
        Input::InjectPointerDown(s);
        Step(2);
    };
    auto release = [&] {
        Input::InjectPointerUp(s);
        Step(1);
    };
    TapUi("UI/ToolBar/Welder");
    press();
    EXPECT_TRUE(sparks->isPlaying());
    // Another instrument chosen while they play: they stop at the next frame.
    GameManager::Instance()->ChooseInstrument(0);
    // Choosing an instrument does not stop the particles by itself; the tool needs a frame to see
    // the change.
    Step(1);
    EXPECT_FALSE(sparks->isPlaying());
    // The pointer is still down from the press above and has to be let go before the next button
    // is tapped.
    release();

    // The wind's button switches the welder off and the wind on, on the same instrument.
    TapUi("UI/ToolBar/Wind");
    // Welder and wind share the number 6, so it cannot tell them apart. Which tool object is
    // active and which button shows its outline are what the next checks rely on.
    ASSERT_EQ(GameManager::instrNum, 6);
    auto* wind = Tool<game::Wind>()->particles.get();
    EXPECT_FALSE(Object("Tools/Welder")->activeInHierarchy());
    EXPECT_TRUE(Object("UI/ToolBar/Wind/Outline")->activeSelf());
    EXPECT_FALSE(Object("UI/ToolBar/Welder/Outline")->activeSelf()) << "one outline for the two";
    press();
    EXPECT_TRUE(wind->isPlaying());
    EXPECT_FALSE(sparks->isPlaying());
    release();
    EXPECT_FALSE(wind->isPlaying()) << "the release stops the wind";
    // The same change of instrument as with the sparks, now for the wind, while the pointer stays
    // down.
    press();
    GameManager::Instance()->ChooseInstrument(1);
    Step(1);
    EXPECT_FALSE(wind->isPlaying());
    release();
    TapUi("UI/ToolBar/Welder");
    EXPECT_TRUE(Object("Tools/Welder")->activeInHierarchy());
    EXPECT_FALSE(Object("Tools/Wind")->activeInHierarchy());
}

// ---------------------------------------------------------------- spray and drops

TEST_F(InstrumentsTest, TheSprayPoursOneDropPerHundredthOfASecondAndAtMostFiveAFrame) {
    TapUi("UI/ToolBar/Spray");
    ASSERT_EQ(GameManager::instrNum, 5);
    Vector3 at{2, 5, 0};
    Vector2 s = ScreenOf(at);
    Input::InjectPointerMove(s);
    Step(1);
    Input::InjectPointerDown(s);
    // At one drop per 0.01 s this frame would be due ten drops; the limit per frame cuts that to
    // five.
    Step(1, 0.1);
    EXPECT_EQ(Drops(), 5) << "a frame of 0.1 s makes five drops, not ten";
    SceneManager::ForEachObject(false, [&](GameObject* g) {
        if (g->name() == "WaterDrop(Clone)") {
            // Drops start within 0.2 of the pointer. The other 0.15 allows for movement inside the
            // long first frame.
            EXPECT_LE((Vector2(g->transform()->position()) - Vector2(at)).magnitude(), 0.2f + 0.15f);
        }
    });
    // Three frames of 0.02 s make two drops each, and 5 + 6 = 11. The five that the limit held
    // back earlier are not poured later.
    Step(3, 0.02);
    EXPECT_EQ(Drops(), 11) << "two a frame of 0.02 s";
    Input::InjectPointerUp(s);
    Step(5);
    EXPECT_EQ(Drops(), 11) << "nothing once released";
    // Paused, or held over the interface: nothing.
    TapUi("UI/TopLeft/PauseButton");
    // Time stands still during these five frames, so the pointer is held over the world without a
    // drop coming due.
    Input::InjectPointerDown(s);
    Step(5);
    Input::InjectPointerUp(s);
    Step(1);
    TapUi("UI/TopLeft/PauseButton");
    EXPECT_EQ(Drops(), 11);
    Vector2 bar = UiCenter("UI/ToolBar/Spray");
    Input::InjectPointerMove(bar);
    Step(1);
    // The pointer is held on the spray's own button, so the instrument stays chosen and only the
    // interface under the pointer explains the unchanged count.
    Input::InjectPointerDown(bar);
    Step(5);
    Input::InjectPointerUp(bar);
    Step(1);
    EXPECT_EQ(Drops(), 11);
}

TEST_F(InstrumentsTest, WaterAndCementFallFromTheSprayTheToolBarChooses) {
    Vector3 at{-4, 5, 0};
    Vector2 s = ScreenOf(at);
    auto spray = [&](const char* button) {
        TapUi(std::string("UI/ToolBar/") + button);
        Input::InjectPointerMove(s);
        Step(1);
        Input::InjectPointerDown(s);
        // Ten frames make 20 drops, two a frame, and the counts below rest on that.
        Step(10);
        Input::InjectPointerUp(s);
        Step(1);
    };
    spray("Cement");
    ASSERT_EQ(GameManager::instrNum, 5);
    // Water and cement share the instrument number 5, so the active tool object decides what
    // pours.
    EXPECT_FALSE(Object("Tools/WaterSpray")->activeInHierarchy());
    EXPECT_FALSE(Object("UI/ToolBar/Spray/Outline")->activeSelf());
    EXPECT_EQ(Drops("CementDrop"), 20);
    EXPECT_EQ(Drops("WaterDrop"), 0);
    spray("Spray");
    EXPECT_EQ(Drops("WaterDrop"), 20);
    // The cement count has not moved, so the second spray added water only and the first drops are
    // still there.
    EXPECT_EQ(Drops("CementDrop"), 20);
    RunFor(0.5);
    // Both fall, and the water drops carry the tag that puts fire out.
    int falling = 0, wet = 0;
    SceneManager::ForEachObject(false, [&](GameObject* g) {
        if (g->name() != "WaterDrop(Clone)" && g->name() != "CementDrop(Clone)") return;
        // The half unit below the pointer is more than the 0.2 by which drops scatter, so a drop
        // that had merely started low would not count as falling.
        if (g->transform()->position().y < at.y - 0.5f) ++falling;
        if (g->CompareTag(Tag::Water)) ++wet;
    });
    EXPECT_EQ(falling, 40);
    // Just half of the 40 drops: the cement drops do not carry the water tag.
    EXPECT_EQ(wet, 20);
}

TEST_F(InstrumentsTest, DropsLiveAsLongAsTheirKindSays) {
    auto drop = [](const char* name, auto setup) {
        GameObject* g = GameObject::Create(name);
        g->transform()->set_position({0, 30, 0});
        auto* b = g->AddComponent<Rigidbody2D>();
        // Without gravity a drop stays at its height of 30, so the tests below see its lifetime
        // and not a fall.
        b->set_gravityScale(0);
        setup(g);
        return Ref<GameObject>(g);
    };
    Ref<GameObject> water = drop("Water", [](GameObject* g) { g->AddComponent<game::WaterDrop>(); });
    auto cement = [&](int state) {
        return drop("Cement", [state](GameObject* g) { g->AddComponent<game::CementDrop>()->stateActive = state; });
    };
    Ref<GameObject> c0 = cement(0), c1 = cement(1), c2 = cement(2), c2Held = cement(2);
    GameObject* anchor = GameObject::Create("Anchor");
    anchor->transform()->set_position({0, 30, 0});
    anchor->AddComponent<Rigidbody2D>()->set_bodyType(RigidbodyType2D::Static);
    // Tied to a static body, this drop differs from c2 only by its joint, so the joint alone
    // explains why it outlives c2.
    c2Held->AddComponent<FixedJoint2D>()->set_connectedBody(anchor->GetComponent<Rigidbody2D>());

    // The clock runs on through the checks: 2.4 s, 2.6 s, 3.1 s and 8.1 s. Each stop lies 0.1 s
    // beside a limit of 2.5, 3 or 8 s, so a change to these times moves every later check.
    RunFor(2.4, 0.1);
    EXPECT_TRUE(water);
    RunFor(0.2, 0.1);
    EXPECT_FALSE(water) << "2.5 s";
    RunFor(0.5, 0.1);
    EXPECT_FALSE(c0) << "state 0: 3 s";
    EXPECT_TRUE(c1);
    RunFor(5, 0.1);
    EXPECT_FALSE(c1) << "state 1: 8 s";
    EXPECT_FALSE(c2) << "another state without a joint: 8 s";
    EXPECT_TRUE(c2Held) << "held by a joint, it lives on";
    // Reaches 16.1 s, just past the second check at 16 s, which the joint still survives. With the
    // joint removed the next check is due at 24 s, and the last run ends at 24.2 s.
    RunFor(8, 0.1);
    // Fatal, because the next line reaches into the object to remove its joint.
    ASSERT_TRUE(c2Held);
    Destroy(c2Held->GetComponent<FixedJoint2D>());
    RunFor(8.1, 0.1);
    EXPECT_FALSE(c2Held) << "gone at the next check once nothing holds it";
}

}  // namespace vbtest
