// Grenades on the sandbox with the game's templates: the fuse and disarming, the throw from a person's
// hand once per cooldown, grenades without a body or a strength, the banana bomb's fan and its impact,
// the holy hand grenade's single push per object, and the air strike's aircraft.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/joint2d.h"
#include "engine/physics/physics2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/Objects/AirStrikeGrenade.h"
#include "game/Objects/AirStrikePlane.h"
#include "game/Objects/BananaBomb.h"
#include "game/Objects/Grenade.h"
#include "game/Objects/HolyHandGrenade.h"
#include "game/Objects/Missile2.h"
#include "game/ProjectNames.h"
#include "game/world/EventManager.h"
#include "tests/game/arms_fixture.h"

namespace vbtest {
using namespace vb;
using namespace game;

// Adds a record of the arming events to the weapons fixture, so a test can check that activating a
// grenade announced it and with which value.
class GrenadesTest : public ArmsTest {
protected:
    void SetUp() override {
        ArmsTest::SetUp();
        EventManager::OnActivateStateObject.AddCallable([this](bool on) { armedEvents.push_back(on); });
    }
    std::vector<bool> armedEvents;
};

// Follows one grenade through arming, disarming, arming again and its blast. Activation only sets
// flags; the decision to go off is taken in a later frame and stamped in lastThrowTime, from which
// both the cooldown and the fuse are measured.
TEST_F(GrenadesTest, AGrenadeBurnsItsFuseAndExplodesUnlessDisarmed) {
    Grenade* g = Spawn<Grenade>("Grenade", {0, groundY + 0.2f, 0});
    // Held by Ref, which turns false once the object is destroyed; the checks after the blast
    // depend on that.
    Ref<ObjectA> near = MakeBox({1.5f, 0, 0}, {0.4f, 0.4f});
    Ref<ObjectA> far = MakeBox({4, 0, 0}, {0.4f, 0.4f});
    Step(2);
    g->ActivateGrenade();
    EXPECT_TRUE(g->launch);
    EXPECT_TRUE(g->start);
    ASSERT_EQ(armedEvents, std::vector<bool>{true});
    Step(2);
    EXPECT_TRUE(g->isActivated);
    // Kept because the cooldown runs from this decision, even though the fuse it began is
    // cancelled below.
    float decided = g->lastThrowTime;

    // Disarmed a second into the fuse: it shows again and does not go off.
    RunFor(1);
    g->GetComponent<SpriteRenderer>()->set_enabled(false);  // as a fuse that reached its end leaves it
    // Activating a grenade whose fuse is burning disarms it. The sprite was hidden by hand so that
    // its return can be seen.
    g->ActivateGrenade();
    Step(1);
    EXPECT_FALSE(g->isActivated);
    EXPECT_FALSE(g->start);
    EXPECT_TRUE(g->GetComponent<SpriteRenderer>()->enabled());
    // Armed again at once: the new decision waits for the cooldown after the first.
    g->ActivateGrenade();
    // Counted from the first decision, the grenade is armed again at about 1.0 s. This wait ends
    // near 1.5 s, before the 1.9 s cooldown is over, and the next one near 2.1 s, after it.
    RunFor(0.5);
    EXPECT_FALSE(g->isActivated) << "within 1.9 s of the last decision";
    RunFor(0.6);
    EXPECT_TRUE(g->isActivated);
    EXPECT_NEAR(g->lastThrowTime - decided, 1.9f, 0.03f);
    float second = g->lastThrowTime;
    while (g->explosions() == 0 && Time::time() < second + 5) Step(1);
    // The second that burned before disarming is not credited: the blast comes 3 s after the
    // second decision, about 4.9 s after the first.
    EXPECT_NEAR(Time::time() - second, 3, 0.05f) << "a whole new fuse";
    // The exploded grenade stays in the scene for 2 s, hidden and without collisions, before it is
    // removed.
    EXPECT_FALSE(g->GetComponent<SpriteRenderer>()->enabled());
    EXPECT_FALSE(g->GetComponent<Collider2D>()->enabled());
    Step(1);
    EXPECT_FALSE(near) << "broken by the blast";
    EXPECT_TRUE(far) << "out of its reach";
    Ref<Grenade> gone = g;
    RunFor(2.1);
    EXPECT_FALSE(gone) << "removed 2 s after the blast";
}

// A held grenade acts as a pattern: each decision leads to a copy thrown 0.7 s later, while the
// original stays in the hand. The test follows one throw to its blast, then the rhythm of repeated
// throws, then a throw cut short.
TEST_F(GrenadesTest, APersonThrowsCopiesOfItsArmedGrenadeOncePerCooldown) {
    RagdollUnit* person = MakePerson(1, {0, groundY, 0});
    Grenade* held = Spawn<Grenade>("Grenade", {0, 3, 0});
    RunFor(1);
    ASSERT_EQ(person->weapon.get(), held) << "it took the grenade that fell on it";
    held->ActivateGrenade();
    Step(2);
    float decided = held->lastThrowTime;
    EXPECT_FALSE(held->launch) << "a held grenade is not used up";
    // Searches the scene anew at each call, so the result reflects the moment it is asked.
    auto copies = [&] {
        std::vector<Grenade*> out;
        for (Grenade* g : FindObjectsOfType<Grenade>())
            if (g != held) out.push_back(g);
        return out;
    };
    RunFor(0.6);
    EXPECT_TRUE(copies().empty()) << "the throw takes 0.7 s";
    // Brings the wait to a little over 0.72 s, just past the moment of the throw.
    RunFor(0.12);
    ASSERT_EQ(copies().size(), 1u);
    Grenade* copy = copies()[0];
    // A copy starts with its own state: it arms at once, not a cooldown after its holder's decision.
    EXPECT_TRUE(copy->isActivated);
    EXPECT_GT(copy->lastThrowTime, decided + 0.6f);
    EXPECT_TRUE(copy->isActive) << "nobody picks it up";
    EXPECT_EQ(copy->gameObject()->layer(), person->gameObject()->layer());
    Vector2 v = copy->GetComponent<Rigidbody2D>()->velocity();
    EXPECT_GT(v.x, 0) << "to the side the person faces";
    // The throw rises 1.5 for each 1 sideways, so (4, 6) would fit. The tolerances leave room for
    // gravity acting before the velocity is read.
    EXPECT_NEAR(v.y / v.x, 1.5f, 0.2f);
    EXPECT_NEAR(v.magnitude(), held->throwForce, 1.5f);
    EXPECT_EQ(person->weapon.get(), held) << "the held one stays in the hand";
    // The copy may be removed while the loop runs, so it is watched through a Ref and tested
    // before use.
    Ref<Grenade> thrown = copy;
    while (thrown && thrown->explosions() == 0 && Time::time() < decided + 6) Step(1);
    // The copy's fuse starts when it leaves the hand, hence 0.7 + 3 = 3.7 s after the holder's
    // decision.
    EXPECT_NEAR(Time::time() - decided, 3.7f, 0.08f) << "0.7 s in the hand and the 3 s fuse";

    // The holder keeps its trigger pulled: a throw per cooldown.
    std::vector<float> decisions{decided};
    for (float end = Time::time() + 4; Time::time() < end;) {
        // A decision clears the flag, so it is set again before each frame to keep the trigger
        // pulled.
        held->launch = true;
        Step(1);
        if (held->lastThrowTime != decisions.back()) decisions.push_back(held->lastThrowTime);
    }
    ASSERT_GE(decisions.size(), 3u);
    // Starts at index 2 because the first gap also holds the wait for the blast above: about 3.7 s
    // instead of 1.9 s. From then on only the cooldown sets the pace.
    for (size_t i = 2; i < decisions.size(); ++i) EXPECT_NEAR(decisions[i] - decisions[i - 1], 1.9f, 0.03f);

    // A person destroyed during the throw throws nothing.
    held->launch = true;
    while (held->lastThrowTime == decisions.back()) Step(1);
    // Taken after the decision but before the 0.7 s are over, so it lists the grenades that exist
    // without the pending throw, earlier copies included. One that vanishes later leaves an empty
    // Ref, which matches no live grenade.
    std::vector<Ref<Grenade>> known;
    for (Grenade* g : FindObjectsOfType<Grenade>()) known.emplace_back(g);
    Destroy(person->gameObject());
    // Longer than the 0.7 s throw, so a copy that was still coming would have appeared.
    RunFor(1);
    for (Grenade* g : FindObjectsOfType<Grenade>())
        EXPECT_TRUE(std::any_of(known.begin(), known.end(), [g](const Ref<Grenade>& r) { return r.get() == g; }))
            << "no copy left the hand";
}

TEST_F(GrenadesTest, AGrenadeWithoutABodyOrStrengthIsSkippedWithAWarning) {
    // No body: nothing can hold it, its fuse runs where it lies.
    GameObject* g = GameObject::Create("Bare");
    // Inactive while it is put together, so the grenade does not start up before its delay is set.
    g->SetActive(false);
    g->AddComponent<BoxCollider2D>();
    g->AddComponent<SpriteRenderer>();
    auto* bare = g->AddComponent<Grenade>();
    bare->delay = 0.5f;
    g->SetActive(true);
    // A world-anchored grip (a relative joint without a connected body) must not count as holding it.
    MakeBox({5, 0, 0}, {0.3f, 0.3f})->gameObject()->AddComponent<RelativeJoint2D>();
    Step(1);
    bare->ActivateGrenade();
    RunFor(0.7);
    EXPECT_TRUE(Logged("Bare has no body", LogType::Warning));
    // The missing body brings only a warning; the 0.5 s fuse still ends in one blast.
    EXPECT_EQ(bare->explosions(), 1);

    // No strength: the blast is skipped with a warning instead of pushing with nothing.
    Grenade* weak = Spawn<Grenade>("Grenade", {-4, 0, 0});
    // Half a unit away, so a blast with any strength would have reached it.
    PushCounter* probe = MakeCounter({-3.5f, 0, 0});
    weak->explosionForce = 0;
    weak->delay = 0.2f;
    Step(1);
    weak->ActivateGrenade();
    RunFor(0.5);
    // The blast still counts as an explosion; only the pushing is left out.
    EXPECT_EQ(weak->explosions(), 1);
    EXPECT_EQ(probe->pushes, 0);
    EXPECT_TRUE(Logged("must be above 0", LogType::Warning));
}

TEST_F(GrenadesTest, TheBananaBombThrowsItsShrapnelInAFanOverTheTop) {
    // Five pieces make a full fan, one is the case where dividing by count - 1 would divide by
    // zero, and zero must burst without throwing anything.
    for (int count : {5, 1, 0}) {
        SCOPED_TRACE(count);
        BananaBomb* bomb = Spawn<BananaBomb>("BananaBomb", {0, 4, 0});
        bomb->shrapnelCount = count;
        Step(1);
        Vector3 at = bomb->transform()->position();
        bomb->Explode();
        bomb->Explode();  // at most once
        EXPECT_EQ(bomb->explosions(), 1);
        EXPECT_TRUE(Logged("Explode() triggered. ShrapnelPrefab: BananaShrapnel, Count: " + std::to_string(count)));
        // Leaves out the bomb itself and whatever has already exploded or is about to be removed,
        // so only this round's pieces are counted.
        std::vector<BananaBomb*> pieces;
        for (BananaBomb* b : FindObjectsOfType<BananaBomb>())
            if (b != bomb && !b->isExploded && !b->gameObject()->destroyPending()) pieces.push_back(b);
        ASSERT_EQ(pieces.size(), static_cast<size_t>(count));
        for (size_t i = 0; i < pieces.size(); ++i) {
            Vector3 d = pieces[i]->transform()->position() - at;
            EXPECT_NEAR(d.magnitude(), 0.25f, 1e-3f);
            float angle = std::atan2(d.y, d.x) * 57.29578f;
            float step = count == 1 ? 120.0f : 120.0f / static_cast<float>(count - 1);
            // The fan spans 120 degrees centred on straight up. Five pieces are 30 apart, at 30,
            // 60, 90, 120 and 150; a single one sits at 30, since its index is 0. Each may be
            // about 5 degrees off.
            EXPECT_NEAR(angle, 30 + step * static_cast<float>(i), 5.01f);
            EXPECT_TRUE(pieces[i]->launch);
            EXPECT_GE(pieces[i]->delay, 0.8f);
            EXPECT_LE(pieces[i]->delay, 2.0f);
            EXPECT_FALSE(pieces[i]->explodeOnImpact) << "not in its first 0.15 s";
            // Checks each pair once, ten pairs for five pieces. Pieces that start this close
            // together must not collide with one another.
            for (size_t j = 0; j < i; ++j)
                EXPECT_TRUE(Physics2D::GetIgnoreCollision(pieces[i]->GetComponent<Collider2D>(),
                                                          pieces[j]->GetComponent<Collider2D>()));
        }
        // Past the 0.15 s in which impacts are ignored, yet well before the shortest fuse of 0.8
        // s.
        RunFor(0.2);
        for (BananaBomb* p : pieces) EXPECT_TRUE(p->explodeOnImpact);
        // 2.7 s after the burst, beyond the longest fuse of 2 s.
        RunFor(2.5);
        for (BananaBomb* b : FindObjectsOfType<BananaBomb>()) EXPECT_TRUE(b->isExploded) << "every piece went off";
        // Lets the spent pieces be removed, 2 s after their blasts, before the next round searches
        // the scene.
        RunFor(2.1);
    }
}

TEST_F(GrenadesTest, AThrownBananaBombBurstsAtItsFirstHardImpactAndALyingOneNever) {
    BananaBomb* thrown = Spawn<BananaBomb>("BananaBomb", {-6, 3, 0});
    thrown->GetComponent<Rigidbody2D>()->AddForce({100, 100});  // a throwing weapon's push
    BananaBomb* lying = Spawn<BananaBomb>("BananaBomb", {6, groundY + 0.15f, 0});
    // Set by hand, so the lying bomb differs from the thrown one only in not counting as a
    // projectile. That difference must be enough to keep the falling brick from setting it off.
    lying->explodeOnImpact = true;
    Step(3);
    // The push alone marks the bomb as a projectile and turns on bursting at impact; the test sets
    // neither.
    EXPECT_TRUE(thrown->isSpawnedAsProjectile);
    EXPECT_TRUE(thrown->explodeOnImpact);
    EXPECT_FALSE(lying->isSpawnedAsProjectile);
    SpawnObject("Brick", {6, 2, 0});  // falls on the lying bomb
    RunFor(2);
    EXPECT_EQ(thrown->explosions(), 1) << "it burst where it landed, long before any fuse";
    EXPECT_EQ(lying->explosions(), 0);
}

TEST_F(GrenadesTest, TheHolyHandGrenadePushesEveryObjectInReachOnceOnEveryLayer) {
    HolyHandGrenade* holy = Spawn<HolyHandGrenade>("HolyHandGrenade", {0, 0, 0});
    holy->delay = 0.3f;
    // One object with three colliders: a query that returns colliders would find it three times,
    // but it may be pushed only once.
    PushCounter* three = MakeCounter({4, 0, 0}, 3);
    PushCounter* hidden = MakeCounter({-4, 0, 0});
    hidden->gameObject()->set_layer(Layer::IgnoreRaycast.number());
    PushCounter* centre = MakeCounter({0, 0, 0});
    // As a trigger it can share the grenade's place without a contact pushing the two apart.
    centre->GetComponent<Collider2D>()->set_isTrigger(true);
    PushCounter* away = MakeCounter({20, 0, 0});
    Step(1);
    holy->ActivateGrenade();
    RunFor(0.5);
    EXPECT_EQ(three->pushes, 1) << "once, for its three colliders";
    EXPECT_EQ(hidden->pushes, 1) << "also on the layer queries leave out";
    EXPECT_EQ(away->pushes, 0);
    EXPECT_EQ(three->lastForce, 1500);
    EXPECT_GT(three->lastDir.x, 0.99f);
    // An object at the very centre has no direction away from the blast, so up is used instead.
    EXPECT_EQ(centre->lastDir, Vector2(0, 1)) << "at the centre, straight up";
    Step(1);
    // Instantiated copies carry "(Clone)" after the template's name.
    GameObject* effect = GameObject::Find("HolyExplosion(Clone)");
    ASSERT_NE(effect, nullptr);
    EXPECT_NEAR(effect->transform()->localScale().x, 7.5f, 1e-4f) << "its effect grows with the radius";
}

TEST_F(GrenadesTest, AnAirStrikeSendsTheAircraftOverItsFixedSpotWhereverTheGrenadeLies) {
    // Lies at x = 12, and the aircraft is checked below against the strike's own spawn position,
    // not against this place.
    AirStrikeGrenade* g = Spawn<AirStrikeGrenade>("AirStrikeGrenade", {12, groundY + 0.3f, 0});
    Step(1);
    g->ActivateGrenade();
    Step(2);
    EXPECT_EQ(g->audioSource->clip->name, "airstrike_countdown");
    // The strike runs in stages: the countdown sound from arming, the flyby sound within 3 s, and
    // the aircraft about 2 s after that, which the next wait of 2.05 s just covers.
    RunFor(3);
    EXPECT_EQ(g->audioSource->clip->name, "aircraft_flyby");
    EXPECT_TRUE(FindObjectsOfType<AirStrikePlane>().empty());
    RunFor(2.05);
    std::vector<AirStrikePlane*> planes = FindObjectsOfType<AirStrikePlane>();
    ASSERT_EQ(planes.size(), 1u);
    // The aircraft has already flown a little when it is found, so x gets a wide tolerance; its
    // flight is level, so y must match closely.
    EXPECT_NEAR(planes[0]->transform()->position().x, g->strikeSpawnPosition.x, 2) << "just in, from the left";
    EXPECT_NEAR(planes[0]->transform()->position().y, g->strikeSpawnPosition.y, 1e-3f);
    Ref<AirStrikeGrenade> grenade = g;
    Ref<AirStrikePlane> plane = planes[0];
    int exploded = 0;
    // Bombs may appear and vanish at different times, so they are gathered frame by frame, each
    // once, and held by Ref so that a removed one still counts.
    std::vector<Ref<Missile2>> bombs;
    for (int i = 0; i < 300; ++i) {
        Step(1);
        for (Missile2* m : FindObjectsOfType<Missile2>())
            if (std::none_of(bombs.begin(), bombs.end(), [m](const Ref<Missile2>& r) { return r.get() == m; }))
                bombs.emplace_back(m);
    }
    // A bomb that is gone counts as exploded; the test for an empty Ref comes first, so only a
    // live one is asked.
    for (auto& b : bombs) exploded += !b || b->exploded();
    EXPECT_EQ(bombs.size(), 7u) << "the aircraft's bombs";
    EXPECT_EQ(exploded, 7) << "each burst where it landed";
    EXPECT_FALSE(plane) << "gone when its flight ended";
    EXPECT_FALSE(grenade) << "the grenade is gone 5 s after the strike";
}

}  // namespace vbtest
