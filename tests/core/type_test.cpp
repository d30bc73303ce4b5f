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

VB_REGISTER_AS(Plain, "TypeTestPlain");
VB_REGISTER_AS(Special, "TypeTestSpecial");
VB_REGISTER_AS(Marked, "TypeTestMarked");

}  // namespace
}  // namespace vbtest
