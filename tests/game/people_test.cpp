// Ragdoll people: the enemy search, battles started and stopped from the sandbox's button, weapons
// picked up, held and used (melee, throwing, shooting), damage by touch, and the voice limit.
#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/joint2d.h"
#include "engine/physics/physics2d.h"
#include "engine/render/animator.h"
#include "game/Battle/UnitSteps.h"
#include "game/Objects/Damager.h"
#include "game/Objects/MeleeWeapon.h"
#include "game/Objects/ShootWeapon.h"
#include "game/Objects/ThrowingWeapon.h"
#include "game/ProjectNames.h"
#include "game/world/EventManager.h"
#include "game/world/GameManager.h"
#include "tests/game/unit_fixture.h"

namespace vbtest {
using namespace vb;
using namespace game;

namespace {
const char* kBattleButton = "UI/RightBar/Battle";

// The animator's state shows what a person is really doing, as opposed to the `run` and `attack`
// flags, which say what it has decided.
std::string State(RagdollUnit* p) { return p->anim->currentStateName(); }

// A unit standing still at `at`: a root with the unit and one static part (its physical point).
BattleUnit* MakePost(Vector3 at, int team) {
    // The root stays inactive while it is put together, so the unit wakes with its team and
    // physical point already set. Activating it earlier would start a half-built unit.
    GameObject* root = GameObject::Create("Post");
    root->SetActive(false);
    root->transform()->set_position(at);
    GameObject* part = GameObject::Create("Part");
    // With false the part keeps its local position of zero, which puts it exactly at the root and
    // so at `at`.
    part->transform()->SetParent(root->transform(), false);
    part->AddComponent<BoxCollider2D>()->set_size({0.2f, 0.2f});
    auto* u = root->AddComponent<BattleUnit>();
    u->team = team;
    u->physicalPoint = part->transform();
    root->SetActive(true);
    return u;
}

// The name must match in full, including the "(Clone)" that instantiating adds.
int CountClones(const std::string& name) {
    int n = 0;
    SceneManager::ForEachObject(false, [&](GameObject* g) { n += g->name() == name; });
    return n;
}
}  // namespace

// ---- the search ----

TEST_F(UnitTest, APersonVisitsEveryEnemyInRangeFacesTheLastAndAttacksWhenAnyIsInReach) {
    // Each enemy within 20 turns the person towards it and sets `attack` if closer than 10,
    // otherwise `run`, and flags set by one enemy survive the next. With enemies at -4 and 15 the
    // left one sets `attack`, then the right one sets `run` and leaves it facing right. The enemy
    // at -25 is out of the search radius and changes nothing.
    struct Case {
        float left, right;  // x of an enemy on each side (0: none)
        bool attack, run, flip;
    };
    // The person stands at 0 with its reach 10 and search radius 20; enemies are found in creation
    // order, the right one last.
    for (Case c : {Case{-5, 6, true, false, false}, Case{-4, 15, true, true, false}, Case{-15, 0, false, true, true},
                   Case{0, 0, false, false, false}, Case{-25, 0, false, false, false}}) {
        // The mode must be off while people are made: a person whose first frame falls in a battle
        // joins it at once, before the event sent below.
        GameManager::battleMode = false;
        RagdollUnit* p = MakePerson(1, {0, -0.5f, 0});
        std::vector<GameObject*> made{p->gameObject()};
        if (c.left != 0) made.push_back(MakePerson(2, {c.left, -0.5f, 0}, true)->gameObject());
        if (c.right != 0) made.push_back(MakePerson(2, {c.right, -0.5f, 0}, true)->gameObject());
        Step(1);
        // The search runs inside this call, so the flags are checked before a frame passes. The
        // animator follows in the step after.
        EventManager::SendBattleStarted();
        EXPECT_EQ(p->attack, c.attack) << c.left << " " << c.right;
        EXPECT_EQ(p->run, c.run) << c.left << " " << c.right;
        EXPECT_EQ(p->flip, c.flip) << c.left << " " << c.right;
        Step(1);
        if (c.attack) EXPECT_EQ(State(p), "Fight") << "attack wins over run in the physics step";
        else if (c.run) EXPECT_EQ(State(p), "Walk");
        else EXPECT_EQ(State(p), "Idle");
        EventManager::SendBattleStopped();
        // The enemies must be gone before the next case is built, or its search would find them
        // too. Destroy would remove them later than that.
        for (GameObject* g : made) DestroyImmediate(g);
    }
}

TEST_F(UnitTest, AHeldWeaponsReachReplacesThePersons) {
    struct Case {
        float enemyAt;
        bool attack;
    };
    // Both distances lie beyond the person's own reach of 10. At 14.5 the attack can only come
    // from the pike's 15, and at 15.5 even that is too short, so the person runs.
    for (Case c : {Case{14.5f, true}, Case{15.5f, false}}) {
        RagdollUnit* p = MakePerson(1, {0, -0.5f, 0});
        RagdollUnit* enemy = MakePerson(2, {c.enemyAt, -0.5f, 0});
        MeleeWeapon* pike = MakeSword({0, 2.5f, 0});
        pike->distToAttack = 15;
        // The weapon needs this second to fall from y = 2.5 and be picked up.
        RunFor(1);
        ASSERT_EQ(p->weapon.get(), pike);
        EventManager::SendBattleStarted();
        EXPECT_EQ(p->attack, c.attack) << c.enemyAt;
        EXPECT_EQ(pike->launch, c.attack) << "the trigger follows the attack";
        EXPECT_EQ(p->run, !c.attack);
        EventManager::SendBattleStopped();
        EXPECT_FALSE(pike->launch) << "a stopped battle releases the trigger";
        for (GameObject* g : {p->gameObject(), enemy->gameObject(), pike->gameObject()}) DestroyImmediate(g);
    }
}

// Unlike the search above, this one stops at the first living enemy in the list, however near the
// others are.
TEST_F(UnitTest, ThePlainSearchTakesTheFirstEnemyListedAndRunsToOneExactlyAtReach) {
    BattleUnit* self = MakePost({0, 5, 0}, 1);
    self->distToAttack = 10;
    MakePost({-3, 5, 0}, 1);             // same team: skipped
    // This enemy stands at exactly 10, the reach set above. The comparison is strict, so it is run
    // to rather than attacked.
    BattleUnit* right = MakePost({10, 5, 0}, 2);
    MakePost({-4, 5, 0}, 2);             // listed after the right one
    EXPECT_TRUE(UnitSteps::SearchFirstEnemy(*self));
    EXPECT_FALSE(self->flip) << "it faces the first enemy listed, to its right";
    EXPECT_TRUE(self->run) << "exactly at reach is run to";
    EXPECT_FALSE(self->attack);
    // With the right one dead, the search goes on to the enemy at -4. That is 4 away, so it is
    // attacked, and the unit turns left.
    right->GetDamage(1000);
    EXPECT_TRUE(UnitSteps::SearchFirstEnemy(*self));
    EXPECT_TRUE(self->flip) << "dead units are skipped";
    EXPECT_TRUE(self->attack);
    self->physicalPoint = nullptr;
    EXPECT_FALSE(UnitSteps::SearchFirstEnemy(*self)) << "no physical point, no search";
    // `attack` was true from the search before, so a search that cannot run must still clear it.
    EXPECT_FALSE(self->attack);
}

// ---- battles ----

TEST_F(UnitTest, TheBattleButtonStartsAndStopsPeopleAndTheDeadNeverFightAgain) {
    MakeBloodManager();
    // The two start 6 apart. With the usual reach of 10 they would attack from where they stand,
    // so it is cut to 1.2 to make them walk. The lower health of `b` decides who falls first.
    RagdollUnit* a = MakePerson(1, {-3, -0.5f, 0}, false, [](RagdollUnit& u) { u.distToAttack = 1.2f; });
    RagdollUnit* b = MakePerson(2, {3, -0.5f, 0}, true, [](RagdollUnit& u) {
        u.distToAttack = 1.2f;
        u.health = 40;
    });
    RunFor(2);
    EXPECT_FALSE(a->run || a->attack) << "idle until a battle starts";
    EXPECT_NEAR(Body(a, "Torso")->position().x, -3, 0.2f);

    TapUi(kBattleButton);
    ASSERT_TRUE(GameManager::battleMode);
    RunFor(1);
    EXPECT_GT(Body(a, "Torso")->position().x, -2.5f) << "they walk toward each other";
    EXPECT_LT(Body(b, "Torso")->position().x, 2.5f);
    // A person placed during the battle joins it at its first frame.
    RagdollUnit* late = MakePerson(1, {-8, -0.5f, 0});
    Step(1);
    EXPECT_TRUE(late->run || late->attack);
    // Long enough for the two to meet and for `b`, with its 40 health, to be beaten.
    RunFor(8);
    ASSERT_FALSE(b->isAlive) << "the weaker one fell";
    EXPECT_EQ(deathsRight, 1);
    EXPECT_TRUE(a->isAlive);

    TapUi(kBattleButton);  // stop
    EXPECT_FALSE(GameManager::battleMode);
    EXPECT_FALSE(a->run || a->attack);
    // The position is taken at the moment of stopping, since the fight may have carried `a`
    // anywhere.
    Vector2 standing = Body(a, "Torso")->position();
    RunFor(2);
    EXPECT_NEAR(Body(a, "Torso")->position().x, standing.x, 0.3f) << "a stopped person stands";
    TapUi(kBattleButton);  // start again: the dead one stays out of it
    RunFor(2);
    EXPECT_FALSE(b->run || b->attack);
    // The same after the application comes back (each unit's resume, then the game manager's re-sync).
    Engine::Get().QueueApplicationPause(true);
    // The frame in between lets the pause be handled before the return is queued.
    Step(1);
    Engine::Get().QueueApplicationPause(false);
    RunFor(1.5);
    // The re-sync comes some time after the return. This log entry proves it has run, without
    // which the check on `b` would show nothing.
    EXPECT_TRUE(Logged("[GameManager] Safety"));
    EXPECT_FALSE(b->run || b->attack);
    // Neither the restarted battle nor the return may report the same death twice.
    EXPECT_EQ(deathsRight, 1);
}

// ---- weapons ----

TEST_F(UnitTest, APersonTakesAFreeWeaponItTouchesAndHoldsItUntilItIsDestroyed) {
    RagdollUnit* a = MakePerson(1, {0, -0.5f, 0});
    RagdollUnit* b = MakePerson(2, {3, -0.5f, 0});
    RagdollUnit* picky = MakePerson(1, {-3, -0.5f, 0}, false, [](RagdollUnit& u) { u.canTakeWeapon = false; });
    // One sword falls on `a`, the other on the person that refuses weapons, so the same second
    // tests both outcomes.
    MeleeWeapon* sword = MakeSword({0, 2.5f, 0});
    MeleeWeapon* spare = MakeSword({-3, 2.5f, 0});
    RunFor(1);
    ASSERT_EQ(a->weapon.get(), sword);
    EXPECT_TRUE(a->holdWeapon);
    EXPECT_TRUE(sword->isActive);
    EXPECT_EQ(sword->gameObject()->layer(), a->gameObject()->layer());
    auto* grip = Part(a, "ArmR")->GetComponent<RelativeJoint2D>();
    ASSERT_NE(grip, nullptr);
    EXPECT_EQ(grip->connectedBody(), sword->GetComponent<Rigidbody2D>());
    // If the joint worked out its own offset, it would replace the -90 degrees set for the grip.
    EXPECT_FALSE(grip->autoConfigureOffset());
    EXPECT_FLOAT_EQ(grip->angularOffset(), -90);
    // The sword overlaps its holder's body. Without the ignored pairs the two would push each
    // other apart.
    EXPECT_TRUE(Physics2D::GetIgnoreCollision(sword->GetComponent<Collider2D>(), Part(a, "Head")->GetComponent<Collider2D>()));
    EXPECT_FALSE(picky->weapon) << "a person that takes no weapons walks over them";
    EXPECT_FALSE(spare->isActive);

    // A held weapon is never taken by another person.
    b->TakeWeapon(sword);
    EXPECT_FALSE(b->weapon);
    // Held, it follows its holder's facing.
    a->flip = true;
    Step(2);
    EXPECT_TRUE(sword->flip);
    EXPECT_LT(sword->transform()->localScale().y, 0) << "mirrored so it is not drawn upside down";

    // Destroyed while held: the person is free again and takes the next one.
    Destroy(sword->gameObject());
    // A destroyed weapon's reference empties by itself, but `holdWeapon` is a plain flag that the
    // person must reset, and a stale one would keep it from taking another weapon.
    Step(2);
    EXPECT_FALSE(a->weapon);
    EXPECT_FALSE(a->holdWeapon);
    // No battle is running, so the flag is set by hand. "Fight" is the bare-handed attack; an
    // armed person swings in the state "Hit".
    a->attack = true;
    Step(1);
    EXPECT_EQ(State(a), "Fight") << "bare-handed again";
    a->TakeWeapon(spare);
    EXPECT_EQ(a->weapon.get(), spare);
}

TEST_F(UnitTest, AnArmedPersonSwingsItsSwordAtTheEnemyAndItHurts) {
    // With its contact damage at 0, whatever `b` loses must come from the sword.
    RagdollUnit* a = MakePerson(1, {-2, -0.5f, 0}, false, [](RagdollUnit& u) { u.contactDamage = 0; });
    RagdollUnit* b = MakePerson(2, {1, -0.5f, 0}, true, [](RagdollUnit& u) {
        u.dismemberChance = 0;
        u.health = 1000;  // lives through the whole fight
    });
    MeleeWeapon* sword = MakeSword({-2, 2.5f, 0}, 12);
    RunFor(1);
    ASSERT_EQ(a->weapon.get(), sword);
    float before = b->health;
    GameManager::Instance()->StartBattle();
    Step(1);
    EXPECT_TRUE(a->run) << "out of the sword's reach it walks";
    bool swung = false;
    // The state is read after each frame, because a swing that starts and ends between two looks
    // would be missed.
    for (int i = 0; i < 300; ++i) {
        Step(1);
        swung |= State(a) == "Hit";
    }
    EXPECT_TRUE(swung);
    EXPECT_LT(b->health, before) << "the sword hurt b";
    // Each blow takes 12, so three take 36 and the remainder is 0. Damage of another size would
    // leave a rest.
    EXPECT_EQ(std::fmod(before - b->health, 12.0f), 0.0f) << "only the sword hurts: a's own touch does nothing";
}

TEST_F(UnitTest, FreeMeleeWeaponsAndDamagersHurtWhatTheyTouch) {
    // It must refuse weapons, or it would pick the sword up instead of being hurt by it.
    RagdollUnit* p = MakePerson(1, {0, -0.5f, 0}, false, [](RagdollUnit& u) { u.canTakeWeapon = false; });
    BattleUnit* post = MakePost({5, 0, 0}, 2);
    Step(2);
    MakeSword({0, 2.5f, 0}, 7);
    RunFor(1);
    // Every contact that begins hurts: the falling sword may touch more than one part.
    EXPECT_LT(p->health, 100) << "a free sword hurts who it touches";
    // The number of touches is not fixed: one leaves 93 and two leave 86, and both are accepted.
    EXPECT_EQ(std::fmod(100 - p->health, 7.0f), 0.0f);
    float afterSword = p->health;
    // The swords are removed so that the loss measured next comes in steps of 20 from the spikes
    // alone.
    for (auto* w : FindObjectsOfType<MeleeWeapon>()) Destroy(w->gameObject());

    GameObject* spikes = GameObject::Create("Spikes");
    spikes->transform()->set_position({0, 3, 0});
    spikes->AddComponent<Rigidbody2D>();
    spikes->AddComponent<BoxCollider2D>()->set_size({0.4f, 0.3f});
    spikes->AddComponent<Damager>()->makeDamage = 20;
    RunFor(1);
    EXPECT_LT(p->health, afterSword);
    EXPECT_EQ(std::fmod(afterSword - p->health, 20.0f), 0.0f);
    // A damager hurts ragdoll people only.
    Instantiate(spikes, {5, 1.5f, 0}, Quaternion::identity());
    RunFor(1);
    EXPECT_FLOAT_EQ(post->health, 100);
}

// The times add up from the end of the safety. After 0.66 s nothing has flown, and at about 0.77 s
// the first ball has. At about 2.5 s the second, due at 0.7 + 1.9 = 2.6 s, is still to come, and
// at about 2.7 s it is out.
TEST_F(UnitTest, AThrowingWeaponLobsInAFixedCycleWhileItsTriggerIsHeld) {
    ThrowingWeapon* sling = MakeThrower({0, 0, 0});
    auto thrown = [] { return CountClones("Ball(Clone)"); };
    sling->onSafety = true;
    // The trigger is held for a full second, longer than the 0.7 s a throw takes, so an empty
    // count is down to the safety.
    sling->launch = true;
    RunFor(1);
    EXPECT_EQ(thrown(), 0) << "never on safety";
    sling->onSafety = false;
    RunFor(0.66);
    EXPECT_EQ(thrown(), 0);
    // A cycle restarted by the trigger would delay the first ball past the next check, and a
    // second one running beside it would throw too many.
    sling->launch = false;  // off and on within the cycle: still one cycle
    Step(1);
    sling->launch = true;
    RunFor(0.1);
    EXPECT_EQ(thrown(), 1) << "the first throw 0.7 s after the trigger";
    RunFor(1.7);
    EXPECT_EQ(thrown(), 1);
    RunFor(0.2);
    EXPECT_EQ(thrown(), 2) << "then one every 1.9 s";

    // Up and forward in world axes, forward being left when flipped, whatever its own turn.
    sling->launch = false;
    // The trigger is off for longer than one cycle of 1.9 s, so no throw is pending when the
    // weapon is turned.
    RunFor(2);
    // At 150 degrees the weapon's own right axis points left and its own up axis points down, so a
    // throw along its own axes would fail the checks below.
    sling->transform()->set_rotation(Quaternion::Euler(0, 0, 150));
    for (bool flip : {false, true}) {
        sling->SetFlip(flip);
        sling->launch = true;
        RunFor(0.8);
        sling->launch = false;
        // Balls from earlier throws may still be there. The highest instance id is taken as the
        // newest.
        GameObject* ball = nullptr;  // the newest
        SceneManager::ForEachObject(false, [&](GameObject* g) {
            if (g->name() == "Ball(Clone)" && (!ball || g->GetInstanceID() > ball->GetInstanceID())) ball = g;
        });
        ASSERT_NE(ball, nullptr);
        Vector2 v = ball->GetComponent<Rigidbody2D>()->velocity();
        EXPECT_GT(v.y, 0);
        EXPECT_EQ(v.x < 0, flip) << v.x;
        EXPECT_EQ(ball->layer(), sling->gameObject()->layer());
        // With the 0.8 s above this makes 2 s, so the cycle is over before the other facing is
        // tried.
        RunFor(1.2);
    }
}

TEST_F(UnitTest, AShootingWeaponsTriggerTogglesAndItsReleaseRearmsTheFirstShot) {
    GameObject* g = GameObject::Create("Gun");
    g->set_tag(Tag::Weapon);
    g->AddComponent<Rigidbody2D>();
    g->AddComponent<BoxCollider2D>();
    auto* gun = g->AddComponent<ShootWeapon>();
    std::vector<bool> told;
    EventManager::OnActivateStateObject.AddCallable([&](bool on) { told.push_back(on); });
    gun->ActivateEngine();
    EXPECT_TRUE(gun->launch);
    // Set by hand to stand for a shot already fired, so the test does not depend on real shooting.
    gun->isFirstShot = false;
    Step(2);
    EXPECT_FALSE(gun->isFirstShot) << "held: the first shot stays spent";
    // The same call that pressed the trigger now releases it. The first shot is made ready again
    // in the following step.
    gun->ActivateEngine();
    Step(1);
    EXPECT_TRUE(gun->isFirstShot);
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
}

// ---- voices ----

TEST_F(UnitTest, AtMostFiveVoicesOfOneKindSoundAtOnce) {
    ASSERT_FALSE(GameManager::isMuted);
    auto voice = Resources::Load<AudioClip>("click");
    std::vector<RagdollUnit*> crowd;
    for (int i = 0; i < 6; ++i)
        crowd.push_back(MakePerson(1, {-6.0f + 2 * i, -0.5f, 0}, false, [&](RagdollUnit& u) { u.sounds = {voice}; }));
    Step(1);
    // Greetings would take up places of the limit. The counts are emptied and the coroutines
    // stopped, so that no greeting still running can alter them afterwards.
    RagdollUnit::activeSoundCounts.clear();  // forget the greetings of the first frame
    for (RagdollUnit* p : crowd) p->StopAllCoroutines();
    // Six requests come in the same frame, so none of the voices can finish and free a place for
    // the last.
    for (RagdollUnit* p : crowd) p->PlaySoundWithVariation(0);
    EXPECT_EQ(RagdollUnit::activeSoundCounts["TestPerson"], 5) << "the sixth request is dropped";
    // However a voice ends, its place is given back: stopped early, or played out.
    EventManager::SendBattleStopped();
    EXPECT_EQ(RagdollUnit::activeSoundCounts["TestPerson"], 0);
    ClearLog();
    // Each person has a single clip, so 0 is the only valid index. The refused request must not
    // take a place either.
    crowd[0]->PlaySoundWithVariation(3);
    EXPECT_TRUE(Logged("no sound 3", LogType::Warning)) << "an index outside the clips is ignored with a warning";
    EXPECT_EQ(RagdollUnit::activeSoundCounts["TestPerson"], 0);
    for (RagdollUnit* p : crowd) p->PlaySoundWithVariation(0);
    // A clip played at 0.9 of its speed lasts about 1.11 times its length, hence the division. The
    // other 0.3 s are allowance around it.
    RunFor(0.2f + voice->length() / 0.9f + 0.1f);
    EXPECT_EQ(RagdollUnit::activeSoundCounts["TestPerson"], 0);
}

}  // namespace vbtest
