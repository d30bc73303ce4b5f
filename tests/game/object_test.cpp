// The sandbox object base: the break rule, pushes, logical roots, dragging and turning, inspector
// operations, sounds; blocks and their depths; explosions.
#include <gtest/gtest.h>

#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/ProjectNames.h"
#include "game/world/Block.h"
#include "game/world/DebrisFade.h"
#include "game/world/GameManager.h"
#include "game/world/ObjectA.h"
#include "game/world/SoundEffect.h"
#include "engine/core/time.h"
#include "tests/game/game_fixture.h"

namespace vbtest {
using namespace vb;
using game::Block;
using game::GameManager;
using game::ObjectA;

namespace {
// Fixture for the object tests. It adds two shortcuts to the sandbox scene: spawning a template
// unrotated at a point, and counting the break pieces present.
class ObjectTest : public SandboxTest {
protected:
    GameObject* Spawn(const char* tmpl, Vector3 at) {
        return Instantiate(Resources::LoadTemplate(tmpl), at, Quaternion::identity());
    }
    // Pieces from an earlier break may still be fading, so a test that breaks something mid-scene
    // compares this count before and after rather than reading it once.
    int Debris() const { return CountNamed("Debris"); }
};
}  // namespace

// The rule is force > breakForce, so a force equal to the break force leaves the object whole.
TEST_F(ObjectTest, BreaksOnlyStrictlyAboveItsBreakForce) {
    struct Case {
        float force;
        bool breaks;
    };
    // Floats near 1000 lie about 0.00006 apart, so 1000.01f stays distinct from 1000 and tests the
    // boundary from just above.
    for (Case c : {Case{800, false}, Case{1000, false}, Case{1000.01f, true}, Case{1200, true}}) {
        GameObject* g = Spawn("Tyre", {0, 5, 0});  // break force 1000
        // The Ref tests false once its object is destroyed. The raw pointer g cannot tell, so g
        // may be used again only where r still holds.
        Ref<GameObject> r(g);
        g->GetComponent<ObjectA>()->DestroyObject(c.force);
        Step(1);
        EXPECT_EQ(!r, c.breaks) << c.force;
        // A survivor must go before the next round, because each tyre spawns at the same point and
        // two of them would collide.
        if (r) Destroy(g);
        Step(1);
    }
    // A push of exactly the break force does not break; it still pushes the body.
    GameObject* g = Spawn("Tyre", {0, 5, 0});
    Ref<GameObject> rg(g);
    Step(1);
    g->GetComponent<ObjectA>()->ExternalForce({1, 0}, 1000);
    Step(2);
    ASSERT_TRUE(rg);
    EXPECT_GT(g->GetComponent<Rigidbody2D>()->velocity().x, 1.0f);
}

// Contact damage goes through the same break forces, but needs a body on both sides: the slab
// below has a collider and no Rigidbody2D.
TEST_F(ObjectTest, ContactsBreakBySumOfMomentaAndNeverAgainstBodilessColliders) {
    // A bottle (break force 8, 0.5 kg) falling onto a box without a body survives any height.
    GameObject* slab = GameObject::Create("slab");
    slab->transform()->set_position({20, 2, 0});
    // The slab's top lies at y 2 + 0.5 = 2.5, so the bottle dropped from y 30 falls some 27 units.
    // The three seconds of running have to cover that whole fall.
    slab->AddComponent<BoxCollider2D>()->set_size({4, 1});
    GameObject* bottle = Spawn("Bottle", {20, 30, 0});
    Ref<GameObject> rb(bottle);
    RunFor(3);
    EXPECT_TRUE(rb) << "contacts with colliders without a body never break anything";
    // A crate (3 kg) thrown at a resting bottle: the impact is the sum of both bodies' momenta after
    // the step, and the crate is still moving.
    GameObject* b2 = Spawn("Bottle", {-20, 0.4f, 0});
    Ref<GameObject> r2(b2);
    // The bottle first settles on the ground. The assertion after this wait shows that landing
    // from 0.4 did not break it, so the crate is what breaks it later.
    RunFor(0.5);
    ASSERT_TRUE(r2);
    GameObject* crate = Spawn("Crate", {-24, 0.6f, 0});
    // At 15 units a second the 3 kg crate carries a momentum of 45, far over the bottle's break
    // force of 8, even after losing some speed in the hit.
    crate->GetComponent<Rigidbody2D>()->set_velocity({15, 0});
    int before = Debris();
    RunFor(0.5);
    EXPECT_FALSE(r2);
    EXPECT_GE(Debris() - before, 2) << "it burst into pieces";
}

// The climb goes from an object to its parent as long as that parent carries a root tag, and ends
// at the last object reached. An untagged parent stops it at once, even if a tagged object stands
// higher up.
TEST_F(ObjectTest, LogicalRootClimbsThroughTaggedParents) {
    GameObject* car = GameObject::Create("car");
    car->set_tag("Object");
    GameObject* wheel = GameObject::Create("wheel");
    wheel->transform()->SetParent(car->transform());
    GameObject* bolt = GameObject::Create("bolt");
    bolt->transform()->SetParent(wheel->transform());
    EXPECT_EQ(ObjectA::FindLogicalRoot(bolt), bolt) << "the bolt's parent carries no root tag";
    EXPECT_EQ(ObjectA::FindLogicalRoot(wheel), car);
    // With the wheel tagged, the bolt's climb no longer stops at the first step: bolt to wheel,
    // then wheel to car. "Metall" serves as a root tag just as "Object" does.
    wheel->set_tag("Metall");
    EXPECT_EQ(ObjectA::FindLogicalRoot(bolt), car);
    EXPECT_EQ(ObjectA::FindLogicalRoot(car), car);
    // Null in gives null out, so callers may pass a missing object.
    EXPECT_EQ(ObjectA::FindLogicalRoot(nullptr), nullptr);
}

TEST_F(ObjectTest, PressingWithAnotherInstrumentOrInABattleDoesNotDrag) {
    GameObject* crate = Spawn("Crate", {0, 0.5f, 0});
    RunFor(1);
    // The position is read after the crate has settled, so the tolerance of 0.2 measures the drag
    // and not the landing.
    Vector3 p = crate->transform()->position();
    // Instrument 3 has no tool of its own (the hammer on 1 would delete the crate).
    GameManager::Instance()->ChooseInstrument(3);
    DragWorld(p, p + Vector3{5, 0, 0});
    EXPECT_NEAR(crate->transform()->position().x, p.x, 0.2f);
    EXPECT_TRUE(GameManager::spawnObject) << "with another instrument a press does not touch the spawn flag";
    RunFor(0.3);

    // Back to instrument 0, so that zombieMode alone can be what holds the crate in place.
    GameManager::Instance()->ChooseInstrument(0);
    GameManager::zombieMode = true;
    DragWorld(p, p + Vector3{5, 0, 0});
    EXPECT_NEAR(crate->transform()->position().x, p.x, 0.2f) << "nothing moves while a battle blocks dragging";
    EXPECT_FALSE(GameManager::spawnObject) << "the press still cleared the spawn flag";
    // Releasing the press does not bring the spawn flag back at once. It returns after a short
    // delay, which 0.3 seconds covers.
    RunFor(0.3);
    EXPECT_TRUE(GameManager::spawnObject);
}

TEST_F(ObjectTest, TwoFingerTurnAppliesEachFramesAngleOnce) {
    GameObject* plank = Spawn("Plank", {0, 6, 0});
    auto* rb = plank->GetComponent<Rigidbody2D>();
    // Without gravity the plank stays under the fingers, and its rotation changes through the turn
    // alone.
    rb->set_gravityScale(0);
    Step(2);
    Vector2 c = ScreenOf({0, 6, 0});
    // One finger presses the plank, a second joins; then the second turns 10 degrees counter-clockwise
    // about the first in one frame.
    Input::InjectTouch(0, TouchPhase::Began, c);
    // A step after each touch lets the game see the first finger as a press before the second
    // arrives to start the turn.
    Step(1);
    Vector2 b0 = c + Vector2{100, 0};
    Input::InjectTouch(1, TouchPhase::Began, b0);
    Step(1);
    float rot0 = rb->rotation();
    // The second finger goes from (100, 0) to about (98.5, 17.4) relative to the first, which is
    // 10 degrees on a circle of 100 pixels.
    float a = 10 * Mathf::Deg2Rad;
    Input::InjectTouch(1, TouchPhase::Moved, c + Vector2{100 * std::cos(a), 100 * std::sin(a)});
    Step(1);
    // If the angle were applied again on each resting frame, these five steps would bring the turn
    // to 60 degrees instead of 10.
    Step(5);  // the fingers rest: no further turn
    EXPECT_NEAR(Mathf::DeltaAngle(rot0, rb->rotation()), 10.0f, 1.0f) << "turned by the frame's angle, once";
    // The turning finger lifts first, then the dragging one. Afterwards both the object's rotate
    // flag and the shared drag flag must be clear.
    Input::InjectTouch(1, TouchPhase::Ended, c + Vector2{100 * std::cos(a), 100 * std::sin(a)});
    Input::InjectTouch(0, TouchPhase::Ended, c);
    Step(3);
    EXPECT_FALSE(plank->GetComponent<ObjectA>()->rotate);
    EXPECT_FALSE(GameManager::dragObject);
}

TEST_F(ObjectTest, TwoFingerTurnOfAFrozenCompositeTurnsEveryBodyItDrags) {
    // A frozen (kinematic) frame with a second body on a child: pressing the child drags both bodies,
    // so turning it turns both about the pointer.
    GameObject* frame = GameObject::Create("frame");
    // This tag makes the frame the logical root of the knob, which is how a press on the knob
    // reaches both bodies.
    frame->set_tag("Object");
    frame->transform()->set_position({-2, 6, 0});
    auto* frameRb = frame->AddComponent<Rigidbody2D>();
    frameRb->set_bodyType(RigidbodyType2D::Kinematic);
    frame->AddComponent<BoxCollider2D>()->set_size({0.5f, 0.5f});
    frame->AddComponent<ObjectA>();
    GameObject* knob = GameObject::Create("knob");
    knob->transform()->SetParent(frame->transform());
    // The position is set after parenting and is a world position, so the knob sits at (0, 6), two
    // units to the right of the frame.
    knob->transform()->set_position({0, 6, 0});
    auto* knobRb = knob->AddComponent<Rigidbody2D>();
    knobRb->set_bodyType(RigidbodyType2D::Kinematic);
    knob->AddComponent<CircleCollider2D>()->set_radius(0.3f);
    auto* knobObj = knob->AddComponent<ObjectA>();
    Step(2);

    Vector2 c = ScreenOf({0, 6, 0});
    Input::InjectTouch(0, TouchPhase::Began, c);
    Step(1);
    ASSERT_EQ(knobObj->dragRbs.size(), 2u) << "the press on the child drags the whole frame";
    Vector2 b0 = c + Vector2{100, 0};
    Input::InjectTouch(1, TouchPhase::Began, b0);
    Step(1);
    // Turning the frame's offset from the pointer, (-2, 0), by 90 degrees counter-clockwise gives
    // (0, -2), so the frame must end at (0, 4). The knob lies under the pointer and turns in
    // place.
    float a = 90 * Mathf::Deg2Rad;
    Vector2 b1 = c + Vector2{100 * std::cos(a), 100 * std::sin(a)};
    Input::InjectTouch(1, TouchPhase::Moved, b1);
    Step(4);
    EXPECT_NEAR(Mathf::DeltaAngle(0, frameRb->rotation()), 90.0f, 1.0f);
    EXPECT_NEAR(Mathf::DeltaAngle(0, knobRb->rotation()), 90.0f, 1.0f);
    EXPECT_NEAR(frameRb->position().x, 0.0f, 0.05f) << "the frame swung about the pointer";
    EXPECT_NEAR(frameRb->position().y, 4.0f, 0.05f);
    EXPECT_NEAR(knobRb->position().x, 0.0f, 0.05f);
    EXPECT_NEAR(knobRb->position().y, 6.0f, 0.05f);

    // A third finger ends the turn: a further turn of the second finger turns nothing.
    Input::InjectTouch(2, TouchPhase::Began, c + Vector2{0, -80});
    Step(1);
    EXPECT_FALSE(knobObj->rotate);
    // From straight above the first finger to its left is another 90 degrees. Were the turn still
    // active, the frame would reach 180.
    Input::InjectTouch(1, TouchPhase::Moved, c + Vector2{-100, 0});
    Step(3);
    EXPECT_NEAR(Mathf::DeltaAngle(0, frameRb->rotation()), 90.0f, 1.0f) << "no turn with three fingers";
    Input::InjectTouch(2, TouchPhase::Ended, c + Vector2{0, -80});
    Input::InjectTouch(1, TouchPhase::Ended, c + Vector2{-100, 0});
    Input::InjectTouch(0, TouchPhase::Ended, c);
    Step(3);
    EXPECT_FALSE(GameManager::dragObject);
}

// An object that breaks under the finger gets no normal release, so the flags shared through
// GameManager have to be cleared without one.
TEST_F(ObjectTest, DestroyedWhileDraggedLeavesNoFlagsBehind) {
    GameObject* crate = Spawn("Crate", {0, 0.5f, 0});
    RunFor(1);
    Vector2 s = ScreenOf(crate->transform()->position());
    Input::InjectPointerMove(s);
    Step(1);
    Input::InjectPointerDown(s);
    Step(1);
    Input::InjectPointerMove(s + Vector2{30, 0});
    Step(2);
    ASSERT_TRUE(GameManager::dragObject);
    ASSERT_FALSE(GameManager::spawnObject);
    // The force is far above the crate's break force, so it breaks while the pointer is still
    // down.
    crate->GetComponent<ObjectA>()->DestroyObject(1e6);  // breaks under the finger
    Step(1);
    EXPECT_FALSE(GameManager::dragObject);
    RunFor(0.3);
    EXPECT_TRUE(GameManager::spawnObject) << "the spawn flag comes back through the game manager";
    // The pointer goes up only after the flags were checked, so their recovery cannot be owed to
    // the release.
    Input::InjectPointerUp(s);
    Step(2);
}

TEST_F(ObjectTest, InspectorOperationsResizeFreezeAndRelayer) {
    GameObject* g = Spawn("Crate", {0, 5, 0});
    auto* o = g->GetComponent<ObjectA>();
    g->transform()->set_localScale({2, 3, 1});
    // Operation 1 widens by a twentieth: 2 * 1.05 = 2.1. Operation 2 lowers the height by a
    // twentieth: 3 * 0.95 = 2.85. Resizing also leaves the z scale at 0, and an unknown operation
    // such as 9 changes nothing.
    o->ResizeObject(1);
    Vector3 s = g->transform()->localScale();
    EXPECT_NEAR(s.x, 2.1f, 1e-5);
    EXPECT_NEAR(s.y, 3.0f, 1e-5);
    EXPECT_EQ(s.z, 0.0f);
    o->ResizeObject(2);
    EXPECT_NEAR(g->transform()->localScale().y, 2.85f, 1e-5);
    o->ResizeObject(9);
    EXPECT_NEAR(g->transform()->localScale().y, 2.85f, 1e-5);

    auto* rb = g->GetComponent<Rigidbody2D>();
    o->FreezeObject();
    EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Static);
    EXPECT_TRUE(o->isFrozen);
    // A body may be held as Kinematic rather than Static. The next toggle must release that one to
    // Dynamic too, and clear isFrozen with it.
    rb->set_bodyType(RigidbodyType2D::Kinematic);
    o->FreezeObject();
    EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Dynamic);
    EXPECT_FALSE(o->isFrozen);

    auto* sr = g->GetComponent<SpriteRenderer>();
    o->SetObjectLayer(1);
    EXPECT_EQ(g->layer(), 7);
    EXPECT_EQ(sr->sortingLayerName(), "BackLayer");
    o->SetObjectLayer(3);
    EXPECT_EQ(g->layer(), 8);
    EXPECT_EQ(sr->sortingLayerName(), "FrontLayer");
    // An argument of 0 is ignored rather than treated as a reset: layer 8 from the call before
    // stays.
    o->SetObjectLayer(0);
    EXPECT_EQ(g->layer(), 8);
}

