// Guns, bullets, the bazooka, the launcher and the tentacle on the sandbox, with the game's templates:
// shot and burst timing, the per-clip cap of shot sounds and what gives its places back, bullets that
// pass their own side and hit the other, the launcher's aim, rockets that burst where they land.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/Battle/BattleUnit.h"
#include "game/Objects/Bazooka.h"
#include "game/Objects/Bullet.h"
#include "game/Objects/Gun.h"
#include "game/Objects/Missile2.h"
#include "game/Objects/WeaponAudioHandler.h"
#include "game/Objects/Weapon_Projectile.h"
#include "game/Objects/Weapon_TentacleStrike.h"
#include "game/ProjectNames.h"
#include "game/world/GameManager.h"
#include "tests/game/arms_fixture.h"

namespace vbtest {
using namespace vb;
using namespace game;

namespace {

// A unit that stands still: a root with the unit and one part, `size` high from `feet`; the part is
// static, or a body standing on the ground without turning.
BattleUnit* MakePost(Vector3 feet, int team, Vector2 size = {0.6f, 1.6f}, bool dynamic = false) {
    GameObject* root = GameObject::Create("Post");
    root->SetActive(false);
    root->set_layer(BattleUnit::LayerOfTeam(team));
    root->transform()->set_position(feet);
    GameObject* part = GameObject::Create("Part");
    part->set_layer(root->layer());
    part->transform()->SetParent(root->transform(), false);
    part->transform()->set_localPosition({0, size.y / 2, 0});
    auto* body = part->AddComponent<Rigidbody2D>();
    if (dynamic) body->set_freezeRotation(true);
    else body->set_bodyType(RigidbodyType2D::Static);
    part->AddComponent<BoxCollider2D>()->set_size(size);
    auto* u = root->AddComponent<BattleUnit>();
    u->team = team;
    u->physicalPoint = part->transform();
    u->dismemberChance = 0;
    root->SetActive(true);
    return u;
}

void Pin(Component* c) { c->GetComponent<Rigidbody2D>()->set_bodyType(RigidbodyType2D::Static); }

// Every bullet alive, by object.
std::vector<Bullet*> Bullets() { return FindObjectsOfType<Bullet>(); }

}  // namespace

class WeaponsTest : public ArmsTest {};

TEST_F(WeaponsTest, GunsFireOnTheirTimingAlongTheirAxisTurnedToTheirFacing) {
    struct Case {
        const char* gun;
        bool automatic;
        int burst;
        bool flip;
        float degrees;
    } cases[] = {{"Pistol", false, 1, false, 0}, {"MachineGun", true, 3, false, 0}, {"Rifle", false, 1, true, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gun);
        Gun* gun = Spawn<Gun>(c.gun, {-20, 5, 0}, c.degrees);
        Pin(gun);
        gun->isAutomatic = c.automatic;
        gun->burstSize = c.burst;
        gun->burstDelay = 0.05f;
        gun->firstShotDelay = 0.3f;
        gun->damage = 7;
        gun->flip = c.flip;
        Step(2);
        gun->launch = true;
        float pulled = Time::time();
        std::vector<float> shots;
        std::vector<Ref<Bullet>> seen;
        while (shots.size() < static_cast<size_t>(2 * c.burst) && Time::time() < pulled + 4) {
            Step(1);
            for (Bullet* b : Bullets()) {
                if (std::any_of(seen.begin(), seen.end(), [b](const Ref<Bullet>& r) { return r.get() == b; })) continue;
                seen.emplace_back(b);
                shots.push_back(Time::time());
                EXPECT_EQ(b->damage(), 7);
                EXPECT_EQ(b->gameObject()->layer(), gun->gameObject()->layer());
                Vector2 v = b->GetComponent<Rigidbody2D>()->velocity();
                float axisY = std::sin(c.degrees * 0.0174533f);
                Vector2 expected = Vector2{(c.flip ? -1.0f : 1.0f) * std::cos(c.degrees * 0.0174533f), axisY} * gun->force;
                EXPECT_NEAR(v.x, expected.x, 0.01f);
                EXPECT_NEAR(v.y, expected.y, 0.01f);
                float angle = b->transform()->eulerAngles().z;
                float want = std::atan2(expected.y, expected.x) * 57.29578f;
                EXPECT_NEAR(std::fmod(angle - want + 720, 360.0f), 0, 0.1f);
            }
        }
        ASSERT_EQ(shots.size(), static_cast<size_t>(2 * c.burst));
        EXPECT_NEAR(shots[0] - pulled, 0.3f, 0.05f) << "the first shot waits for the trigger";
        for (int i = 1; i < c.burst; ++i) EXPECT_NEAR(shots[i] - shots[i - 1], 0.05f, 0.025f) << "within a burst";
        float rest = shots[c.burst] - shots[c.burst - 1] - (c.automatic ? 0.05f : 0);
        EXPECT_GE(rest, 0.5f - 0.01f);
        EXPECT_LE(rest, 0.8f + 0.05f);
        // Released and pulled again: the first-shot delay comes back.
        gun->launch = false;
        RunFor(1);
        auto fresh = [&] {
            int n = 0;
            for (Bullet* b : Bullets())
                n += std::none_of(seen.begin(), seen.end(), [b](const Ref<Bullet>& r) { return r.get() == b; });
            return n;
        };
        for (Bullet* b : Bullets()) seen.emplace_back(b);
        gun->launch = true;
        RunFor(0.2);
        EXPECT_EQ(fresh(), 0) << "no shot before the delay";
        RunFor(0.2);
        EXPECT_GE(fresh(), 1) << "the first shot once the delay is over";
        Destroy(gun->gameObject());
        for (Bullet* b : Bullets()) Destroy(b->gameObject());
        Step(1);
    }
}

TEST_F(WeaponsTest, AtMostFiveShotSoundsOfAClipAndEveryPlaceComesBack) {
    GameManager::isMuted = false;
    auto& counts = WeaponAudioHandler::soundsPerClip;
    std::vector<Gun*> guns;
    for (int i = 0; i < 7; ++i) {
        Gun* g = Spawn<Gun>("Pistol", {-20.0f + 2 * i, 8, 0});
        Pin(g);
        g->firstShotDelay = 0;
        guns.push_back(g);
    }
    Step(1);
    std::shared_ptr<AudioClip> clip = guns[0]->weaponAudioHandler->shootSound;
    ASSERT_TRUE(clip) << "the second clip is the shot";
    for (Gun* g : guns) g->launch = true;
    Step(2);
    EXPECT_EQ(counts[clip], 5) << "seven guns fired, five sounds";
    for (Gun* g : guns) g->launch = false;
    RunFor(clip->length() / 0.9f + 0.3f);
    EXPECT_EQ(counts.count(clip), 0u) << "every sound gave its place back when it ended";

    // Guns destroyed while their sounds are pending or playing give the places back too.
    for (Gun* g : guns) g->launch = true;
    Step(2);
    ASSERT_EQ(counts[clip], 5);
    for (Gun* g : guns) Destroy(g->gameObject());
    Step(1);
    EXPECT_EQ(counts.count(clip), 0u);

    // Muted: nothing starts and nothing is counted. A gun with one clip has no shot sound at all.
    Gun* quiet = Spawn<Gun>("Pistol", {-20, 8, 0});
    Gun* single = Spawn<Gun>("Pistol", {-16, 8, 0});
    single->sounds.resize(1);
    Step(1);
    EXPECT_FALSE(single->weaponAudioHandler->shootSound);
    GameManager::isMuted = true;
    quiet->weaponAudioHandler->PlayShootSound();
    Step(2);
    EXPECT_EQ(counts.count(clip), 0u);
}

TEST_F(WeaponsTest, BulletsPassTheirOwnSideAndHitTheOtherOrWhateverElseStopsThem) {
    // A gun on team 1's layer, as a held gun is: its bullets go through team 1's units.
    BattleUnit* friendUnit = MakePost({-12, groundY, 0}, 1);
    BattleUnit* enemy = MakePost({-6, groundY, 0}, 2);
    Gun* gun = Spawn<Gun>("Pistol", {-16, 0.3f, 0});
    Pin(gun);
    gun->gameObject()->set_layer(Layer::Team1.number());
    gun->firstShotDelay = 0;
    gun->damage = 20;
    Step(1);
    gun->launch = true;
    RunFor(0.3);
    gun->launch = false;
    RunFor(0.5);
    EXPECT_EQ(friendUnit->health, 100) << "the own side is passed";
    EXPECT_EQ(enemy->health, 80) << "the other side takes the gun's damage, once per bullet";
    EXPECT_TRUE(Bullets().empty()) << "the bullet ended at the enemy";

    // A bullet of a side passes that side's units on any layer and stays alive; a wall stops it unhurt.
    MakeBox({2, 0.5f, 0}, {0.5f, 3}, true, 1e9f);
    BattleUnit* own = MakePost({-2, groundY, 0}, 2);
    GameObject* shot = SpawnObject("Bullet", {-4, 0.3f, 0});
    Ref<Bullet> b = shot->GetComponent<Bullet>();
    b->team = 2;
    b->SetDamage(30);
    shot->GetComponent<Rigidbody2D>()->set_velocity({20, 0});
    RunFor(0.15);
    EXPECT_EQ(own->health, 100);
    ASSERT_TRUE(b) << "it lives on past its own side";
    EXPECT_TRUE(Physics2D::GetIgnoreCollision(shot->GetComponent<Collider2D>(),
                                              own->physicalPoint->GetComponent<Collider2D>()));
    shot->GetComponent<Rigidbody2D>()->set_velocity({20, 0});  // the touch itself slowed it
    RunFor(0.3);
    EXPECT_TRUE(Bullets().empty()) << "the wall ended it";
    EXPECT_EQ(own->health, 100);
}

TEST_F(WeaponsTest, TheLauncherAimsAtItsTargetSparesItsSideAndKeepsTheLastSpotSeen) {
    BattleUnit* owner = MakePost({-10, groundY, 0}, 1);
    BattleUnit* mate = MakePost({-6, groundY, 0}, 1, {0.6f, 4});  // stands in the line of fire
    BattleUnit* target = MakePost({-2, groundY, 0}, 2);
    GameObject* fp = GameObject::Create("FirePoint");
    fp->transform()->SetParent(owner->transform(), false);
    fp->transform()->set_localPosition({0.6f, 2.5f, 0});
    auto* launcher = owner->gameObject()->AddComponent<Weapon_Projectile>();
    launcher->projectilePrefab = Resources::LoadTemplate("Bullet");
    launcher->firePoint = fp->transform();
    launcher->projectileForce = 1;  // 20 units per second for the bullet's 0.05 kg
    launcher->projectileGravity = 0;
    launcher->shootInterval = 0.5f;
    RunFor(0.6);  // the first shot waits one interval from the start of the game
    EXPECT_EQ(launcher->owner.get(), owner) << "the carrier is found above it";
    launcher->target = target;
    launcher->SetShooting(true);
    Step(1);
    std::vector<Bullet*> shots = Bullets();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0]->team, 1);
    Vector3 aim = target->physicalPoint->position() - fp->transform()->position();
    EXPECT_NEAR(shots[0]->transform()->eulerAngles().z - 360, std::atan2(aim.y, aim.x) * 57.29578f, 0.1f);
    RunFor(1.5);
    EXPECT_EQ(mate->health, 100) << "the owner's side lets the shots through";
    EXPECT_EQ(target->health, 100 - 3 * 15) << "a shot per interval (at 0, 0.5 and 1 s in), each with its damage";

    // The target dies and is carried off: the launcher keeps firing where it was last seen alive.
    target->GetDamage(1000);
    Vector3 lastSeen = target->physicalPoint->position();
    target->transform()->set_position({20, 10, 0});
    RunFor(0.6);
    shots = Bullets();
    ASSERT_FALSE(shots.empty());
    Vector3 still = lastSeen - fp->transform()->position();
    EXPECT_NEAR(shots.back()->transform()->eulerAngles().z - 360, std::atan2(still.y, still.x) * 57.29578f, 0.1f);
    // Without a living owner it cannot be switched on.
    owner->GetDamage(1000);
    launcher->SetShooting(true);
    EXPECT_FALSE(launcher->_isShooting);
}

