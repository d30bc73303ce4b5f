// Particle systems: emission, lifetimes, budgets, spaces, game time and the play/stop/clear family.
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/render/particles.h"
#include "tests/render/render_fixture.h"

namespace vbtest {
using namespace vb;

namespace {

// Drives particle systems frame by frame and compares the number, position and state of their
// particles with values worked out by hand. Tests that build their own system first stop and clear
// it, so each count comes from the settings made after that. Step moves game time on by 0.02 s a
// frame, which ties every expected count to a number of frames. The last test instead takes a
// parent and child from a content template and also checks pixels.
class ParticleTest : public RenderTest {
protected:
    ParticleSystem* MakeSystem(const char* name = "PS") {
        GameObject* g = GameObject::Create(name);
        auto* ps = g->AddComponent<ParticleSystem>();
        return ps;
    }
};

TEST_F(ParticleTest, BurstsRatesLifetimeAndTheEndOfAOneShot) {
    ParticleSystem* ps = MakeSystem();
    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    ps->main.duration = 1;
    ps->main.loop = false;
    // Half a frame more than 25 frames, so rounding cannot decide which frame a particle dies in:
    // it is still there at age 0.50 s and gone at 0.52 s.
    ps->main.startLifetime = MinMaxCurve(0.51f);
    ps->emission.rateOverTime = 50;  // one per 0.02 s frame
    ps->emission.bursts = {ParticleBurst{}};
    ps->emission.bursts[0].time = 0;
    // Equal minimum and maximum take the chance out of the burst, so exact counts can be expected.
    ps->emission.bursts[0].minCount = ps->emission.bursts[0].maxCount = 25;
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    Step();
    EXPECT_EQ(ps->particleCount(), 26) << "the burst at time 0 fires in the first step";
    // Fifteen frames in all: 25 from the burst plus 15 from the rate make 40, as nothing has
    // reached 0.51 s yet.
    Step(14);  // 0.3 s
    EXPECT_EQ(ps->particleCount(), 40);
    // After frame 30 the living particles are those born in frames 5 to 30, aged 0.50 s down to 0,
    // which makes 26.
    Step(15);  // 0.6 s: the burst has died, and so have the first rate particles
    EXPECT_EQ(ps->particleCount(), 26);
    Step(25);  // 1.1 s: emission has ended
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying()) << "still playing while particles live";
    EXPECT_TRUE(ps->IsAlive());
    // The last particles are born at about 1.0 s and die by about 1.52 s, so by 1.6 s the system
    // has stopped without a call to Stop.
    Step(25);  // 1.6 s
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isStopped());
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleTest, PlayAgainRestartsAFinishedEmissionAndLeavesARunningOneAlone) {
    // A muzzle-flash kind of effect: one burst, a short duration, particles outliving it.
    ParticleSystem* ps = MakeSystem();
    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    ps->main.duration = 0.1f;
    ps->main.loop = false;
    ps->main.startLifetime = MinMaxCurve(1);
    // With no rate, the burst is the only source, and each five particles stand for one start of
    // the emission.
    ps->emission.rateOverTime = 0;
    ps->emission.bursts = {ParticleBurst{}};
    ps->emission.bursts[0].minCount = ps->emission.bursts[0].maxCount = 5;
    ps->Play();
    Step(10);  // 0.2 s: the burst is out, emission is over, the particles still live
    ASSERT_EQ(ps->particleCount(), 5);
    ASSERT_FALSE(ps->isEmitting());
    ASSERT_TRUE(ps->isPlaying());
    // Emission is over but isPlaying is still true, so Play must look at the emission and not at
    // isPlaying to decide whether to restart.
    ps->Play();
    EXPECT_TRUE(ps->isEmitting());
    Step();
    EXPECT_EQ(ps->particleCount(), 10) << "a replay fires the burst again beside the living particles";
    // The short cycle runs out again, so that emission seen after the activation below can only
    // come from the activation.
    Step(10);
    ASSERT_FALSE(ps->isEmitting());
    ps->main.playOnAwake = true;
    ps->gameObject()->SetActive(false);
    ps->gameObject()->SetActive(true);
    EXPECT_TRUE(ps->isEmitting()) << "playing on awake replays it on activation";

    // Asked to play every frame while it emits, a looping system goes on undisturbed.
    ParticleSystem* loop = MakeSystem("Loop");
    loop->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    loop->main.duration = 1;
    loop->main.loop = true;
    // Long enough that no particle dies within the 0.2 s of the loop, so the count shows every
    // burst fired.
    loop->main.startLifetime = MinMaxCurve(10);
    loop->emission.rateOverTime = 0;
    loop->emission.bursts = {ParticleBurst{}};
    loop->emission.bursts[0].minCount = loop->emission.bursts[0].maxCount = 3;
    // Ten calls in 0.2 s of a 1 s cycle: if each restarted the cycle, the burst at its start would
    // give 30 particles and not 3.
    for (int i = 0; i < 10; ++i) {
        loop->Play();
        Step();
    }
    EXPECT_EQ(loop->particleCount(), 3) << "Play on an emitting system does not restart its cycle";
}