TEST_F(ObjectTest, SoundIndicesOutsideTheListAreIgnoredWithAWarning) {
    GameObject* g = Spawn("Crate", {0, 5, 0});
    auto* o = g->GetComponent<ObjectA>();
    // Messages logged while spawning are dropped, so the count below covers the three calls that
    // follow.
    ClearLog();
    o->PlaySound(3);
    o->PlaySoundInstantly(-1);
    o->PlaySoundEffect(5);
    EXPECT_EQ(CountNamed("SoundEffect"), 0);
    // A refused sound must not leave a helper object behind in the scene.
    EXPECT_EQ(CountNamed("[ObjectA]"), 0);
    EXPECT_GE(CountLogged("no sound"), 3);
    o->soundEffect = nullptr;
    // Index 0 is valid, so this warning comes from the missing template and not from the index
    // check.
    o->PlaySoundEffect(0);
    EXPECT_TRUE(Logged("no sound effect template", LogType::Warning));
    o->PlaySound(0);
    EXPECT_TRUE(g->GetComponent<AudioSource>()->isPlaying());
}

TEST_F(ObjectTest, TapeComesOffWhenAJointBreaks) {
    GameObject* g = Spawn("Crate", {0, 5, 0});
    GameObject* tape = GameObject::Create("tape");
    tape->set_tag("FixTape");
    tape->transform()->SetParent(g->transform());
    GameObject* other = GameObject::Create("other");
    other->transform()->SetParent(g->transform());
    Ref<GameObject> rt(tape), ro(other);
    // The handler is called directly with a null joint, so it has to find the tape by the FixTape
    // tag on the children and must not read the joint.
    g->GetComponent<ObjectA>()->OnJointBreak2D(nullptr);
    Step(1);
    EXPECT_FALSE(rt);
    EXPECT_TRUE(ro);
}

