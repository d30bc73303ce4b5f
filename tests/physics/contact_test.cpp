// Contacts: buffered enter / stay / exit for collisions and triggers, who receives them, what they
// carry, and world changes made inside them.
#include <algorithm>

#include <box2d/b2_body.h>

#include "engine/core/registration.h"
#include "engine/core/transform.h"
#include "physics_helpers.h"

using namespace vb;

namespace vbtest {

// Records the own body's velocity as seen inside the callback, and can change the world there.
class ImpactProbe : public Behaviour {
    VB_COMPONENT(ImpactProbe, Behaviour)
public:
    Vector2 relativeAtEnter, ownVelocityAtEnter, otherVelocityAtEnter;
    int enters = 0;
    bool destroyOther = false, disableOther = false, spawn = false, destroySelf = false;
    void OnCollisionEnter2D(Collision2D& c) override {
        ++enters;
        relativeAtEnter = c.relativeVelocity;
        ownVelocityAtEnter = c.otherRigidbody ? c.otherRigidbody->velocity() : Vector2();
        otherVelocityAtEnter = c.rigidbody ? c.rigidbody->velocity() : Vector2();
        if (destroyOther) DestroyImmediate(c.gameObject);
        if (disableOther) c.collider->set_enabled(false);
        if (destroySelf) Destroy(gameObject());
        if (spawn) {
            GameObject* g = Obj("Spawned", transform()->position() + Vector3(0, 3, 0));
            Body(g);
            Box(g);
            g->GetComponent<Rigidbody2D>()->set_velocity({0, -20});
        }
    }
};
VB_REGISTER(ImpactProbe);

// Probes that implement one kind of contact callback each.
void Note(const char* what, Component* self, Collider2D* other) {
    ContactEvent e;
    e.what = what;
    e.self = self->gameObject()->name();
    e.other = other->gameObject()->name();
    e.step = StepCounter();
    Events().push_back(e);
}
class EnterOnlyProbe : public Behaviour {
    VB_COMPONENT(EnterOnlyProbe, Behaviour)
public:
    void OnCollisionEnter2D(Collision2D& c) override { Note("CollisionEnter", this, c.collider); }
};
class EnterAndExitProbe : public EnterOnlyProbe {
    VB_COMPONENT(EnterAndExitProbe, EnterOnlyProbe)
public:
    void OnCollisionExit2D(Collision2D& c) override { Note("CollisionExit", this, c.collider); }
};
class StayOnlyProbe : public Behaviour {
    VB_COMPONENT(StayOnlyProbe, Behaviour)
public:
    void OnCollisionStay2D(Collision2D& c) override { Note("CollisionStay", this, c.collider); }
};
class ExitOnlyProbe : public Behaviour {
    VB_COMPONENT(ExitOnlyProbe, Behaviour)
public:
    void OnCollisionExit2D(Collision2D& c) override { Note("CollisionExit", this, c.collider); }
};
class TriggerStayOnlyProbe : public Behaviour {
    VB_COMPONENT(TriggerStayOnlyProbe, Behaviour)
public:
    void OnTriggerStay2D(Collider2D* o) override { Note("TriggerStay", this, o); }
};
VB_REGISTER(EnterOnlyProbe);
VB_REGISTER(EnterAndExitProbe);
VB_REGISTER(StayOnlyProbe);
VB_REGISTER(ExitOnlyProbe);
VB_REGISTER(TriggerStayOnlyProbe);

namespace {

class ContactTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Events().clear();
        StepCounter() = 0;
        Obj("Counter")->AddComponent<StepCounterProbe>();
    }
    std::vector<std::string> Sequence(const std::string& self) {
        std::vector<std::string> out;
        for (auto& e : Events())
            if (e.self == self && (out.empty() || out.back() != e.what)) out.push_back(e.what);
        return out;
    }
};

