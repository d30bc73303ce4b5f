// The cost of the engine's physics layer over raw Box2D: the same world built twice in one process,
// once straight on Box2D and once through the engine (game objects with bodies, colliders, a no-op
// FixedUpdate and collision enter and exit handlers that count each; the raw world has a contact
// listener that counts Box2D's begins and ends), then stepped the same number of times. A pile of
// boxes and circles in a box, plus chains of 10 hinge-jointed links; 1,200 bodies for the headline
// ratio, and 250, 1,000 and 4,000 to show how the overhead grows with the world.
//
// Both worlds live side by side and are stepped in rounds of a few steps, each side first in turn,
// and the whole run is repeated; every round counts with the fastest of its repeats, so a passing
// disturbance of the machine (or the state one side left the caches in) does not decide the ratio.
//
// Usage: physics_overhead [steps [bodies]]   (default 600 timed steps after 60 settling steps; with a
// body count, only that world is measured)
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/gameobject.h"
#include "engine/core/registration.h"
#include "engine/core/transform.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/joint2d.h"
#include "engine/physics/physics_world_internal.h"
#include "engine/physics/rigidbody2d.h"

namespace {

// Contacts counted per side, to check that both worlds reported as many.
struct ContactCount {
    long long begins = 0, ends = 0;
};
ContactCount g_engineContacts, g_rawContacts;

class NoOpFixed : public vb::Behaviour {
    VB_COMPONENT(NoOpFixed, vb::Behaviour)
public:
    void FixedUpdate() override {}
};

// What a game object does with its contacts here: counts them.
class ContactCounter : public vb::Behaviour {
    VB_COMPONENT(ContactCounter, vb::Behaviour)
public:
    void OnCollisionEnter2D(vb::Collision2D&) override { ++g_engineContacts.begins; }
    void OnCollisionExit2D(vb::Collision2D&) override { ++g_engineContacts.ends; }
};

// The raw world's equivalent: Box2D's begin and end of every touching fixture pair.
class RawListener : public b2ContactListener {
public:
    void BeginContact(b2Contact*) override { ++g_rawContacts.begins; }
    void EndContact(b2Contact*) override { ++g_rawContacts.ends; }
};

constexpr float kDt = 0.02f;
constexpr double kFrame = 0.02;  // the frame's real time, as the engine counts it
constexpr int kSettle = 60;
constexpr int kRound = 25;    // steps per round
constexpr int kRepeats = 3;   // runs of the whole measure
constexpr float kFriction = 0.4f;

// The world's layout, shared by both builds.
struct Layout {
    struct Piece {
        float x, y;
        bool circle;
    };
    struct Link {
        float x, y;
        int chain;  // links of one chain are consecutive
    };
    std::vector<Piece> pile;
    std::vector<Link> links;
    float halfWidth = 0;
    int chains = 0;
};

Layout MakeLayout(int bodies) {
    Layout l;
    l.chains = std::max(1, static_cast<int>(std::lround(bodies / 60.0)));
    int pile = bodies - l.chains * 10;
    // 25 columns for the headline pile of 1,000; wider for larger piles, so they stay about as tall.
    const int columns = std::max(25, static_cast<int>(std::lround(0.8 * std::sqrt(static_cast<double>(pile)))));
    const float spacing = 0.6f;
    l.halfWidth = columns * spacing * 0.5f + 0.5f;
    for (int i = 0; i < pile; ++i) {
        int row = i / columns, col = i % columns;
        float jitter = (row % 2) ? 0.15f : 0.0f;
        l.pile.push_back({-l.halfWidth + 0.8f + col * spacing + jitter, 0.5f + row * spacing, ((i * 7) % 3) == 0});
    }
    for (int c = 0; c < l.chains; ++c) {
        float x0 = l.halfWidth + 2.0f + c * 5.5f;  // apart, so that the chains swing freely
        for (int k = 0; k < 10; ++k) l.links.push_back({x0 + 0.25f + k * 0.5f, 12.0f, c});
    }
    return l;
}

// Box2D's distribution, scaled to mass 1 (what the engine does for an explicit mass).
void SetUnitMass(b2Body* b) {
    b->ResetMassData();
    b2MassData md;
    b->GetMassData(&md);
    if (md.mass > 0) {
        md.I *= 1.0f / md.mass;
        md.mass = 1;
        b->SetMassData(&md);
    }
}

// Where the dynamic bodies ended up, to check that both builds simulated the same world.
double Checksum(b2World& w) {
    double sum = 0;
    for (b2Body* b = w.GetBodyList(); b; b = b->GetNext())
        if (b->GetType() == b2_dynamicBody) sum += b->GetPosition().x + 2.0 * b->GetPosition().y;
    return sum;
}

double Ms(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// ---- raw Box2D ----

std::unique_ptr<b2World> BuildRaw(const Layout& l, RawListener& listener) {
    auto owned = std::make_unique<b2World>(b2Vec2(0, -9.81f));
    b2World& world = *owned;
    world.SetContactListener(&listener);
    b2BodyDef gd;
    b2Body* ground = world.CreateBody(&gd);
    auto staticBox = [&](float x, float y, float hx, float hy) {
        b2BodyDef d;
        d.position.Set(x, y);
        b2Body* b = world.CreateBody(&d);
        b2PolygonShape s;
        s.SetAsBox(hx, hy);
        b2FixtureDef fd;
        fd.shape = &s;
        fd.friction = kFriction;
        b->CreateFixture(&fd);
    };
    staticBox(0, -0.5f, l.halfWidth + 1, 0.5f);
    staticBox(-l.halfWidth - 0.5f, 50, 0.5f, 50);
    staticBox(l.halfWidth + 0.5f, 50, 0.5f, 50);
    for (const auto& p : l.pile) {
        b2BodyDef d;
        d.type = b2_dynamicBody;
        d.position.Set(p.x, p.y);
        d.angularDamping = 0.05f;
        b2Body* b = world.CreateBody(&d);
        b2CircleShape c;
        c.m_radius = 0.25f;
        b2PolygonShape s;
        s.SetAsBox(0.25f, 0.25f);
        b2FixtureDef fd;
        fd.shape = p.circle ? static_cast<b2Shape*>(&c) : &s;
        fd.friction = kFriction;
        fd.density = 1;
        b->CreateFixture(&fd);
        SetUnitMass(b);
    }
    b2Body* prev = nullptr;
    int chain = -1;
    for (const auto& k : l.links) {
        b2BodyDef d;
        d.type = b2_dynamicBody;
        d.position.Set(k.x, k.y);
        d.angularDamping = 0.05f;
        b2Body* b = world.CreateBody(&d);
        b2PolygonShape s;
        s.SetAsBox(0.25f, 0.1f);
        b2FixtureDef fd;
        fd.shape = &s;
        fd.friction = kFriction;
        fd.density = 1;
        b->CreateFixture(&fd);
        SetUnitMass(b);
        b2RevoluteJointDef jd;
        jd.bodyA = (k.chain == chain) ? prev : ground;
        jd.bodyB = b;
        b2Vec2 anchor(k.x - 0.25f, k.y);
        jd.localAnchorA = jd.bodyA->GetLocalPoint(anchor);
        jd.localAnchorB = b->GetLocalPoint(anchor);
        jd.referenceAngle = 0;
        world.CreateJoint(&jd);
        prev = b;
        chain = k.chain;
    }
    return owned;
}

// ---- through the engine ----

void BuildEngine(const Layout& l) {
    vb::EngineConfig cfg;
    cfg.contentDir = VB_SOURCE_CONTENT_DIR;
    cfg.headless = true;
    cfg.quiet = true;
    cfg.seed = 1;
    cfg.width = cfg.height = 1;  // nothing to draw: keep the frame's render pass out of the measure
    vb::Engine::Init(cfg);
    using namespace vb;
    auto staticBox = [&](const char* name, float x, float y, float w, float h) {
        GameObject* g = GameObject::Create(name);
        g->SetActive(false);
        g->transform()->set_position({x, y, 0});
        g->AddComponent<BoxCollider2D>()->set_size({w, h});
        g->SetActive(true);
    };
    staticBox("Floor", 0, -0.5f, 2 * (l.halfWidth + 1), 1);
    staticBox("Left", -l.halfWidth - 0.5f, 50, 1, 100);
    staticBox("Right", l.halfWidth + 0.5f, 50, 1, 100);
    // Objects are put together inactive and then switched on, as an instantiated template is.
    for (const auto& p : l.pile) {
        GameObject* g = GameObject::Create("Piece");
        g->SetActive(false);
        g->transform()->set_position({p.x, p.y, 0});
        g->AddComponent<Rigidbody2D>();
        if (p.circle) g->AddComponent<CircleCollider2D>()->set_radius(0.25f);
        else g->AddComponent<BoxCollider2D>()->set_size({0.5f, 0.5f});
        g->AddComponent<NoOpFixed>();
        g->AddComponent<ContactCounter>();
        g->SetActive(true);
    }
    Rigidbody2D* prev = nullptr;
    int chain = -1;
    for (const auto& k : l.links) {
        GameObject* g = GameObject::Create("Link");
        g->SetActive(false);
        g->transform()->set_position({k.x, k.y, 0});
        auto* rb = g->AddComponent<Rigidbody2D>();
        g->AddComponent<BoxCollider2D>()->set_size({0.5f, 0.2f});
        g->AddComponent<NoOpFixed>();
        g->AddComponent<ContactCounter>();
        auto* h = g->AddComponent<HingeJoint2D>();
        h->set_anchor({-0.25f, 0});
        if (k.chain == chain) h->set_connectedBody(prev);
        g->SetActive(true);
        prev = rb;
        chain = k.chain;
    }
}

struct Result {
    int bodies;
    double raw, engine;  // ms per step
    ContactCount rawContacts, engineContacts;  // in the timed steps of one run
    double ratio() const { return engine / raw; }
};

// One run: both worlds, settled, then `rounds` rounds of `kRound` steps each, side by side. Keeps
// each round's fastest time per side in `rawRounds` and `engineRounds`.
void RunOnce(const Layout& l, int rounds, std::vector<double>& rawRounds, std::vector<double>& engineRounds,
             Result& r) {
    RawListener listener;
    std::unique_ptr<b2World> raw = BuildRaw(l, listener);
    BuildEngine(l);
    vb::Engine& e = vb::Engine::Get();
    for (int i = 0; i < kSettle; ++i) {
        raw->Step(kDt, 8, 3);
        e.Frame(kFrame);
    }
    g_rawContacts = g_engineContacts = {};
    const uint64_t before = vb::PhysicsWorld::Get()->stepCount();
    for (int k = 0; k < rounds; ++k) {
        auto runRaw = [&] {
            auto t0 = std::chrono::steady_clock::now();
            for (int i = 0; i < kRound; ++i) raw->Step(kDt, 8, 3);
            rawRounds[k] = std::min(rawRounds[k], Ms(t0, std::chrono::steady_clock::now()));
        };
        auto runEngine = [&] {
            auto t0 = std::chrono::steady_clock::now();
            for (int i = 0; i < kRound; ++i) e.Frame(kFrame);
            engineRounds[k] = std::min(engineRounds[k], Ms(t0, std::chrono::steady_clock::now()));
        };
        if (k % 2 == 0) {
            runRaw();
            runEngine();
        } else {
            runEngine();
            runRaw();
        }
    }
    const uint64_t done = vb::PhysicsWorld::Get()->stepCount() - before;
    if (done != static_cast<uint64_t>(rounds) * kRound)
        std::fprintf(stderr, "warning: %llu steps ran for %d frames\n", static_cast<unsigned long long>(done),
                     rounds * kRound);
    double rawSum = Checksum(*raw), engineSum = Checksum(vb::PhysicsWorld::Get()->world());
    if (std::fabs(rawSum - engineSum) > 1e-3 * std::max(1.0, std::fabs(rawSum)))
        std::fprintf(stderr, "note: the two %d-body worlds drifted apart (%.6f vs %.6f)\n", r.bodies, rawSum,
                     engineSum);
    r.rawContacts = g_rawContacts;
    r.engineContacts = g_engineContacts;
    raw.reset();
    vb::Engine::Shutdown();
}

Result Measure(int bodies, int steps) {
    Layout l = MakeLayout(bodies);
    Result r{static_cast<int>(l.pile.size() + l.links.size()), 0, 0, {}, {}};
    const int rounds = std::max(1, steps / kRound);
    std::vector<double> rawRounds(rounds, 1e30), engineRounds(rounds, 1e30);
    for (int i = 0; i < kRepeats; ++i) RunOnce(l, rounds, rawRounds, engineRounds, r);
    for (int k = 0; k < rounds; ++k) {
        r.raw += rawRounds[k];
        r.engine += engineRounds[k];
    }
    r.raw /= rounds * kRound;
    r.engine /= rounds * kRound;
    return r;
}

void PrintContacts(const Result& r) {
    std::printf("contacts at %d bodies: %lld begins and %lld ends in Box2D, %lld enters and %lld exits heard\n",
                r.bodies, r.rawContacts.begins, r.rawContacts.ends, r.engineContacts.begins, r.engineContacts.ends);
}

}  // namespace

VB_REGISTER(NoOpFixed);
VB_REGISTER(ContactCounter);

int main(int argc, char** argv) {
    int steps = argc > 1 ? std::max(kRound, std::atoi(argv[1])) : 600;
    if (argc > 2) {
        Result r = Measure(std::max(20, std::atoi(argv[2])), steps);
        std::printf("raw Box2D, %d bodies: %.4f ms per step\nengine, %d bodies: %.4f ms per step\n", r.bodies, r.raw,
                    r.bodies, r.engine);
        PrintContacts(r);
        std::printf("ratio: %.3f\n", r.ratio());
        return 0;
    }
    Result main = Measure(1200, steps);
    Result small = Measure(250, steps);
    Result thousand = Measure(1000, steps);
    Result large = Measure(4000, steps);
    std::printf("raw Box2D, %d bodies: %.4f ms per step\n", main.bodies, main.raw);
    std::printf("engine, %d bodies: %.4f ms per step\n", main.bodies, main.engine);
    for (const Result* r : {&small, &thousand, &large})
        std::printf("ratio at %d bodies: %.3f (raw %.4f ms, engine %.4f ms per step)\n", r->bodies, r->ratio(),
                    r->raw, r->engine);
    PrintContacts(main);
    std::printf("ratio: %.3f\n", main.ratio());
    return 0;
}