// ---- blocks ----

TEST_F(ObjectTest, BlockDepthsPickLayerSortingAndTint) {
    GameObject* g = Spawn("Metal_Bar2", {0, 5, 0});
    auto* b = g->GetComponent<Block>();
    Step(1);
    // order0 is the sorting order of the first renderer. The i-th gets order0 + i, so at depth 2
    // the two renderers get -100 and -99.
    struct Case {
        int depth, layer, order0;
        const char* sorting;
        float alpha, grey;
    };
    // The middle depth comes after the front and back ones on purpose of the check: it must undo
    // their layer, alpha and grey. Depth 5, which has no look of its own, ends up like the middle.
    for (Case c : {Case{0, 8, 10000, "DarknessOverlay", 0.5f, 1}, Case{2, 7, -100, "BackLayer", 1, 0.6f},
                   Case{1, 0, 0, "Default", 1, 1}, Case{5, 0, 0, "Default", 1, 1}}) {
        b->SetDepth(c.depth);
        EXPECT_EQ(g->layer(), c.layer) << c.depth;
        ASSERT_EQ(b->activeRenderers.size(), 2u);
        for (int i = 0; i < 2; ++i) {
            SpriteRenderer* r = b->activeRenderers[i].get();
            EXPECT_EQ(r->sortingOrder, c.order0 + i);
            EXPECT_EQ(r->sortingLayerName(), c.sorting) << "the front depth uses the last sorting layer";
            EXPECT_FLOAT_EQ(r->color.a, c.alpha);
            EXPECT_FLOAT_EQ(r->color.r, c.grey);
        }
        EXPECT_EQ(b->transform()->GetChild(0)->gameObject()->layer(), 0) << "children keep their layer";
    }
    EXPECT_FALSE(b->canDrag);
}

