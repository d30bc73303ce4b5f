// The cost of a whole game frame in a battle over the bare physics step: the real battle scene
// (content/scenes/Battle.json, started as the game starts it) with 25 people a side from the game's
// person templates, a third of them holding a sword or a club, fighting on the ground between two
// heaps of 1,000 pieces of debris; run headless (nothing drawn). Against it, a bare Box2D world
// holding the same bodies, shapes and joints (hinges with their limits, the grips of the held
// weapons), with the same layer filtering and each person's parts kept from touching each other,
// stepped in the same process. One physics step per frame, so a frame's time and a step's time
// compare; the bench also tells how much of the frame is Box2D's own step of the game's world.
//
// A battle changes fast (people walk, strike, fall, lose limbs), and a bare world left to itself would
// soon be a heap of still ragdolls (it has no balancers) while the game's people still fight: the two
// would measure different worlds. So the bare world mirrors the game's: it follows it from the start
// of the battle, and before each of its rounds it is brought to the game's state of the moment
// (poses, velocities, bodies and joints that came or went; untimed), keeping its contacts and its
// memory as a world that has run as long. Each round of the two sides then covers the same moment of
// the battle; the game's round comes second, from the state the mirror started from.
//
// The rounds are a few frames each, the whole run repeated; each round counts with the fastest of its
// repeats.
//
// Usage: battle [frames]   (default 200 timed frames)
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/gameobject.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/joint2d.h"
#include "engine/physics/joint2d_internal.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics_world_internal.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/Battle/BattleMode.h"
#include "game/Battle/BattleUnit.h"
#include "game/Battle/RagdollUnit.h"
#include "game/Objects/Weapon.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRound = 20;   // frames per round
constexpr int kRepeats = 3;  // runs of the whole measure
constexpr int kPerSide = 25;
constexpr int kDebris = 1000;
constexpr int kSettle = 50;  // frames before the battle starts
constexpr int kWarm = 50;   // frames after the start before the timing: the sides have met
const char* kKinds[] = {"Soldier", "Farmer", "Biker", "Clerk", "Alien", "Robot"};

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

// ---- the bare world ----

// The project's layer matrix, and the parts of one unit never touching each other (the game ignores
// every pair of them one by one; here they share a group).
class BareFilter : public b2ContactFilter {
public:
    uint32_t mask[32] = {};
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        uintptr_t ua = a->GetUserData().pointer, ub = b->GetUserData().pointer;
        uint32_t ga = static_cast<uint32_t>(ua >> 5), gb = static_cast<uint32_t>(ub >> 5);
        if (ga != 0 && ga == gb) return false;
        return (mask[ua & 31] >> (ub & 31)) & 1u;
    }
};

// A bare Box2D world that mirrors the game's: it holds a copy of every body (with its fixtures) and
// every joint of the game's world, and Sync() brings it to the game's state of the moment (poses,
// velocities, bodies and joints that came or went) without building it anew, so that its memory
// ages through the battle as the game's world does.
class BareWorld {
public:
    BareWorld() {
        b2World& src = vb::PhysicsWorld::Get()->world();
        world_ = std::make_unique<b2World>(src.GetGravity());
        velocityIterations_ = vb::Physics2D::velocityIterations();
        positionIterations_ = vb::Physics2D::positionIterations();
        dt_ = vb::Time::fixedDeltaTime();
        for (int i = 0; i < 32; ++i) filter_.mask[i] = static_cast<uint32_t>(vb::Physics2D::GetLayerCollisionMask(i));
        world_->SetContactFilter(&filter_);
        // Held weapons belong to their holder's group, as the game keeps them off the holder's parts.
        for (game::RagdollUnit* u : vb::FindObjectsOfType<game::RagdollUnit>())
            if (u->weapon)
                if (auto* c = u->GetComponentInChildren<vb::Collider2D>()) weaponGroup_[u->weapon->gameObject()] = GroupOf(c);
    }

    void Step() { world_->Step(dt_, velocityIterations_, positionIterations_); }
    b2World& world() { return *world_; }
    int bodies() const { return static_cast<int>(bodies_.size()); }
    int joints() const { return static_cast<int>(joints_.size()); }

