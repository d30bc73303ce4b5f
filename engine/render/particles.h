// Particle effects: ParticleSystem simulates, ParticleSystemRenderer (on the same object) draws.
//
// Particles advance on game time after LateUpdate (standing still at time scale 0). Emission comes
// from the rate over time and from bursts; the shape gives start points and directions in the
// object's XY plane, aimed along the object's local +y (Cone, Edge, Box) or outwards (Circle, Point).
// Play, Stop, Clear and IsAlive act on particle systems of child objects too unless told otherwise.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace vb {

VB_ENUM(ParticleSystemSimulationSpace, Local, World)
VB_ENUM(ParticleSystemShapeType, Point, Circle, Cone, Edge, Box)
VB_ENUM(ParticleSystemStopBehavior, StopEmittingAndClear, StopEmitting)

// A value picked at random between two constants for each particle (one constant when equal).
// Content: a number, or [min, max].
struct MinMaxCurve {
    float constantMin = 0, constantMax = 0;
    MinMaxCurve() = default;
    MinMaxCurve(float c) : constantMin(c), constantMax(c) {}  // NOLINT
    MinMaxCurve(float lo, float hi) : constantMin(lo), constantMax(hi) {}
    float constant() const { return constantMax; }
};

// A colour picked at random between two colours for each particle.
// Content: a colour, or [colourA, colourB].
struct MinMaxGradient {
    Color colorMin = Color::white(), colorMax = Color::white();
    MinMaxGradient() = default;
    MinMaxGradient(Color c) : colorMin(c), colorMax(c) {}  // NOLINT
    MinMaxGradient(Color a, Color b) : colorMin(a), colorMax(b) {}
};

// Colour over a particle's life (0 = birth, 1 = death), linear between keys.
// Content: [[time, colour], ...].
struct Gradient {
    struct Key {
        float time;
        Color color;
    };
    std::vector<Key> keys;
    Color Evaluate(float t) const;  // white without keys
};

// A float over a particle's life, linear between keys. Content: [[time, value], ...].
struct LifetimeCurve {
    struct Key {
        float time;
        float value;
    };
    std::vector<Key> keys;
    float Evaluate(float t) const;  // 1 without keys
};

struct ParticleBurst {
    VB_RECORD(ParticleBurst)
    float time = 0;        // seconds into the cycle
    int minCount = 30, maxCount = 30;
    int cycles = 1;        // 0: every interval while emitting
    float interval = 0.01f;
    VB_FIELDS(time, minCount, maxCount, cycles, interval)
};

class ParticleSystem : public Behaviour {
    VB_COMPONENT(ParticleSystem, Behaviour)
public:
    struct MainModule {
        VB_RECORD(MainModule)
        float duration = 5;
        bool loop = true;
        float startDelay = 0;
        MinMaxCurve startLifetime{5};
        MinMaxCurve startSpeed{5};
        MinMaxCurve startSize{1};
        MinMaxCurve startRotation{0};   // degrees
        MinMaxGradient startColor;
        float gravityModifier = 0;      // times 9.81 world units/s^2 downwards
        ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
        float simulationSpeed = 1;
        bool playOnAwake = true;
        int maxParticles = 1000;
        VB_FIELDS(duration, loop, startDelay, startLifetime, startSpeed, startSize, startRotation, startColor,
                  gravityModifier, simulationSpace, simulationSpeed, playOnAwake, maxParticles)
    };
    struct EmissionModule {
        VB_RECORD(EmissionModule)
        bool enabled = true;
        float rateOverTime = 10;  // particles per second
        std::vector<ParticleBurst> bursts;
        VB_FIELDS(enabled, rateOverTime, bursts)
    };
    struct ShapeModule {
        VB_RECORD(ShapeModule)
        bool enabled = true;
        ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
        float radius = 1;            // Circle, Cone (start area), Edge (half length)
        float radiusThickness = 1;   // 0: emit from the edge only, 1: the whole area
        float angle = 25;            // Cone: half spread in degrees
        float arc = 360;             // Circle: degrees of the circle used, from local +x
        Vector2 boxSize{1, 1};       // Box
        float rotation = 0;          // turns the shape about z, degrees
        VB_FIELDS(enabled, shapeType, radius, radiusThickness, angle, arc, boxSize, rotation)
    };
    struct ColorOverLifetimeModule {
        VB_RECORD(ColorOverLifetimeModule)
        bool enabled = false;
        Gradient color;
        VB_FIELDS(enabled, color)
    };
    struct SizeOverLifetimeModule {
        VB_RECORD(SizeOverLifetimeModule)
        bool enabled = false;
        LifetimeCurve size;
        VB_FIELDS(enabled, size)
    };
    struct RotationOverLifetimeModule {
        VB_RECORD(RotationOverLifetimeModule)
        bool enabled = false;
        MinMaxCurve angularVelocity{0};  // degrees per second
        VB_FIELDS(enabled, angularVelocity)
    };

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    ColorOverLifetimeModule colorOverLifetime;
    SizeOverLifetimeModule sizeOverLifetime;
    RotationOverLifetimeModule rotationOverLifetime;

    struct Particle {
        Vector3 position;   // world or local, by simulation space
        Vector3 velocity;
        float rotation = 0, angularVelocity = 0;
        float startSize = 1;
        Color startColor = Color::white();
        float lifetime = 1, age = 0;
    };

    ParticleSystem();
    ~ParticleSystem() override;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    // Emits count particles at once, playing or not.
    void Emit(int count);
    // Advances by t seconds (as if that much game time passed), playing or not.
    void Simulate(float t, bool withChildren = true, bool restart = false);
    bool isPlaying() const { return playing_; }
    bool isEmitting() const;
    bool isStopped() const { return !playing_ && particles_.empty(); }
    bool IsAlive(bool withChildren = true) const;
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return time_; }
    const std::vector<Particle>& particles() const { return particles_; }
    // Seed of this system's own random sequence (particles never draw from the game's generator).
    void set_randomSeed(uint32_t s) { rng_ = s ? s : 1; }

    // For the render system: one step of dt game seconds.
    void Step(float dt);
    static const std::vector<ParticleSystem*>& all();

    void Awake() override;
    void OnEnable() override;

    VB_FIELDS(main, emission, shape, colorOverLifetime, sizeOverLifetime, rotationOverLifetime)

private:
    void EmitOne();
    float Rand01();
    float RandRange(float a, float b) { return a + (b - a) * Rand01(); }
    template <class F> void ForEachInTree(F&& f);

    std::vector<Particle> particles_;
    bool playing_ = false;
    float time_ = 0;          // seconds into the current cycle (after the start delay)
    float delayLeft_ = 0;
    float emitAccumulator_ = 0;
    std::vector<int> burstCyclesDone_;
    std::vector<float> burstNext_;
    uint32_t rng_ = 1;
    bool stoppedEmitting_ = false;
    size_t registryIndex_ = 0;
};

// Draws the particles of the ParticleSystem on its object as sprite quads.
class ParticleSystemRenderer : public Renderer {
    VB_COMPONENT(ParticleSystemRenderer, Renderer)
public:
    std::shared_ptr<Sprite> sprite;  // null: a soft round dot
    Bounds bounds() const override;
    void Draw(RenderContext& ctx) override;
    VB_FIELDS(sprite)

    // The built-in soft dot sprite.
    static std::shared_ptr<Sprite> defaultParticleSprite();
};

}  // namespace vb