TEST_F(ObjectTest, TheMainRendererFallsBackToTheChildrenWhenTheFirstCustomOneIsUnset) {
    GameObject* g = Spawn("Metal_Bar2", {0, 5, 0});
    auto* b = g->GetComponent<Block>();
    ASSERT_EQ(b->customRenderers.size(), 2u);
    // Both renderers are held here because the loop overwrites customRenderers.
    Ref<SpriteRenderer> first = b->customRenderers[0], second = b->customRenderers[1];
    struct Case {
        std::vector<Ref<SpriteRenderer>> custom;
        bool firstChildActive;
        SpriteRenderer* expect;
    };
    // Only the first custom entry is consulted. If it is unset, a set second entry is passed over
    // and the children are searched, as the third case shows; that search skips inactive children,
    // as the fourth does.
    for (const Case& c : {Case{{second, first}, true, second.get()}, Case{{}, true, first.get()},
                          Case{{Ref<SpriteRenderer>(), second}, true, first.get()},
                          Case{{Ref<SpriteRenderer>()}, false, second.get()}}) {
        b->customRenderers = c.custom;
        first->gameObject()->SetActive(c.firstChildActive);
        EXPECT_EQ(b->GetMainRenderer(), c.expect) << c.custom.size() << " custom, first child active " << c.firstChildActive;
    }
    // The block's own renderer comes first.
    auto* own = g->AddComponent<SpriteRenderer>();
    EXPECT_EQ(b->GetMainRenderer(), own);
}

