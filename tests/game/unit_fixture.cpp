/*
 * Builds people, weapons, a helmet and blood pools in code, so that tests know their exact sizes,
 * masses and settings. Each builder that adds game behaviours keeps its root object inactive until
 * the fields are filled, and activates it last, so the components start up with their final
 * values. A person is made torso first, because the other parts hinge to the torso's body, and the
 * animation reaches the parts through their object names. Renaming a part therefore breaks both
 * its curves and the lookups by name.
 */
#include "tests/game/unit_fixture.h"

#include "engine/audio/audio_source.h"
#include "engine/core/resources.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/joint2d.h"
#include "engine/render/animator.h"
#include "engine/render/particles.h"
#include "engine/render/sprite_renderer.h"
#include "game/Battle/Balance.h"
#include "game/Battle/Outfit.h"
#include "game/Battle/RagdollPart.h"
#include "game/Objects/MeleeWeapon.h"
#include "game/Objects/ThrowingWeapon.h"
#include "game/ProjectNames.h"
#include "game/world/EventManager.h"

namespace vbtest {
using namespace vb;
using namespace game;

namespace {
// Every state a person needs; walking swings the legs, fighting and hitting raise the right arm,
// all through the balancers' targets.
const char* kPersonAnimation = R"({
  "defaultState": "Idle",
  "states": [{"name": "Idle", "clip": "idle"}, {"name": "Walk", "clip": "walk"}, {"name": "Fight", "clip": "fight"},
             {"name": "Shoot", "clip": "aim"}, {"name": "Throw", "clip": "throw"}, {"name": "Hit", "clip": "hit"}],
  "clips": {
    "idle": {"length": 1, "curves": [
      {"path": "ArmR", "component": "Balance", "field": "targetRotation", "keys": [[0, 10], [1, 10]]}]},
    "walk": {"length": 0.8, "curves": [
      {"path": "LegL", "component": "Balance", "field": "targetRotation", "keys": [[0, 25], [0.4, -25], [0.8, 25]]},
      {"path": "LegR", "component": "Balance", "field": "targetRotation", "keys": [[0, -25], [0.4, 25], [0.8, -25]]}]},
    "fight": {"length": 0.6, "curves": [
      {"path": "ArmR", "component": "Balance", "field": "targetRotation", "keys": [[0, 60], [0.3, 100], [0.6, 60]]}]},
    "aim": {"length": 1, "curves": [
      {"path": "ArmR", "component": "Balance", "field": "targetRotation", "keys": [[0, 90], [1, 90]]}]},
    "throw": {"length": 0.8, "curves": [
      {"path": "ArmR", "component": "Balance", "field": "targetRotation", "keys": [[0, 150], [0.4, 60], [0.8, 150]]}]},
    "hit": {"length": 0.5, "curves": [
      {"path": "ArmR", "component": "Balance", "field": "targetRotation", "keys": [[0, 140], [0.25, 40], [0.5, 140]]}]}
  }
})";

// Parents first and sets the position afterwards, so `local` is relative to the parent. The layer
// is copied once, at this moment, so a parent needs its final layer before its children are made.
GameObject* Child(GameObject* parent, const std::string& name, Vector3 local) {
    GameObject* g = GameObject::Create(name);
    g->transform()->SetParent(parent->transform(), false);
    g->transform()->set_localPosition(local);
    g->set_layer(parent->layer());
    return g;
}

std::shared_ptr<Sprite> SpriteNamed(const char* name) { return Resources::Load<Sprite>(name); }

// A body part: body, collider, sprite, balancer; a hinge to `torso` when given.
RagdollPart* MakePart(GameObject* root, const std::string& name, Vector3 local, PartType type, float mass,
                      Collider2D* (*shape)(GameObject*), const char* sprite, Rigidbody2D* torso,
                      JointAngleLimits2D limits, float balanceForce) {
    GameObject* g = Child(root, name, local);
    auto* body = g->AddComponent<Rigidbody2D>();
    body->set_mass(mass);
    shape(g);
    auto* r = g->AddComponent<SpriteRenderer>();
    r->sprite = SpriteNamed(sprite);
    // Limbs draw behind the torso and the head in front of it.
    r->sortingOrder = type == PartType::Chest ? 2 : (type == PartType::Head ? 3 : 1);
    auto* part = g->AddComponent<RagdollPart>();
    part->partType = type;
    auto* balance = g->AddComponent<Balance>();
    balance->force = balanceForce;
    // The torso itself is passed no body to hang from, so it gets no hinge and its limits go
    // unused.
    if (torso) {
        auto* hinge = g->AddComponent<HingeJoint2D>();
        hinge->set_useLimits(true);
        hinge->set_limits(limits);
        hinge->set_connectedBody(torso);
    }
    return part;
}