TEST_F(ContactTest, EnterStayExitInOrderOnBothSides) {
    BoxCollider2D* floor = Floor();
    floor->gameObject()->AddComponent<ContactProbe>();
    GameObject* ball = Obj("Ball", {0, 0.6f});
    Rigidbody2D* rb = Body(ball);
    Circle(ball, 0.5f);
    ball->AddComponent<ContactProbe>();
    Step(20);
    ASSERT_EQ(CountEvents("CollisionEnter", "Ball"), 1);
    EXPECT_EQ(CountEvents("CollisionEnter", "Floor"), 1);
    uint64_t enterStep = 0;
    for (auto& e : Events())
        if (e.what == "CollisionEnter") enterStep = e.step;
    // A stay for every step after the one of the enter.
    int stays = CountEvents("CollisionStay", "Ball");
    EXPECT_EQ(static_cast<uint64_t>(stays), StepCounter() - enterStep);
    // Lift it off: one exit each.
    rb->set_position({0, 5});
    Step(1);
    EXPECT_EQ(CountEvents("CollisionExit", "Ball"), 1);
    EXPECT_EQ(CountEvents("CollisionExit", "Floor"), 1);
    std::vector<std::string> want = {"CollisionEnter", "CollisionStay", "CollisionExit"};
    EXPECT_EQ(Sequence("Ball"), want);
    EXPECT_EQ(Sequence("Floor"), want);
    // What each side sees.
    for (auto& e : Events()) {
        if (e.what != "CollisionEnter") continue;
        EXPECT_EQ(e.other, e.self == "Ball" ? "Floor" : "Ball");
        EXPECT_GE(e.contactCount, 1);
        // The normal points from the other collider toward the receiver.
        EXPECT_NEAR(e.normal.y, e.self == "Ball" ? 1 : -1, 1e-4f);
        EXPECT_NEAR(e.point.y, 0, 0.02f);
    }
}

TEST_F(ContactTest, AContactEndedAndBegunAgainBeforeTheStepExitsBeforeItEnters) {
    // Switched off and on in one frame while resting on the floor: the old contact's exit comes
    // first, so a receiver that tracks the pair ends up seeing it touching.
    struct Case {
        const char* name;
        void (*change)(GameObject* crate);
        std::vector<std::string> after;  // the crate's callbacks from the change on
    };
    const Case cases[] = {
        {"collider off and on",
         [](GameObject* g) {
             g->GetComponent<Collider2D>()->set_enabled(false);
             g->GetComponent<Collider2D>()->set_enabled(true);
         },
         {"CollisionExit", "CollisionEnter", "CollisionStay"}},
        {"object off and on",
         [](GameObject* g) {
             g->SetActive(false);
             g->SetActive(true);
         },
         {"CollisionExit", "CollisionEnter", "CollisionStay"}},
        {"made a trigger",
         [](GameObject* g) { g->GetComponent<Collider2D>()->set_isTrigger(true); },
         {"CollisionExit", "TriggerEnter", "TriggerStay"}},
    };
    Floor();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Events().clear();
        GameObject* crate = Obj("Crate", {0, 0.5f});
        Body(crate)->set_gravityScale(0);
        Box(crate);
        crate->AddComponent<ContactProbe>();
        Step(5);
        ASSERT_EQ(CountEvents("CollisionEnter", "Crate"), 1);
        Events().clear();
        k.change(crate);
        Step(3);
        EXPECT_EQ(Sequence("Crate"), k.after);
        DestroyImmediate(crate);
        Step(1);
    }
}

TEST_F(ContactTest, RelativeVelocityIsTakenWhenTheContactBeganBodyVelocityAfterTheStep) {
    Floor();
    GameObject* ball = Obj("Ball", {0, 3});
    Rigidbody2D* rb = Body(ball);
    rb->set_mass(2);
    Circle(ball, 0.5f);
    auto* probe = ball->AddComponent<ImpactProbe>();
    rb->set_velocity({0, -10});
    Step(30);
    ASSERT_EQ(probe->enters, 1);
    // The floor is still: relative velocity = floor - ball = +(approach speed), about 10.
    // Falling 2.5 m from 10 m/s: sqrt(10^2 + 2 g 2.5) = 12.2 m/s, give or take a step.
    EXPECT_NEAR(probe->relativeAtEnter.y, 12.2f, 0.3f);
    EXPECT_NEAR(probe->relativeAtEnter.x, 0, 1e-4f);
    // The body's own velocity inside the callback is the one after the step: stopped by the floor.
    EXPECT_GT(probe->ownVelocityAtEnter.y, -1);
}