TEST_F(ObjectTest, BlocksOfDifferentDepthsThatMeetIgnoreEveryPairOfTheirCells) {
    // The project's layer matrix keeps the depths apart already. Where it lets two depths meet, their
    // first contact cuts every pair of their cells, so a column passes a wall without stopping at each
    // row, and neither breaks from it.
    Physics2D::IgnoreLayerCollision(game::Layer::Default.number(), game::Layer::BackBlocks.number(), false);
    GameObject* wall = Spawn("Glass_Square", {30, 1, 0});  // cells from y 0.5 to 2.5
    wall->GetComponent<Block>()->SetDepth(2);
    // A static wall stays in place, so any stop or push would show on the falling column.
    wall->GetComponent<Rigidbody2D>()->set_bodyType(RigidbodyType2D::Static);
    GameObject* column = Spawn("Glass_Column3", {30, 6, 0});  // break force 40, middle depth
    Ref<GameObject> rw(wall), rc(column);
    RunFor(2);
    ASSERT_TRUE(rw && rc) << "neither broke";
    EXPECT_NEAR(column->transform()->position().y, 0, 0.05f) << "it stands on the ground below the wall";
    // Passing true includes cells on inactive objects. The 3 cells of the column and 4 of the wall
    // make 12 pairs, and every one must be ignored, including pairs that have not touched yet.
    auto cells = column->GetComponentsInChildren<Collider2D>(true);
    auto wallCells = wall->GetComponentsInChildren<Collider2D>(true);
    ASSERT_EQ(cells.size(), 3u);
    ASSERT_EQ(wallCells.size(), 4u);
    for (Collider2D* a : cells)
        for (Collider2D* w : wallCells) EXPECT_TRUE(Physics2D::GetIgnoreCollision(a, w)) << a->name() << " " << w->name();
}