TEST_F(ParticleTest, LoopingRepeatsBurstsEveryCycleAndTheBudgetCaps) {
    ParticleSystem* ps = MakeSystem();
    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    ps->main.duration = 0.5f;
    ps->main.loop = true;
    ps->main.startLifetime = MinMaxCurve(10);
    ps->emission.rateOverTime = 0;
    ParticleBurst b;
    b.time = 0.1f;
    b.minCount = b.maxCount = 4;
    // The burst fires at 0.1 s and 0.2 s of each 0.5 s cycle, 4 particles each time, so one cycle
    // adds 8.
    b.cycles = 2;
    b.interval = 0.1f;
    ps->emission.bursts = {b};
    ps->Play();
    Step(50);  // 1 s = two cycles, two bursts of 4 each
    EXPECT_EQ(ps->particleCount(), 16);
    // Lowered while 16 are alive. The next second would add 16 more for 32, but only 4 find room.
    ps->main.maxParticles = 20;
    Step(50);
    EXPECT_EQ(ps->particleCount(), 20) << "no more than maxParticles at once";
    // A direct Emit is held to the same budget as the timed emission: at 20 of 20 it adds nothing.
    ps->Emit(100);
    EXPECT_EQ(ps->particleCount(), 20);
}

TEST_F(ParticleTest, RatesBeyondTheCountTypeFillTheBudgetAndNegativeOnesEmitNothing) {
    ParticleSystem* ps = MakeSystem();
    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    ps->main.maxParticles = 50;
    ps->main.startLifetime = MinMaxCurve(0.05f);
    // One frame at 1e12 asks for 2e10 particles, more than a 32-bit int holds; 3e38 lies just
    // below the largest float. The budget must cap the number before it is used as a count.
    for (float rate : {1e12f, 3e38f}) {
        SCOPED_TRACE(rate);
        ps->Clear();
        ps->emission.rateOverTime = rate;
        ps->Play();
        Step();
        EXPECT_EQ(ps->particleCount(), 50);
        // Particles living 0.05 s are dead by the third frame after their birth, so a full budget
        // here means new ones took their places.
        Step(3);  // the first ones have died: refilled each frame
        EXPECT_EQ(ps->particleCount(), 50);
    }
    ps->Clear();
    ps->emission.rateOverTime = -1e12f;
    Step(3);
    EXPECT_EQ(ps->particleCount(), 0);
    // A surplus carried over from the huge rates would fill all 50 places, and a debt from the
    // negative one would hold emission back. Exactly one particle shows that neither is kept.
    ps->emission.rateOverTime = 50;  // one a frame: the sum of the refused rates is not carried on
    Step();
    EXPECT_EQ(ps->particleCount(), 1);
}