TEST_F(ContactTest, CompoundReceiversAreTheColliderObjectAndTheBodyObject) {
    GameObject* root = Obj("Block", {0, 0.6f});
    Body(root);
    root->AddComponent<ContactProbe>();
    GameObject* cell = Obj("Cell", {0, 0.6f}, root->transform());
    cell->AddComponent<ContactProbe>();
    Box(cell);
    GameObject* other = Obj("Other", {0, 0.6f}, root->transform());
    Box(other)->set_offset({2, 0});
    Floor()->gameObject()->AddComponent<ContactProbe>();
    Step(20);
    // The root hears both of its colliders, the cell only its own.
    EXPECT_EQ(CountEvents("CollisionEnter", "Block"), 2);
    EXPECT_EQ(CountEvents("CollisionEnter", "Cell"), 1);
    // The floor sees two colliders, each with the body's object as the other object.
    std::vector<std::string> colliders;
    for (auto& e : Events()) {
        if (e.self != "Floor" || e.what != "CollisionEnter") continue;
        colliders.push_back(e.other);
        EXPECT_EQ(e.otherObject, "Block");
    }
    std::sort(colliders.begin(), colliders.end());
    EXPECT_EQ(colliders, (std::vector<std::string>{"Cell", "Other"}));
}

TEST_F(ContactTest, TriggersEnterStayExitForBothSides) {
    GameObject* zone = Obj("Zone", {0, 0});
    BoxCollider2D* z = Box(zone, {2, 2});
    z->set_isTrigger(true);
    zone->AddComponent<ContactProbe>();
    GameObject* ball = Obj("Ball", {0, 3});
    Rigidbody2D* rb = Body(ball);
    rb->set_gravityScale(0);
    Circle(ball, 0.25f);
    ball->AddComponent<ContactProbe>();
    rb->set_velocity({0, -5});
    Step(60);  // passes through the zone
    std::vector<std::string> want = {"TriggerEnter", "TriggerStay", "TriggerExit"};
    EXPECT_EQ(Sequence("Zone"), want);
    EXPECT_EQ(Sequence("Ball"), want);
    EXPECT_EQ(CountEvents("CollisionEnter"), 0);
    EXPECT_LT(rb->position().y, -2);  // a trigger does not stop it
}