TEST_F(ObjectTest, ShapeDrawingsAndChildCellsBakeToCells) {
    struct Case {
        const char* matrix;
        std::vector<Vector2Int> cells;
    };
    // P marks the origin and is itself a cell; without one, the left X of "XX" is the origin. The
    // last text row is the lowest, and y grows upwards, so three rows over a P at the bottom give
    // y 0 to 2. Cells are listed from the bottom row up, left to right, and lower-case letters
    // count too.
    const Case cases[] = {
        {"P", {{0, 0}}},
        {"XX", {{0, 0}, {1, 0}}},
        {"XXX\n.X.\n.P.", {{0, 0}, {0, 1}, {-1, 2}, {0, 2}, {1, 2}}},
        {"..x\np.X", {{0, 0}, {2, 0}, {2, 1}}},
    };
    for (const Case& c : cases) {
        bool changed = false;
        EXPECT_EQ(Block::CellsFromMatrix(c.matrix, changed), c.cells) << c.matrix;
        EXPECT_TRUE(changed);
    }
    // The flag starts true here and false in the loop above, so the function has to write it in
    // both outcomes.
    bool changed = true;
    EXPECT_TRUE(Block::CellsFromMatrix("", changed).empty());
    EXPECT_FALSE(changed) << "an empty drawing changes nothing";

    GameObject* g = GameObject::Create("b");
    auto* b = g->AddComponent<Block>();
    // Three children give two cells: 0.5 rounds to 0 and falls on the first child's cell, and
    // duplicates are merged.
    for (float x : {0.0f, 1.0f, 0.5f}) {
        GameObject* c = GameObject::Create("c");
        c->transform()->SetParent(g->transform());
        c->transform()->set_localPosition({x, 0, 0});
        c->AddComponent<BoxCollider2D>()->set_size({0.2f, 0.2f});
    }
    b->BakeShape();
    EXPECT_EQ(b->occupiedOffsets, (std::vector<Vector2Int>{{0, 0}, {1, 0}})) << "0.5 rounds to the even 0";
    EXPECT_TRUE(Logged("[Block] Baked shape with 2 cells for b (GridSize: 1)"));
}

// ---- explosions ----

