/*
 * Simulates particle systems and draws their particles as rotated sprite quads. Play arms a cycle,
 * then each Step moves and ages the living particles, drops the dead ones and emits new ones from
 * the rate and the bursts; Emit and Simulate drive the same code by hand. The playing and
 * stopped-emitting flags are separate, so a one-shot past its duration still counts as playing
 * until its last particle dies. The renderer only reads the particle list, and the simulation
 * space decides whether the object's transform is applied at birth or at drawing. Living systems
 * are listed in a shared registry of plain pointers.
 */
#include "engine/render/particles.h"

#include <algorithm>
#include <cmath>

#include "engine/core/gameobject.h"
#include "engine/core/registration.h"
#include "engine/render/render_fields.h"
#include "engine/render/render_system_internal.h"

namespace vb {

namespace {
constexpr float kGravity = 9.81f;

// A function-local static is built on first use, so it exists before the first system registers.
// It owns nothing: the constructor adds a system and the destructor removes it.
std::vector<ParticleSystem*>& Registry() {
    static std::vector<ParticleSystem*> r;
    return r;
}
// Stepped once per constructed system, so default seeds follow the order of creation.
uint32_t g_seedCounter = 0x9E3779B9u;

// Mean size of the x and y scale, ignoring sign and z: a scale of (2, -4, 1) gives 3.
float AverageScale(const Transform* t) {
    Vector3 s = t->lossyScale();
    return (std::fabs(s.x) + std::fabs(s.y)) * 0.5f;
}
}  // namespace

// Finds the first key at or after t and blends from the one before, so keys must be in ascending
// time. Outside their range the end colours hold. Two keys at 0.5 make a hard step: t = 0.5 gives
// the first, and later times blend from the second.
Color Gradient::Evaluate(float t) const {
    if (keys.empty()) return Color::white();
    if (t <= keys.front().time) return keys.front().color;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            float span = keys[i].time - keys[i - 1].time;
            return Color::Lerp(keys[i - 1].color, keys[i].color, span > 0 ? (t - keys[i - 1].time) / span : 1.0f);
        }
    }
    return keys.back().color;
}

// Same search as Gradient::Evaluate, with the same need for sorted keys. Keys (0, 1) and (0.5, 3)
// give 2 at t = 0.25.
float LifetimeCurve::Evaluate(float t) const {
    if (keys.empty()) return 1.0f;
    if (t <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            float span = keys[i].time - keys[i - 1].time;
            return Mathf::Lerp(keys[i - 1].value, keys[i].value, span > 0 ? (t - keys[i - 1].time) / span : 1.0f);
        }
    }
    return keys.back().value;
}

ParticleSystem::ParticleSystem() {
    auto& reg = Registry();
    registryIndex_ = reg.size();
    reg.push_back(this);
    g_seedCounter = g_seedCounter * 1664525u + 1013904223u;
    // Xorshift can never leave a state of 0, so 0 is replaced by 1.
    rng_ = g_seedCounter ? g_seedCounter : 1;
}

ParticleSystem::~ParticleSystem() {
    auto& reg = Registry();
    if (registryIndex_ < reg.size() && reg[registryIndex_] == this) {
        // Removal in constant time: the last system moves into this slot and must be told its new
        // index, or its own destructor would miss its entry. The order of all() can change.
        reg[registryIndex_] = reg.back();
        reg[registryIndex_]->registryIndex_ = registryIndex_;
        reg.pop_back();
    }
}

const std::vector<ParticleSystem*>& ParticleSystem::all() { return Registry(); }

float ParticleSystem::Rand01() {
    // xorshift32
    uint32_t x = rng_;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    rng_ = x;
    // The top 24 bits fit a float exactly, and dividing by 2^24 - 1 makes both 0 and 1 possible
    // results.
    return static_cast<float>(x >> 8) * (1.0f / 16777215.0f);
}

template <class F>
void ParticleSystem::ForEachInTree(F&& f) {
    // This system goes first and is skipped if the child search returns it too, so f runs once on
    // it.
    f(*this);
    for (ParticleSystem* ps : GetComponentsInChildren<ParticleSystem>(true))
        if (ps != this) f(*ps);
}

void ParticleSystem::Awake() {}

