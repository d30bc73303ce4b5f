// The cost of a whole game frame in the sandbox over the bare physics step: the real sandbox scene
// (content/scenes/Sandbox.json, started as the game starts it) with props from the game's prop
// templates dropped in a heap, run headless (nothing drawn), against a bare Box2D world of the same
// bodies (the same shapes, masses, friction, bounciness, layer filtering and world settings) stepped
// in the same process. One physics step per frame, so a frame's time and a step's time compare.
//
// The two sides run interleaved in rounds of a few frames, in lockstep (each side first in turn), and
// the whole run is repeated; each round counts with the fastest of its repeats, so a passing
// disturbance of the machine does not decide the ratio. The props are made unbreakable (their break
// force set to infinity on the templates, as a designer would) so that both worlds keep the same
// bodies; the contact handlers still run and compare.
//
// Usage: sandbox_frame [frames [props]]   (default 400 timed frames for 250, 1,000 and 2,000 props;
// with a prop count, only that heap is measured)
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/gameobject.h"
#include "engine/core/registration.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRound = 20;    // frames per round
constexpr int kRepeats = 3;   // runs of the whole measure

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

// ---- the bare world ----

// Box2D's own filter replaced by the project's layer matrix, as a bare Box2D game would do it.
class LayerFilter : public b2ContactFilter {
public:
    uint32_t mask[32] = {};
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        auto la = static_cast<uint32_t>(a->GetUserData().pointer), lb = static_cast<uint32_t>(b->GetUserData().pointer);
        return (mask[la & 31] >> (lb & 31)) & 1u;
    }
};

struct BareWorld {
    std::unique_ptr<b2World> world;
    LayerFilter filter;
    int velocityIterations = 8, positionIterations = 3;
    float dt = 0.02f;
};

b2Vec2 ToB2(vb::Vector2 v) { return {v.x, v.y}; }