    void Sync() {
        b2World& src = vb::PhysicsWorld::Get()->world();
        std::unordered_set<const b2Body*> seen;
        for (b2Body* b = src.GetBodyList(); b; b = b->GetNext()) {
            seen.insert(b);
            auto it = bodies_.find(b);
            if (it == bodies_.end() || FixtureCount(it->second) != FixtureCount(b)) {
                if (it != bodies_.end()) Remove(it->first);
                bodies_[b] = Copy(b);
                continue;
            }
            b2Body* c = it->second;
            if (c->GetType() != b->GetType()) c->SetType(b->GetType());
            c->SetTransform(b->GetPosition(), b->GetAngle());
            c->SetLinearVelocity(b->GetLinearVelocity());
            c->SetAngularVelocity(b->GetAngularVelocity());
            c->SetAwake(b->IsAwake());
        }
        std::vector<const b2Body*> gone;
        for (auto& [g, c] : bodies_)
            if (!seen.count(g)) gone.push_back(g);
        for (const b2Body* g : gone) Remove(g);
        std::unordered_set<const b2Joint*> seenJoints;
        for (b2Joint* j = src.GetJointList(); j; j = j->GetNext()) {
            seenJoints.insert(j);
            if (!joints_.count(j))
                if (b2Joint* c = Copy(j)) joints_[j] = c;
        }
        for (auto it = joints_.begin(); it != joints_.end();) {
            if (seenJoints.count(it->first)) {
                ++it;
                continue;
            }
            world_->DestroyJoint(it->second);
            it = joints_.erase(it);
        }
    }

private:
    static int FixtureCount(const b2Body* b) {
        int n = 0;
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) ++n;
        return n;
    }

    // The unit a collider belongs to (1-based), or 0.
    uint32_t GroupOf(vb::Collider2D* c) {
        for (vb::Transform* t = c->transform(); t; t = t->parent())
            if (auto* u = t->gameObject()->GetComponent<game::BattleUnit>())
                return groups_.emplace(u->gameObject(), static_cast<uint32_t>(groups_.size() + 1)).first->second;
        return 0;
    }

    b2Body* Copy(b2Body* b) {
        b2BodyDef d;
        d.type = b->GetType();
        d.position = b->GetPosition();
        d.angle = b->GetAngle();
        d.linearDamping = b->GetLinearDamping();
        d.angularDamping = b->GetAngularDamping();
        d.gravityScale = b->GetGravityScale();
        d.fixedRotation = b->IsFixedRotation();
        d.bullet = b->IsBullet();
        d.awake = b->IsAwake();
        b2Body* c = world_->CreateBody(&d);
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            auto* col = reinterpret_cast<vb::Collider2D*>(f->GetUserData().pointer);
            uint32_t layer = col ? static_cast<uint32_t>(col->gameObject()->layer() & 31) : 0;
            uint32_t group = 0;
            if (col) {
                group = GroupOf(col);
                vb::Rigidbody2D* rb = col->attachedRigidbody();
                auto w = weaponGroup_.find(rb ? rb->gameObject() : nullptr);
                if (w != weaponGroup_.end()) group = w->second;
            }
            b2FixtureDef fd;
            fd.shape = f->GetShape();
            fd.friction = f->GetFriction();
            fd.restitution = f->GetRestitution();
            fd.density = f->GetDensity();
            fd.isSensor = f->IsSensor();
            fd.userData.pointer = static_cast<uintptr_t>(layer) | (static_cast<uintptr_t>(group) << 5);
            c->CreateFixture(&fd);
        }
        if (d.type == b2_dynamicBody) {
            b2MassData md;
            b->GetMassData(&md);
            c->SetMassData(&md);
        }
        // Velocities after the mass: Box2D keeps the centre of mass's.
        c->SetLinearVelocity(b->GetLinearVelocity());
        c->SetAngularVelocity(b->GetAngularVelocity());
        return c;
    }

    b2Joint* Copy(b2Joint* j) {
        auto a = bodies_.find(j->GetBodyA()), b = bodies_.find(j->GetBodyB());
        if (a == bodies_.end() || b == bodies_.end()) return nullptr;
        switch (j->GetType()) {
            case e_revoluteJoint: {
                auto* r = static_cast<b2RevoluteJoint*>(j);
                b2RevoluteJointDef d;
                d.bodyA = a->second;
                d.bodyB = b->second;
                d.localAnchorA = r->GetLocalAnchorA();
                d.localAnchorB = r->GetLocalAnchorB();
                d.referenceAngle = r->GetReferenceAngle();
                d.enableLimit = r->IsLimitEnabled();
                d.lowerAngle = r->GetLowerLimit();
                d.upperAngle = r->GetUpperLimit();
                d.enableMotor = r->IsMotorEnabled();
                d.motorSpeed = r->GetMotorSpeed();
                d.maxMotorTorque = r->GetMaxMotorTorque();
                d.collideConnected = r->GetCollideConnected();
                return world_->CreateJoint(&d);
            }
            case e_motorJoint: {
                auto* m = static_cast<b2MotorJoint*>(j);
                b2MotorJointDef d;
                d.bodyA = a->second;
                d.bodyB = b->second;
                d.linearOffset = m->GetLinearOffset();
                d.angularOffset = m->GetAngularOffset();
                d.maxForce = m->GetMaxForce();
                d.maxTorque = m->GetMaxTorque();
                d.correctionFactor = m->GetCorrectionFactor();
                d.collideConnected = m->GetCollideConnected();
                return world_->CreateJoint(&d);
            }
            case e_weldJoint: {
                auto* w = static_cast<b2WeldJoint*>(j);
                b2WeldJointDef d;
                d.bodyA = a->second;
                d.bodyB = b->second;
                d.localAnchorA = w->GetLocalAnchorA();
                d.localAnchorB = w->GetLocalAnchorB();
                d.referenceAngle = w->GetReferenceAngle();
                d.stiffness = w->GetStiffness();
                d.damping = w->GetDamping();
                d.collideConnected = w->GetCollideConnected();
                return world_->CreateJoint(&d);
            }
            default:
                return nullptr;  // none in a battle of people
        }
    }

    void Remove(const b2Body* g) {
        b2Body* c = bodies_[g];
        // Box2D destroys the body's joints with it.
        for (b2JointEdge* e = c->GetJointList(); e; e = e->next)
            for (auto it = joints_.begin(); it != joints_.end(); ++it)
                if (it->second == e->joint) {
                    joints_.erase(it);
                    break;
                }
        world_->DestroyBody(c);
        bodies_.erase(g);
    }

    std::unique_ptr<b2World> world_;
    BareFilter filter_;
    int velocityIterations_ = 8, positionIterations_ = 3;
    float dt_ = 0.02f;
    std::unordered_map<const b2Body*, b2Body*> bodies_;   // the game's body: its copy
    std::unordered_map<const b2Joint*, b2Joint*> joints_;
    std::map<const vb::GameObject*, uint32_t> groups_;
    std::map<const vb::GameObject*, uint32_t> weaponGroup_;
};

