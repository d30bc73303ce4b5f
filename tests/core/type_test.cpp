// Type records: every registered class's chain of bases is the one C++ knows, since GetComponent and
// the other engine casts answer from the records (TypeCast) instead of dynamic_cast.
#include <memory>

#include "engine/core/gameobject.h"
#include "engine/core/registration.h"
#include "engine/physics/rigidbody2d.h"
#include "support/fixture.h"

namespace vbtest {
using namespace vb;

namespace {

class Plain : public Behaviour {
    VB_COMPONENT(Plain, Behaviour)
};
class Special : public Plain {
    VB_COMPONENT(Special, Plain)
};
// A subclass without a declaration of its own reports its base's record.
class Undeclared : public Special {};
// An interface is not an engine class: casts to it go through C++.
struct Marker {
    virtual ~Marker() = default;
};
class Marked : public Plain, public Marker {
    VB_COMPONENT(Marked, Plain)
};

// Interfaces behind other bases, one of them virtual (as the event handler interfaces are).
struct Shape {
    virtual ~Shape() = default;
    virtual int Corners() const = 0;
};
struct Handler {
    virtual ~Handler() = default;
    virtual int Handle() { return 0; }
};
struct PointerHandler : public virtual Handler {};
class Square : public Plain, public Marker, public Shape {
    VB_COMPONENT(Square, Plain)
public:
    int corners = 4;
    int Corners() const override { return corners; }
};
class Button : public Special, public Shape, public PointerHandler {
    VB_COMPONENT(Button, Special)
public:
    int Corners() const override { return 8; }
    int Handle() override { return 7; }
};

TEST_F(EngineTest, EveryRegisteredClassHasTheBasesCppGivesIt) {
    const std::vector<const TypeInfo*> all = TypeRegistry::All();
    int made = 0;
    for (const TypeInfo* t : all) {
        if (!t->create || !t->isComponent) continue;
        std::unique_ptr<Object> o(t->create());
        ASSERT_NE(o, nullptr) << t->name;
        EXPECT_EQ(&o->GetType(), t) << t->name << " reports another class's record";
        for (const TypeInfo* x : all)
            EXPECT_EQ(o->GetType().IsA(*x), x->isInstance(o.get())) << t->name << " as " << x->name;
        ++made;
    }
    EXPECT_GT(made, 20);
}

TEST_F(EngineTest, GetComponentFindsClassesSubclassesAndInterfaces) {
    GameObject* g = GameObject::Create("G");
    auto* special = g->AddComponent<Special>();
    auto* marked = g->AddComponent<Marked>();
    EXPECT_EQ(g->GetComponent<Special>(), special);
    EXPECT_EQ(g->GetComponents<Plain>(), (std::vector<Plain*>{special, marked}));
    EXPECT_EQ(g->GetComponent<Marker>(), static_cast<Marker*>(marked));
    EXPECT_EQ(g->GetComponent<Behaviour>(), special);
    EXPECT_EQ(g->GetComponent<Rigidbody2D>(), nullptr);
    EXPECT_EQ(g->GetComponent<Component>(), g->transform());

    Undeclared u;
    EXPECT_EQ(&u.GetType(), &Special::StaticType());
    Component* c = &u;
    EXPECT_EQ(TypeCast<Special>(c), &u);
    EXPECT_EQ(TypeCast<Undeclared>(c), &u) << "a class without a record of its own is cast by C++";
    EXPECT_EQ(TypeCast<Marked>(c), nullptr);
    EXPECT_EQ(TypeCast<Marker>(c), nullptr);
    DestroyImmediate(special);
    EXPECT_EQ(g->GetComponent<Special>(), nullptr);
}

TEST_F(EngineTest, InterfaceCastsAgreeWithCppForEveryObjectOfEveryClass) {
    // Each class twice, so that the casts after the first of a class are checked too.
    Square s1, s2;
    s2.corners = 5;
    Button b1, b2;
    Plain p1, p2;
    Undeclared u1;
    for (Object* o : std::initializer_list<Object*>{&s1, &b1, &p1, &u1, &s2, &b2, &p2}) {
        SCOPED_TRACE(o->GetType().name);
        EXPECT_EQ(InterfaceCast<Shape>(o), dynamic_cast<Shape*>(o));
        EXPECT_EQ(InterfaceCast<Marker>(o), dynamic_cast<Marker*>(o));
        EXPECT_EQ(InterfaceCast<Handler>(o), dynamic_cast<Handler*>(o));
        EXPECT_EQ(InterfaceCast<PointerHandler>(o), dynamic_cast<PointerHandler*>(o));
    }
    EXPECT_EQ(InterfaceCast<Shape>(&s2)->Corners(), 5);
    EXPECT_EQ(InterfaceCast<Shape>(&b2)->Corners(), 8);
    EXPECT_EQ(InterfaceCast<Handler>(&b2)->Handle(), 7);
    EXPECT_EQ(InterfaceCast<Shape>(static_cast<Object*>(nullptr)), nullptr);
}

VB_REGISTER_AS(Plain, "TypeTestPlain");
VB_REGISTER_AS(Square, "TypeTestSquare");
VB_REGISTER_AS(Button, "TypeTestButton");
VB_REGISTER_AS(Special, "TypeTestSpecial");
VB_REGISTER_AS(Marked, "TypeTestMarked");

}  // namespace
}  // namespace vbtest
