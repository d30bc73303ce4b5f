// Tap-to-place: grid snapping, turned cells, occupancy at the three depths, static placement, sound.
#include <gtest/gtest.h>

#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/world/Block.h"
#include "game/world/EventManager.h"
#include "game/world/GameManager.h"
#include "tests/game/game_fixture.h"

namespace vbtest {
using namespace vb;
using game::Block;
using game::GameManager;

namespace {
// Checks tap-to-place by driving the sandbox's GameManager as a finger would and looking at what
// appears. A test arms a template with Arm, then PlaceAt turns a world point into a screen point,
// releases there and hands back the object that OnObjectSpawned reported, or null when the
// placement was refused. Depth, blocked layers, angle and the static switch live on the manager
// and carry over from one tap to the next, so the order of steps within a test matters.
class PlacementTest : public SandboxTest {
protected:
    GameManager* gm = nullptr;
    void SetUp() override {
        SandboxTest::SetUp();
        gm = GameManager::Instance();
        // Nothing covers the map in these tests.
        GameObject::Find("UI")->SetActive(false);
        Step(1);
    }
    // Returns the template itself, so a change made through the pointer reaches later placements.
    // The angle is written last, and its default of 0 undoes the turn of an earlier call.
    GameObject* Arm(const char* name, float angle = 0) {
        GameObject* t = Resources::LoadTemplate(name);
        gm->PlaceHorizontalObject(t);
        gm->angleToPlace = angle;
        return t;
    }
    // Relies on the spawn event firing inside TryPlaceObject. The listener holds a reference to a
    // local variable, so it must be removed before the method returns.
    GameObject* PlaceAt(Vector3 world) {
        GameObject* placed = nullptr;
        auto tok = game::EventManager::OnObjectSpawned.AddCallable([&](GameObject* g) { placed = g; });
        gm->TryPlaceObject(ScreenOf(world), -1);
        game::EventManager::OnObjectSpawned.Remove(tok);
        return placed;
    }
};
}  // namespace

TEST_F(PlacementTest, GridSnapRoundsHalvesToEven) {
    struct Case {
        float grid, x, expect;
    };
    // The quotient is rounded, then scaled back: 3 on a grid of 2 gives 1.5, which goes to 2 and
    // so to 4, while 1 gives 0.5, which goes to 0. Rounding halves upwards would turn 2.5 into 3.
    // The z of 7 is dropped.
    for (Case c : {Case{1, 0.5f, 0}, Case{1, 1.5f, 2}, Case{1, 2.5f, 2}, Case{1, -0.5f, 0}, Case{1, -1.5f, -2},
                   Case{2, 1.0f, 0}, Case{2, 3.0f, 4}, Case{0.5f, 0.3f, 0.5f}}) {
        gm->gridSize = c.grid;
        Vector3 s = gm->SnapToGrid({c.x, c.x, 7});
        EXPECT_FLOAT_EQ(s.x, c.expect) << c.grid << " " << c.x;
        EXPECT_FLOAT_EQ(s.y, c.expect);
        EXPECT_EQ(s.z, 0);
    }
    struct Turn {
        Vector2Int cell;
        float angle;
        Vector2Int expect;
    };
    // Positive angles turn counter-clockwise. At 45 degrees (1, 1) becomes (0, 1.41) and must come
    // back as (0, 1).
    for (Turn t : {Turn{{1, 0}, 90, {0, 1}}, Turn{{1, 0}, 180, {-1, 0}}, Turn{{2, 1}, -90, {1, -2}},
                   Turn{{1, 1}, 45, {0, 1}}, Turn{{3, 0}, 1e-9f, {3, 0}}}) {
        Vector3 r = GameManager::RotateOffset(t.cell, t.angle);
        // The cast cuts off the fraction, so a component left at 0.9999 would read as 0 and fail;
        // RotateOffset has to deliver whole cells.
        EXPECT_EQ(Vector2Int(static_cast<int>(r.x), static_cast<int>(r.y)), t.expect) << t.angle;
    }
}

TEST_F(PlacementTest, ATurnedBlockIsTestedOnItsTurnedCells) {
    // A two-cell bar turned 90 degrees, released at (2.4, 3.6): snapped to (2, 4), tested at (2, 4) and (2, 5).
    GameObject* blocker = GameObject::Create("blocker");
    blocker->transform()->set_position({2, 5, 0});
    blocker->AddComponent<BoxCollider2D>()->set_size({0.5f, 0.5f});
    blocker->set_layer(4);
    // The mask holds one bit per layer, so layer 4 is the value 16.
    gm->spawnBlockedLayers = 1 << 4;
    Arm("Wood_Bar2", 90);
    EXPECT_EQ(PlaceAt({2.4f, 3.6f, 0}), nullptr) << "the second cell lands on the blocker";
    // The release point stays the same, so the angle alone separates the refusal from the success.
    gm->angleToPlace = 0;
    GameObject* g = PlaceAt({2.4f, 3.6f, 0});
    ASSERT_NE(g, nullptr) << "unturned, the cells (2, 4) and (3, 4) are free";
    EXPECT_NEAR(g->transform()->position().x, 2, 1e-4);
    EXPECT_NEAR(g->transform()->position().y, 4, 1e-4);
}

TEST_F(PlacementTest, OccupancyAtTheThreeDepths) {
    Arm("Stone_Cube");
    // Depth 0 is front, 1 is middle and 2 is back. The cube stays armed after each tap, so one Arm
    // serves all the taps up to the crate.
    gm->currentBlockDepth = 1;
    ASSERT_NE(PlaceAt({0, 6, 0}), nullptr);
    EXPECT_EQ(PlaceAt({0, 6, 0}), nullptr) << "a middle block over a middle block";
    gm->currentBlockDepth = 0;
    GameObject* front = PlaceAt({0, 6, 0});
    ASSERT_NE(front, nullptr) << "a front block over a middle block";
    EXPECT_EQ(front->GetComponent<Block>()->depth, Block::BlockDepth::Front);
    EXPECT_EQ(PlaceAt({0, 6, 0}), nullptr) << "the front cell is taken now";
    gm->currentBlockDepth = 2;
    ASSERT_NE(PlaceAt({5, 6, 0}), nullptr);

    // Other objects are refused over middle blocks and blocking layers only.
    Arm("Crate");
    EXPECT_EQ(PlaceAt({0, 6, 0}), nullptr) << "over a middle block";
    GameObject* overBack = PlaceAt({5, 6, 0});
    EXPECT_NE(overBack, nullptr) << "over a back block";
    Destroy(overBack);
    // The same tap was accepted a moment ago; adding the back block's layer to the mask is what
    // turns it into a refusal.
    gm->spawnBlockedLayers = 1 << 7;
    EXPECT_EQ(PlaceAt({5, 6, 0}), nullptr) << "unless the back layer blocks";

    // A block whose cell list is empty is never refused by the occupancy test.
    GameObject* t = Arm("Metal_Cube");
    // Cell (0, 6) already holds a middle and a front block, so only the empty list can let this
    // one through. The list belongs to the shared template and is put back below, which is why the
    // check in between must not end the test early.
    t->GetComponent<Block>()->occupiedOffsets.clear();
    gm->currentBlockDepth = 1;
    EXPECT_NE(PlaceAt({0, 6, 0}), nullptr);
    t->GetComponent<Block>()->occupiedOffsets = {{0, 0}};
}

TEST_F(PlacementTest, StaticPlacementAndTheSpawnSound) {
    Arm("Wood_Square");
    GameObject* s = PlaceAt({-10, 8, 0});
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetComponent<Rigidbody2D>()->bodyType(), RigidbodyType2D::Static);
    EXPECT_TRUE(s->GetComponent<Block>()->isFrozen);
    // The test starts with static placement switched on, so one toggle turns it off. Each tap here
    // lands four units from the last, clear of the earlier blocks.
    gm->TogglePlaceStatic();
    GameObject* d = PlaceAt({-14, 8, 0});
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->GetComponent<Rigidbody2D>()->bodyType(), RigidbodyType2D::Dynamic) << "keeps its template's body";
    EXPECT_FALSE(d->GetComponent<Block>()->isFrozen);

    // Muted: no placement sound, the effect still plays.
    AudioSource* src = gm->spawnAudioSource.get();
    ASSERT_NE(src, nullptr);
    // Without this wait a sound left from an earlier tap would make the muted check below fail.
    RunFor(1.0);  // the earlier placement sounds end
    ASSERT_FALSE(src->isPlaying());
    gm->SwitchSound();
    ASSERT_TRUE(GameManager::isMuted);
    // Effects of the earlier taps are still alive after one second, so the test compares with this
    // count instead of expecting exactly one.
    int effects = CountNamed("SpawnEffect");
    ASSERT_NE(PlaceAt({-18, 8, 0}), nullptr);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(CountNamed("SpawnEffect"), effects + 1);
    gm->SwitchSound();
    ASSERT_NE(PlaceAt({-22, 8, 0}), nullptr);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_GE(src->pitch, 0.75f);
    EXPECT_LE(src->pitch, 1.25f);
    // The wait starts after the last placement, so by its end the older effects have run out as
    // well and the count can be zero.
    RunFor(10.1);
    EXPECT_EQ(CountNamed("SpawnEffect"), 0) << "spawn effects are removed after 10 s";
}

}  // namespace vbtest