int AwakeBodies(b2World& w) {
    int n = 0;
    for (b2Body* b = w.GetBodyList(); b; b = b->GetNext())
        if (b->GetType() == b2_dynamicBody && b->IsAwake()) ++n;
    return n;
}

// ---- the game side ----

vb::GameObject* Template(const std::string& name) {
    vb::GameObject* t = vb::Resources::LoadTemplate(name);
    if (!t) {
        std::fprintf(stderr, "battle: no template %s\n", name.c_str());
        std::exit(1);
    }
    return t;
}

// Small square pieces in two heaps behind the lines, as broken crates and bricks leave them.
void HeapDebris(int count) {
    std::shared_ptr<vb::Sprite> sprite = vb::Resources::Load<vb::Sprite>("brick");
    for (int i = 0; i < count; ++i) {
        vb::GameObject* g = vb::GameObject::Create("Debris");
        float side = i % 2 ? 1.0f : -1.0f;
        int k = i / 2;
        float x = side * (8.6f + 0.3f * static_cast<float>(k % 10));
        float y = 0.0f + 0.3f * static_cast<float>(k / 10);
        g->transform()->SetPositionAndRotation({x, y, 0}, vb::Quaternion::Euler(0, 0, static_cast<float>(i * 37 % 90)));
        float s = 0.12f + 0.06f * static_cast<float>(i % 3);
        g->transform()->set_localScale({s, s, 1});
        auto* rb = g->AddComponent<vb::Rigidbody2D>();
        rb->set_mass(0.15f);
        g->AddComponent<vb::BoxCollider2D>()->set_size({1, 0.5f});
        if (sprite) g->AddComponent<vb::SpriteRenderer>()->sprite = sprite;
    }
}

struct Counts {
    int bodies = 0, joints = 0, awakeGame = 0, awakeBare = 0, alive = 0;
};

struct Side {
    std::vector<double> gameRounds, bareRounds, gameSteps;  // gameSteps: Box2D's own step in the game's frames
    Counts counts;
};