TEST_F(WeaponsTest, TheBazookasRocketFliesForwardAndBurstsAtWhatItHits) {
    Bazooka* bazooka = Spawn<Bazooka>("Bazooka", {-20, 1, 0});
    Pin(bazooka);
    bazooka->firstShotDelay = 0.2f;
    ObjectA* wall = MakeBox({-8, 1, 0}, {0.6f, 3}, true);
    Ref<ObjectA> wallRef = wall;
    Step(1);
    bazooka->launch = true;
    RunFor(0.3);
    std::vector<Missile2*> rockets = FindObjectsOfType<Missile2>();
    ASSERT_EQ(rockets.size(), 1u);
    Missile2* rocket = rockets[0];
    EXPECT_TRUE(rocket->launch);
    EXPECT_EQ(rocket->gameObject()->layer(), bazooka->gameObject()->layer());
    EXPECT_NEAR(rocket->transform()->eulerAngles().z, 0, 0.01f) << "unrotated, nose forward";
    RunFor(1.5);
    EXPECT_TRUE(rocket->exploded());
    EXPECT_FALSE(wallRef) << "its blast broke the wall";
    EXPECT_GE(CountLive("Explosion"), 1);
    // The next rocket comes 3 to 5 s after the first; flipped, it points back.
    bazooka->flip = true;
    Ref<Missile2> first = rocket;
    float fired = 0.3f;
    Missile2* next = nullptr;
    for (float t = fired + 1.5f; t < 5.5f && !next; t += 0.02f) {
        Step(1);
        for (Missile2* m : FindObjectsOfType<Missile2>())
            if (m != first.get()) next = m;
        if (next) { EXPECT_GE(t, 3.0f) << "3 to 5 s after the first"; }
    }
    ASSERT_NE(next, nullptr);
    EXPECT_NEAR(next->transform()->eulerAngles().z, 180, 0.01f) << "flipped, it points back";
}

