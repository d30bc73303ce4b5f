// The layer matrix, ignored pairs, and the queries with their masks, trigger rule and order.
#include <box2d/b2_body.h>

#include "engine/core/transform.h"
#include <cmath>
#include <limits>

#include "physics_helpers.h"

using namespace vb;

namespace vbtest {
namespace {

class FilterTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Events().clear();
    }
    // A dynamic box resting on the floor, with a probe.
    GameObject* Crate(const std::string& name, float x, int layer = 0) {
        GameObject* g = Obj(name, {x, 0.5f});
        g->set_layer(layer);
        Body(g);
        Box(g);
        g->AddComponent<ContactProbe>();
        return g;
    }
};

TEST_F(FilterTest, LayerMatrixDecidesAndALayerChangeRefiltersAtOnce) {
    BoxCollider2D* floor = Floor();
    floor->gameObject()->set_layer(0);
    Physics2D::IgnoreLayerCollision(0, 9);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 0));
    EXPECT_EQ(Physics2D::GetLayerCollisionMask(9) & 1, 0);
    GameObject* ghost = Crate("Ghost", 0, 9);
    GameObject* solid = Crate("Solid", 3, 0);
    Step(20);
    EXPECT_LT(ghost->transform()->position().y, 0);   // fell through
    EXPECT_NEAR(solid->transform()->position().y, 0.5f, 0.02f);
    // Moving the resting box onto layer 9 drops it through the floor from the next step on.
    solid->set_layer(9);
    Step(1);
    EXPECT_EQ(CountEvents("CollisionExit", "Solid"), 1);
    Step(10);
    EXPECT_LT(solid->transform()->position().y, 0.3f);
    // And a matrix change re-filters touching pairs as well.
    GameObject* third = Crate("Third", 6, 0);
    Step(10);
    Physics2D::IgnoreLayerCollision(0, 0);
    Step(10);
    EXPECT_LT(third->transform()->position().y, 0.3f);
}

TEST_F(FilterTest, IgnoredPairsIncludingATouchingOneAndBack) {
    BoxCollider2D* floor = Floor();
    GameObject* a = Crate("A", 0);
    GameObject* b = Crate("B", 3);
    Collider2D* ca = a->GetComponent<Collider2D>();
    Collider2D* cb = b->GetComponent<Collider2D>();
    Physics2D::IgnoreCollision(cb, floor);  // before any contact
    EXPECT_TRUE(Physics2D::GetIgnoreCollision(floor, cb));
    Step(20);
    EXPECT_LT(b->transform()->position().y, 0);
    EXPECT_NEAR(a->transform()->position().y, 0.5f, 0.02f);
    // A touching pair: ignoring it takes effect at the next step, with an exit.
    Physics2D::IgnoreCollision(ca, floor, true);
    Step(1);
    EXPECT_EQ(CountEvents("CollisionExit", "A"), 1);
    float y = a->transform()->position().y;
    Step(5);
    EXPECT_LT(a->transform()->position().y, y - 0.01f);
    // Reversible.
    Physics2D::IgnoreCollision(ca, floor, false);
    EXPECT_FALSE(Physics2D::GetIgnoreCollision(ca, floor));
    a->transform()->set_position({0, 0.6f, 0});
    a->GetComponent<Rigidbody2D>()->set_velocity({});
    Step(20);
    EXPECT_NEAR(a->transform()->position().y, 0.5f, 0.02f);
    // Pairs of a destroyed collider are dropped.
    DestroyImmediate(b);
    EXPECT_FALSE(Physics2D::GetIgnoreCollision(cb, floor));
}

TEST_F(FilterTest, ACollisionSwitchedBackOnWakesASleepingPairThatOverlaps) {
    // A crate asleep inside a wall it does not collide with; switching the collision on pushes it out.
    Floor();
    Physics2D::IgnoreLayerCollision(9, 10);
    for (bool byLayer : {false, true}) {
        SCOPED_TRACE(byLayer ? "layer change" : "pair no longer ignored");
        GameObject* crate = Crate("Crate", 20);
        GameObject* wall = Obj("Wall", {19.3f, 0.5f});
        wall->set_layer(10);
        if (byLayer) crate->set_layer(9);
        Collider2D* w = Box(wall);
        if (!byLayer) Physics2D::IgnoreCollision(w, crate->GetComponent<Collider2D>());
        Step(100);
        ASSERT_TRUE(crate->GetComponent<Rigidbody2D>()->IsSleeping());
        ASSERT_NEAR(crate->transform()->position().x, 20, 1e-3f);
        if (byLayer) crate->set_layer(0);
        else Physics2D::IgnoreCollision(w, crate->GetComponent<Collider2D>(), false);
        Step(20);
        EXPECT_GT(crate->transform()->position().x, 20.2f);
        DestroyImmediate(crate);
        DestroyImmediate(wall);
    }
}