TEST_F(ContactTest, ClassesAreKnownForEachKindOfContactCallbackTheyImplement) {
    struct Case {
        const TypeInfo& type;
        uint32_t want;
    };
    const Case cases[] = {
        {ContactProbe::StaticType(), kCbCollision | kCbTrigger},
        {EnterOnlyProbe::StaticType(), kCbCollisionEnter},
        {EnterAndExitProbe::StaticType(), kCbCollisionEnter | kCbCollisionExit},  // inherited and own
        {StayOnlyProbe::StaticType(), kCbCollisionStay},
        {TriggerStayOnlyProbe::StaticType(), kCbTriggerStay},
        {Rigidbody2D::StaticType(), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.type.callbacks & (kCbCollision | kCbTrigger), c.want) << c.type.name;
}

TEST_F(ContactTest, EachKindOfCallbackGoesToTheComponentsThatImplementIt) {
    GameObject* floor = Floor()->gameObject();
    GameObject* crate = Obj("Crate", {0, 0.5f});
    Rigidbody2D* rb = Body(crate);
    Box(crate);
    crate->AddComponent<EnterOnlyProbe>();
    Step(5);
    ASSERT_EQ(CountEvents("CollisionEnter", "Crate"), 1);
    EXPECT_EQ(Events().size(), 1u);

    // Receivers are those of the moment: handlers added to a resting pair (on either side) hear
    // every step from the next one on, and a removed one hears nothing more.
    auto* stay = crate->AddComponent<StayOnlyProbe>();
    crate->AddComponent<ExitOnlyProbe>();
    floor->AddComponent<StayOnlyProbe>();
    Step(3);
    EXPECT_EQ(CountEvents("CollisionStay", "Crate"), 3);
    EXPECT_EQ(CountEvents("CollisionStay", "Floor"), 3);
    DestroyImmediate(stay);
    Step(2);
    EXPECT_EQ(CountEvents("CollisionStay", "Crate"), 3);
    EXPECT_EQ(CountEvents("CollisionStay", "Floor"), 5);

    // Lifted off: the exit reaches the crate's exit handler; the floor has none.
    rb->set_position({0, 5});
    Step(1);
    EXPECT_EQ(CountEvents("CollisionExit", "Crate"), 1);
    EXPECT_EQ(CountEvents("CollisionExit", "Floor"), 0);
    EXPECT_EQ(CountEvents("CollisionEnter"), 1);
    EXPECT_EQ(CountEvents("CollisionStay", "Floor"), 5);

    // Triggers by their own kinds: a zone with a trigger stay handler hears only stays, and the
    // crate's collision enter handler nothing.
    Events().clear();
    GameObject* zone = Obj("Zone", {0, 5});
    Box(zone, {3, 3})->set_isTrigger(true);
    zone->AddComponent<TriggerStayOnlyProbe>();
    rb->set_gravityScale(0);
    Step(3);
    EXPECT_EQ(CountEvents("TriggerStay", "Zone"), 2) << "a stay for every step after the one of the enter";
    EXPECT_EQ(static_cast<int>(Events().size()), CountEvents("TriggerStay", "Zone"));
}

TEST_F(ContactTest, WorldChangesInsideCallbacksAreSafe) {
    Floor();
    GameObject* a = Obj("A", {0, 0.6f});
    Body(a);
    Box(a);
    a->AddComponent<ContactProbe>();
    auto* pa = a->AddComponent<ImpactProbe>();
    pa->spawn = true;
    GameObject* b = Obj("B", {3, 0.6f});
    Body(b);
    Box(b);
    b->AddComponent<ImpactProbe>()->disableOther = true;  // turns the floor's collider off
    GameObject* c = Obj("C", {-3, 0.6f});
    Body(c);
    Box(c);
    c->AddComponent<ImpactProbe>()->destroySelf = true;
    Step(30);
    EXPECT_GE(pa->enters, 1);
    EXPECT_NE(GameObject::Find("Spawned"), nullptr);
    EXPECT_EQ(GameObject::Find("C"), nullptr);
}

TEST_F(ContactTest, BufferedCallbacksOfDestroyedCollidersAreDropped) {
    Floor()->gameObject()->AddComponent<ContactProbe>();
    GameObject* ball = Obj("Ball", {0, 0.6f});
    Body(ball);
    Circle(ball);
    ball->AddComponent<ContactProbe>();
    Step(20);
    ASSERT_EQ(CountEvents("CollisionEnter"), 2);
    // Turning the collider off buffers the exits; destroying it before they are sent drops them.
    ball->GetComponent<Collider2D>()->set_enabled(false);
    DestroyImmediate(ball);
    Step(2);
    EXPECT_EQ(CountEvents("CollisionExit"), 0);
    // An object destroyed by a receiver earlier in the same dispatch gets nothing more (a box and a
    // circle: Box2D puts the box first, so the floor hears the contact first).
    Events().clear();
    auto* killer = GameObject::Find("Floor")->AddComponent<ImpactProbe>();
    killer->destroyOther = true;
    GameObject* a = Obj("A", {0, 0.6f});
    Body(a);
    Circle(a);
    a->AddComponent<ContactProbe>();
    Step(20);
    EXPECT_EQ(killer->enters, 1);
    EXPECT_EQ(GameObject::Find("A"), nullptr);
    EXPECT_EQ(CountEvents("CollisionEnter", "A"), 0);
}

}  // namespace
}  // namespace vbtest