TEST_F(WeaponsTest, ATentacleGrowsFromItsFootAndHurtsEachUnitOncePerCooldown) {
    BattleUnit* unit = MakePost({0, groundY, 0}, 2, {1.2f, 1.2f}, true);
    GameObject* second = GameObject::Create("Part2");  // a second part of the same unit in reach
    second->set_layer(unit->gameObject()->layer());
    second->transform()->SetParent(unit->transform(), false);
    second->transform()->set_localPosition({0.3f, 0.2f, 0});
    second->AddComponent<Rigidbody2D>()->set_freezeRotation(true);
    second->AddComponent<BoxCollider2D>()->set_size({0.4f, 0.4f});
    Ref<GameObject> g = GameObject::Create("Tentacle");
    g->SetActive(false);
    g->transform()->set_position({0, groundY, 0});
    auto* trigger = g->AddComponent<BoxCollider2D>();
    trigger->set_isTrigger(true);
    trigger->set_size({0.2f, 0.5f});
    auto* t = g->AddComponent<Weapon_TentacleStrike>();
    g->SetActive(true);
    Step(1);
    auto bottom = [&] { return trigger->bounds().min().y; };  // without a sprite, the collider's foot
    EXPECT_NEAR(bottom(), groundY, 0.02f);
    float healthBefore = unit->health;
    int hitsSeen = 0;
    float lastHealth = healthBefore;
    for (int i = 0; i < 75; ++i) {  // 1.5 s
        Step(1);
        EXPECT_NEAR(bottom(), groundY, 0.02f) << "the foot stays put";
        if (unit->health < lastHealth) ++hitsSeen;
        lastHealth = unit->health;
    }
    EXPECT_NEAR(g->transform()->localScale().y, t->maxScaleY, 1e-4f);
    EXPECT_GE(hitsSeen, 3);
    EXPECT_LE(hitsSeen, 4) << "once per 0.5 s however many parts touch";
    EXPECT_EQ(std::fmod(healthBefore - unit->health, 15.0f), 0);
    RunFor(1.6);
    EXPECT_FALSE(g) << "gone after its lifetime";
}

}  // namespace vbtest