TEST_F(ParticleTest, GameTimeGravityAndSimulationSpace) {
    ParticleSystem* world = MakeSystem("World");
    ParticleSystem* local = MakeSystem("Local");
    for (ParticleSystem* ps : {world, local}) {
        ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
        ps->emission.rateOverTime = 0;
        // With no start speed and a point shape, gravity alone moves the particles, so the fall
        // can be computed.
        ps->main.startSpeed = MinMaxCurve(0);
        ps->main.startLifetime = MinMaxCurve(100);
        ps->main.gravityModifier = 1;
        ps->shape.shapeType = ParticleSystemShapeType::Point;
    }
    world->main.simulationSpace = ParticleSystemSimulationSpace::World;
    local->main.simulationSpace = ParticleSystemSimulationSpace::Local;
    world->Emit(1);
    local->Emit(1);
    Step(50);  // 1 s of falling: v = 9.81, y = -(0.02 + ... ) ~ -4.9
    float yWorld = world->particles()[0].position.y;
    // Moving in 50 steps differs from the exact 4.905 by about 0.098, above or below it depending
    // on whether speed or position is updated first. The tolerance of 0.15 allows for both.
    EXPECT_NEAR(yWorld, -0.5f * 9.81f, 0.15f);
    EXPECT_NEAR(world->particles()[0].velocity.y, -9.81f, 1e-3);

    // Frozen at time scale 0.
    Time::set_timeScale(0);
    Step(20);
    // Compared exactly, since a frame of zero game time must not move the particle at all.
    EXPECT_EQ(world->particles()[0].position.y, yWorld);
    Time::set_timeScale(1);

    // Moving the emitter leaves world-space particles where they are and carries local ones along.
    world->transform()->set_position({5, 0, 0});
    local->transform()->set_position({5, 0, 0});
    EXPECT_NEAR(world->particles()[0].position.x, 0, 1e-4);
    EXPECT_NEAR(local->particles()[0].position.x, 0, 1e-4) << "local positions are relative to the emitter";
    // Bounds are in world space, so the emitter's offset of 5 shows here though the stored local
    // position is still 0.
    Bounds lb = local->GetComponent<ParticleSystemRenderer>()->bounds();
    EXPECT_NEAR(lb.center.x, 5, 1e-3);
}

TEST_F(ParticleTest, StopClearAndChildrenFromATemplate) {
    Camera* cam = MakeCamera("Main", 3);
    GameObject* tpl = Resources::LoadTemplate("Sparks");
    ASSERT_NE(tpl, nullptr) << "template loads with every particle field";
    GameObject* fx = Instantiate(tpl, {0, 0, 0}, Quaternion::identity());
    auto* ps = fx->GetComponent<ParticleSystem>();
    auto* smoke = fx->transform()->Find("Smoke")->gameObject()->GetComponent<ParticleSystem>();
    auto* psr = fx->GetComponent<ParticleSystemRenderer>();
    ASSERT_TRUE(ps && smoke && psr);
    EXPECT_EQ(psr->sortingLayerName(), "Effects");
    EXPECT_EQ(psr->sortingOrder, 100);
    EXPECT_TRUE(ps->isPlaying()) << "plays on creation";
    EXPECT_FALSE(smoke->isPlaying()) << "its child does not play on creation";
    EXPECT_FLOAT_EQ(ps->main.duration + ps->main.startLifetime.constantMax, 1.5f);
    DrawFrame();
    EXPECT_EQ(ps->particleCount(), 12);
    int brightest = 0;
    Vector3 c = cam->WorldToScreenPoint({0, 0, 0});
    // Particles need not lie exactly on the origin, so the brightest of 9 x 9 pixels around it is
    // taken. Screen points count y from the bottom and PixelAt from the top, hence 60 - 1 - y.
    for (int dy = -4; dy <= 4; ++dy)
        for (int dx = -4; dx <= 4; ++dx)
            brightest = std::max(brightest, PixelAt(static_cast<int>(c.x) + dx, 60 - 1 - static_cast<int>(c.y) + dy).r);
    EXPECT_GT(brightest, 100) << "the effect draws";

    ps->Play();  // with children
    EXPECT_TRUE(smoke->isPlaying());
    Step(5);
    EXPECT_GT(smoke->particleCount(), 0);
    // Unlike an emission that runs out by itself, an explicit Stop ends isPlaying at once, even
    // with particles alive; IsAlive still reports them.
    ps->Stop();  // stops emitting; what is out lives on
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(smoke->isPlaying());
    EXPECT_GT(smoke->particleCount(), 0);
    EXPECT_TRUE(ps->IsAlive());
    // Without children only the parent's particles go; the plain Clear below takes the child's as
    // well.
    ps->Clear(false);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_GT(smoke->particleCount(), 0);
    ps->Clear();
    EXPECT_EQ(smoke->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());

    // A deactivated effect stands still and plays again on activation.
    fx->SetActive(false);
    fx->SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
}

}  // namespace
}  // namespace vbtest