void ParticleSystem::OnEnable() {
    // Without children, since each child system has its own OnEnable and its own playOnAwake.
    if (main.playOnAwake) Play(false);
}

void ParticleSystem::Play(bool withChildren) {
    auto start = [](ParticleSystem& ps) {
        // A system still emitting goes on; one whose emission ended (stopped, or a one-shot past
        // its duration) starts a new cycle, its living particles kept.
        if (ps.isEmitting()) return;
        ps.playing_ = true;
        ps.stoppedEmitting_ = false;
        ps.time_ = 0;
        ps.delayLeft_ = std::max(0.0f, ps.main.startDelay);
        ps.emitAccumulator_ = 0;
        // The burst state is sized here. Step stops at the size of burstNext_, so bursts added
        // during a cycle wait for the next Play that starts one.
        ps.burstCyclesDone_.assign(ps.emission.bursts.size(), 0);
        ps.burstNext_.clear();
        for (const auto& b : ps.emission.bursts) ps.burstNext_.push_back(b.time);
    };
    if (withChildren) ForEachInTree(start);
    else start(*this);
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    auto stop = [behavior](ParticleSystem& ps) {
        // Under StopEmitting the living particles stay, and Step goes on moving them until they
        // die, though isPlaying() is already false.
        ps.playing_ = false;
        ps.stoppedEmitting_ = true;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) ps.particles_.clear();
    };
    if (withChildren) ForEachInTree(stop);
    else stop(*this);
}

void ParticleSystem::Clear(bool withChildren) {
    auto clear = [](ParticleSystem& ps) { ps.particles_.clear(); };
    if (withChildren) ForEachInTree(clear);
    else clear(*this);
}

bool ParticleSystem::isEmitting() const { return playing_ && !stoppedEmitting_; }

bool ParticleSystem::IsAlive(bool withChildren) const {
    // A system waiting out its start delay counts as alive with no particles yet.
    if (playing_ || !particles_.empty()) return true;
    if (!withChildren) return false;
    for (ParticleSystem* ps : GetComponentsInChildren<ParticleSystem>(true))
        if (ps != this && (ps->playing_ || !ps->particles_.empty())) return true;
    return false;
}

void ParticleSystem::Emit(int count) {
    // The count is checked again before each particle, so a request beyond the room is cut short.
    // A negative maxParticles acts as 0.
    for (int i = 0; i < count && particleCount() < std::max(0, main.maxParticles); ++i) EmitOne();
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
    auto sim = [t, restart](ParticleSystem& ps) {
        if (restart) {
            ps.particles_.clear();
            // Play returns early for a system that is still emitting, so the flag is dropped first
            // to force a new cycle.
            ps.playing_ = false;
            ps.Play(false);
        }
        float left = t;
        while (left > 0) {
            // Long times are cut into steps of at most 1/30 s, so motion and emission come out
            // much as in frame-by-frame play. Emitted particles are then aged by the later steps.
            float dt = std::min(left, 1.0f / 30.0f);
            ps.Step(dt);
            left -= dt;
        }
    };
    if (withChildren) ForEachInTree(sim);
    else sim(*this);
}