// The collider's shape in the frame of the body at `bodyPos`, `bodyAngle` (radians).
bool AddShape(b2Body* body, vb::Collider2D* c, vb::Vector2 bodyPos, float bodyAngle, int layer) {
    b2Transform bodyXf(ToB2(bodyPos), b2Rot(bodyAngle));
    auto local = [&](vb::Vector2 p) { return b2MulT(bodyXf, b2Vec2(p.x, p.y)); };
    vb::Transform* t = c->transform();
    vb::Vector3 s = t->lossyScale();
    b2FixtureDef fd;
    fd.friction = c->friction();
    fd.restitution = c->bounciness();
    fd.density = 1;
    fd.isSensor = c->isTrigger();
    fd.userData.pointer = static_cast<uintptr_t>(layer);
    if (auto* box = dynamic_cast<vb::BoxCollider2D*>(c)) {
        vb::Vector2 o = box->offset(), h = box->size() * 0.5f;
        b2Vec2 corners[4];
        const vb::Vector2 k[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (int i = 0; i < 4; ++i) {
            vb::Vector3 w = t->TransformPoint({o.x + k[i].x * h.x, o.y + k[i].y * h.y, 0});
            corners[i] = local({w.x, w.y});
        }
        b2PolygonShape shape;
        shape.Set(corners, 4);
        fd.shape = &shape;
        body->CreateFixture(&fd);
        return true;
    }
    if (auto* circle = dynamic_cast<vb::CircleCollider2D*>(c)) {
        vb::Vector3 w = t->TransformPoint({circle->offset().x, circle->offset().y, 0});
        b2CircleShape shape;
        shape.m_p = local({w.x, w.y});
        shape.m_radius = circle->radius() * std::max(std::fabs(s.x), std::fabs(s.y));
        fd.shape = &shape;
        body->CreateFixture(&fd);
        return true;
    }
    std::fprintf(stderr, "sandbox_frame: collider %s on '%s' is not a box or a circle; the bare world leaves it out\n",
                 c->GetType().name.c_str(), c->gameObject()->name().c_str());
    return false;
}

// The bodies of the running scene, copied into a world of their own, in the order they were made.
void BuildBareWorld(BareWorld& bare, const std::vector<vb::Rigidbody2D*>& bodies) {
    bare.world = std::make_unique<b2World>(ToB2(vb::Physics2D::gravity()));
    bare.velocityIterations = vb::Physics2D::velocityIterations();
    bare.positionIterations = vb::Physics2D::positionIterations();
    bare.dt = vb::Time::fixedDeltaTime();
    for (int i = 0; i < 32; ++i) bare.filter.mask[i] = static_cast<uint32_t>(vb::Physics2D::GetLayerCollisionMask(i));
    bare.world->SetContactFilter(&bare.filter);
    b2BodyDef groundDef;  // the anchor of world joints, as in the engine
    bare.world->CreateBody(&groundDef);
    for (vb::Rigidbody2D* rb : bodies) {
        b2BodyDef d;
        d.type = rb->bodyType() == vb::RigidbodyType2D::Dynamic     ? b2_dynamicBody
                 : rb->bodyType() == vb::RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                                     : b2_staticBody;
        d.position = ToB2(rb->position());
        d.angle = rb->rotation() * vb::Mathf::Deg2Rad;
        d.linearVelocity = ToB2(rb->velocity());
        d.angularVelocity = rb->angularVelocity() * vb::Mathf::Deg2Rad;
        d.linearDamping = rb->drag();
        d.angularDamping = rb->angularDrag();
        d.gravityScale = rb->gravityScale();
        d.fixedRotation = rb->freezeRotation();
        d.bullet = rb->collisionDetectionMode() == vb::CollisionDetectionMode2D::Continuous;
        b2Body* b = bare.world->CreateBody(&d);
        for (vb::Collider2D* c : rb->GetAttachedColliders())
            if (c->isActiveAndEnabled()) AddShape(b, c, rb->position(), d.angle, c->gameObject()->layer());
        if (d.type == b2_dynamicBody) {
            // The shapes' distribution scaled to the explicit mass, as the engine does.
            b2MassData md;
            b->GetMassData(&md);
            if (md.mass > 0) {
                md.I *= rb->mass() / md.mass;
                md.mass = rb->mass();
                b->SetMassData(&md);
            }
        }
    }
}

int AwakeBodies(b2World& w) {
    int n = 0;
    for (b2Body* b = w.GetBodyList(); b; b = b->GetNext())
        if (b->GetType() == b2_dynamicBody && b->IsAwake()) ++n;
    return n;
}

// ---- the game side ----

// The props the sandbox offers: the templates tagged "Object" with a body.
std::vector<vb::GameObject*> PropTemplates() {
    std::vector<vb::GameObject*> out;
    for (const std::string& name : vb::Resources::AllTemplateNames()) {
        vb::GameObject* t = vb::Resources::LoadTemplate(name);
        if (t && t->CompareTag("Object") && t->GetComponent<vb::Rigidbody2D>()) out.push_back(t);
    }
    return out;
}

// Sets a float designer field on every component of the object that has one.
void SetFloatField(vb::GameObject* g, const char* field, float value) {
    for (vb::Component* c : g->components()) {
        const vb::TypeInfo* owner = nullptr;
        const vb::FieldInfo* f = c->GetType().FindField(field, &owner);
        if (!f || f->ops != &vb::FieldOpsOf<float>()) continue;
        *static_cast<float*>(f->address(owner->fromObject(c))) = value;
    }
}

// The width and height of a template's colliders (unrotated, at the template's scale).
vb::Vector2 Footprint(vb::GameObject* t) {
    float w = 0.2f, h = 0.2f;
    vb::Vector3 s = t->transform()->localScale();
    for (vb::Collider2D* c : t->GetComponentsInChildren<vb::Collider2D>(true)) {
        if (auto* box = dynamic_cast<vb::BoxCollider2D*>(c)) {
            w = std::max(w, box->size().x * std::fabs(s.x));
            h = std::max(h, box->size().y * std::fabs(s.y));
        } else if (auto* circle = dynamic_cast<vb::CircleCollider2D*>(c)) {
            float d = 2 * circle->radius() * std::max(std::fabs(s.x), std::fabs(s.y));
            w = std::max(w, d);
            h = std::max(h, d);
        }
    }
    return {w, h};
}

struct Side {
    std::vector<double> gameRounds, bareRounds;  // per round, the fastest of the repeats
    int awakeGame = 0, awakeBare = 0;
};

// One run: the scene, the heap, the bare copy, then `rounds` rounds of both sides in lockstep.
void RunOnce(int props, int rounds, Side& out) {
    vb::EngineConfig cfg;
    cfg.headless = true;
    cfg.quiet = true;
    cfg.seed = 1;
    cfg.dataDir = (std::filesystem::temp_directory_path() / "vorblen-bench-data").string();
    vb::Engine::Init(cfg);
    vb::Engine& engine = vb::Engine::Get();
    if (!engine.StartFirstScene("Sandbox")) {
        std::fprintf(stderr, "sandbox_frame: the sandbox scene did not load\n");
        std::exit(1);
    }
    const double dt = vb::Time::fixedDeltaTime();
    for (int i = 0; i < 5; ++i) engine.Frame(dt);  // the scene's own start-up

    std::vector<vb::GameObject*> templates = PropTemplates();
    if (templates.empty()) {
        std::fprintf(stderr, "sandbox_frame: no prop templates found\n");
        std::exit(1);
    }
    static bool listed = false;
    if (!listed) {
        listed = true;
        std::printf("props from %zu templates:", templates.size());
        for (vb::GameObject* t : templates) std::printf(" %s", t->name().c_str());
        std::printf("\n");
    }
    for (vb::GameObject* t : templates) SetFloatField(t, "breakForce", std::numeric_limits<float>::infinity());

    // Rows over the middle of the ground, left to right, with a gap between neighbours; props cycle
    // through the templates. The heap starts a little above the grass and falls onto it.
    const float halfWidth = props <= 250 ? 10.0f : props <= 1000 ? 18.0f : 24.0f;
    const float gap = 0.25f;
    float x = -halfWidth, y = 1.0f, rowHeight = 0;
    std::vector<vb::Rigidbody2D*> bodies;
    for (vb::Rigidbody2D* rb : vb::FindObjectsOfType<vb::Rigidbody2D>()) bodies.push_back(rb);
    for (int i = 0; i < props; ++i) {
        vb::GameObject* t = templates[(i * 7) % templates.size()];
        vb::Vector2 f = Footprint(t);
        if (x + f.x > halfWidth) {
            x = -halfWidth + ((i / 3) % 2 ? 0.4f : 0.0f);
            y += rowHeight + gap;
            rowHeight = 0;
        }
        vb::GameObject* g = vb::Instantiate(t, vb::Vector3(x + f.x * 0.5f, y + f.y * 0.5f, 0),
                                            vb::Quaternion::identity());
        x += f.x + gap;
        rowHeight = std::max(rowHeight, f.y);
        if (auto* rb = g ? g->GetComponent<vb::Rigidbody2D>() : nullptr) bodies.push_back(rb);
    }
    vb::Physics2D::SyncTransforms();
    BareWorld bare;
    BuildBareWorld(bare, bodies);

    // Untimed: the props' first frame runs their start steps.
    engine.Frame(dt);
    bare.world->Step(bare.dt, bare.velocityIterations, bare.positionIterations);

    if (out.gameRounds.empty()) {
        out.gameRounds.assign(rounds, 1e30);
        out.bareRounds.assign(rounds, 1e30);
    }
    for (int r = 0; r < rounds; ++r) {
        auto runGame = [&] {
            auto t0 = Clock::now();
            for (int i = 0; i < kRound; ++i) engine.Frame(dt);
            out.gameRounds[r] = std::min(out.gameRounds[r], Ms(t0, Clock::now()));
        };
        auto runBare = [&] {
            auto t0 = Clock::now();
            for (int i = 0; i < kRound; ++i) bare.world->Step(bare.dt, bare.velocityIterations, bare.positionIterations);
            out.bareRounds[r] = std::min(out.bareRounds[r], Ms(t0, Clock::now()));
        };
        if (r % 2 == 0) {
            runGame();
            runBare();
        } else {
            runBare();
            runGame();
        }
    }
    out.awakeBare = AwakeBodies(*bare.world);
    out.awakeGame = 0;
    for (vb::Rigidbody2D* rb : vb::FindObjectsOfType<vb::Rigidbody2D>())
        if (rb->bodyType() == vb::RigidbodyType2D::Dynamic && rb->IsAwake()) ++out.awakeGame;
    bare.world.reset();
    vb::Engine::Shutdown();
}

struct Result {
    int props;
    double game, bare;  // ms per frame, ms per step
    int awakeGame, awakeBare;
    double ratio() const { return game / bare; }
};

Result Measure(int props, int frames) {
    int rounds = std::max(1, frames / kRound);
    Side side;
    for (int i = 0; i < kRepeats; ++i) RunOnce(props, rounds, side);
    double g = 0, b = 0;
    for (int r = 0; r < rounds; ++r) {
        g += side.gameRounds[r];
        b += side.bareRounds[r];
    }
    const double n = static_cast<double>(rounds) * kRound;
    return {props, g / n, b / n, side.awakeGame, side.awakeBare};
}

void Print(const Result& r) {
    std::printf("%d props: game frame %.3f ms, bare step %.3f ms, ratio %.3f (awake at the end: %d game, %d bare)\n",
                r.props, r.game, r.bare, r.ratio(), r.awakeGame, r.awakeBare);
}

}  // namespace

int main(int argc, char** argv) {
    int frames = argc > 1 ? std::max(kRound, std::atoi(argv[1])) : 400;
    if (argc > 2) {
        Result r = Measure(std::max(1, std::atoi(argv[2])), frames);
        Print(r);
        std::printf("ratio: %.3f\n", r.ratio());
        return 0;
    }
    Result main{};
    for (int props : {250, 1000, 2000}) {
        Result r = Measure(props, frames);
        Print(r);
        if (props == 1000) main = r;
    }
    std::printf("ratio: %.3f\n", main.ratio());
    return 0;
}
