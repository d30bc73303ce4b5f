// The sandbox scene driven like a player would: the spawn menu arms, taps place, drags move.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/world/Block.h"
#include "game/world/GameManager.h"
#include "game/world/PauseController.h"
#include "tests/game/game_fixture.h"

namespace vbtest {
using namespace vb;
using game::Block;
using game::GameManager;

namespace {
const char* kWoodCube = "UI/SpawnMenu/Panels/Blocks/Wood/Wood_Cube";
const char* kWoodBar2 = "UI/SpawnMenu/Panels/Blocks/Wood/Wood_Bar2";
const char* kWoodSquare = "UI/SpawnMenu/Panels/Blocks/Wood/Wood_Square";

std::vector<GameObject*> Placed(const std::string& name) {
    std::vector<GameObject*> out;
    SceneManager::ForEachObject(false, [&](GameObject* g) {
        if (g->name() == name + "(Clone)") out.push_back(g);
    });
    return out;
}
}  // namespace

TEST_F(SandboxTest, TheSpawnMenuArmsABlockAndTapsPlaceItSnappedAtTheChosenDepth) {
    GameManager* gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    EXPECT_FALSE(GameObject::Find("UI/RightBar/DepthButton")) << "the depth button waits for a block";
    TapUi(kWoodCube);
    ASSERT_TRUE(gm->objectToPlace);
    EXPECT_EQ(gm->objectToPlace->name(), "Wood_Cube");
    EXPECT_TRUE(GameObject::Find("UI/RightBar/DepthButton")) << "shown while a block is armed";
    EXPECT_TRUE(GameObject::Find(std::string(kWoodCube) + "/Outline")) << "the chosen item is outlined";

    TapWorld({2.4f, 3.6f, 0});
    auto blocks = Placed("Wood_Cube");
    ASSERT_EQ(blocks.size(), 1u);
    Vector3 p = blocks[0]->transform()->position();
    EXPECT_NEAR(p.x, 2, 1e-4);
    EXPECT_NEAR(p.y, 4, 1e-4);
    auto* rb = blocks[0]->GetComponent<Rigidbody2D>();
    EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Static) << "placed statically by default";
    EXPECT_TRUE(blocks[0]->GetComponent<Block>()->isFrozen);
    EXPECT_EQ(blocks[0]->GetComponent<Block>()->depth, Block::BlockDepth::Middle);

    // The same cell at the same depth is refused; the template stays armed.
    TapWorld({2.2f, 3.9f, 0});
    EXPECT_EQ(Placed("Wood_Cube").size(), 1u);
    // At another depth the cell is free.
    TapUi("UI/RightBar/DepthButton");
    EXPECT_EQ(gm->currentBlockDepth, 2);
    TapWorld({2.2f, 3.9f, 0});
    blocks = Placed("Wood_Cube");
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[1]->GetComponent<Block>()->depth, Block::BlockDepth::Back);
    EXPECT_EQ(blocks[1]->layer(), 7);

    // A tap just above the grass puts the block's cell on the ground, not half into it.
    TapWorld({-6.3f, 0.2f, 0});
    blocks = Placed("Wood_Cube");
    ASSERT_EQ(blocks.size(), 3u);
    GameObject* ground = GameObject::Find("Ground");
    EXPECT_NEAR(blocks[2]->GetComponent<Collider2D>()->bounds().min().y,
                ground->GetComponent<Collider2D>()->bounds().max().y, 1e-3);
}

TEST_F(SandboxTest, PlacementIsRefusedOverTheInterfaceAndWhilePaused) {
    TapUi(kWoodBar2);
    // A tap on the tool bar, the spawn menu or a button places nothing.
    Tap(UiPoint("UI/ToolBar", 0.99f, 0.5f));  // the tool bar's edge, beside its buttons
    Tap(UiPoint("UI/SpawnMenu", 0.98f, 0.5f));  // the menu's background, beside its items
    EXPECT_EQ(Placed("Wood_Bar2").size(), 0u);
    // Paused: nothing; slow motion: placed.
    TapUi("UI/TopLeft/PauseButton");
    ASSERT_TRUE(game::PauseController::Instance()->IsPaused());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    TapWorld({-4, 6, 0});
    EXPECT_EQ(Placed("Wood_Bar2").size(), 0u);
    TapUi("UI/TopLeft/PauseButton");
    TapUi("UI/RightBar/Speed");
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.25f);
    TapWorld({-4, 6, 0});
    EXPECT_EQ(Placed("Wood_Bar2").size(), 1u);
    // The hammer is chosen: taps do not place.
    TapUi("UI/ToolBar/Hammer");
    EXPECT_EQ(GameManager::instrNum, 1);
    EXPECT_FALSE(GameManager::Instance()->objectToPlace) << "choosing the hammer disarms";
    TapWorld({4, 6, 0});
    EXPECT_EQ(Placed("Wood_Bar2").size(), 1u);
}

