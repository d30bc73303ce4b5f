// Fire, the fuel barrel and the fire bottle on the sandbox with the game's templates: damage per
// collider once per cooldown, water putting fire out, fire settling on what lies below it, barrels that
// explode once however they are reached and set their neighbours off, bottles that shatter into fire.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/Objects/Coctail.h"
#include "game/Objects/Fire.h"
#include "game/Objects/FuelBarrel.h"
#include "tests/game/arms_fixture.h"

namespace vbtest {
using namespace vb;
using namespace game;

class FireTest : public ArmsTest {
protected:
    static std::vector<Fire*> Fires() {
        std::vector<Fire*> out;
        for (Fire* f : FindObjectsOfType<Fire>())
            if (!f->gameObject()->destroyPending()) out.push_back(f);
        return out;
    }
};

TEST_F(FireTest, FireHurtsEachPartInItOncePerCooldownUntilWaterPutsItOut) {
    MakeBloodManager();
    RagdollUnit* person = MakePerson(2, {0, groundY, 0}, false, [](RagdollUnit& u) { u.health = 1000; });
    RunFor(0.5);
    Ref<Fire> fire = Spawn<Fire>("Fire", {0, groundY, 0});
    // Hits come through each collider in the fire, once per second each.
    std::vector<float> hits;
    float last = person->health;
    for (int i = 0; i < 160; ++i) {
        Step(1);
        if (person->health < last) hits.push_back(Time::time());
        EXPECT_EQ(std::fmod(last - person->health, fire->makeDamage), 0) << "whole hits of its damage";
        last = person->health;
    }
    ASSERT_GE(hits.size(), 3u);
    for (size_t i = 1; i < hits.size(); ++i) EXPECT_NEAR(hits[i] - hits[i - 1], 1.0f, 0.05f);
    EXPECT_GT(1000 - person->health, fire->makeDamage * static_cast<float>(hits.size())) << "several parts burn";

    // Parts that step out and back in just after a hit are hurt again at once, not a second later.
    for (float h = person->health; person->health == h;) Step(1);
    float before = person->health;
    person->transform()->set_position({6, groundY, 0});
    Step(2);
    person->transform()->set_position({0, groundY, 0});
    Step(3);
    EXPECT_LT(person->health, before);

    // Water: the drop that falls in puts it out in the step it arrives.
    GameObject* drop = MakeWaterDrop({0.3f, 2.5f, 0});
    Ref<GameObject> dropRef = drop;
    while (fire && Time::time() < 20) {
        Step(1);
        if (fire && dropRef && dropRef->transform()->position().y < groundY + 0.9f - 0.1f) {
            ADD_FAILURE() << "the drop fell well into the fire and it still burns";
            break;
        }
    }
    EXPECT_FALSE(fire);
    float after = person->health;
    RunFor(2);
    EXPECT_EQ(person->health, after) << "no fire, no harm";
}

TEST_F(FireTest, AFireSettlesOnWhatLiesBelowItFollowsItDownAndSkipsUnits) {
    ObjectA* shelf = MakeBox({0, 2, 0}, {3, 0.4f}, true);
    Ref<ObjectA> shelfRef = shelf;
    Fire* fire = Spawn<Fire>("Fire", {0, 5, 0});
    Step(1);
    EXPECT_NEAR(fire->transform()->position().y, 2.2f, 1e-3f) << "on the shelf's top";
    Destroy(shelf->gameObject());
    RunFor(1.1);
    EXPECT_NEAR(fire->transform()->position().y, groundY, 1e-3f) << "down to the ground within a second";

    // Above a person it lands under the person's feet, not on its head; it never climbs.
    MakePerson(1, {8, groundY, 0});
    RunFor(0.5);
    Fire* onPerson = Spawn<Fire>("Fire", {8, 4, 0});
    Step(1);
    EXPECT_NEAR(onPerson->transform()->position().y, groundY, 1e-3f);
    MakeBox({8, 0.2f, 0}, {2, 0.4f}, true);  // something appears above it
    RunFor(1.1);
    EXPECT_NEAR(onPerson->transform()->position().y, groundY, 1e-3f);
    // With nothing within 50 units below, it stays hanging.
    Fire* high = Spawn<Fire>("Fire", {30, 80, 0});
    RunFor(1.1);
    EXPECT_NEAR(high->transform()->position().y, 80, 1e-3f);
    Ref<Fire> burning = high;
    RunFor(29);
    EXPECT_FALSE(burning) << "a fire lives 30 s";
}

TEST_F(FireTest, AFuelBarrelExplodesOnceLeavingFireAndSetsOffItsNeighbours) {
    FuelBarrel* a = Spawn<FuelBarrel>("FuelBarrel", {0, 0.05f, 0});
    FuelBarrel* b = Spawn<FuelBarrel>("FuelBarrel", {1.2f, 0.05f, 0});
    PushCounter* probe = MakeCounter({-3, 1, 0});
    Ref<FuelBarrel> aRef = a, bRef = b;
    Step(3);
    // A grenade's push of 200 does nothing; a bomb's, arriving through three pushes in one frame,
    // sets it off once, 0.1 s later.
    a->ExternalForce({1, 0}, 200);
    Step(10);
    EXPECT_TRUE(aRef);
    EXPECT_TRUE(Fires().empty());
    for (int i = 0; i < 3; ++i) a->ExternalForce({1, 0}, 2000);
    Step(1);
    ASSERT_TRUE(aRef) << "a push lights a fuse";
    EXPECT_LT(a->GetComponent<Rigidbody2D>()->velocity().magnitude(), 1e-3f) << "the push does not move it";
    float lit = Time::time();
    while (aRef && Time::time() < lit + 1) Step(1);
    EXPECT_NEAR(Time::time() - lit, 0.1f, 0.03f);
    EXPECT_EQ(probe->pushes, 1) << "exploded once";
    EXPECT_EQ(probe->lastForce, 1000);
    while (bRef && Time::time() < lit + 1) Step(1);
    EXPECT_FALSE(bRef) << "its neighbour, pushed beyond its break force, went off too";
    EXPECT_EQ(probe->pushes, 2);
    Step(2);
    EXPECT_EQ(Fires().size(), 2u) << "each left one fire where it stood";

    // A hard impact sets a barrel off at once: a heavy block that ploughs on into it.
    FuelBarrel* c = Spawn<FuelBarrel>("FuelBarrel", {20, 0.05f, 0});
    Ref<FuelBarrel> cRef = c;
    Step(3);
    GameObject* ram = MakeBox({16, 0.2f, 0}, {0.8f, 0.8f}, false, 1e9f)->gameObject();
    ram->GetComponent<Rigidbody2D>()->set_mass(200);
    ram->GetComponent<Rigidbody2D>()->set_velocity({15, 0});
    while (cRef && Time::time() < 30) {
        Step(1);
        if (ram->transform()->position().x > 21) break;
    }
    EXPECT_FALSE(cRef);
    EXPECT_EQ(Fires().size(), 3u);
}

TEST_F(FireTest, AFireBottleShattersIntoFireOnAHardImpactOnly) {
    Coctail* resting = Spawn<Coctail>("FireBottle", {-4, groundY + 0.31f, 0});
    Coctail* thrown = Spawn<Coctail>("FireBottle", {4, 3, 0});
    thrown->GetComponent<Rigidbody2D>()->set_velocity({8, -6});  // lands sliding, as a thrown one does
    Ref<Coctail> thrownRef = thrown;
    RunFor(1);
    EXPECT_FALSE(resting->isBroken) << "set down gently it holds";
    ASSERT_TRUE(thrownRef);
    EXPECT_TRUE(thrown->isBroken);
    EXPECT_FALSE(thrown->GetComponent<SpriteRenderer>()->enabled());
    EXPECT_EQ(thrown->audioSource->clip->name, "bottle_smash");
    std::vector<Fire*> fires = Fires();
    ASSERT_EQ(fires.size(), 1u) << "one fire, however often it bounces";
    EXPECT_NEAR(fires[0]->transform()->position().x, 6, 1.5f) << "where it broke";
    RunFor(1.5);
    EXPECT_FALSE(thrownRef) << "the empty bottle goes 2 s after it broke";
}

}  // namespace vbtest
