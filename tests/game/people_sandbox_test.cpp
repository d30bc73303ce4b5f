// People in the sandbox, placed from the spawn menu's People tab: they wait until the battle button is
// pressed, then fight the other side, bleed and lose limbs; clothing from the Weapons tab fits them.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/physics/joint2d.h"
#include "engine/ui/graphic.h"
#include "game/Battle/BloodEffect.h"
#include "game/Battle/BloodManager.h"
#include "game/Battle/Outfit.h"
#include "game/Battle/RagdollPart.h"
#include "game/Battle/RagdollUnit.h"
#include "game/Objects/Weapon.h"
#include "game/world/EventManager.h"
#include "game/world/GameManager.h"
#include "tests/game/game_fixture.h"

namespace vbtest {
using namespace vb;
using game::GameManager;
using game::RagdollUnit;

namespace {
// Both paths end in a slash, so an item's name is appended directly to reach its button.
const std::string kPeople = "UI/SpawnMenu/Panels/People/Items/";
const std::string kGear = "UI/SpawnMenu/Panels/Weapons/Items/";

class PeopleSandboxTest : public SandboxTest {
protected:
    // The People tab is opened last because Place taps items in that panel. A test that switches
    // to the Weapons tab must switch back before placing more people.
    void SetUp() override {
        SandboxTest::SetUp();
        TapUi("UI/AdvicePanel/Ok");
        TapUi("UI/SpawnMenu/Tabs/PeopleTab");
    }
    // Tapping the item selects it and tapping the world puts it down. The result is null if no
    // such person exists, so callers check it.
    RagdollUnit* Place(const std::string& item, Vector3 at) {
        TapUi(kPeople + item);
        TapWorld(at);
        // Several people of one kind may exist. The first match is taken and then replaced by one
        // whose x equals the tapped x exactly, which picks out the person just placed as long as
        // its root has not moved.
        RagdollUnit* placed = nullptr;
        for (auto* u : FindObjectsOfType<RagdollUnit>())
            if (u->gameObject()->name() == item + "(Clone)" && (!placed || u->transform()->position().x == at.x)) placed = u;
        return placed;
    }
    // A torn-off limb shows as a drop in this count, so a test compares it with the count taken
    // before the fight.
    static int Joints(RagdollUnit* u) { return static_cast<int>(u->GetComponentsInChildren<HingeJoint2D>().size()); }
};

TEST_F(PeopleSandboxTest, TheItemsShowTheirSideAndPlacePeopleWhoWaitForTheBattle) {
    Image* blue = GameObject::Find(kPeople + "Soldier_L/TeamDot")->GetComponent<Image>();
    Image* red = GameObject::Find(kPeople + "Soldier_R/TeamDot")->GetComponent<Image>();
    EXPECT_EQ(blue->color, Color(Color32{0, 61, 255, 255})) << "#003DFF";
    EXPECT_EQ(red->color, Color(Color32{224, 17, 0, 255})) << "#E01100";
    EXPECT_TRUE(blue->gameObject()->activeSelf());
    RagdollUnit* left = Place("Soldier_L", {-4, 1, 0});
    RagdollUnit* right = Place("Robot_R", {4, 1, 0});
    ASSERT_TRUE(left && right);
    EXPECT_EQ(left->team, 1);
    EXPECT_FALSE(left->flip);
    EXPECT_EQ(right->team, 2);
    EXPECT_TRUE(right->flip) << "the right side faces left";
    EXPECT_EQ(Joints(left), 13) << "fourteen parts, each but the torso hinged to its parent";
    // Three seconds let them fall from y = 1 and settle. Anyone who started to walk would also
    // have left x = -4 by more than the allowed 0.5.
    RunFor(3);
    // Nobody fights before the battle button: they stand where they landed.
    EXPECT_FALSE(left->run || left->attack || right->run || right->attack);
    EXPECT_NEAR(left->physicalPoint->position().x, -4, 0.5);
    EXPECT_GT(left->physicalPoint->position().y, 0.2) << "standing, not fallen";
    EXPECT_EQ(left->health, 150);
}

TEST_F(PeopleSandboxTest, PressedBattleButtonSetsBothSidesFightingTheyBleedAndLoseLimbs) {
    // Refs are used because people may be destroyed during the fight; a lost one then reads as
    // false and is skipped.
    std::vector<Ref<RagdollUnit>> people;
    for (auto [item, x] : std::vector<std::pair<const char*, float>>{{"Soldier_L", -6.5f}, {"Farmer_L", -5}, {"Biker_L", -3.5f},
                                                                     {"Alien_L", -2}, {"Clerk_R", 2}, {"Alien_R", 3.5f},
                                                                     {"Robot_R", 5}, {"Farmer_R", 6.5f}})
        people.emplace_back(Place(item, {x, 1, 0}));
    for (auto& p : people) ASSERT_TRUE(p);
    TapUi("UI/SpawnMenu/Tabs/WeaponsTab");
    // The swords land at -1.2 and 1.2, in the gap between the front people at -2 and 2, so they
    // lie in the way when the sides meet.
    for (float x : {-1.2f, 1.2f}) {
        TapUi(kGear + "Sword");
        TapWorld({x, 0, 0});
    }
    int deaths = 0;
    // The counter is a local, so the subscription is removed at the end of the test.
    auto token = game::EventManager::OnUnitDestroyed.AddCallable([&](int) { ++deaths; });
    game::BloodManager* blood = game::BloodManager::Instance();
    ASSERT_NE(blood, nullptr) << "the sandbox keeps pools of blood and sparks";
    RunFor(1);
    TapUi("UI/RightBar/Battle");
    ASSERT_TRUE(GameManager::battleMode);

    bool bled = false, sparked = false, limbLost = false;
    std::map<const RagdollUnit*, int> joints;
    // The starting count is taken per person just before the loop, so kinds with different numbers
    // of joints would be judged alike.
    for (auto& p : people) joints[p.get()] = Joints(p.get());
    double t0 = Time::time();
    // The fight ends as soon as blood and a lost limb have both been seen. The 60 s of game time
    // are a limit, so a fight without them fails the checks instead of hanging.
    while (Time::time() - t0 < 60 && !(bled && limbLost)) {
        Step(5);
        // Effects come and go, so they are sampled every five frames and a single sighting is kept
        // by the `|=`.
        for (auto* fx : FindObjectsOfType<game::BloodEffect>()) {
            bled |= fx->type == game::BloodType::Red;
            sparked |= fx->type == game::BloodType::Iskra;
        }
        for (auto& p : people)
            if (p && Joints(p.get()) < joints[p.get()]) limbLost = true;
    }
    EXPECT_TRUE(bled) << "hits spill blood from the pools";
    EXPECT_TRUE(limbLost) << "deadly hits tear limbs off";
    // The loop does not wait for a death. One is expected by then because a limb is torn off by a
    // deadly hit.
    EXPECT_GE(deaths, 1);
    (void)sparked;
    game::EventManager::OnUnitDestroyed.Remove(token);
}

TEST_F(PeopleSandboxTest, AHelmetDroppedOnAHeadIsPutOnAndAddsItsDefence) {
    RagdollUnit* soldier = Place("Soldier_L", {-4, 1, 0});
    ASSERT_NE(soldier, nullptr);
    RunFor(1);
    TapUi("UI/SpawnMenu/Tabs/WeaponsTab");
    TapUi(kGear + "KnightHelmet");
    TapWorld({-4, 2.6f, 0});  // above the head: it falls onto it
    RunFor(2);
    GameObject* helmet = nullptr;
    // The loop keeps the last outfit found, which is enough because this test places a single one.
    for (auto* o : FindObjectsOfType<game::Outfit>()) helmet = o->gameObject();
    ASSERT_NE(helmet, nullptr);
    EXPECT_TRUE(helmet->GetComponent<game::Outfit>()->isActive) << "worn";
    auto* head = soldier->transform()->Find("Head")->gameObject()->GetComponent<game::RagdollPart>();
    // The head's own 15 plus the helmet's 25 makes 40.
    EXPECT_FLOAT_EQ(head->strength, 15 + 25);
    // It rides with the head.
    Vector3 h = head->transform()->position(), m = helmet->transform()->position();
    // Both positions are cut down to x and y, so a difference in drawing depth does not count as
    // distance.
    EXPECT_LT((Vector2(h) - Vector2(m)).magnitude(), 0.2f);
}

TEST_F(PeopleSandboxTest, GunsHeldByEveryKindOfPersonStayLevelWhileTheyShootAndTheShotsHit) {
    // A gun outweighing the hand that holds it hangs from the hand and swings: the shots go into the
    // ground. Each kind of person, armed for either side from the Weapons tab, aims along its facing.
    struct Case {
        const char* kind;
        const char* gun;
    } cases[] = {{"Soldier", "Rifle"}, {"Biker", "Pistol"}, {"Robot", "MachineGun"},
                 {"Clerk", "Pistol"},  {"Alien", "Rifle"},  {"Farmer", "MachineGun"}};
    // The cases share one scene, so each must stop its battle and remove its people and guns
    // before the next begins.
    for (const Case& c : cases) {
        std::string what = std::string(c.kind) + " with a " + c.gun;
        TapUi("UI/SpawnMenu/Tabs/PeopleTab");
        Ref<RagdollUnit> left(Place(std::string(c.kind) + "_L", {-4, 1, 0}));
        Ref<RagdollUnit> right(Place(std::string(c.kind) + "_R", {4, 1, 0}));
        ASSERT_TRUE(left && right) << what;
        RunFor(1);
        TapUi("UI/SpawnMenu/Tabs/WeaponsTab");
        // One tap on the item serves both guns: it stays selected after the first is placed, until
        // ResetObjectToPlace below.
        TapUi(kGear + c.gun);
        for (float x : {-4.0f, 4.0f}) {
            TapWorld({x, 2.6f, 0});  // above the head: it falls into the person's hands
            RunFor(0.6);
        }
        GameManager::Instance()->ResetObjectToPlace();
        ASSERT_TRUE(left->weapon && right->weapon) << what << ": both picked up their guns";
        TapUi("UI/RightBar/Battle");
        ASSERT_TRUE(GameManager::battleMode);
        // Health is read after the guns have landed, so a knock from a falling gun is not taken
        // for a shot.
        float leftHealth = left->health, rightHealth = right->health;
        double off = 0;
        int samples = 0;
        // At most 150 rounds of two frames, with up to two samples in each, give 300 samples. The
        // fight may end sooner if one side dies.
        for (int i = 0; i < 150 && left->isAlive && right->isAlive; ++i) {
            Step(2);
            for (RagdollUnit* p : {left.get(), right.get()}) {
                if (!p->attack || !p->weapon) continue;
                // The barrel's direction against the facing (a person facing left turns its gun round).
                Vector3 barrel = p->weapon->transform()->right();
                // The angle is 0 for a level gun, 90 for one pointing straight up or down and 180
                // for one pointing backwards. A person facing left with a barrel of (-1, 0) gives
                // atan2(0, 1) = 0. The absolute value keeps swings up and down from cancelling out
                // in the mean.
                off += std::atan2(std::fabs(barrel.y), p->flip ? -barrel.x : barrel.x) * vb::Mathf::Rad2Deg;
                ++samples;
            }
        }
        // This also keeps the mean below from dividing by zero.
        ASSERT_GT(samples, 100) << what << ": they shot at each other";
        EXPECT_LT(off / samples, 12) << what << ": the guns point along the facing, on the mean";
        EXPECT_LT(left->health, leftHealth) << what << ": the right side's shots hit the left";
        EXPECT_LT(right->health, rightHealth) << what << ": the left side's shots hit the right";
        // The same button stops the battle, so the next pair is placed in peace and can pick up
        // its guns first.
        TapUi("UI/RightBar/Battle");
        ASSERT_FALSE(GameManager::battleMode);
        for (RagdollUnit* p : {left.get(), right.get()}) {
            // A gun left behind could be picked up by the next pair in place of its own.
            if (p->weapon) Destroy(p->weapon->gameObject());
            Destroy(p->gameObject());
        }
        // Destroy takes effect later, so frames must pass before new people are placed on the same
        // spots.
        Step(2);
    }
}

}  // namespace
}  // namespace vbtest
