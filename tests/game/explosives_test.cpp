// Bombs, dynamite, mines and missiles on the sandbox with the game's templates: the bomb chain (each
// bomb once, half a second after the one that set it off), dynamite's fuse and light shove, the mine's
// trigger, and the missiles' thrust and contact blast.
#include <gtest/gtest.h>

#include <map>

#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/render/particles.h"
#include "engine/render/sprite_renderer.h"
#include "game/Objects/Bomb.h"
#include "game/Objects/Dynamite.h"
#include "game/Objects/Mine.h"
#include "game/Objects/Missile.h"
#include "game/Objects/Missile2.h"
#include "game/world/EventManager.h"
#include "game/world/GameManager.h"
#include "tests/game/arms_fixture.h"

namespace vbtest {
using namespace vb;
using namespace game;

class ExplosivesTest : public ArmsTest {
protected:
    void SetUp() override {
        ArmsTest::SetUp();
        EventManager::OnActivationButtonInteractable.AddCallable([this](bool on) { buttonEvents.push_back(on); });
    }
    std::vector<bool> buttonEvents;
};

TEST_F(ExplosivesTest, BombsSetEachOtherOffEachOnceHalfASecondAfterTheBombBeforeThem) {
    // a sets off b and c together; b and c lie in each other's reach as well. d lies beyond a and c,
    // within b's reach only. e is too weak to outlast a's blast, f sets nothing off.
    std::map<std::string, Ref<Bomb>> bombs;
    for (auto [name, x] : {std::pair{"a", 0.0f}, {"b", 2.0f}, {"c", -2.0f}, {"d", 6.5f}})
        bombs[name] = Spawn<Bomb>("Bomb", {x, groundY + 0.3f, 0});
    for (const char* pinned : {"b", "c"})  // stay in each other's reach when a's blast comes
        bombs[pinned]->GetComponent<Rigidbody2D>()->set_bodyType(RigidbodyType2D::Static);
    Bomb* e = Spawn<Bomb>("Bomb", {-4, groundY + 0.3f, 0});
    e->breakForce = 500;
    Ref<Bomb> weak = e;
    Bomb* f = Spawn<Bomb>("Bomb", {-30, groundY + 0.3f, 0});
    f->chainReaction = false;
    Bomb* g = Spawn<Bomb>("Bomb", {-27, groundY + 0.3f, 0});
    Step(2);
    float start = Time::time();
    bombs["a"]->ActivateEngine(0);
    std::map<std::string, float> when;
    std::map<std::string, int> times;
    for (int i = 0; i < 150; ++i) {
        Step(1);
        for (auto& [name, b] : bombs) {
            if (b && b->exploded() && !when.count(name)) when[name] = Time::time() - start;
        }
    }
    ASSERT_EQ(when.size(), 4u) << "the whole chain went off";
    EXPECT_NEAR(when["b"] - when["a"], 0.5f, 0.03f);
    EXPECT_NEAR(when["c"] - when["a"], 0.5f, 0.03f) << "set off with b, and not turned off by b's blast";
    EXPECT_NEAR(when["d"] - when["b"], 0.5f, 0.03f);
    EXPECT_FALSE(weak) << "broken into debris by the blast, it never went off";

    // A bomb without the chain reaction still pushes its neighbour but arms none.
    Ref<Bomb> neighbour = g;
    f->ActivateEngine(0);
    RunFor(1.5);
    ASSERT_TRUE(neighbour);
    EXPECT_FALSE(neighbour->exploded());
    EXPECT_FALSE(neighbour->launch);
    EXPECT_GT(neighbour->GetComponent<Rigidbody2D>()->velocity().magnitude() + std::fabs(neighbour->transform()->position().x + 27), 0.5f)
        << "pushed away";
}

TEST_F(ExplosivesTest, ABombExplodesOnceHoweverManyBlastsAndTogglesReachIt) {
    Bomb* a1 = Spawn<Bomb>("Bomb", {-1.5f, groundY + 0.3f, 0});
    Bomb* a2 = Spawn<Bomb>("Bomb", {1.5f, groundY + 0.3f, 0});
    Bomb* b = Spawn<Bomb>("Bomb", {0, 3, 0});
    b->GetComponent<Rigidbody2D>()->set_bodyType(RigidbodyType2D::Static);  // stays in reach of both
    PushCounter* probe = MakeCounter({0, 7, 0});  // in b's reach only
    Step(2);
    a1->ActivateEngine(0);
    a2->ActivateEngine(0);
    RunFor(0.3);
    EXPECT_TRUE(a1->exploded());
    EXPECT_TRUE(a2->exploded());
    EXPECT_TRUE(b->launch == false && !b->exploded()) << "armed twice, goes off 0.5 s later";
    RunFor(0.4);
    EXPECT_TRUE(b->exploded());
    EXPECT_EQ(probe->pushes, 1) << "b's blast reached the probe once: it went off once";
    // Toggled after its blast, an exploded bomb never shows again nor goes off a second time.
    b->ActivateEngine(0);
    RunFor(0.3);
    EXPECT_FALSE(b->GetComponent<SpriteRenderer>()->enabled());
    EXPECT_EQ(probe->pushes, 1);
    EXPECT_EQ(std::count(buttonEvents.begin(), buttonEvents.end(), false), 3);
}

TEST_F(ExplosivesTest, DynamiteBurnsItsFuseThenShovesEverythingNearWithoutBreakingIt) {
    Dynamite* stick = Spawn<Dynamite>("Dynamite", {0, groundY + 0.3f, 0});
    PushCounter* two = MakeCounter({2, 0, 0}, 2, 1000);
    PushCounter* far = MakeCounter({5.5f, 0, 0});
    Step(1);
    ParticleSystem* sparks = stick->particlesFire.get();
    ASSERT_NE(sparks, nullptr);
    EXPECT_FALSE(sparks->isPlaying());
    // Lit and put out: no blast.
    stick->ActivateEngine();
    Step(2);
    EXPECT_TRUE(sparks->isPlaying());
    RunFor(1);
    stick->ActivateEngine();
    Step(2);
    EXPECT_FALSE(sparks->isEmitting());
    RunFor(stick->delay);
    EXPECT_EQ(stick->explosions(), 0);
    // Lit again: the whole fuse burns.
    stick->ActivateEngine();
    Step(2);
    float lit = Time::time();
    while (stick->explosions() == 0 && Time::time() < lit + stick->delay + 1) Step(1);
    EXPECT_NEAR(Time::time() - lit, stick->delay, 0.05f);
    EXPECT_EQ(two->pushes, 2) << "once per collider";
    EXPECT_EQ(two->lastForce, stick->force);
    EXPECT_LT(stick->force, 1000.0f);
    EXPECT_TRUE(Ref<PushCounter>(two)) << "a shove breaks nothing of the default break force";
    EXPECT_EQ(far->pushes, 0) << "5 units is its reach";
    EXPECT_FALSE(stick->GetComponent<SpriteRenderer>()->enabled());
    EXPECT_TRUE(stick->GetComponent<Collider2D>()->enabled()) << "its collider stays";
    Ref<Dynamite> gone = stick;
    RunFor(2.1);
    EXPECT_FALSE(gone);
}

TEST_F(ExplosivesTest, AnArmedMineGoesOffOnceWhenASandboxObjectTouchesIt) {
    struct Case {
        const char* dropped;
        bool armed;
        bool explodes;
    } cases[] = {{"Crate", false, false}, {"Wood_Square", true, false}, {"Pistol", true, false}, {"Crate", true, true}};
    float x = -20;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dropped) + (c.armed ? " on an armed mine" : " on an unarmed mine"));
        Mine* mine = Spawn<Mine>("Mine", {x, groundY + 0.1f, 0});
        Ref<Mine> ref = mine;
        PushCounter* probe = MakeCounter({x + 2, 0.5f, 0});
        Step(2);
        if (c.armed) mine->ActivateEngine();
        EXPECT_TRUE(Logged(std::string("Mine ActivateEngine called, launch=True")) || !c.armed);
        int sounds = CountLive("MineBlastSound");
        // Two objects land on it in the same step.
        GameObject* first = SpawnObject(c.dropped, {x - 0.2f, 1.5f, 0});
        GameObject* second = SpawnObject(c.dropped, {x + 0.25f, 1.5f, 0});
        for (GameObject* o : {first, second})
            if (auto* body = o->GetComponent<Rigidbody2D>()) body->set_velocity({0, -8});
        RunFor(0.6);
        EXPECT_TRUE(Logged("Mine collision: tag="));
        if (c.explodes) {
            EXPECT_FALSE(ref) << "gone 0.2 s after its blast";
            EXPECT_EQ(probe->pushes, 1) << "once, however many touched it";
            EXPECT_EQ(probe->lastForce, 1000);
            EXPECT_EQ(CountLive("MineBlastSound"), sounds + 1);
        } else {
            ASSERT_TRUE(ref);
            EXPECT_FALSE(ref->exploded());
            EXPECT_EQ(probe->pushes, 0);
        }
        x += 8;
    }
}