class QueryTest : public EngineTest {};

TEST_F(QueryTest, QueriesOfNumbersThatAreNotFiniteFindNothing) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::nanf("");
    Box(Obj("crate", {0, 0}));
    EXPECT_FALSE(Physics2D::Raycast({nan, 5}, {0, -1}).collider);
    EXPECT_FALSE(Physics2D::Raycast({0, 5}, {nan, nan}).collider);
    EXPECT_FALSE(Physics2D::Raycast({0, 5}, {0, -inf}).collider);
    EXPECT_FALSE(Physics2D::Raycast({0, inf}, {0, -1}).collider);
    EXPECT_TRUE(Physics2D::RaycastAll({0, 5}, {inf, 0}).empty());
    EXPECT_FALSE(Physics2D::OverlapPoint({nan, 0}));
    EXPECT_FALSE(Physics2D::OverlapCircle({0, 0}, nan));
    EXPECT_FALSE(Physics2D::OverlapCircle({inf, 0}, 1));
    EXPECT_FALSE(Physics2D::OverlapBox({0, 0}, {nan, 1}, 0));
    // A ray of a length that is not a number is a ray of no length; an infinite one goes as far as any.
    EXPECT_FALSE(Physics2D::Raycast({0, 5}, {0, -1}, nan).collider);
    EXPECT_TRUE(Physics2D::Raycast({0, 5}, {0, -1}, inf).collider);
}

TEST_F(QueryTest, OverlapsAreMaskedIncludeTriggersAndComeInCreationOrder) {
    GameObject* late = nullptr;
    std::vector<Collider2D*> made;
    for (int i = 0; i < 4; ++i) {
        GameObject* g = Obj("C" + std::to_string(i), {0.1f * i, 0});
        made.push_back(Circle(g, 1));
        late = g;
    }
    made[1]->gameObject()->set_layer(2);   // left out by default
    made[2]->set_isTrigger(true);          // included by the mask forms
    made[3]->gameObject()->set_layer(8);
    (void)late;
    auto all = Physics2D::OverlapCircleAll({0, 0}, 0.5f);
    EXPECT_EQ(all, (std::vector<Collider2D*>{made[0], made[2], made[3]}));
    EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 0.5f, Physics2D::AllLayers).size(), 4u);
    EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 0.5f, 1 << 8), (std::vector<Collider2D*>{made[3]}));
    EXPECT_EQ(Physics2D::OverlapPointAll({0.05f, 0}), (std::vector<Collider2D*>{made[0], made[2], made[3]}));
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 0.1f), made[0]);
    EXPECT_EQ(Physics2D::OverlapBoxAll({0, 0}, {1, 1}, 45, 1 << 8).size(), 1u);
    // Contact filters: the default one leaves triggers out; NoFilter() keeps everything.
    std::vector<Collider2D*> out;
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 0.5f, ContactFilter2D{}, out), 3);
    EXPECT_EQ(out, (std::vector<Collider2D*>{made[0], made[1], made[3]}));
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 0.5f, ContactFilter2D::NoFilter(), out), 4);
    ContactFilter2D f;
    f.SetLayerMask(1 << 2);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, f, out), 1);
    EXPECT_EQ(out.front(), made[1]);
    // Exact shapes: just outside a circle is a miss, a thin box query edge-on is a hit.
    EXPECT_TRUE(Physics2D::OverlapCircleAll({2.6f, 0}, 0.25f, Physics2D::AllLayers).empty());
    EXPECT_EQ(Physics2D::OverlapBoxAll({1.5f, 0}, {0.5f, 0.001f}, 0, Physics2D::AllLayers),
              (std::vector<Collider2D*>{made[3]}));
}