TEST_F(SandboxTest, PropsAreDraggedAndDraggingDoesNotPlace) {
    TapUi("UI/SpawnMenu/Tabs/PropsTab");
    TapUi("UI/SpawnMenu/Panels/Props/Items/Crate");
    ASSERT_TRUE(GameManager::Instance()->objectToPlace);
    TapWorld({0, 4, 0});
    ASSERT_EQ(Placed("Crate").size(), 1u);
    GameObject* crate = Placed("Crate")[0];
    EXPECT_EQ(crate->GetComponent<Rigidbody2D>()->bodyType(), RigidbodyType2D::Dynamic) << "props keep their body";
    RunFor(1.5);  // falls onto the ground
    Vector3 rest = crate->transform()->position();
    EXPECT_NEAR(rest.y, 0.0f, 0.1f) << "stands on the ground, whose top is at -0.5";
    DragWorld(rest, {6, 3, 0}, 20);
    EXPECT_FALSE(GameManager::dragObject);
    EXPECT_EQ(Placed("Crate").size(), 1u) << "releasing a dragged object does not place another";
    EXPECT_GT(crate->transform()->position().x, 4.0f);
    EXPECT_FALSE(GameManager::spawnObject);
    RunFor(0.3);
    EXPECT_TRUE(GameManager::spawnObject) << "tapping places again 0.2 s after the release";

    // A tap on the crate (it selects it), then at once a drag of it: the flag restored after the tap
    // comes during the drag, and must not let the drag's release place a copy.
    RunFor(1.0);
    rest = crate->transform()->position();
    TapWorld(rest);
    DragWorld(rest, {0, 3, 0}, 30);
    EXPECT_EQ(Placed("Crate").size(), 1u) << "a drag right after a tap does not place at its release";
    RunFor(0.3);
    EXPECT_TRUE(GameManager::spawnObject);
    TapWorld({-4, 4, 0});
    EXPECT_EQ(Placed("Crate").size(), 2u) << "a tap on free space places again";
}

TEST_F(SandboxTest, PropsTappedIntoTheVisibleGroundComeUpOntoItInsteadOfFallingOut) {
    TapUi("UI/SpawnMenu/Tabs/PropsTab");
    // The dirt between the grass and the spawn menu: the ground spans y -2.5 to -0.5.
    const struct {
        const char* item;
        Vector3 at;
    } cases[] = {{"Crate", {3, -1.8f, 0}}, {"TV", {-3, -1.5f, 0}}, {"Ball", {7, -2.2f, 0}}};
    for (const auto& c : cases) {
        TapUi(std::string("UI/SpawnMenu/Panels/Props/Items/") + c.item);
        TapWorld(c.at);
        ASSERT_EQ(Placed(c.item).size(), 1u) << c.item;
    }
    RunFor(3);
    for (const auto& c : cases) {
        auto placed = Placed(c.item);
        ASSERT_EQ(placed.size(), 1u) << c.item;
        EXPECT_GT(placed[0]->transform()->position().y, -0.5f) << c.item << " stands on the ground";
        EXPECT_LT(placed[0]->transform()->position().y, 1.0f) << c.item;
    }
}

