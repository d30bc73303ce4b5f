// The unit base, body parts, clothing, balancers and blood pools, on the sandbox scene with a small
// ragdoll person made in code (tests/game/unit_fixture.h).
#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/joint2d.h"
#include "engine/physics/physics2d.h"
#include "engine/render/animator.h"
#include "game/Battle/Balance.h"
#include "game/Battle/BalanceHeli.h"
#include "game/Battle/BloodEffect.h"
#include "game/Battle/Outfit.h"
#include "game/Battle/RagdollPart.h"
#include "game/Battle/UnitSteps.h"
#include "game/Objects/MeleeWeapon.h"
#include "game/ProjectNames.h"
#include "game/world/GameManager.h"
#include "tests/game/unit_fixture.h"

namespace vbtest {
using namespace vb;
using namespace game;

namespace {
int Hinges(RagdollUnit* p) {
    int n = 0;
    for (auto* j : p->GetComponentsInChildren<HingeJoint2D>()) n += j->destroyPending() ? 0 : 1;
    return n;
}
SpriteRenderer* Marker(BattleUnit* u) {
    for (auto* r : u->GetComponentsInChildren<SpriteRenderer>(true))
        if (r->gameObject()->name() == "TeamMarker") return r;
    return nullptr;
}
int Idle(BloodManager* m, BloodType t) { return static_cast<int>(m->poolDictionary[t].size()); }

// A plain unit: a root with BattleUnit and `parts` bodies in a chain of hinges, on the ground.
BattleUnit* MakeChain(Vector3 at, int parts) {
    GameObject* root = GameObject::Create("Chain");
    root->SetActive(false);
    root->transform()->set_position(at);
    Rigidbody2D* prev = nullptr;
    for (int i = 0; i < parts; ++i) {
        GameObject* g = GameObject::Create("Link" + std::to_string(i));
        g->transform()->SetParent(root->transform(), false);
        g->transform()->set_localPosition({0.6f * i, 0, 0});
        auto* b = g->AddComponent<Rigidbody2D>();
        g->AddComponent<BoxCollider2D>()->set_size({0.5f, 0.2f});
        if (prev) g->AddComponent<HingeJoint2D>()->set_connectedBody(prev);
        prev = b;
    }
    auto* u = root->AddComponent<BattleUnit>();
    root->SetActive(true);
    return u;
}
}  // namespace

// ---- damage and death ----

TEST_F(UnitTest, DamageKillsOnceAtZeroTheCorpseGoesLimpAndIsRemovedAfterItsTime) {
    RagdollUnit* p = MakePerson(1, {0, -0.5f, 0}, false, [](RagdollUnit& u) { u.dismemberChance = 0; });
    RagdollUnit* other = MakePerson(2, {5, -0.5f, 0});
    MeleeWeapon* sword = MakeSword({0, 2.5f, 0});  // falls onto the head
    RunFor(1);
    ASSERT_EQ(p->weapon.get(), sword);
    EXPECT_FLOAT_EQ(p->health, 90) << "the sword that fell on its head hurt it as it took it";
    p->health = 100;
    Ref<GameObject> body(p->gameObject()), blade(sword->gameObject());

    p->GetDamage(60);
    EXPECT_FLOAT_EQ(p->health, 40);
    EXPECT_TRUE(p->isAlive);
    p->GetDamage(40);  // exactly 0 kills
    EXPECT_FALSE(p->isAlive);
    EXPECT_EQ(deathsLeft, 1);
    EXPECT_FALSE(p->anim->enabled()) << "limp: the animation stops";
    for (auto* b : p->GetComponentsInChildren<Balance>()) EXPECT_FALSE(b->isActive) << b->name();
    EXPECT_FALSE(sword->launch);
    p->GetDamage(5);  // a corpse keeps taking damage but dies once
    p->GetDamage(-2);  // negative damage heals
    EXPECT_FLOAT_EQ(p->health, -3);
    EXPECT_EQ(deathsLeft + deathsRight, 1);

    // The body falls at a shove once its balancers let go.
    float before = Body(p, "Torso")->rotation();
    Body(p, "Torso")->AddForce({3, 0}, ForceMode2D::Impulse);
    RunFor(2);
    EXPECT_GT(std::fabs(Body(p, "Torso")->rotation() - before), 20.0f) << Body(p, "Torso")->rotation();
    RunFor(2.8);
    EXPECT_TRUE(blade) << "the weapon goes 5 s after the death";
    RunFor(0.4);
    EXPECT_FALSE(blade);
    RunFor(14.5, 0.1);  // long frames: the same game time, fewer renders
    EXPECT_TRUE(body) << "the body goes 20 s after the death";
    RunFor(0.5);
    EXPECT_FALSE(body);
    EXPECT_TRUE(other->isAlive);
}

TEST_F(UnitTest, TheSideADyingUnitReportsComesFromItsTeamNotItsFacing) {
    struct Case {
        int team;
        bool flip;
        int side;
    };
    for (Case c : {Case{1, false, 1}, Case{1, true, 1}, Case{2, false, 2}, Case{2, true, 2}, Case{3, true, 2}}) {
        deathsLeft = deathsRight = 0;
        RagdollUnit* p = MakePerson(c.team, {0, -0.5f, 0}, c.flip);
        Step(2);
        p->GetDamage(1000);
        EXPECT_EQ(c.side == 1 ? deathsLeft : deathsRight, 1) << "team " << c.team << " flip " << c.flip;
        EXPECT_EQ(deathsLeft + deathsRight, 1);
        DestroyImmediate(p->gameObject());
    }
    // The plain unit base reports the same way.
    BattleUnit* u = MakeChain({3, 2, 0}, 2);
    u->team = 1;
    u->flip = true;
    deathsLeft = deathsRight = 0;
    u->GetDamage(100);
    EXPECT_EQ(deathsLeft, 1);
}

TEST_F(UnitTest, DeadlyHitsTearJointsByTheirChances) {
    struct Case {
        float dismember, joint;
        int maxBroken, torn;
    };
    // The person has five hinges.
    for (Case c : {Case{1, 1, 2, 2}, Case{1, 1, 10, 5}, Case{0, 1, 2, 0}, Case{1, 0, 2, 0}}) {
        RagdollUnit* p = MakePerson(1, {0, -0.5f, 0}, false, [&](RagdollUnit& u) {
            u.dismemberChance = c.dismember;
            u.jointBreakChance = c.joint;
            u.maxBrokenJoints = c.maxBroken;
        });
        Step(2);
        p->GetDamage(99);  // not deadly: nothing torn
        EXPECT_EQ(Hinges(p), 5);
        p->GetDamage(1);
        Step(1);
        EXPECT_EQ(Hinges(p), 5 - c.torn) << c.dismember << " " << c.joint << " " << c.maxBroken;
        if (c.torn == 2) {
            p->GetDamage(1);  // a corpse hit again loses more
            Step(1);
            EXPECT_EQ(Hinges(p), 1);
        }
        DestroyImmediate(p->gameObject());
    }
    // With the default chances (0.3, then 0.4 per visited joint) about 0.3 × (1 - 0.6³) of the deadly
    // hits on a unit with three joints tear something.
    int tore = 0;
    const int trials = 300;
    for (int i = 0; i < trials; ++i) {
        BattleUnit* u = MakeChain({0, 3, 0}, 4);
        u->GetDamage(100);
        int left = 0;
        for (auto* j : u->GetComponentsInChildren<HingeJoint2D>()) left += j->destroyPending() ? 0 : 1;
        EXPECT_GE(left, 1) << "at most two of three";
        tore += left < 3;
        DestroyImmediate(u->gameObject());
    }
    EXPECT_GT(tore, trials * 0.235 - 25);
    EXPECT_LT(tore, trials * 0.235 + 25);
}

TEST_F(UnitTest, ATornLimbFliesOff) {
    RagdollUnit* p = MakePerson(1, {0, -0.5f, 0}, false, [](RagdollUnit& u) {
        u.dismemberChance = 1;
        u.jointBreakChance = 1;
        u.maxBrokenJoints = 5;
        u.dismemberForce = 3;
    });
    RunFor(0.5);
    p->GetDamage(200);
    RunFor(0.3);
    // The head, freed and kicked upward, is off the torso.
    Vector2 head = Body(p, "Head")->position(), torso = Body(p, "Torso")->position();
    EXPECT_GT((head - torso).magnitude(), 1.0f);
}

// ---- teams and markers ----

TEST_F(UnitTest, TeamsChooseTheLayerAndTheMarkerColourOfTheirSide) {
    RagdollUnit* p = MakePerson(1, {0, -0.5f, 0});
    MakeSword({0, 2.5f, 0});
    RunFor(1);
    ASSERT_TRUE(p->weapon);
    GameObject* marker = Marker(p)->gameObject();  // under the torso: not a direct child
    struct Case {
        int team;
        Layer layer;
        Color32 colour;
    };
    for (Case c : {Case{2, Layer::Team2, {224, 17, 0, 255}}, Case{0, Layer::Team2, {224, 17, 0, 255}},
                   Case{3, Layer::Team2, {224, 17, 0, 255}}, Case{1, Layer::Team1, {0, 61, 255, 255}}}) {
        p->SetTeam(c.team);
        EXPECT_EQ(p->team, c.team);
        EXPECT_EQ(p->gameObject()->layer(), c.layer.number()) << c.team;
        for (Transform* t : p->transform()->children()) EXPECT_EQ(t->gameObject()->layer(), c.layer.number());
        EXPECT_EQ(p->weapon->gameObject()->layer(), c.layer.number()) << "the held weapon follows";
        EXPECT_EQ(Color32::From(Marker(p)->color), c.colour) << c.team;
    }
    EXPECT_EQ(marker->layer(), Layer::Team1.number()) << "deeper descendants keep their layer";
}

TEST_F(UnitTest, MarkersShowOnlyWhileTheSwitchIsOnAndTheUnitLives) {
    RagdollUnit* a = MakePerson(1, {-2, -0.5f, 0});
    RagdollUnit* b = MakePerson(2, {2, -0.5f, 0});
    BattleUnit* plain = MakeChain({6, 1, 0}, 2);
    Step(2);
    EXPECT_FALSE(Marker(a)->enabled()) << "the switch starts off";
    EXPECT_TRUE(Logged("[TeamMarker] Renderer not found for Chain", LogType::Warning));
    BattleUnit::ToggleAllTeamMarkers();
    EXPECT_TRUE(Marker(a)->enabled());
    EXPECT_TRUE(Marker(b)->enabled());
    // A person that dies keeps its marker until the switch is used again; then it stays hidden.
    b->GetDamage(1000);
    EXPECT_TRUE(Marker(b)->enabled());
    BattleUnit::ToggleAllTeamMarkers();
    BattleUnit::ToggleAllTeamMarkers();
    EXPECT_TRUE(Marker(a)->enabled());
    EXPECT_FALSE(Marker(b)->enabled());
    // A person placed while the switch is on shows its marker at once; one toggled by itself hides.
    RagdollUnit* c = MakePerson(1, {-5, -0.5f, 0});
    EXPECT_TRUE(Marker(c)->enabled());
    c->ToggleTeamMarkerVisibility();
    EXPECT_FALSE(Marker(c)->enabled());
    EXPECT_EQ(plain->GetSavePosition(), plain->transform()->position()) << "without a physical point";
    EXPECT_EQ(BattleUnit::allBattleUnits.size(), 4u);
    Destroy(plain->gameObject());
    Step(1);
    EXPECT_EQ(BattleUnit::allBattleUnits.size(), 3u) << "a destroyed unit leaves the registry";
}

TEST_F(UnitTest, EveryUnitsSoundsGoThroughTheEffectsGroup) {
    GameManager* gm = GameManager::Instance();
    ASSERT_TRUE(gm->soundMasterGroup);
    RagdollUnit* p = MakePerson(1, {0, -0.5f, 0});
    EXPECT_EQ(p->audioSource->outputAudioMixerGroup, gm->soundMasterGroup) << "routed at creation";
    p->audioSource->outputAudioMixerGroup = nullptr;
    gm->SwitchSound();  // applying the sound settings routes every unit again
    EXPECT_EQ(p->audioSource->outputAudioMixerGroup, gm->soundMasterGroup);
    EXPECT_EQ(p->soundGroup, gm->soundMasterGroup);
}

TEST_F(UnitTest, HurtCriesForEveryHitWhileAliveTheKillingOneIncluded) {
    ASSERT_FALSE(GameManager::isMuted) << "the sandbox starts with sound on";
    auto cry = Resources::Load<AudioClip>("click");
    RagdollUnit* p = MakePerson(1, {0, -0.5f, 0}, false, [&](RagdollUnit& u) {
        u.damageSounds = {cry};
        u.dismemberChance = 0;
    });
    Step(2);
    p->GetDamage(30);
    EXPECT_TRUE(p->audioSource->isPlaying());
    p->audioSource->Stop();
    p->GetDamage(80);
    EXPECT_TRUE(p->audioSource->isPlaying()) << "the killing hit cries out";
    p->audioSource->Stop();
    p->GetDamage(10);
    EXPECT_FALSE(p->audioSource->isPlaying()) << "a hit on the corpse does not";
}

// ---- parts: pushes, contact damage, blood, clothing ----

TEST_F(UnitTest, APushStrongerThanAPartsStrengthHurtsItsUnitAndBleedsOncePerWindow) {
    BloodManager* blood = MakeBloodManager();
    RagdollUnit* p = MakePerson(1, {0, -0.5f, 0});
    Step(2);
    auto* head = Part(p, "Head")->GetComponent<RagdollPart>();
    head->ExternalForce({1, 0}, 15);  // equal to the strength: nothing
    EXPECT_FLOAT_EQ(p->health, 100);
    EXPECT_EQ(Idle(blood, BloodType::Red), 10);
    head->ExternalForce({1, 0}, 45);  // 45 / 15
    EXPECT_FLOAT_EQ(p->health, 97);
    EXPECT_EQ(Idle(blood, BloodType::Red), 9) << "it bleeds";
    EXPECT_TRUE(head->isBleeding);
    // One blast pushing two parts hurts once per part; the bleeding head spills no more.
    head->ExternalForce({0, 1}, 30);
    Part(p, "Torso")->GetComponent<RagdollPart>()->ExternalForce({0, 1}, 30);
    EXPECT_FLOAT_EQ(p->health, 93);
    EXPECT_EQ(Idle(blood, BloodType::Red), 8) << "the torso bled, the head did not";
    RunFor(1.6);
    EXPECT_FALSE(head->isBleeding);
    EXPECT_EQ(Idle(blood, BloodType::Red), 10) << "the effects are back in their pool";
    head->ExternalForce({1, 0}, 30);
    EXPECT_EQ(Idle(blood, BloodType::Red), 9) << "the head bleeds again";
    EXPECT_FLOAT_EQ(p->health, 91);
    // A unit part without a person passes no damage and never breaks.
    GameObject* loose = GameObject::Create("Loose");
    loose->AddComponent<Rigidbody2D>();
    auto* part = loose->AddComponent<UnitObject>();
    part->ExternalForce({1, 0}, 1e6f);
    Step(1);
    EXPECT_TRUE(loose->alive());
}

TEST_F(UnitTest, AttackingPartsHurtTouchedEnemiesOncePerCooldownOfTheAttacker) {
    MakeBloodManager();
    RagdollUnit* a = MakePerson(1, {-0.35f, -0.5f, 0});
    RagdollUnit* b = MakePerson(2, {0.35f, -0.5f, 0}, true);
    Step(2);
    a->attack = true;  // bare-handed: it lunges into b
    std::vector<float> hits;
    float last = b->health;
    for (int i = 0; i < 175; ++i) {
        Step(1);
        a->attack = true;
        if (b->health < last) {
            EXPECT_FLOAT_EQ(last - b->health, 15) << "one hit at a time, however many parts touch";
            hits.push_back(Time::time());
            last = b->health;
        }
    }
    ASSERT_GE(hits.size(), 2u) << "the parts touched";
    for (size_t i = 1; i < hits.size(); ++i) EXPECT_GE(hits[i] - hits[i - 1], 0.999f);
    EXPECT_LE(hits.size(), 4u);
    EXPECT_FLOAT_EQ(a->health, 100) << "b does not attack";
}

TEST_F(UnitTest, ClothingFitsItsLimbAddsDefenceAndKeepsItWhenTornOff) {
    RagdollUnit* p = MakePerson(1, {0, -0.5f, 0});
    Step(2);
    Vector2 headAt = Body(p, "Head")->position();
    auto* head = Part(p, "Head")->GetComponent<RagdollPart>();
    Outfit* wrong = MakeOutfit({headAt.x, headAt.y + 0.7f, 0}, static_cast<int>(PartType::Chest));
    RunFor(0.6);
    EXPECT_FALSE(wrong->isActive) << "a chest piece does not go on the head";
    EXPECT_FLOAT_EQ(head->strength, 15);
    DestroyImmediate(wrong->gameObject());
    Outfit* helmet = MakeOutfit({headAt.x, headAt.y + 0.7f, 0}, static_cast<int>(PartType::Head));
    RunFor(1);
    ASSERT_TRUE(helmet->isActive);
    EXPECT_FLOAT_EQ(head->strength, 25);
    auto* grip = Part(p, "Head")->GetComponent<RelativeJoint2D>();
    ASSERT_NE(grip, nullptr);
    EXPECT_EQ(grip->connectedBody(), helmet->GetComponent<Rigidbody2D>());
    EXPECT_EQ(helmet->GetComponent<SpriteRenderer>()->sortingOrder, head->GetComponent<SpriteRenderer>()->sortingOrder + 1);
    auto* helmetCollider = helmet->GetComponent<Collider2D>();
    EXPECT_TRUE(Physics2D::GetIgnoreCollision(helmetCollider, Part(p, "Torso")->GetComponent<Collider2D>()));
    // It sits where its offset says.
    Vector2 off = helmet->GetComponent<Rigidbody2D>()->position() - Body(p, "Head")->position();
    EXPECT_NEAR(off.y, 0.4f, 0.1f);
    // Armour: a push of 45 on strength 25.
    head->ExternalForce({1, 0}, 45);
    EXPECT_NEAR(p->health, 100 - 1.8f, 1e-4);
    head->ExternalForce({1, 0}, 25);
    EXPECT_NEAR(p->health, 100 - 1.8f, 1e-4);

    // Torn off by more than 500: free again on the default layer; the part keeps the strength.
    helmet->GetComponent<Rigidbody2D>()->AddForce({0, 400}, ForceMode2D::Impulse);
    Step(2);
    EXPECT_FALSE(helmet->isActive);
    EXPECT_EQ(helmet->gameObject()->layer(), Layer::Default.number());
    EXPECT_FLOAT_EQ(head->strength, 25);
    EXPECT_FALSE(Physics2D::GetIgnoreCollision(helmetCollider, Part(p, "Torso")->GetComponent<Collider2D>()));
    EXPECT_EQ(Part(p, "Head")->GetComponent<RelativeJoint2D>(), nullptr);
}

// ---- balancers ----

TEST_F(UnitTest, BalancersTurnTheShortWayByTheirShare) {
    struct Turn {
        float current, target, turn;
    };
    for (Turn t : {Turn{10, 350, -20}, Turn{720, 0, 0}, Turn{0, 90, 90}, Turn{0, 180, 180}, Turn{0, 181, -179},
                   Turn{-170, 170, -20}, Turn{350, 10, 20}})
        EXPECT_NEAR(Balance::ShortestTurn(t.current, t.target), t.turn, 1e-3) << t.current << " -> " << t.target;

    struct Case {
        float force;
        bool active;
        float after;  // rotation after one step from 0 toward 40
    };
    for (Case c : {Case{1, true, 40}, Case{2, true, 40}, Case{0.5f, true, 20}, Case{-1, true, 0}, Case{1, false, 0}}) {
        GameObject* g = GameObject::Create("Limb");
        g->transform()->set_position({20, 30, 0});
        auto* body = g->AddComponent<Rigidbody2D>();
        body->set_gravityScale(0);
        g->AddComponent<BoxCollider2D>();
        auto* b = g->AddComponent<Balance>();
        b->targetRotation = 40;
        b->force = c.force;
        b->isActive = c.active;
        Step(1);  // the first frame takes the body and makes the first step
        EXPECT_NEAR(body->rotation(), c.after, 0.05f) << c.force << " " << c.active;
        DestroyImmediate(g);
    }

    // The propeller's balancer turns by force × frame time each frame and pulses its scale.
    GameObject* g = GameObject::Create("Propeller");
    g->transform()->set_position({20, 30, 0});
    g->transform()->set_localScale({2, 1, 1});
    g->AddComponent<Rigidbody2D>()->set_gravityScale(0);
    auto* heli = g->AddComponent<BalanceHeli>();
    heli->targetRotation = 90;
    heli->force = 5;  // 10 % of the turn per 0.02 s frame
    Step(2);
    float s = g->transform()->localScale().x;
    EXPECT_NEAR(s, 2 * (1 + 0.02f * std::sin(Time::time() * 50)), 1e-4);
    EXPECT_GT(g->GetComponent<Rigidbody2D>()->rotation(), 5);
    heli->isActive = false;
    Step(3);
    EXPECT_FLOAT_EQ(g->transform()->localScale().x, s) << "switched off, it stops pulsing";
}

TEST_F(UnitTest, FacingLeftMirrorsThePoseTheAnimationSetWithoutFlippingStillTargets) {
    RagdollUnit* p = MakePerson(1, {0, -0.5f, 0}, false, [](RagdollUnit& u) {
        Part(&u, "LegL")->GetComponent<Balance>()->targetRotation = 20;  // nothing animates it in "Idle"
    });
    auto* arm = Part(p, "ArmR")->GetComponent<Balance>();  // "Idle" writes 10 every frame
    auto* leg = Part(p, "LegL")->GetComponent<Balance>();
    Step(2);
    // The body walked off its root: the turn is about the physical point, not the root.
    for (auto* b : p->GetComponentsInChildren<Rigidbody2D>()) b->set_position(b->position() + Vector2(2, 0));
    Vector3 pointBefore = p->physicalPoint->position();
    // A map saves it where its body is, shifted by the offset the root had from it at creation.
    EXPECT_NEAR(p->GetSavePosition().x, 2, 0.05f);
    EXPECT_NEAR(p->GetSavePosition().y, -0.5f, 0.05f);
    p->flip = true;
    Step(1);
    EXPECT_LT(p->transform()->localScale().x, 0) << "mirrored";
    EXPECT_NEAR(p->physicalPoint->position().x, pointBefore.x, 0.02f);
    EXPECT_NEAR(p->transform()->position().x, 4, 0.1f);
    for (int i = 0; i < 5; ++i) {
        Step(1);
        EXPECT_FLOAT_EQ(arm->targetRotation, -10) << "the animated pose, mirrored every frame";
        EXPECT_FLOAT_EQ(leg->targetRotation, -20) << "a still target stays mirrored instead of flipping";
    }
    p->flip = false;
    Step(2);
    EXPECT_GT(p->transform()->localScale().x, 0);
    EXPECT_FLOAT_EQ(arm->targetRotation, 10);
    EXPECT_FLOAT_EQ(leg->targetRotation, 20) << "facing right again, the target has its own sign back";
    p->flip = true;
    Step(2);
    EXPECT_FLOAT_EQ(leg->targetRotation, -20);
}

// ---- blood pools ----

TEST_F(UnitTest, BloodPoolsReuseTheirEffectsAndGrowOnlyWhenDry) {
    BloodManager* m = MakeBloodManager();
    Step(1);
    EXPECT_EQ(Idle(m, BloodType::Red), 10);
    EXPECT_EQ(Idle(m, BloodType::Green), 10);
    for (int i = 0; i < 11; ++i) m->SpawnBlood({0, 2, 0}, {1, 0, 0}, BloodType::Red);
    EXPECT_EQ(Idle(m, BloodType::Red), 0);
    int effects = static_cast<int>(m->GetComponentsInChildren<BloodEffect>(true).size());
    EXPECT_EQ(effects, 21) << "the eleventh request made a new one";
    RunFor(0.6);  // duration 0.2 + longest life 0.3
    EXPECT_EQ(Idle(m, BloodType::Red), 11) << "all back, the pool keeps its new effect";
    EXPECT_EQ(static_cast<int>(m->GetComponentsInChildren<BloodEffect>(true).size()), 21);

    // Placed and turned along the direction; None spills nothing; a type without a preset warns.
    m->SpawnBlood({3, 4, 0}, {0, -1, 0}, BloodType::Green);
    BloodEffect* e = nullptr;
    for (auto* x : m->GetComponentsInChildren<BloodEffect>(false)) e = x;
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->GetBloodType(), BloodType::Green);
    EXPECT_NEAR(e->transform()->position().y, 4, 1e-5);
    Vector3 right = e->transform()->right();
    EXPECT_NEAR(right.y, -1, 1e-5) << "rotated by -90 degrees";
    EXPECT_TRUE(e->ps->isPlaying());
    ClearLog();
    m->SpawnBlood({0, 0, 0}, {1, 0, 0}, BloodType::None);
    EXPECT_TRUE(logs().empty());
    m->SpawnBlood({0, 0, 0}, {1, 0, 0}, BloodType::Blue);
    EXPECT_TRUE(Logged("[BloodManager] Пул для типа Blue не найден или пуст!", LogType::Warning));

    // A second manager in the scene removes itself.
    Ref<GameObject> second(GameObject::Create("Second"));
    second->AddComponent<BloodManager>();
    Step(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(BloodManager::Instance(), m);
}

}  // namespace vbtest