void ParticleSystem::EmitOne() {
    // Start point and direction in the shape's frame (local +y is "forward").
    float px = 0, py = 0, dx = 0, dy = 1;
    if (shape.enabled) {
        switch (shape.shapeType) {
            case ParticleSystemShapeType::Point: {
                float a = RandRange(0, 2 * Mathf::PI);
                dx = std::cos(a);
                dy = std::sin(a);
                break;
            }
            case ParticleSystemShapeType::Circle: {
                float a = RandRange(0, std::clamp(shape.arc, 0.0f, 360.0f)) * Mathf::Deg2Rad;
                float inner = 1.0f - Mathf::Clamp01(shape.radiusThickness);
                // The square root spreads points evenly over the area; a plain random radius would
                // crowd the centre. A radiusThickness of 0.5 gives inner 0.5 and draws from 0.25
                // to 1, so r runs from half the radius to the full radius.
                float r = shape.radius * std::sqrt(RandRange(inner * inner, 1.0f));
                dx = std::cos(a);
                dy = std::sin(a);
                px = dx * r;
                py = dy * r;
                break;
            }
            case ParticleSystemShapeType::Cone: {
                float u = RandRange(-1, 1);
                px = u * shape.radius;
                float spread = std::clamp(shape.angle, 0.0f, 90.0f) * Mathf::Deg2Rad;
                // Points across the base lean outwards; a point-like cone spreads at random.
                float a = shape.radius > 0 ? u * spread : RandRange(-spread, spread);
                // The angle is measured from local +y, so 0 points straight ahead. With radius 1
                // and angle 25, u = -0.5 starts at x = -0.5 and leans 12.5 degrees towards -x.
                dx = std::sin(a);
                dy = std::cos(a);
                break;
            }
            case ParticleSystemShapeType::Edge: px = RandRange(-shape.radius, shape.radius); break;
            case ParticleSystemShapeType::Box:
                px = RandRange(-0.5f, 0.5f) * shape.boxSize.x;
                py = RandRange(-0.5f, 0.5f) * shape.boxSize.y;
                break;
        }
        if (shape.rotation != 0) {
            float r = shape.rotation * Mathf::Deg2Rad, c = std::cos(r), s = std::sin(r);
            // Both results are computed before px and py are overwritten, as each needs both old
            // values. The direction turns with the start point: 90 degrees takes (0, 1) to (-1,
            // 0).
            float nx = px * c - py * s, ny = px * s + py * c;
            px = nx;
            py = ny;
            nx = dx * c - dy * s;
            ny = dx * s + dy * c;
            dx = nx;
            dy = ny;
        }
    }
    Particle p;
    float speed = RandRange(main.startSpeed.constantMin, main.startSpeed.constantMax);
    if (main.simulationSpace == ParticleSystemSimulationSpace::World) {
        Transform* t = transform();
        // World particles take the transform once, at birth, so moving the object later leaves
        // them behind. Local ones stay in the object's frame and are mapped at drawing, so their
        // speed isn't scaled here.
        p.position = t->TransformPoint(Vector3(px, py, 0));
        p.velocity = t->TransformDirection(Vector3(dx, dy, 0)) * (speed * AverageScale(t));
    } else {
        p.position = Vector3(px, py, 0);
        p.velocity = Vector3(dx, dy, 0) * speed;
    }
    // The minimum keeps the lifetime above zero, because Draw divides the age by it.
    p.lifetime = std::max(1e-3f, RandRange(main.startLifetime.constantMin, main.startLifetime.constantMax));
    p.startSize = RandRange(main.startSize.constantMin, main.startSize.constantMax);
    p.rotation = RandRange(main.startRotation.constantMin, main.startRotation.constantMax);
    p.startColor = Color::Lerp(main.startColor.colorMin, main.startColor.colorMax, Rand01());
    if (rotationOverLifetime.enabled)
        p.angularVelocity =
            RandRange(rotationOverLifetime.angularVelocity.constantMin, rotationOverLifetime.angularVelocity.constantMax);
    particles_.push_back(p);
}

