// The powered devices: each one's force rule, measured on bodies without gravity over one physics
// step; their switches and sounds; the magnets' pull, the water gun's spray, the squib's single shot,
// the sticky pad, the ground shaker and the electric nodes; and devices missing the parts they drive.
#include <gtest/gtest.h>

#include <functional>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/joint2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/animator.h"
#include "game/Objects/AircraftWing.h"
#include "game/Objects/Baloon.h"
#include "game/Objects/CarEngine.h"
#include "game/Objects/ElectroMagnet.h"
#include "game/Objects/Electric.h"
#include "game/Objects/Impact.h"
#include "game/Objects/JetEngine.h"
#include "game/Objects/Magnet.h"
#include "game/Objects/PropellerEngine.h"
#include "game/Objects/Props_DayNight.h"
#include "game/Objects/RocketEngine.h"
#include "game/Objects/Squib.h"
#include "game/Objects/Sticker.h"
#include "game/Objects/WaterGun.h"
#include "game/ProjectNames.h"
#include "game/world/EventManager.h"
#include "tests/game/game_fixture.h"

namespace vbtest {
using namespace vb;
using namespace game;

namespace {
// Passed to Step as the frame length and used as the divisor when a velocity change is turned back
// into a force. The measurements hold only if a frame of this length runs exactly one physics
// step; two steps in a frame would double the forces read.
constexpr float kStep = 0.02f;

// Builds bodies on which nothing but the device under test changes the velocity, and reads forces
// back from that change.
class DevicesTest : public GameTest {
protected:
    // A body of `mass` without gravity, with a box collider, turned by `degrees`.
    static GameObject* Body(const char* name, Vector3 at, float mass = 2, float degrees = 0) {
        GameObject* g = GameObject::Create(name);
        g->transform()->set_position(at);
        g->transform()->set_rotation(Quaternion::Euler(0, 0, degrees));
        auto* rb = g->AddComponent<Rigidbody2D>();
        rb->set_mass(mass);
        // With gravity and both drags at zero, a change of velocity over a step comes from a
        // device or a contact alone, so the expected forces need no correction.
        rb->set_gravityScale(0);
        rb->set_drag(0);
        rb->set_angularDrag(0);
        // The collider keeps its default size, and the distances in the tests count on a box one
        // unit wide: a centre 1.2 away means an edge 1.2 - 0.5 = 0.7 away.
        g->AddComponent<BoxCollider2D>();
        return g;
    }
    // Places a T on a fresh Body named after its type. The component goes on last, so the rigid
    // body and collider are already there when it is added. The call depends on T, hence the
    // template keyword before AddComponent.
    template <class T>
    static T* Device(Vector3 at, float degrees = 0, float mass = 2) {
        return Body(T::StaticType().name.c_str(), at, mass, degrees)->template AddComponent<T>();
    }
    // The force on `body` during the next physics step, from its change of velocity.
    Vector2 ForceDuringStep(Rigidbody2D* body) {
        // Force is mass times change of velocity over time: a body of mass 2 that gains 1.5 in one
        // step felt 1.5 * (2 / 0.02) = 150. The whole scene moves on with each call, and the
        // result is the sum of all that acted on the body, contacts included.
        Vector2 v0 = body->velocity();
        Step(1, kStep);
        return (body->velocity() - v0) * (body->mass() / kStep);
    }
    // The tolerance is absolute, in units of force; for a body of mass 2 it allows a velocity
    // error of 0.5 * 0.02 / 2 = 0.005.
    static void ExpectForce(Vector2 f, Vector2 expected, const std::string& what) {
        EXPECT_NEAR(f.x, expected.x, 0.5f) << what;
        EXPECT_NEAR(f.y, expected.y, 0.5f) << what;
    }
    // Counts the copies in the whole scene, not those of one gun, so a caller compares the counts
    // before and after. The template itself is named plain Drop and is left out.
    static int Drops() {
        int n = 0;
        SceneManager::ForEachObject(false, [&](GameObject* g) { n += g->name() == "Drop(Clone)"; });
        return n;
    }
    // One second of a constant level: 44100 samples on one channel at 44100 a second.
    static std::shared_ptr<AudioClip> Clip() {
        return AudioClip::Create("hum", std::vector<float>(44100, 0.1f), 1, 44100);
    }
};

// Unit vector at an angle counted counterclockwise from +x. An object turned by 30 has its right
// axis at Dir(30) and its up axis at Dir(120).
Vector2 Dir(float degrees) {
    float r = degrees * Mathf::Deg2Rad;
    return {std::cos(r), std::sin(r)};
}
}  // namespace

TEST_F(DevicesTest, EachPushingDeviceFollowsItsForceRule) {
    struct Case {
        const char* what;
        // A function rather than a body, so that each device enters the scene only when its own
        // case runs and cannot act on the others' measurements.
        std::function<Rigidbody2D*()> make;
        Vector2 force;
    };
    // A slanted angle tells the axes apart: 150 along the right axis is about (130, 75), along the
    // up axis about (-75, 130), and a push along a world axis would match neither.
    const float turn = 30;
    const Case cases[] = {
        {"jet on: its right axis x 150",
         [&] { auto* d = Device<JetEngine>({0, 0, 0}, turn); d->launch = true; return d->rb.get(); }, Dir(turn) * 150},
        {"jet off", [&] { return Device<JetEngine>({0, 0, 0}, turn)->rb.get(); }, {0, 0}},
        {"rocket on: its up axis x 150",
         [&] { auto* d = Device<RocketEngine>({0, 0, 0}, turn); d->launch = true; return d->rb.get(); },
         Dir(turn + 90) * 150},
        {"rocket off", [&] { return Device<RocketEngine>({0, 0, 0}, turn)->rb.get(); }, {0, 0}},
        {"propeller on: its up axis x 150",
         [&] { auto* d = Device<PropellerEngine>({0, 0, 0}, turn); d->launch = true; return d->rb.get(); },
         Dir(turn + 90) * 150},
        {"propeller off", [&] { return Device<PropellerEngine>({0, 0, 0}, turn)->rb.get(); }, {0, 0}},
        {"balloon: world up x 50, however it is turned", [&] { return Device<Baloon>({0, 0, 0}, 120)->rb.get(); },
         {0, 50}},
        {"wing at rest: no lift", [&] { return Device<AircraftWing>({0, 0, 0})->rb.get(); }, {0, 0}},
        {"wing moving right at 4: 200 up",
         [&] { auto* d = Device<AircraftWing>({0, 0, 0}); d->rb->set_velocity({4, 0}); return d->rb.get(); }, {0, 200}},
        {"wing moving left at 4: 200 down",
         [&] { auto* d = Device<AircraftWing>({0, 0, 0}); d->rb->set_velocity({-4, 0}); return d->rb.get(); }, {0, -200}},
        {"electromagnet off pulls nothing, itself included",
         [&] { return Device<ElectroMagnet>({0, 0, 0})->rb.get(); }, {0, 0}},
    };
    float x = 0;
    for (const Case& c : cases) {
        Rigidbody2D* body = c.make();
        // Cases stand 5 units apart, well over a box's width, so that no contact with an earlier
        // body adds to the force.
        body->set_position({x, 0});
        Step(1, kStep);  // the first frame runs the starts
        // The wing may already have gained upward speed in the first frame. The expected 200 is 50
        // times its sideways speed of 4, so that rise must not change the lift.
        ExpectForce(ForceDuringStep(body), c.force, c.what);
        Destroy(body->gameObject());
        x += 5;
    }
}

TEST_F(DevicesTest, ThePropellerSpinsOnlyWhileOn) {
    auto controller = std::make_shared<AnimatorController>();
    // The states carry no clips; the test reads nothing but the name of the current one.
    controller->states = {{PropellerEngine::IdleState, nullptr}, {PropellerEngine::RunState, nullptr}};
    auto* d = Device<PropellerEngine>({0, 0, 0});
    // The animator is added before the first Step, so it is on the object by the time the starts
    // run.
    d->gameObject()->AddComponent<Animator>()->runtimeAnimatorController = controller;
    Step(2);
    Animator* anim = d->GetComponent<Animator>();
    EXPECT_EQ(anim->currentStateName(), PropellerEngine::IdleState);
    d->ActivateEngine();
    // The state is read a frame after the switch, so the test does not ask for the change to show
    // within the call itself.
    Step(1);
    EXPECT_EQ(anim->currentStateName(), PropellerEngine::RunState);
    d->ActivateEngine();
    Step(1);
    EXPECT_EQ(anim->currentStateName(), PropellerEngine::IdleState);
}

TEST_F(DevicesTest, TheCarEngineTurnsItsWheelClockwiseAndItsSoundRepeats) {
    Rigidbody2D* wheel = Body("Wheel", {0, 0, 0}, 1)->GetComponent<Rigidbody2D>();
    auto* engine = Device<CarEngine>({3, 0, 0});
    engine->wheelRb = wheel;
    Step(1);
    // Torque on the wheel during one step: the change of angular velocity, taken from degrees to
    // radians, times inertia over time. With an inertia of 1/6, a torque of -100 changes the spin
    // by -12 radians a second, about -688 degrees. Negative is clockwise.
    auto spin = [&] {
        float w0 = wheel->angularVelocity();
        Step(1, kStep);
        return (wheel->angularVelocity() - w0) * Mathf::Deg2Rad * wheel->inertia() / kStep;
    };
    EXPECT_NEAR(spin(), 0, 0.5f) << "off";
    std::vector<bool> heard;
    EventManager::OnActivateStateObject.AddCallable([&](bool on) { heard.push_back(on); });
    // The comparison below is with a list of exactly one true, so a second notice from the same
    // switch would fail it too.
    engine->ActivateEngine();
    EXPECT_EQ(heard, (std::vector<bool>{true})) << "the switch tells the inspector";
    EXPECT_NEAR(spin(), -100, 0.5f) << "clockwise: driving to the right";
    engine->reverse = true;
    EXPECT_NEAR(spin(), 100, 0.5f);

    // Without a wheel it still sounds, and the sound starts again once it ends.
    auto* lone = Device<CarEngine>({6, 0, 0});
    auto* src = lone->gameObject()->AddComponent<AudioSource>();
    lone->sounds = {Clip()};
    Step(1);
    // Set directly instead of through ActivateEngine, so the sound heard a frame later comes from
    // the engine's work in that frame and not from the switch.
    lone->launch = true;
    Step(1);
    EXPECT_TRUE(src->isPlaying());
    // Stopping the source takes the place of waiting out the one-second clip; launch stays on,
    // which is what must start the sound again.
    src->Stop();
    Step(1);
    EXPECT_TRUE(src->isPlaying()) << "the engine sound repeats";
}

TEST_F(DevicesTest, SwitchesStartAndStopTheirEnginesAndSounds) {
    // launch is taken by reference so that the check sees the device's own field change, and the
    // switch comes as a function because it is called on the concrete type.
    auto check = [&](ObjectA* d, bool& launch, const std::function<void()>& activate, bool sounds, const char* what) {
        AudioSource* src = d->gameObject()->AddComponent<AudioSource>();
        d->sounds = {Clip()};
        Step(1);
        // A failed ASSERT returns from this lambda alone, so the devices after it are still
        // checked.
        ASSERT_FALSE(launch) << what << " is off when placed";
        activate();
        EXPECT_TRUE(launch) << what;
        // No Step runs between the switch and this check, so the sound has to start, and below to
        // stop, within ActivateEngine itself. For devices passed with sounds false nothing is
        // claimed about sound.
        if (sounds) { EXPECT_TRUE(src->isPlaying()) << what; }
        activate();
        EXPECT_FALSE(launch) << what;
        if (sounds) { EXPECT_FALSE(src->isPlaying()) << what << " falls silent"; }
    };
    auto* jet = Device<JetEngine>({0, 0, 0});
    check(jet, jet->launch, [&] { jet->ActivateEngine(); }, true, "jet");
    auto* rocket = Device<RocketEngine>({3, 0, 0});
    check(rocket, rocket->launch, [&] { rocket->ActivateEngine(); }, true, "rocket");
    auto* gun = Device<WaterGun>({6, 0, 0});
    check(gun, gun->launch, [&] { gun->ActivateEngine(); }, true, "water gun");
    auto* prop = Device<PropellerEngine>({9, 0, 0});
    check(prop, prop->launch, [&] { prop->ActivateEngine(); }, false, "propeller");
    auto* electro = Device<ElectroMagnet>({12, 0, 0});
    check(electro, electro->launch, [&] { electro->ActivateEngine(); }, false, "electromagnet");
}

TEST_F(DevicesTest, MagnetsPullMetalObjectsNearbyAndRecoil) {
    // The default break force of 1000 outlasts even the double pull of 400 measured below, so
    // these targets survive to be measured.
    auto target = [&](Vector3 at, Tag tag, float breakForce = 1000) {
        GameObject* g = Body("Target", at, 1);
        g->set_tag(tag);
        g->AddComponent<ObjectA>()->breakForce = breakForce;
        return g;
    };
    auto* magnet = Device<Magnet>({0, 10, 0});
    GameObject* metal = target({1.2f, 10, 0}, Tag::Metall);     // edge 0.7 from the magnet: in reach
    GameObject* wood = target({0, 11.2f, 0}, Tag::Object);      // in reach, not metal
    GameObject* far = target({0, 8.2f - 0.2f, 0}, Tag::Metall);  // edge 1.1 away: out of reach
    GameObject* doubled = target({-1.2f, 10, 0}, Tag::Metall);  // two colliders: pulled twice
    // The smaller box sits inside the first, its edge 1.2 - 0.25 = 0.95 from the magnet's centre
    // and still in reach. It belongs to the same body, so both pulls add up on one mass.
    doubled->AddComponent<BoxCollider2D>()->set_size({0.5f, 0.5f});
    // One physics step (the starts run in the same frame, before it), from rest.
    Step(1, kStep);
    // All bodies began at rest, so their velocity is the whole change and one step serves for all
    // of them. More steps would spoil the reading: the metal box gains 4 units a second and has a
    // gap of just 0.2 to the magnet's box, after which contact forces join in.
    auto forceOn = [](GameObject* g) {
        auto* b = g->GetComponent<Rigidbody2D>();
        return b->velocity() * (b->mass() / kStep);
    };
    ExpectForce(forceOn(metal), {-200, 0}, "toward the magnet");
    ExpectForce(forceOn(wood), {0, 0}, "not metal");
    ExpectForce(forceOn(far), {0, 0}, "out of reach");
    ExpectForce(forceOn(doubled), {400, 0}, "pulled once per collider");
    // Each pull draws the magnet the other way: +200 from the right, -400 from the left.
    ExpectForce(forceOn(magnet->gameObject()), {-200, 0}, "the magnet is drawn toward what it pulls");

    // A weak metal object next to a magnet breaks in the first step.
    Ref<GameObject> weak(target({20.9f, 10, 0}, Tag::Metall, 150));
    // One pull of 200 is more than the 150 this target bears. The Ref turns false once its object
    // is destroyed, where a plain pointer could not be tested. The 20 units between the groups
    // keep them out of each other's reach.
    Device<Magnet>({20, 10, 0});
    Step(1, kStep);
    Step(1, kStep);
    EXPECT_FALSE(weak);

    // The electromagnet pulls only while switched on.
    auto* electro = Device<ElectroMagnet>({40, 10, 0});
    GameObject* m2 = target({41.2f, 10, 0}, Tag::Metall);
    // Runs the starts with the magnet off. As nothing pulls the target meanwhile, the off and on
    // readings are both taken from rest at the same distance.
    Step(1, kStep);
    ExpectForce(ForceDuringStep(m2->GetComponent<Rigidbody2D>()), {0, 0}, "off");
    electro->ActivateEngine();
    ExpectForce(ForceDuringStep(m2->GetComponent<Rigidbody2D>()), {-200, 0}, "on");
}

TEST_F(DevicesTest, TheWaterGunSpraysAlongItsFacing) {
    // The template is itself a body in the scene, so it is kept 100 units up, away from the guns
    // and their spray.
    GameObject* drop = Body("Drop", {0, 100, 0}, 0.05f);
    drop->transform()->set_localScale({0.1f, 0.1f, 1});
    struct Case {
        float degrees;
        bool flip;
        Vector2 velocity;
    } cases[] = {{0, false, {20, 0}}, {0, true, {-20, 0}}, {90, false, {0, 20}}};
    float x = -20;
    for (const Case& c : cases) {
        auto* gun = Device<WaterGun>({x, 0, 0}, c.degrees);
        GameObject* muzzle = GameObject::Create("Muzzle");
        // Passing false keeps the muzzle's local values, so it turns with the gun: at 90 degrees
        // it is 0.8 above the gun's centre. Since 0.8 is beyond the box's half width of 0.5, drops
        // start outside the gun's own collider.
        muzzle->transform()->SetParent(gun->transform(), false);
        muzzle->transform()->set_localPosition({0.8f, 0, 0});
        gun->dropPoint = muzzle->transform();
        gun->dropPrefab = drop;
        gun->flip = c.flip;
        Step(1, kStep);
        // Drops of earlier cases may still be flying, so only the increase is compared.
        int before = Drops();
        gun->launch = true;
        Step(1, kStep);
        EXPECT_EQ(Drops() - before, 2) << "one per 0.01 s of the step";
        SceneManager::ForEachObject(false, [&](GameObject* g) {
            // At speed 20 a drop covers 0.4 in a step, so this gun's new drops are still within 1
            // unit of the muzzle, while the next gun is 10 away.
            if (g->name() != "Drop(Clone)" || (Vector2(g->transform()->position()) - Vector2(muzzle->transform()->position())).magnitude() > 1)
                return;
            Vector2 v = g->GetComponent<Rigidbody2D>()->velocity();
            EXPECT_NEAR(v.x, c.velocity.x, 0.01f) << c.degrees << (c.flip ? " flipped" : "");
            EXPECT_NEAR(v.y, c.velocity.y, 0.01f) << c.degrees << (c.flip ? " flipped" : "");
        });
        // A gun left running would add its own drops to the next case's count.
        gun->launch = false;
        Step(1, kStep);
        x += 10;
    }
}

TEST_F(DevicesTest, ASquibFiresOnceThrowingItsHalvesApart) {
    // The halves differ in mass, 4 against 2, so that equal and opposite forces show up as
    // different speeds.
    GameObject* second = Body("Second", {0, -1, 0}, 4);
    auto* squib = Body("Squib", {0, 0, 0}, 2, 90)->AddComponent<Squib>();
    squib->secondPart = second;
    squib->launch = true;
    Rigidbody2D* own = squib->rb.get();
    Rigidbody2D* other = second->GetComponent<Rigidbody2D>();
    Step(1, kStep);
    Step(1, kStep);
    EXPECT_FALSE(squib->launch);
    // Its up axis is the world's -x here.
    EXPECT_NEAR(own->velocity().x, -2000 / 2.0f * kStep, 0.01f);
    // One step of 2000 gives 2000 / 4 * 0.02 = 10 here and 20 the other way on the lighter half. A
    // second shot would double both.
    EXPECT_NEAR(other->velocity().x, 2000 / 4.0f * kStep, 0.01f);
    Vector2 v1 = own->velocity(), v2 = other->velocity();
    Step(5, kStep);
    EXPECT_NEAR((own->velocity() - v1).magnitude(), 0, 1e-3f) << "never again";
    EXPECT_NEAR((other->velocity() - v2).magnitude(), 0, 1e-3f);
}

TEST_F(DevicesTest, AStickyPadHoldsOnToTheGroundWhereAPlainObjectFalls) {
    GameObject* ceiling = GameObject::Create("Ceiling");
    ceiling->set_tag(Tag::Ground);
    ceiling->transform()->set_position({0, 20, 0});
    ceiling->AddComponent<Rigidbody2D>()->set_bodyType(RigidbodyType2D::Static);
    ceiling->AddComponent<BoxCollider2D>()->set_size({20, 1});
    // Built without Body, because these objects need their gravity.
    auto hanging = [](Vector3 at) {
        GameObject* g = GameObject::Create("Hanging");
        g->transform()->set_position(at);
        g->AddComponent<Rigidbody2D>()->set_mass(1);
        g->AddComponent<BoxCollider2D>();
        return g;
    };
    // The ceiling's underside is at 20 - 0.5 = 19.5 and the box's top at 18.99 + 0.5 = 19.49, so
    // both objects start a hair below it without overlapping.
    GameObject* pad = hanging({-3, 18.99f, 0});
    pad->AddComponent<Sticker>();
    GameObject* plain = hanging({3, 18.99f, 0});
    plain->AddComponent<ObjectA>();
    RunFor(1);
    EXPECT_GT(pad->transform()->position().y, 18.9f) << "pressed against the ceiling";
    // A second of free fall at the usual 9.81 covers about 4.9 units, down to about 14.1, well
    // past this bound.
    EXPECT_LT(plain->transform()->position().y, 16);
}

TEST_F(DevicesTest, TheGroundShakerPushesItsGroundAlongItsOwnAxes) {
    // The great mass keeps the ground nearly still under the pushes. It also magnifies rounding:
    // velocities are multiplied by 1000 / 0.02 = 50000, so an error of 0.00002 already reads as a
    // force of 1, hence the slack of 1 in the bounds.
    Rigidbody2D* ground = Body("ShakenGround", {0, 0, 0}, 1000)->GetComponent<Rigidbody2D>();
    GameObject* shaker = GameObject::Create("Shaker");
    shaker->AddComponent<Impact>()->groundRb = ground;
    const float most = Impact::MaxForce;
    Step(1, kStep);
    int sideways = 0;
    for (int i = 0; i < 30; ++i) {
        Vector2 f = ForceDuringStep(ground);
        EXPECT_LE(std::fabs(f.x), most + 1);
        EXPECT_GE(f.y, -1) << "up along its up axis only";
        EXPECT_LE(f.y, most + 1);
        // A random push may fall near zero, so the test asks for a clear sideways push in more
        // than 20 of the 30 steps, not in all.
        if (std::fabs(f.x) > 100) ++sideways;
    }
    EXPECT_GT(sideways, 20) << "a new random push every step";
    // Turned upside down, the upward push points down.
    shaker->transform()->set_rotation(Quaternion::Euler(0, 0, 180));
    for (int i = 0; i < 10; ++i) EXPECT_LE(ForceDuringStep(ground).y, 1);
}

TEST_F(DevicesTest, JointNodesWeldToEachOtherWhenTheyTouch) {
    auto node = [&](Vector3 at, Vector2 velocity, bool joins) {
        GameObject* g = Body("Node", at, 1);
        g->set_tag(Tag::Electric);
        g->AddComponent<Electric>()->jointNode = joins;
        g->GetComponent<Rigidbody2D>()->set_velocity(velocity);
        return g;
    };
    GameObject* a = node({0, 0, 0}, {0, 0}, true);
    // The boxes start 0.3 apart and close at 3 units a second, so they meet after about 0.1 s,
    // well inside the 0.3 s run.
    GameObject* b = node({0, 1.3f, 0}, {0, -3}, true);
    RunFor(0.3);
    auto* ja = a->GetComponent<FixedJoint2D>();
    auto* jb = b->GetComponent<FixedJoint2D>();
    ASSERT_NE(ja, nullptr);
    ASSERT_NE(jb, nullptr) << "both nodes receive the contact: one joint on each";
    EXPECT_EQ(ja->connectedBody(), b->GetComponent<Rigidbody2D>());
    EXPECT_EQ(jb->connectedBody(), a->GetComponent<Rigidbody2D>());
    EXPECT_EQ(ja->breakForce, Electric::JointStrength);
    // The nodes stay together after the weld, and that must not add further joints.
    EXPECT_EQ(a->GetComponents<FixedJoint2D>().size(), 1u);

    // A node that does not join, and an object tagged as a node without the component.
    GameObject* c = node({10, 0, 0}, {0, 0}, true);
    // It flies into c as b did into a, but one willing node is not enough: c must stay without a
    // joint too.
    node({10, 1.3f, 0}, {0, -3}, false);
    GameObject* fake = Body("FakeNode", {20, 1.3f, 0}, 1);
    fake->set_tag(Tag::Electric);
    fake->GetComponent<Rigidbody2D>()->set_velocity({0, -3});
    GameObject* d = node({20, 0, 0}, {0, 0}, true);
    // Clears earlier messages so that the warning looked for below comes from these contacts.
    ClearLog();
    RunFor(0.3);
    EXPECT_EQ(c->GetComponent<FixedJoint2D>(), nullptr);
    EXPECT_EQ(d->GetComponent<FixedJoint2D>(), nullptr);
    EXPECT_EQ(fake->GetComponent<FixedJoint2D>(), nullptr);
    EXPECT_TRUE(Logged("no Electric component", LogType::Warning));
}

TEST_F(DevicesTest, TheDayAndNightPropBringsNightAndFollowsTheSwitch) {
    auto* prop = Device<Props_DayNight>({0, 0, 0});
    Step(1);
    EXPECT_TRUE(prop->launch) << "night from its first frame";
    prop->ActivateEngine();
    // Read with no Step in between, so the switch has to take effect within the call.
    EXPECT_FALSE(prop->launch);
    prop->ActivateEngine();
    EXPECT_TRUE(prop->launch);
    prop->OnDarknessChanged(false);
    EXPECT_FALSE(prop->launch) << "it shows the overlay's state";
}

TEST_F(DevicesTest, DevicesWithoutTheBodiesTheyDriveWarnOnceAndDoNothing) {
    // No rigid body here, just a collider, so the device finds nothing to push.
    auto bare = [](const char* name) {
        GameObject* g = GameObject::Create(name);
        g->AddComponent<BoxCollider2D>();
        return g;
    };
    // Devices with a switch are turned on, since one that is off could stay silent simply for
    // having nothing to do. The balloon and the wing have none set, as they act without being
    // launched.
    bare("Jet")->AddComponent<JetEngine>()->launch = true;
    bare("Rocket")->AddComponent<RocketEngine>()->launch = true;
    bare("Balloon")->AddComponent<Baloon>();
    bare("Wing")->AddComponent<AircraftWing>();
    auto* squib = bare("Squib")->AddComponent<Squib>();
    squib->launch = true;
    bare("Shaker")->AddComponent<Impact>();
    auto* gun = bare("Gun")->AddComponent<WaterGun>();
    gun->launch = true;
    ClearLog();
    // Ten frames tell a single warning from one repeated each frame, which would be counted ten
    // times.
    Step(10, kStep);
    // Each text is the component's name followed by the object's, so Baloon and Balloon are both
    // spelled as they should be. The squib lacks two things and must report each of them once.
    for (const char* what : {"JetEngine: Jet has no", "RocketEngine: Rocket has no", "Baloon: Balloon has no",
                             "AircraftWing: Wing has no", "Squib: Squib has no rigid body",
                             "Squib: Squib has no second part", "Impact: Shaker has no ground body",
                             "WaterGun: Gun has no drop point"})
        EXPECT_EQ(CountLogged(what), 1) << what;
}

}  // namespace vbtest