// The box is centred 0.42 above the pivot and 0.8 high, so it reaches from 0.02 to 0.82 above it:
// the torso's pivot is at the hips.
Collider2D* TorsoShape(GameObject* g) {
    auto* c = g->AddComponent<BoxCollider2D>();
    c->set_size({0.46f, 0.8f});
    c->set_offset({0, 0.42f});
    return c;
}
Collider2D* HeadShape(GameObject* g) {
    auto* c = g->AddComponent<CircleCollider2D>();
    c->set_radius(0.22f);
    c->set_offset({0, 0.25f});
    return c;
}
// Hangs down from its pivot, from 0.02 above to 0.56 below, so a limb turns about its shoulder or
// hip.
Collider2D* LimbShape(GameObject* g) {
    auto* c = g->AddComponent<BoxCollider2D>();
    c->set_size({0.17f, 0.58f});
    c->set_offset({0, -0.27f});
    return c;
}

// Makes a one-shot effect that emits nothing over time and exactly 12 particles in its single
// burst, as the minimum and maximum are equal. With a duration of 0.2 s and lifetimes up to 0.3 s
// it is over within half a second.
ParticleSystem* MakeBurst(const char* name, Color colour) {
    GameObject* g = GameObject::Create(name);
    auto* ps = g->AddComponent<ParticleSystem>();
    ps->main.duration = 0.2f;
    ps->main.loop = false;
    ps->main.startLifetime = MinMaxCurve(0.1f, 0.3f);
    ps->main.startColor = colour;
    ps->main.startSize = 0.1f;
    ps->main.playOnAwake = false;
    ps->emission.rateOverTime = 0;
    ps->emission.bursts = {ParticleBurst{}};
    ps->emission.bursts[0].minCount = ps->emission.bursts[0].maxCount = 12;
    g->AddComponent<ParticleSystemRenderer>();
    g->SetActive(false);  // stored inactive, as effect templates are
    return ps;
}
}  // namespace

void UnitTest::SetUp() {
    SandboxTest::SetUp();
    // Side 1 counts as left and any other value as right.
    EventManager::OnUnitDestroyed.AddCallable([this](int side) { ++(side == 1 ? deathsLeft : deathsRight); });
}

// Makes a person whose root stands at `feet`, with the parts placed above it. The root has no body
// of its own; the physics acts on the parts. `tweak` may be empty.
RagdollUnit* UnitTest::MakePerson(int team, Vector3 feet, bool flip, const std::function<void(RagdollUnit&)>& tweak) {
    GameObject* root = GameObject::Create("Person");
    root->SetActive(false);
    root->set_tag(Tag::BattleUnit);
    // Set before any part is made, because Child copies the layer from its parent.
    root->set_layer(BattleUnit::LayerOfTeam(team));
    root->transform()->set_position(feet);
    root->AddComponent<AudioSource>()->playOnAwake = false;

    RagdollPart* torso = MakePart(root, "Torso", {0, 0.78f, 0}, PartType::Chest, 2.0f, TorsoShape, "demo_figure_torso",
                                  nullptr, {}, 0.6f);
    Rigidbody2D* torsoBody = torso->GetComponent<Rigidbody2D>();
    MakePart(root, "Head", {0, 1.6f, 0}, PartType::Head, 0.5f, HeadShape, "demo_figure_head", torsoBody, {-30, 30}, 0.3f);
    // Kept in a variable because its body becomes the weapon arm below. The clips turn this arm to
    // targets as high as 150, which a range of 170 either way leaves room for.
    RagdollPart* armR = MakePart(root, "ArmR", {0.05f, 1.5f, 0}, PartType::RightArm, 0.3f, LimbShape, "demo_figure_limb",
                                 torsoBody, {-170, 170}, 0.3f);
    MakePart(root, "ArmL", {-0.05f, 1.5f, 0}, PartType::LeftArm, 0.3f, LimbShape, "demo_figure_limb", torsoBody,
             {-170, 170}, 0.3f);
    for (auto [name, x, type] : {std::tuple{"LegL", -0.1f, PartType::LeftLeg}, std::tuple{"LegR", 0.1f, PartType::RightLeg}}) {
        RagdollPart* leg = MakePart(root, name, {x, 0.8f, 0}, type, 0.6f, LimbShape, "demo_figure_limb", torsoBody,
                                    {-80, 80}, 0.5f);
        // The stretch makes the limb's reach below its pivot 0.56 * 1.35 = 0.756, so from hips at
        // 0.8 the legs end about 0.04 above the root's position.
        leg->transform()->set_localScale({1.1f, 1.35f, 1});
    }
    // At 0.78 + 1.5 = 2.28 above the feet it clears the head, whose circle ends at 1.6 + 0.25 +
    // 0.22 = 2.07.
    GameObject* marker = Child(torso->gameObject(), "TeamMarker", {0, 1.5f, 0});  // rides with the body
    auto* markerSprite = marker->AddComponent<SpriteRenderer>();
    markerSprite->sprite = SpriteNamed("demo_marker");
    marker->transform()->set_localScale({0.5f, 0.5f, 1});

    auto* anim = root->AddComponent<Animator>();
    anim->runtimeAnimatorController = AnimatorController::FromJson(kPersonAnimation, "TestPerson", "test person");
    auto* person = root->AddComponent<RagdollUnit>();
    person->team = team;
    person->flip = flip;
    // The torso stands for the person's place and motion, since the root carries no rigidbody.
    person->physicalPoint = torso->transform();
    person->rb = torsoBody;
    person->holdWeaponArm = armR->GetComponent<Rigidbody2D>();
    person->runForce = 40;
    person->unitTypeName = "TestPerson";
    // Runs after the defaults and before activation, so a test can override any of them in time
    // for the components' start.
    if (tweak) tweak(*person);
    root->SetActive(true);
    return person;
}

