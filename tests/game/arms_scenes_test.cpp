// Scripted runs of the sandbox as a player plays it: a tower of blocks with a pile of bombs placed
// from the spawn menu and set off, people with guns fighting across the map once the battle button is
// pressed, a person burning in a fire until the spray's water puts it out. With VB_SCREENSHOT_DIR set, each run
// leaves its screenshots there.
#include <gtest/gtest.h>

#include "engine/core/debug_command.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/platform/screen.h"
#include "game/Battle/Balance.h"
#include "game/Objects/Bomb.h"
#include "game/Objects/Bullet.h"
#include "game/Objects/Fire.h"
#include "game/Objects/Gun.h"
#include "game/ProjectNames.h"
#include "engine/input/input.h"
#include "game/world/GameManager.h"
#include "tests/game/arms_fixture.h"

namespace vbtest {
using namespace vb;
using namespace game;

namespace {
const char* kMenu = "UI/SpawnMenu";

int CountTagged(Tag tag) {
    int n = 0;
    for (GameObject* g : GameObject::FindGameObjectsWithTag(tag)) n += !g->destroyPending();
    return n;
}
}  // namespace

class ArmsScenesTest : public ArmsTest {
protected:
    void SetUp() override {
        ArmsTest::SetUp();
        if (std::getenv("VB_SCREENSHOT_DIR")) {
            Screen::SetSize(1280, 720);  // screenshots at the game's own size
            Step(2);
        }
        TapUi("UI/AdvicePanel/Ok");
    }
    void Choose(const std::string& tab, const std::string& item) {
        TapUi(std::string(kMenu) + "/Tabs/" + tab + "Tab");
        TapUi(std::string(kMenu) + "/Panels/" + item);
    }
};

TEST_F(ArmsScenesTest, APileOfBombsInATowerOfBlocksGoesOffAsAChainAndTheTowerBreaks) {
    // Two storeys of wooden columns with a plank across each, placed from the spawn menu.
    Choose("Blocks", "Blocks/Wood/Wood_Column3");
    for (float x : {-2.0f, 1.0f}) TapWorld({x, 0, 0}), TapWorld({x, 4, 0});
    TapUi(std::string(kMenu) + "/Panels/Blocks/Wood/Wood_Plank4");
    for (float y : {3.0f, 7.0f}) TapWorld({-1, y, 0});
    int blocks = CountTagged(Tag::Block);
    ASSERT_EQ(blocks, 6);
    // The pile: bombs dropped between the columns of both storeys.
    Choose("Explosives", "Explosives/Items/Bomb");
    for (float y : {0.3f, 1.1f, 1.9f})
        for (float x : {-0.8f, 0.0f}) TapWorld({x, y, 0});
    for (float x : {-0.8f, 0.0f}) TapWorld({x, 5.0f, 0});
    RunFor(1.5);
    std::vector<Ref<Bomb>> bombs;
    for (Bomb* b : FindObjectsOfType<Bomb>()) bombs.emplace_back(b);
    ASSERT_EQ(bombs.size(), 8u);
    Screenshot("bomb_tower_before");

    // One bomb is armed (as the inspector's button does); the chain does the rest.
    std::string error;
    ASSERT_TRUE(DebugCommand::Run("Bomb(Clone):Bomb.ActivateEngine(0)", error)) << error;
    // Each blast leaves one explosion effect: they are counted as they appear.
    std::vector<Ref<GameObject>> effects;
    std::vector<float> blasts;
    for (int frame = 0; frame < 300; ++frame) {
        Step(1);
        SceneManager::ForEachObject(false, [&](GameObject* g) {
            if (g->name() != "Explosion(Clone)") return;
            if (std::none_of(effects.begin(), effects.end(), [g](const Ref<GameObject>& r) { return r.get() == g; })) {
                effects.emplace_back(g);
                blasts.push_back(Time::time());
            }
        });
        if (frame == 8) Screenshot("bomb_tower_blast");
    }
    for (auto& b : bombs) EXPECT_TRUE(!b || b->exploded());
    EXPECT_EQ(blasts.size(), bombs.size()) << "every bomb went off, each once";
    EXPECT_GE(blasts.back() - blasts.front(), 0.5f - 1e-3f) << "the chain goes on half a second a link";
    EXPECT_LE(CountTagged(Tag::Block), blocks / 2) << "the tower broke";
    RunFor(2);
    for (auto& b : bombs) EXPECT_FALSE(b);
    Screenshot("bomb_tower_after");
}

TEST_F(ArmsScenesTest, PeopleWithGunsFightAcrossTheMapWhenTheBattleStarts) {
    MakeBloodManager();
    struct Side {
        int team;
        std::vector<std::pair<float, const char*>> people;
    } sides[] = {{1, {{-11, "Rifle"}, {-9, "Pistol"}, {-7, "MachineGun"}}},
                 {2, {{7, "MachineGun"}, {9, "Pistol"}, {11, "Rifle"}}}};
    std::vector<RagdollUnit*> people;
    for (const Side& s : sides)
        for (auto [x, gun] : s.people) {
            RagdollUnit* p = MakePerson(s.team, {x, groundY, 0}, s.team == 2);
            // A shooting arm strong enough to hold its gun level.
            Part(p, "ArmR")->GetComponent<Balance>()->force = 0.9f;
            people.push_back(p);
            Step(1);
            p->TakeWeapon(Spawn<Gun>(gun, p->transform()->position() + Vector3{0, 1.5f, 0}));
            ASSERT_TRUE(p->weapon);
        }
    RunFor(1);
    Screenshot("battle_before");
    TapUi("UI/RightBar/Battle");
    ASSERT_TRUE(GameManager::battleMode);
    int shotsLeft = 0, shotsRight = 0;
    std::vector<Ref<Bullet>> seen;
    for (int frame = 0; frame < 1500 && deathsLeft + deathsRight < 2; ++frame) {
        Step(1);
        for (Bullet* b : FindObjectsOfType<Bullet>()) {
            if (std::any_of(seen.begin(), seen.end(), [b](const Ref<Bullet>& r) { return r.get() == b; })) continue;
            seen.emplace_back(b);
            ++(b->gameObject()->layer() == Layer::Team1.number() ? shotsLeft : shotsRight);
        }
        if (frame == 150) Screenshot("battle_fight");
    }
    float hurt[3] = {0, 0, 0};
    for (RagdollUnit* p : people) hurt[p->team] += 100 - p->health;
    EXPECT_GT(shotsLeft, 3) << "the left side fired";
    EXPECT_GT(shotsRight, 3) << "the right side fired";
    EXPECT_GT(hurt[1], 0) << "the right side's bullets hit the left";
    EXPECT_GT(hurt[2], 0) << "the left side's bullets hit the right";
    EXPECT_GE(deathsLeft + deathsRight, 2) << "people died of their wounds";
    Screenshot("battle_after");
}

TEST_F(ArmsScenesTest, FireHurtsAPersonUntilWaterPutsItOut) {
    MakeBloodManager();
    RagdollUnit* person = MakePerson(1, {0, groundY, 0}, false, [](RagdollUnit& u) { u.health = 400; });
    RunFor(0.5);
    Choose("Explosives", "Explosives/Items/Fire");
    TapWorld({0.2f, 2, 0});
    Ref<Fire> fire;
    for (Fire* f : FindObjectsOfType<Fire>()) fire = f;
    ASSERT_TRUE(fire) << "placed from the spawn menu";
    GameManager::Instance()->ResetObjectToPlace();
    RunFor(3);
    float burnt = person->health;
    EXPECT_LT(burnt, 400) << "it burns";
    Screenshot("fire_burning");
    // The spray from the tool bar, held over the fire, until it is out.
    TapUi("UI/ToolBar/Spray");
    ASSERT_EQ(GameManager::instrNum, 5);
    Vector2 above = ScreenOf({0.6f, 2.5f, 0});
    Input::InjectPointerMove(above);
    Step(1);
    Input::InjectPointerDown(above);
    for (int i = 0; i < 200 && fire; ++i) {
        Step(1);
        if (i == 12) Screenshot("fire_spray");
    }
    Input::InjectPointerUp(above);
    EXPECT_FALSE(fire) << "the water put it out";
    TapUi("UI/ToolBar/Drag");
    float after = person->health;
    RunFor(3);
    EXPECT_EQ(person->health, after) << "and it hurts no more";
    EXPECT_TRUE(person->isAlive);
    Screenshot("fire_out");
}

}  // namespace vbtest