void ParticleSystem::Step(float dt) {
    if (!gameObject()) return;
    // A system without a renderer gets one on its first step, so its particles can be drawn.
    if (!GetComponent<ParticleSystemRenderer>()) gameObject()->AddComponent<ParticleSystemRenderer>();
    dt *= main.simulationSpeed;
    if (dt <= 0) return;

    // Move and age what is alive.
    Vector3 g(0, -kGravity * main.gravityModifier, 0);
    if (main.simulationSpace == ParticleSystemSimulationSpace::Local && main.gravityModifier != 0) {
        float s = AverageScale(transform());
        // Local velocities are scaled up again at drawing, so world gravity is turned into the
        // object's frame and divided by its scale. At scale 2, 9.81 becomes 4.905. A scale near
        // zero gives no gravity instead of a huge value.
        g = transform()->InverseTransformDirection(g) * (s > 1e-6f ? 1.0f / s : 0.0f);
    }
    size_t out = 0;
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle& p = particles_[i];
        p.age += dt;
        // Dead particles are skipped, and survivors slide down to index out, which never passes i.
        // This compacts the list in one pass and keeps its order.
        if (p.age >= p.lifetime) continue;
        p.velocity += g * dt;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
        if (out != i) particles_[out] = p;
        ++out;
    }
    particles_.resize(out);

    // Checked after the movement above, so particles left by a Stop still live out their time.
    if (!playing_) return;
    if (!stoppedEmitting_) {
        float step = dt;
        if (delayLeft_ > 0) {
            // Time left over from the delay goes to emission: 0.1 s of delay in a 0.25 s step
            // leaves 0.15 s.
            float used = std::min(delayLeft_, step);
            delayLeft_ -= used;
            step -= used;
        }
        const float duration = std::max(1e-3f, main.duration);
        while (step > 0 && !stoppedEmitting_) {
            // The step is split at the end of the cycle. With duration 1, time 0.9 and a step of
            // 0.3, 0.1 finishes this cycle and 0.2 runs in the next.
            float chunk = std::min(step, duration - time_);
            time_ += chunk;
            step -= chunk;
            if (emission.enabled) {
                // Fractions carry over between steps. A rate of 10 with 0.03 s chunks adds 0.3
                // each time; the fourth reaches 1.2, emits one and keeps 0.2.
                emitAccumulator_ += emission.rateOverTime * chunk;
                // More than the system has room for is cut to that room (the rest would be refused
                // anyway): a rate too large for an int is no undefined cast, and the sum stays finite.
                int room = std::max(0, main.maxParticles - particleCount());
                int n = 0;
                // The negated test also catches NaN, for which every comparison is false. With
                // room for 5 and a sum of 8.4, 5 are emitted and 0.4 is kept.
                if (!(emitAccumulator_ < static_cast<float>(room) + 1.0f)) {
                    n = room;
                    emitAccumulator_ = std::isfinite(emitAccumulator_) ? emitAccumulator_ - std::floor(emitAccumulator_) : 0.0f;
                } else if (emitAccumulator_ >= 1.0f) {
                    n = static_cast<int>(emitAccumulator_);
                    emitAccumulator_ -= static_cast<float>(n);
                } else if (!(emitAccumulator_ > -1.0f)) {
                    emitAccumulator_ = 0;  // a negative rate emits nothing
                }
                Emit(n);
                for (size_t b = 0; b < emission.bursts.size() && b < burstNext_.size(); ++b) {
                    const ParticleBurst& burst = emission.bursts[b];
                    // Catches up on every firing due by now. A burst at time 0 with 3 cycles and
                    // interval 0.01 fires all three in a first chunk of 0.03 s.
                    while (burstNext_[b] <= time_ &&
                           (burst.cycles <= 0 || burstCyclesDone_[b] < burst.cycles)) {
                        int lo = std::min(burst.minCount, burst.maxCount), hi = std::max(burst.minCount, burst.maxCount);
                        // Adding 0.5 rounds to the nearest count. For 10 to 12, a draw of 0.6
                        // gives 1.2, then 1.7, cut to 1, so 11 are emitted.
                        Emit(lo + static_cast<int>(Rand01() * static_cast<float>(hi - lo) + 0.5f));
                        ++burstCyclesDone_[b];
                        // The minimum interval moves the next time forward even for an interval of
                        // 0, which would otherwise keep an endless burst in this loop.
                        burstNext_[b] += std::max(1e-3f, burst.interval);
                    }
                }
            }
            // The tolerance accepts a sum of float steps that lands just short of the duration.
            if (time_ >= duration - 1e-6f) {
                if (main.loop) {
                    time_ = 0;
                    for (size_t b = 0; b < emission.bursts.size() && b < burstNext_.size(); ++b) {
                        // Both burst counters are rearmed, or bursts with a cycle limit would fire
                        // only in the first loop.
                        burstCyclesDone_[b] = 0;
                        burstNext_[b] = emission.bursts[b].time;
                    }
                } else {
                    time_ = duration;
                    stoppedEmitting_ = true;
                }
            }
        }
    }
    // A finished one-shot stops playing once its last particle is gone.
    if (stoppedEmitting_ && particles_.empty()) playing_ = false;
}

// ---- renderer ----