TEST_F(QueryTest, OverlapColliderSkipsItsOwnBodyAndFiltersNothingWithNoFilter) {
    GameObject* unit = Obj("Unit");
    Body(unit, RigidbodyType2D::Kinematic);
    GameObject* beam = Obj("Beam", {2, 0}, unit->transform());
    BoxCollider2D* b = Box(beam, {4, 0.5f});
    b->set_isTrigger(true);
    Box(Obj("Arm", {0.5f, 0}, unit->transform()), {1, 1});  // same body: not reported
    Collider2D* enemy = Circle(Obj("Enemy", {3, 0}), 0.5f);
    enemy->gameObject()->set_layer(2);
    Collider2D* zone = Box(Obj("Zone", {1, 0.1f}), {0.2f, 0.2f});
    zone->set_isTrigger(true);
    Circle(Obj("Far", {10, 0}), 0.5f);
    std::vector<Collider2D*> out;
    EXPECT_EQ(b->OverlapCollider(ContactFilter2D::NoFilter(), out), 2);
    EXPECT_EQ(out, (std::vector<Collider2D*>{enemy, zone}));
    EXPECT_EQ(Physics2D::OverlapCollider(b, ContactFilter2D{}, out), 1);
}

TEST_F(QueryTest, RaycastsAreSortedMaskedAndReportTheColliderTheyStartIn) {
    Collider2D* start = Box(Obj("Start", {0, 0}), {2, 2});
    Collider2D* near = Box(Obj("Near", {3, 0}), {1, 1});
    Collider2D* trig = Box(Obj("Trigger", {5, 0}), {1, 1});
    trig->set_isTrigger(true);
    Collider2D* ign = Box(Obj("Ignored", {7, 0}), {1, 1});
    ign->gameObject()->set_layer(2);
    Collider2D* far = Box(Obj("Far", {9, 0}), {1, 1});
    RaycastHit2D first = Physics2D::Raycast({0, 0}, {1, 0}, 20);
    EXPECT_EQ(first.collider, start);
    EXPECT_FLOAT_EQ(first.distance, 0);
    EXPECT_EQ(first.normal, Vector2(-1, 0));
    auto all = Physics2D::RaycastAll({0, 0}, {1, 0}, 20);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].collider, start);
    EXPECT_EQ(all[1].collider, near);
    EXPECT_NEAR(all[1].distance, 2.5f, 1e-4f);
    EXPECT_EQ(all[1].normal, Vector2(-1, 0));
    EXPECT_EQ(all[2].collider, trig);
    EXPECT_EQ(all[3].collider, far);
    // A mask, a length, a trigger-free filter into a fixed number of results.
    EXPECT_EQ(Physics2D::Raycast({0.5f, 3}, {0, -1}, 10, 1 << 2).collider, nullptr);
    EXPECT_EQ(Physics2D::Raycast({7, 3}, {0, -1}, 10, 1 << 2).collider, ign);
    EXPECT_EQ(Physics2D::Raycast({7, 3}, {0, -1}, 2).collider, nullptr);
    RaycastHit2D hits[2];
    EXPECT_EQ(Physics2D::Raycast({-5, 0}, {1, 0}, ContactFilter2D{}, std::span<RaycastHit2D>(hits)), 2);
    EXPECT_EQ(hits[0].collider, start);
    EXPECT_EQ(hits[1].collider, near);
    std::vector<RaycastHit2D> every;
    EXPECT_EQ(Physics2D::Raycast({-5, 0}, {1, 0}, ContactFilter2D{}, every), 4);  // start, near, ignored, far
    EXPECT_EQ(every[2].collider, ign);
    EXPECT_EQ(all[1].transform, near->transform()) << "no body: the collider's own object";
    // A collider on a child of a body reports the body's object as the one hit.
    GameObject* cart = Obj("Cart", {0, 10});
    Body(cart);
    GameObject* wheel = Obj("Wheel", {0, 10});
    wheel->transform()->SetParent(cart->transform());
    Collider2D* rim = Box(wheel, {1, 1});
    RaycastHit2D onCart = Physics2D::Raycast({-5, 10}, {1, 0}, 20);
    EXPECT_EQ(onCart.collider, rim);
    EXPECT_EQ(onCart.transform, cart->transform());
    // A ray into the void, and a zero direction.
    EXPECT_FALSE(Physics2D::Raycast({0, 50}, {0, 1}));
    EXPECT_TRUE(Physics2D::RaycastAll({0, 0}, {0, 0}).empty());
}

}  // namespace
}  // namespace vbtest