TEST_F(SandboxTest, ABottleHitByASwungCrateBurstsIntoFadingDebrisWithItsSound) {
    TapUi("UI/SpawnMenu/Tabs/PropsTab");
    TapUi("UI/SpawnMenu/Panels/Props/Items/Bottle");
    TapWorld({-3, 1, 0});
    ASSERT_EQ(Placed("Bottle").size(), 1u);
    Ref<GameObject> bottle = Placed("Bottle")[0];
    TapUi("UI/SpawnMenu/Panels/Props/Items/Crate");
    TapWorld({3, 1, 0});
    ASSERT_EQ(Placed("Crate").size(), 1u);
    GameObject* crate = Placed("Crate")[0];
    RunFor(1.0);  // both stand on the ground
    ASSERT_TRUE(bottle) << "standing on the ground does not break it";
    // The crate is swung along the ground into the bottle: the crate's momentum breaks it.
    Vector3 from = crate->transform()->position();
    DragWorld(from, {-7, from.y, 0}, 12);
    RunFor(0.5);
    EXPECT_FALSE(bottle) << "the bottle broke";
    EXPECT_GE(CountNamed("Debris"), 6) << "a bottle bursts into six to nine pieces (the crate may go too)";
    int playing = 0;
    SceneManager::ForEachObject(false, [&](GameObject* g) {
        if (g->name() != "SoundEffect(Clone)") return;
        auto* src = g->GetComponent<AudioSource>();
        if (src && src->clip && src->clip->name == "glass_shatter" && src->isPlaying()) ++playing;
    });
    EXPECT_EQ(playing, 1) << "one sound object plays the bottle's break sound";
    RunFor(7);
    EXPECT_EQ(CountNamed("Debris"), 0) << "the pieces fade out";
    EXPECT_EQ(CountNamed("SoundEffect"), 0) << "the sound object goes after its time";
}

TEST_F(SandboxTest, BackAndFrontBlocksAreSceneryToPropsButStandOnTheGroundAndOnTheirOwnDepth) {
    GameManager* gm = GameManager::Instance();
    struct Depth {
        int taps;  // presses of the depth button from Middle
        Block::BlockDepth depth;
        float x;   // where its wall stands
    };
    const Depth depths[] = {{1, Block::BlockDepth::Back, -6}, {2, Block::BlockDepth::Front, 3}};
    auto armAt = [&](const char* item, const Depth& d) {
        TapUi("UI/SpawnMenu/Tabs/BlocksTab");
        TapUi(item);
        for (int i = 0; i < d.taps; ++i) TapUi("UI/RightBar/DepthButton");
        ASSERT_EQ(gm->currentBlockDepth, static_cast<int>(d.depth));
    };
    // A static two-by-two wall at each depth, its cells from y 1.5 to 3.5.
    for (const Depth& d : depths) {
        armAt(kWoodSquare, d);
        TapWorld({d.x, 2, 0});
    }
    ASSERT_EQ(Placed("Wood_Square").size(), 2u);
    // Cubes that fall: one onto the wall of its depth, one onto the bare ground.
    TapUi("UI/RightBar/Static");
    ASSERT_FALSE(gm->placeStatic);
    for (const Depth& d : depths) {
        armAt(kWoodCube, d);
        TapWorld({d.x, 6, 0});
        TapWorld({d.x + 3, 5, 0});
    }
    // A crate tapped into the top row of each wall.
    TapUi("UI/SpawnMenu/Tabs/PropsTab");
    TapUi("UI/SpawnMenu/Panels/Props/Items/Crate");
    for (const Depth& d : depths) TapWorld({d.x + 0.5f, 3.1f, 0});
    auto crates = Placed("Crate");
    auto cubes = Placed("Wood_Cube");
    ASSERT_EQ(crates.size(), 2u);
    ASSERT_EQ(cubes.size(), 4u);
    RunFor(2);
    for (size_t i = 0; i < 2; ++i) {
        const Depth& d = depths[i];
        std::string depth = EnumName(d.depth);
        Vector3 crate = crates[i]->transform()->position();
        EXPECT_NEAR(crate.y, 0, 0.1f) << "the crate fell through the " << depth << " wall onto the ground";
        EXPECT_NEAR(crate.x, d.x + 0.5f, 0.02f) << "and was not pushed out of it";
        EXPECT_NEAR(cubes[2 * i]->transform()->position().y, 4, 0.05f) << "a " << depth << " cube stands on its wall";
        EXPECT_NEAR(cubes[2 * i + 1]->transform()->position().y, 0, 0.05f) << "a " << depth << " cube stands on the ground";
    }
}

}  // namespace vbtest