std::shared_ptr<Sprite> ParticleSystemRenderer::defaultParticleSprite() {
    static std::shared_ptr<Sprite> s = [] {
        const int n = 32;
        auto tex = std::make_shared<Texture2D>(n, n);
        tex->name = "Default-Particle";
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Pixel centres are mapped to -1..1, so the 32 columns run from -0.96875 to
                // 0.96875 and the dot is symmetric.
                float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
                float r = std::sqrt(dx * dx + dy * dy);
                // Opaque up to 0.35 of the radius, then a smooth fade to nothing at the rim.
                float a = Mathf::SmoothStep(1.0f, 0.0f, Mathf::InverseLerp(0.35f, 1.0f, r));
                tex->SetPixel(x, y, Color(1, 1, 1, r >= 1 ? 0.0f : a));
            }
        tex->Apply();
        auto sp = Sprite::Create(tex, Rect(0, 0, n, n), {0.5f, 0.5f}, n);
        sp->name = "Default-Particle";
        return sp;
    }();
    return s;
}

Bounds ParticleSystemRenderer::bounds() const {
    Vector3 pos = transform()->position();
    ParticleSystem* ps = GetComponent<ParticleSystem>();
    if (!ps || ps->particles().empty()) return Bounds(pos, Vector3());
    bool local = ps->main.simulationSpace == ParticleSystemSimulationSpace::Local;
    const Matrix4x4& m = transform()->localToWorldMatrix();
    float s = AverageScale(transform());
    Bounds b;
    bool first = true;
    for (const auto& p : ps->particles()) {
        Vector3 c = local ? m.MultiplyPoint(p.position) : p.position;
        float h = p.startSize * s * 0.5f;
        Bounds pb(c, Vector3(2 * h, 2 * h, 0));
        // The first particle's box replaces the default one, which would otherwise be merged into
        // the result.
        if (first) b = pb;
        else b.Encapsulate(pb);
        first = false;
    }
    return b;
}

void ParticleSystemRenderer::Draw(RenderContext& ctx) {
    ParticleSystem* ps = GetComponent<ParticleSystem>();
    if (!ps || ps->particles().empty()) return;
    const std::shared_ptr<Sprite>& sp = sprite ? sprite : defaultParticleSprite();
    if (!sp->texture) return;
    float uv[4];
    sp->uv(uv);
    // A particle's size is its width, and the height follows the sprite: a 64 by 32 rect gives
    // 0.5, so size 2 draws 2 by 1.
    float aspect = sp->rect.width > 0 ? sp->rect.height / sp->rect.width : 1.0f;
    bool local = ps->main.simulationSpace == ParticleSystemSimulationSpace::Local;
    const Matrix4x4& m = transform()->localToWorldMatrix();
    float scale = AverageScale(transform());
    // Local particles turn with the object, while world ones keep only their own rotation.
    float baseAngle = local ? transform()->eulerAngles().z : 0.0f;
    const MaterialPropertyBlock* block = HasPropertyBlock() ? &propertyBlock() : nullptr;
    for (const auto& p : ps->particles()) {
        // Step drops a particle once its age reaches its lifetime, so t stays below 1.
        float t = p.age / p.lifetime;
        float size = p.startSize * scale * (ps->sizeOverLifetime.enabled ? ps->sizeOverLifetime.size.Evaluate(t) : 1.0f);
        if (size <= 0) continue;
        Color col = p.startColor;
        if (ps->colorOverLifetime.enabled) col = col * ps->colorOverLifetime.color.Evaluate(t);
        Vector3 c = local ? m.MultiplyPoint(p.position) : p.position;
        float a = (p.rotation + baseAngle) * Mathf::Deg2Rad;
        float cs = std::cos(a), sn = std::sin(a);
        float hx = size * 0.5f, hy = size * 0.5f * aspect;
        const float lx[4] = {-hx, hx, hx, -hx}, ly[4] = {-hy, -hy, hy, hy};
        Vector3 corners[4];
        // Turns each corner about the particle's centre in the XY plane, starting at the lower
        // left and going anticlockwise. All four keep the centre's z.
        for (int i = 0; i < 4; ++i) corners[i] = Vector3(c.x + lx[i] * cs - ly[i] * sn, c.y + lx[i] * sn + ly[i] * cs, c.z);
        ctx.DrawQuad(sp->texture.get(), sharedMaterial.get(), block, corners, uv, col);
    }
}

VB_REGISTER(ParticleSystem);
VB_REGISTER(ParticleSystemRenderer);

}  // namespace vb