TEST_F(ExplosivesTest, AMissileThrustsAlongItsNoseAndBurstsAtItsFirstContactAfterArming) {
    Missile* missile = Spawn<Missile>("Missile", {-10, groundY + 0.1f, 0});
    Ref<ObjectA> wall = MakeBox({-2, 0.5f, 0}, {0.5f, 2}, true);
    // A second missile launched with its nose against a wall keeps pushing but never bursts.
    Missile* stuck = Spawn<Missile>("Missile", {10, groundY + 0.1f, 0});
    Ref<ObjectA> block = MakeBox({10.75f, 0.5f, 0}, {0.5f, 2}, true, 1e9f);
    Step(3);
    EXPECT_EQ(missile->breakForce, 9999999) << "a missile never breaks";
    missile->ActivateEngine();
    stuck->ActivateEngine();
    ASSERT_EQ(buttonEvents, (std::vector<bool>{false, false}));
    EXPECT_EQ(missile->audioSource->clip->name, "missile_launch");
    missile->ActivateEngine();  // a launched missile cannot be stopped
    EXPECT_TRUE(missile->launch);
    RunFor(0.1);
    EXPECT_FALSE(missile->ready);
    float v1 = missile->GetComponent<Rigidbody2D>()->velocity().x;
    RunFor(0.15);
    EXPECT_TRUE(missile->ready);
    EXPECT_GT(missile->GetComponent<Rigidbody2D>()->velocity().x, v1) << "thrust along its nose";
    RunFor(1.5);
    EXPECT_TRUE(missile->exploded());
    EXPECT_FALSE(wall) << "its blast broke what it hit";
    EXPECT_EQ(missile->GetComponent<Rigidbody2D>()->bodyType(), RigidbodyType2D::Kinematic);
    EXPECT_FALSE(missile->GetComponent<Collider2D>()->enabled());
    EXPECT_FALSE(stuck->exploded()) << "its only contact began before it was ready";

    // Pushed by a blast, the bazooka's rocket breaks into debris like any object, the missile does not.
    Missile* tough = Spawn<Missile>("Missile", {30, groundY + 0.1f, 0});
    Missile2* rocket = Spawn<Missile2>("BazookaRocket", {32, groundY + 0.1f, 0});
    rocket->breakForce = 1000;
    Ref<Missile2> rocketRef = rocket;
    Ref<Missile> toughRef = tough;
    Step(2);
    GameManager::Explode({31, groundY, 0}, 4, 2000);
    Step(1);
    EXPECT_FALSE(rocketRef);
    EXPECT_TRUE(toughRef);
}

}  // namespace vbtest