TEST_F(ObjectTest, ExplosionsPushEveryObjectInRangeWithTheFullForce) {
    // Tyres (break force 1000) at the centre, the rim and outside.
    GameObject* centre = Spawn("Tyre", {0, 6, 0});
    // At 3.9 the rim tyre lies just inside the radius of 4, which makes any falloff with distance
    // plain to see.
    GameObject* rim = Spawn("Tyre", {3.9f, 6, 0});
    GameObject* outside = Spawn("Tyre", {8, 6, 0});
    // Without gravity, whatever speed the tyres have after the explosion comes from the push.
    for (GameObject* g : {centre, rim, outside}) g->GetComponent<Rigidbody2D>()->set_gravityScale(0);
    Ref<GameObject> rcentre(centre), rrim(rim);
    Step(1);
    GameManager::Explode({0, 6, 0}, 4, 500);
    Step(1);
    Vector2 vc = centre->GetComponent<Rigidbody2D>()->velocity();
    Vector2 vr = rim->GetComponent<Rigidbody2D>()->velocity();
    // At distance zero there is no direction away from the centre, so up is used instead. The rim
    // tyre is pushed along x, hence the comparison of its x speed with this y speed.
    EXPECT_GT(vc.y, 0.5f) << "at the centre the push is straight up";
    EXPECT_NEAR(vc.x, 0.0f, 1e-3);
    EXPECT_NEAR(vr.x, vc.y, vc.y * 0.05f) << "no falloff: the rim gets the same push";
    EXPECT_EQ(outside->GetComponent<Rigidbody2D>()->velocity().magnitude(), 0.0f);
    EXPECT_TRUE(rcentre);

    // 200 breaks nothing; 2000 breaks every plain object in range.
    GameObject* crate = Spawn("Brick", {20, 6, 0});
    Ref<GameObject> rc(crate);
    GameManager::Explode({20, 6, 0}, 3, 100);
    Step(1);
    EXPECT_TRUE(rc);
    // The wider radius of 5 still covers the rim tyre, which has been drifting outwards since the
    // first push.
    GameManager::Explode({0, 6, 0}, 5, 2000);
    Step(1);
    EXPECT_FALSE(rcentre);
    EXPECT_FALSE(rrim);
}

TEST_F(ObjectTest, FrontAndBackBlocksNearTheCentreArePushedTwice) {
    // Pushes reach an object through the colliders on its own object; a block with its collider on
    // the block (not on a child) gets the second, weaker push when it is on the front or back depth.
    auto makeBlock = [&](Vector3 at, int depth, float bf) {
        GameObject* g = GameObject::Create("block");
        g->set_tag("Block");
        g->transform()->set_position(at);
        g->AddComponent<Rigidbody2D>()->set_gravityScale(0);
        g->AddComponent<BoxCollider2D>();
        g->AddComponent<SpriteRenderer>();  // a block without a renderer keeps its layer
        auto* b = g->AddComponent<Block>();
        b->breakForce = bf;
        // The depth is set after the renderer has been added; the other way round the block would
        // keep its layer and miss the second push.
        b->SetDepth(depth);
        return g;
    };
    GameObject* front = makeBlock({40, 6, 0}, 0, 1000);
    GameObject* middle = makeBlock({41, 6, 0}, 1, 1000);
    Step(1);
    // Both blocks are 0.5 from the centre and alike in build, so their speeds compare directly.
    // Each single push, 600 or 420, stays below the break force of 1000.
    GameManager::Explode({40.5f, 6, 0}, 4, 600);
    Step(1);
    float vf = front->GetComponent<Rigidbody2D>()->velocity().magnitude();
    float vm = middle->GetComponent<Rigidbody2D>()->velocity().magnitude();
    // The second push is 0.7 of the first: 600 * 0.7 = 420, and (600 + 420) / 600 = 1.7.
    EXPECT_NEAR(vf / vm, 1.7f, 0.1f) << "600 and then 420 on the front block, 600 on the middle one";
    // 1200 breaks a front block at the first push; 840 alone would not.
    GameObject* f2 = makeBlock({60 - 10, 6, 0}, 0, 1000);
    Ref<GameObject> rf(f2);
    Step(1);
    GameManager::Explode({50, 6, 0}, 4, 1200);
    Step(1);
    EXPECT_FALSE(rf);
}

// ---- debris and sound objects ----

