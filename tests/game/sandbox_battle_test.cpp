// The game's own people in the sandbox, placed from the spawn menu as a player places them: they fight
// when the battle button is pressed, bleed and lose limbs; one that touches a sword takes it and hits
// with it.
#include <gtest/gtest.h>

#include <map>

#include "engine/physics/joint2d.h"
#include "game/Battle/BloodEffect.h"
#include "game/Battle/BloodManager.h"
#include "game/Battle/RagdollUnit.h"
#include "game/Objects/MeleeWeapon.h"
#include "game/world/EventManager.h"
#include "game/world/GameManager.h"
#include "tests/game/game_fixture.h"

namespace vbtest {
using namespace vb;
using namespace game;

namespace {
// Plays the sandbox battle through the interface alone: open a menu tab, pick an item, tap the
// map, press the battle button. After that the tests step frame by frame and watch health, joints,
// blood and weapons, because much of what they look for is brief and may be over by the end. These
// constants are path prefixes; adding an item's name gives the full path to tap.
const std::string kPeople = "UI/SpawnMenu/Panels/People/Items/";
const std::string kWeapons = "UI/SpawnMenu/Panels/Weapons/Items/";

class SandboxBattleTest : public SandboxTest {
protected:
    // Arms an item of a spawn-menu tab and taps it onto the map at each x (above the ground).
    void Place(const std::string& tab, const std::string& item, std::initializer_list<float> xs) {
        TapUi("UI/SpawnMenu/Tabs/" + tab);
        TapUi(item);
        // The item stays armed after a tap, so one pick from the menu serves all the positions.
        for (float x : xs) TapWorld({x, 1, 0});
    }
    static int Hinges(const RagdollUnit* p) {
        int n = 0;
        // Counts only joints that still hold the body together: one that is disabled, or marked
        // for destruction but not yet gone, is already a lost limb.
        for (auto* j : p->GetComponentsInChildren<HingeJoint2D>()) n += j->enabled() && !j->destroyPending();
        return n;
    }
};
}  // namespace

TEST_F(SandboxBattleTest, PeoplePlacedOnBothSidesFightWhenTheBattleButtonIsPressedBleedAndLoseLimbs) {
    Place("PeopleTab", kPeople + "Soldier_L", {-5, -3.5f, -2});
    Place("PeopleTab", kPeople + "Farmer_R", {2, 3.5f, 5});
    // A Ref turns false when its unit is destroyed. The maps use plain pointers as keys, so the
    // later loops test the Ref before they look a unit up.
    std::vector<Ref<RagdollUnit>> people;
    std::map<const RagdollUnit*, int> hingesAtStart;
    std::map<const RagdollUnit*, float> healthAtStart;
    for (RagdollUnit* p : FindObjectsOfType<RagdollUnit>()) {
        people.emplace_back(p);
        hingesAtStart[p] = Hinges(p);
        healthAtStart[p] = p->health;
    }
    ASSERT_EQ(people.size(), 6u);
    int deaths[3] = {0, 0, 0};
    // Side 1 is counted in slot 1 and the other side in slot 2; slot 0 stays unused so that the
    // index matches the team number.
    EventManager::OnUnitDestroyed.AddCallable([&](int side) { ++deaths[side == 1 ? 1 : 2]; });

    RunFor(2);
    for (auto& p : people) {
        EXPECT_FLOAT_EQ(p->health, healthAtStart[p.get()]) << "nobody fights before the battle";
        EXPECT_FALSE(p->run || p->attack);
    }

    TapUi("UI/RightBar/Battle");
    ASSERT_TRUE(GameManager::battleMode);
    bool bled = false, limbLost = false;
    BloodManager* blood = BloodManager::Instance();
    ASSERT_NE(blood, nullptr) << "the sandbox has its blood pools";
    // At 50 steps a second this allows 4500 steps, or 90 s, and stops early once three on one side
    // have died.
    for (int i = 0; i < 90 * 50 && deaths[1] < 3 && deaths[2] < 3; ++i) {
        Step(1);
        // The flag is gathered over the whole fight, as a blood effect may have stopped by the
        // time the loop ends.
        for (auto* e : blood->GetComponentsInChildren<BloodEffect>(false)) bled |= e->ps && e->ps->isPlaying();
        for (auto& p : people)
            if (p && Hinges(p.get()) < hingesAtStart[p.get()]) limbLost = true;
    }
    EXPECT_TRUE(deaths[1] == 3 || deaths[2] == 3) << "one side is wiped out within a minute and a half: " << deaths[1]
                                                   << " left and " << deaths[2] << " right died";
    float hurt[3] = {0, 0, 0};
    // Sums the health each team has lost, so both sums above zero mean that each side was hurt.
    for (auto& p : people)
        if (p) hurt[p->team] += healthAtStart[p.get()] - p->health;
    EXPECT_GT(hurt[1], 0) << "both sides fought";
    EXPECT_GT(hurt[2], 0);
    EXPECT_EQ(FindObjectsOfType<RagdollUnit>().size(), 6u) << "the dead lie there for a while";
    EXPECT_TRUE(bled);
    EXPECT_TRUE(limbLost);
}

TEST_F(SandboxBattleTest, APersonThatTouchesASwordTakesItAndHitsWithIt) {
    Place("PeopleTab", kPeople + "Soldier_L", {-4});
    Place("WeaponsTab", kWeapons + "Sword", {-3});  // lying on its way
    Place("PeopleTab", kPeople + "Farmer_R", {3});
    RunFor(1);
    RagdollUnit *soldier = nullptr, *farmer = nullptr;
    // The conditional picks which of the two pointers receives the unit: team 1 is the soldier,
    // anyone else the farmer.
    for (RagdollUnit* p : FindObjectsOfType<RagdollUnit>()) (p->team == 1 ? soldier : farmer) = p;
    auto swords = FindObjectsOfType<MeleeWeapon>();
    ASSERT_TRUE(soldier && farmer);
    ASSERT_EQ(swords.size(), 1u);
    MeleeWeapon* sword = swords[0];
    // Only the sword hurts in this fight: the people's touch does nothing.
    soldier->contactDamage = farmer->contactDamage = 0;
    farmer->health = 1000;

    TapUi("UI/RightBar/Battle");
    bool took = false;
    // Runs for at most 1000 steps, or 20 s, and ends at the farmer's first loss of health.
    for (int i = 0; i < 20 * 50 && farmer->health == 1000; ++i) {
        Step(1);
        took |= soldier->weapon.get() == sword;
    }
    EXPECT_TRUE(took) << "it picked the sword up on its way";
    EXPECT_EQ(soldier->weapon.get(), sword);
    EXPECT_TRUE(sword->isActive);
    ASSERT_LT(farmer->health, 1000) << "and hit the farmer with it";
    // The loss must be a whole number of sword hits. If makeDamage were 25, a loss of 25 or 50
    // would pass and 30 would show another source of damage.
    EXPECT_EQ(std::fmod(1000 - farmer->health, sword->makeDamage), 0.0f);
}

}  // namespace vbtest