// Looks the part up by its path below the root, so a nested object needs the full one, such as
// "Torso/TeamMarker". Gives null when nothing is found there.
GameObject* UnitTest::Part(RagdollUnit* person, const std::string& name) {
    Transform* t = person->transform()->Find(name);
    return t ? t->gameObject() : nullptr;
}

// Null has two meanings here: no such part, or a part without a body, as with the team marker.
Rigidbody2D* UnitTest::Body(RagdollUnit* person, const std::string& name) {
    GameObject* g = Part(person, name);
    return g ? g->GetComponent<Rigidbody2D>() : nullptr;
}

// Replaces the scene's manager by one with a red and a green pool of `poolSize` each. The old one
// is destroyed immediately, because a delayed Destroy would leave it in place as the instance
// while the new one is activated.
BloodManager* UnitTest::MakeBloodManager(int poolSize) {
    // The scene's own pools give way to these, whose effects the tests know.
    if (BloodManager* scenes = BloodManager::Instance()) DestroyImmediate(scenes->gameObject());
    GameObject* g = GameObject::Create("BloodManager");
    g->SetActive(false);
    auto* m = g->AddComponent<BloodManager>();
    m->presets = {BloodPreset{BloodType::Red, MakeBurst("BloodRed", {0.7f, 0, 0, 1}), poolSize},
                  BloodPreset{BloodType::Green, MakeBurst("BloodGreen", {0, 0.6f, 0, 1}), poolSize}};
    g->SetActive(true);
    return m;
}

// The break force is set so high that hard swings and hits in a test do not reach it.
MeleeWeapon* UnitTest::MakeSword(Vector3 at, float damage) {
    GameObject* g = GameObject::Create("Sword");
    g->SetActive(false);
    g->set_tag(Tag::Weapon);
    g->transform()->set_position(at);
    g->AddComponent<Rigidbody2D>()->set_mass(0.5f);
    g->AddComponent<BoxCollider2D>()->set_size({0.12f, 0.9f});
    g->AddComponent<SpriteRenderer>()->sprite = SpriteNamed("demo_figure_limb");
    auto* sword = g->AddComponent<MeleeWeapon>();
    sword->makeDamage = damage;
    sword->distToAttack = 1.2f;
    sword->breakForce = 1e9f;
    g->SetActive(true);
    return sword;
}

ThrowingWeapon* UnitTest::MakeThrower(Vector3 at) {
    GameObject* g = GameObject::Create("Sling");
    g->SetActive(false);
    g->set_tag(Tag::Weapon);
    g->transform()->set_position(at);
    g->AddComponent<Rigidbody2D>()->set_mass(0.4f);
    g->AddComponent<BoxCollider2D>()->set_size({0.3f, 0.3f});
    // The muzzle is 0.8 up while the sling's box ends 0.15 from its centre, so a ball starts well
    // clear of the collider of the weapon that throws it.
    GameObject* muzzle = Child(g, "Muzzle", {0, 0.8f, 0});
    auto* w = g->AddComponent<ThrowingWeapon>();
    w->bullet = Resources::LoadTemplate("Ball");
    w->bulletPos = muzzle->transform();
    w->breakForce = 1e9f;
    g->SetActive(true);
    return w;
}

// The part comes as a plain number and is cast unchecked, so pass the value of a PartType. The
// object is named "Helmet" whichever part it is for.
Outfit* UnitTest::MakeOutfit(Vector3 at, int partType, float defense) {
    GameObject* g = GameObject::Create("Helmet");
    g->SetActive(false);
    g->set_tag(Tag::Outfit);
    g->transform()->set_position(at);
    g->AddComponent<Rigidbody2D>()->set_mass(0.3f);
    g->AddComponent<BoxCollider2D>()->set_size({0.5f, 0.2f});
    g->AddComponent<SpriteRenderer>()->sprite = SpriteNamed("demo_marker");
    auto* o = g->AddComponent<Outfit>();
    o->partType = static_cast<PartType>(partType);
    o->defense = defense;
    o->offset = {0, 0.4f};
    g->SetActive(true);
    return o;
}

}  // namespace vbtest