void RunOnce(int rounds, Side& out) {
    vb::EngineConfig cfg;
    cfg.headless = true;
    cfg.quiet = true;
    cfg.seed = 1;
    cfg.dataDir = (std::filesystem::temp_directory_path() / "vorblen-bench-data").string();
    vb::Engine::Init(cfg);
    vb::Engine& engine = vb::Engine::Get();
    if (!engine.StartFirstScene("Battle")) {
        std::fprintf(stderr, "battle: the battle scene did not load\n");
        std::exit(1);
    }
    const double dt = vb::Time::fixedDeltaTime();
    for (int i = 0; i < 5; ++i) engine.Frame(dt);

    HeapDebris(kDebris);
    vb::GameObject* weapons[] = {Template("Sword"), Template("Club")};
    std::vector<vb::Ref<game::RagdollUnit>> armed;
    for (int side = 0; side < 2; ++side) {
        for (int i = 0; i < kPerSide; ++i) {
            std::string name = std::string(kKinds[(i + side) % 6]) + (side == 0 ? "_L" : "_R");
            float x = (side == 0 ? -1.0f : 1.0f) * (1.5f + 6.0f * static_cast<float>(i) / kPerSide);
            vb::GameObject* p = vb::Instantiate(Template(name), vb::Vector3{x, 1.6f, 0}, vb::Quaternion::identity());
            if (i % 3 == 0) armed.emplace_back(p->GetComponent<game::RagdollUnit>());
        }
    }
    for (int i = 0; i < kSettle; ++i) engine.Frame(dt);
    // Every third holds a sword or a club, as if it had picked one up on its way.
    for (size_t i = 0; i < armed.size(); ++i) {
        game::RagdollUnit* u = armed[i].get();
        if (!u || !u->holdWeaponArm) continue;
        vb::Vector2 hand = u->holdWeaponArm->position();
        vb::GameObject* w = vb::Instantiate(weapons[i % 2], vb::Vector3{hand.x, hand.y, 0}, vb::Quaternion::identity());
        u->TakeWeapon(w->GetComponent<game::Weapon>());
    }
    if (auto* bm = vb::FindObjectOfType<game::BattleMode>()) bm->StartGame();
    // The mirror follows the game from here on, stepping along (untimed) while the sides meet.
    vb::Physics2D::SyncTransforms();
    BareWorld bare;
    for (int i = 0; i < kWarm; ++i) {
        engine.Frame(dt);
        bare.Sync();
        bare.Step();
    }
    int bodies = 0, joints = 0;
    if (out.gameRounds.empty()) {
        out.gameRounds.assign(rounds, 1e30);
        out.bareRounds.assign(rounds, 1e30);
        out.gameSteps.assign(rounds, 1e30);
    }
    for (int r = 0; r < rounds; ++r) {
        auto runGame = [&] {
            double box2d = 0;
            auto t0 = Clock::now();
            for (int i = 0; i < kRound; ++i) {
                engine.Frame(dt);
                box2d += vb::PhysicsWorld::Get()->world().GetProfile().step;  // the frame's one step
            }
            double ms = Ms(t0, Clock::now());
            if (ms < out.gameRounds[r]) {
                out.gameRounds[r] = ms;
                out.gameSteps[r] = box2d;
            }
        };
        auto runBare = [&] {
            bare.Sync();
            bodies = std::max(bodies, bare.bodies());
            joints = std::max(joints, bare.joints());
            auto t0 = Clock::now();
            for (int i = 0; i < kRound; ++i) bare.Step();
            out.bareRounds[r] = std::min(out.bareRounds[r], Ms(t0, Clock::now()));
        };
        // The mirror starts each round from the game's state; the game goes second, so that the state
        // is the one before its frames.
        runBare();
        runGame();
    }
    out.counts.bodies = bodies;
    out.counts.joints = joints;
    out.counts.awakeBare = AwakeBodies(bare.world());
    out.counts.awakeGame = AwakeBodies(vb::PhysicsWorld::Get()->world());
    out.counts.alive = 0;
    for (game::BattleUnit* u : vb::FindObjectsOfType<game::BattleUnit>()) out.counts.alive += u->isAlive;
    vb::Engine::Shutdown();
}

}  // namespace

int main(int argc, char** argv) {
    int frames = argc > 1 ? std::max(kRound, std::atoi(argv[1])) : 200;
    int rounds = std::max(1, frames / kRound);
    Side side;
    for (int i = 0; i < kRepeats; ++i) RunOnce(rounds, side);
    double g = 0, b = 0, s = 0;
    for (int r = 0; r < rounds; ++r) {
        g += side.gameRounds[r];
        b += side.bareRounds[r];
        s += side.gameSteps[r];
    }
    const double n = static_cast<double>(rounds) * kRound;
    const Counts& c = side.counts;
    std::printf("%d people a side, %d debris: %d bodies, %d joints; %d people standing at the end\n", kPerSide,
                kDebris, c.bodies, c.joints, c.alive);
    std::printf("game frame %.3f ms, bare step %.3f ms (awake at the end: %d game, %d bare)\n", g / n, b / n,
                c.awakeGame, c.awakeBare);
    // Where the frame goes: Box2D's step of the game's own world, and everything else (the engine's
    // bookkeeping, the game's components, routines, animators).
    std::printf("of the game frame: Box2D step of the game's world %.3f ms (%.2f bare steps), the rest %.3f ms\n",
                s / n, s / b, (g - s) / n);
    std::printf("ratio: %.3f\n", g / b);
    return 0;
}