TEST_F(ObjectTest, DebrisFromTheSpriteOrFromTheColours) {
    // Own sprite, no colours: 4 to 6 copies of it, tinted, just above it.
    GameObject* g = Spawn("Crate", {0, 6, 0});
    auto* o = g->GetComponent<ObjectA>();
    // Debris colours would take precedence over the sprite, so they are cleared to reach the
    // branch that copies it.
    o->debrisColors.clear();
    auto* sr = g->GetComponent<SpriteRenderer>();
    sr->color = {1, 0, 0, 1};
    sr->sortingOrder = 7;
    // No step runs between the break and the checks: the pieces have not begun to fade, and the
    // crate's renderer can still be read for comparison.
    o->DestroyObject(1e6);
    std::vector<SpriteRenderer*> pieces;
    SceneManager::ForEachObject(false, [&](GameObject* d) {
        if (d->name() == "Debris") pieces.push_back(d->GetComponent<SpriteRenderer>());
    });
    ASSERT_GE(pieces.size(), 4u);
    ASSERT_LE(pieces.size(), 6u);
    for (SpriteRenderer* p : pieces) {
        EXPECT_EQ(p->sprite, sr->sprite);
        EXPECT_EQ(p->color, Color(1, 0, 0, 1));
        EXPECT_EQ(p->sortingOrder, 8);
    }
    // This wait also empties the scene of pieces, so the count for the second object starts from
    // zero.
    RunFor(2.2);
    EXPECT_EQ(CountNamed("Debris"), 0) << "pieces fade out within two seconds";

    // Colours and no renderer: 6 to 9 squares on "Default", order 50.
    GameObject* h = GameObject::Create("bare");
    auto* ho = h->AddComponent<ObjectA>();
    ho->debrisColors = {Color::red(), Color::blue()};
    ho->DestroyObject(1e6);
    int n = 0;
    SceneManager::ForEachObject(false, [&](GameObject* d) {
        if (d->name() != "Debris") return;
        ++n;
        auto* r = d->GetComponent<SpriteRenderer>();
        EXPECT_EQ(r->sortingLayerName(), "Default");
        EXPECT_EQ(r->sortingOrder, 50);
        EXPECT_TRUE(r->color == Color::red() || r->color == Color::blue());
    });
    EXPECT_GE(n, 6);
    EXPECT_LE(n, 9);
}

TEST_F(ObjectTest, PiecesSlowDownEachFrameAndStandStillWhilePaused) {
    GameObject* g = GameObject::Create("piece");
    Ref<GameObject> rg(g);
    auto* f = g->AddComponent<game::DebrisFade>();
    f->velocity = {10, 0, 0};
    Step(1, 0.02);  // starts the fade; the first move happens in the routine's first step
    float x1 = g->transform()->position().x;
    // The first move uses the full speed: 10 * 0.02 = 0.2.
    EXPECT_NEAR(x1, 10 * 0.02f, 1e-4);
    Step(1, 0.02);
    // The speed falls to 0.96 of itself after each move, so the second step covers 9.6 * 0.02 =
    // 0.192.
    EXPECT_NEAR(g->transform()->position().x - x1, 9.6f * 0.02f, 1e-4);
    // At time scale 0 the piece must neither move nor age, however many frames pass.
    Time::set_timeScale(0);
    float x2 = g->transform()->position().x;
    Step(200);
    EXPECT_EQ(g->transform()->position().x, x2);
    EXPECT_TRUE(rg) << "a paused piece stays";
}

TEST_F(ObjectTest, SoundObjectsAreSilentWhenMutedAndGoAfterSixSeconds) {
    // Muting comes before the break, because the sound object decides whether to play when it
    // appears.
    GameManager::Instance()->SwitchSound();  // mute
    ASSERT_TRUE(GameManager::isMuted);
    GameObject* crate = Spawn("Crate", {0, 6, 0});
    // The clip is taken before the crate breaks, to compare with the one on the sound object.
    auto breakSound = crate->GetComponent<ObjectA>()->sounds[0];
    crate->GetComponent<ObjectA>()->DestroyObject(1e6);
    std::vector<GameObject*> fx;
    SceneManager::ForEachObject(false, [&](GameObject* d) {
        if (d->GetComponent<game::SoundEffect>()) fx.push_back(d);
    });
    // Being muted does not prevent the object: one is still made and given its clip, but it does
    // not play.
    ASSERT_EQ(fx.size(), 1u);
    Ref<GameObject> r(fx[0]);
    EXPECT_FALSE(fx[0]->GetComponent<AudioSource>()->isPlaying());
    EXPECT_EQ(fx[0]->GetComponent<AudioSource>()->clip, breakSound);
    // The two waits bracket the lifetime: present at 5.9 seconds, gone by 6.1.
    RunFor(5.9);
    EXPECT_TRUE(r);
    RunFor(0.2);
    EXPECT_FALSE(r);
}

}  // namespace vbtest
