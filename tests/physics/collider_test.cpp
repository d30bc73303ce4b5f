// Colliders: shapes and their placement (offset, scale, mirror, compound bodies), bounds,
// closest point, and the changes that rebuild them.
#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include <cmath>
#include <functional>
#include <limits>

#include "engine/core/transform.h"
#include "physics_helpers.h"

using namespace vb;

namespace vbtest {
namespace {

// Builds small scenes through the helpers, changes a collider or its transform, then checks point
// queries, bounds, attachment or contact events. Geometry is probed from outside: points just
// inside and just outside an expected edge show where the shape really lies. Some checks come
// straight after a change, without a step, because queries and bounds must already see it;
// falling, contact events and reattachment are checked after steps. Scenes within one test share a
// world, so loops destroy their object before building the next.
class ColliderTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Event counts in the tests are running totals, so each test has to start with an empty
        // log.
        Events().clear();
    }
    // True only if the query returns this very collider. Another collider covering the point could
    // be returned instead, so probe points must not be shared with other shapes.
    static bool Hits(Collider2D* c, Vector2 p) { return Physics2D::OverlapPoint(p, Physics2D::AllLayers) == c; }
};

TEST_F(ColliderTest, ShapesWithOffsetAndScale) {
    struct Case {
        const char* name;
        Vector3 scale;
        Vector2 inside, outside;
    };
    // A box of size (2, 1) with offset (1, 0), on an object at (10, 0).
    const Case cases[] = {
        {"plain", {1, 1, 1}, {11.9f, 0.4f}, {12.1f, 0}},
        {"wide", {2, 1, 1}, {13.9f, 0}, {14.1f, 0}},
        {"flat z", {1, 3, 0}, {11, 1.4f}, {11, 1.6f}},
        {"mirrored", {-1, 1, 1}, {8.1f, 0}, {10.1f, 0}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        GameObject* g = Obj(k.name, {10, 0});
        g->transform()->set_localScale(k.scale);
        BoxCollider2D* box = Box(g, {2, 1});
        box->set_offset({1, 0});
        EXPECT_TRUE(Hits(box, k.inside));
        EXPECT_FALSE(Hits(box, k.outside));
        // Every case stands at the same place, so a box left behind could answer the next case's
        // query.
        DestroyImmediate(g);
    }
    // A half turn about y mirrors too: the offset lands on the left.
    GameObject* g = Obj("turned", {10, 0});
    g->transform()->set_rotation(Quaternion::Euler(0, 180, 0));
    CircleCollider2D* c = Circle(g, 0.5f);
    c->set_offset({2, 0});
    EXPECT_TRUE(Hits(c, {8, 0}));
    EXPECT_FALSE(Hits(c, {12, 0}));
    // A circle takes the larger of the x and y scales.
    g->transform()->set_localScale({1, 3, 0});
    // The left edge is at 6.5. With the x scale alone the radius would stay 0.5 and reach only to
    // 7.5.
    EXPECT_TRUE(Hits(c, {6.6f, 0}));  // centre (8, 0), radius 1.5
}

TEST_F(ColliderTest, ShapesFollowScaleChangesWithoutLeavingContact) {
    Floor();
    GameObject* g = Obj("Crate", {0, 0.5f});
    Body(g);
    g->AddComponent<ContactProbe>();
    Box(g);
    Step(10);
    int enters = CountEvents("CollisionEnter", "Crate");
    EXPECT_EQ(enters, 1);
    for (int i = 0; i < 10; ++i) {
        // The width grows from 1 to 1.45 over the ten steps while the crate rests on the floor.
        // The totals below still being 1 and 0 shows that no reshape ended the contact and began
        // it anew.
        g->transform()->set_localScale({1.0f + 0.05f * i, 1, 1});
        Step(1);
    }
    EXPECT_EQ(CountEvents("CollisionEnter", "Crate"), 1);
    EXPECT_EQ(CountEvents("CollisionExit", "Crate"), 0);
    EXPECT_NEAR(g->GetComponent<Collider2D>()->bounds().size().x, 1.45f, 1e-3f);
}

TEST_F(ColliderTest, CompoundBodyFromChildColliders) {
    GameObject* root = Obj("Car", {0, 5});
    // Positions given to Obj are in world space even with a parent: this child's local position is
    // (-1, 0), as checked further down.
    GameObject* left = Obj("Left", {-1, 5}, root->transform());
    GameObject* right = Obj("Right", {1, 5}, root->transform());
    // Colliders made before the body join it once it exists.
    BoxCollider2D* a = Box(left);
    BoxCollider2D* b = Box(right);
    EXPECT_EQ(a->attachedRigidbody(), nullptr);
    Rigidbody2D* rb = Body(root);
    rb->set_mass(2);
    EXPECT_EQ(a->attachedRigidbody(), rb);
    EXPECT_EQ(b->attachedRigidbody(), rb);
    EXPECT_EQ(rb->attachedColliderCount(), 2);
    // Two equal boxes at local x -1 and 1 balance at 0.
    EXPECT_NEAR(rb->centerOfMass().x, 0, 1e-5f);
    // A child with a body of its own is separate.
    GameObject* wheel = Obj("Wheel", {2, 5}, root->transform());
    Rigidbody2D* wrb = Body(wheel);
    CircleCollider2D* w = Circle(wheel);
    EXPECT_EQ(w->attachedRigidbody(), wrb);
    EXPECT_EQ(rb->attachedColliderCount(), 2);
    // The compound falls as one piece; the child transforms follow it.
    rb->set_angularVelocity(45);
    Step(20);
    // The children have no bodies of their own, so their local positions must survive the fall and
    // the turn of the root.
    Vector3 lp = left->transform()->localPosition();
    EXPECT_NEAR(lp.x, -1, 1e-4f);
    EXPECT_NEAR(lp.y, 0, 1e-4f);
    EXPECT_LT(root->transform()->position().y, 4.5f);
    // Moving a child collider within the compound reshapes the body.
    right->transform()->set_localPosition({3, 0, 0});
    Step(1);
    // The root has fallen and turned by now, so the point is read from the transform. A shape left
    // at local x 1 with half width 0.5 would not reach the new place at 3.
    EXPECT_TRUE(b->OverlapPoint(right->transform()->position()));
    // Reparenting a collider away from the body makes it static.
    left->transform()->SetParent(nullptr, true);
    Step(1);
    EXPECT_EQ(a->attachedRigidbody(), nullptr);
    EXPECT_EQ(rb->attachedColliderCount(), 1);
    Vector3 p = left->transform()->position();
    Step(10);
    // Exact equality is intended: with no body attached, nothing may write to this transform.
    EXPECT_EQ(left->transform()->position(), p);
}

TEST_F(ColliderTest, BoundsAndClosestPoint) {
    GameObject* g = Obj("Box", {2, 1, 5});
    BoxCollider2D* box = Box(g, {2, 4});
    Bounds b = box->bounds();
    EXPECT_NEAR(b.min().x, 1, 1e-5f);
    EXPECT_NEAR(b.max().y, 3, 1e-5f);
    EXPECT_NEAR(b.center.z, 5, 1e-5f);
    Vector2 outside = box->ClosestPoint({5, 1});
    // The box covers x 1 to 3 and y -1 to 3, so the nearest point to (5, 1) lies on its right
    // side. A point already inside comes back unchanged.
    EXPECT_NEAR(outside.x, 3, 1e-4f);
    EXPECT_NEAR(outside.y, 1, 1e-4f);
    Vector2 inside = box->ClosestPoint({2.5f, 2});
    EXPECT_EQ(inside, Vector2(2.5f, 2));
    GameObject* c = Obj("Ball", {-5, 0});
    CircleCollider2D* ball = Circle(c, 1);
    Vector2 q = ball->ClosestPoint({-5, 4});
    EXPECT_NEAR(q.x, -5, 1e-4f);
    EXPECT_NEAR(q.y, 1, 1e-4f);
    EXPECT_EQ(ball->ClosestPoint({-5.5f, 0.2f}), Vector2(-5.5f, 0.2f));
    // After a transform write, bounds follow at once.
    g->transform()->set_position({0, 0, 0});
    EXPECT_NEAR(box->bounds().center.x, 0, 1e-5f);
}

TEST_F(ColliderTest, CapsulePolygonAndEdgeShapes) {
    GameObject* cap = Obj("Capsule");
    auto* capsule = cap->AddComponent<CapsuleCollider2D>();
    capsule->set_size({1, 3});
    EXPECT_TRUE(Hits(capsule, {0, 1.45f}));
    // The upper cap has its centre at (0, 1) and radius 0.5. This point is about 0.64 away from
    // it, though a 1 x 3 box would contain it.
    EXPECT_FALSE(Hits(capsule, {0.45f, 1.45f}));  // outside the round end
    EXPECT_TRUE(Hits(capsule, {0.45f, 0}));
    GameObject* poly = Obj("L", {10, 0});
    auto* l = poly->AddComponent<PolygonCollider2D>();
    // An L shape (concave), clockwise.
    l->set_points({{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}});
    EXPECT_TRUE(Hits(l, {10.5f, 1.5f}));
    EXPECT_TRUE(Hits(l, {11.5f, 0.5f}));
    // This is the notch of the L, which filling the outline's bounding box would cover.
    EXPECT_FALSE(Hits(l, {11.5f, 1.5f}));
    GameObject* edge = Obj("Edge", {0, -10});
    auto* e = edge->AddComponent<EdgeCollider2D>();
    e->set_points({{-5, 0}, {0, 1}, {5, 0}});
    // A ball dropped on the edge line stays on it.
    GameObject* ball = Obj("Ball", {2, -8});
    Body(ball);
    Circle(ball, 0.25f);
    Step(100);
    // The line's ends are its lowest points, at y -10. Two seconds of free fall from -8 would end
    // far below that.
    EXPECT_GT(ball->transform()->position().y, -10.0f);
}

TEST_F(ColliderTest, ZeroSizedShapesAreLeftOutUntilTheyGrow) {
    GameObject* tape = Obj("Tape", {0, 0});
    tape->transform()->set_localScale({0.1f, 0, 0});
    BoxCollider2D* box = Box(tape);
    EXPECT_FALSE(box->hasShape());
    tape->transform()->set_localScale({0.1f, 2, 0});
    // The same component gains its shape once the height is no longer zero: 1 * 2 puts the top
    // edge at y 1.
    EXPECT_TRUE(Hits(box, {0, 0.9f}));
    EXPECT_TRUE(box->hasShape());
}

TEST_F(ColliderTest, ShapesBox2DCannotComputeWithAreLeftOut) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::nanf("");
    struct Case {
        const char* what;
        // The makers capture inf and nan, which a plain function pointer could not hold.
        std::function<Collider2D*(GameObject*)> make;
    };
    const Case cases[] = {
        {"box of infinite size", [&](GameObject* g) { return Box(g, {inf, 1}); }},
        {"circle of infinite radius", [&](GameObject* g) { return Circle(g, inf); }},
        {"circle of radius NaN", [&](GameObject* g) { return Circle(g, nan); }},
        {"polygon with a point at infinity", [&](GameObject* g) {
             auto* p = g->AddComponent<PolygonCollider2D>();
             // One bad point is enough to leave out the whole polygon.
             p->set_points({{0, 0}, {inf, 0}, {1, 1}});
             return p;
         }},
        {"edge to infinity", [&](GameObject* g) {
             auto* e = g->AddComponent<EdgeCollider2D>();
             e->set_points({{0, 0}, {0, inf}});
             return e;
         }},
    };
    Floor();
    for (const Case& c : cases) {
        GameObject* g = Obj(c.what, {0, 2});
        Body(g);
        Collider2D* col = c.make(g);
        EXPECT_FALSE(col->hasShape()) << c.what;
        // The body stays in the world without a shape, and stepping it must do no harm.
        Step(3);
        DestroyImmediate(g);
    }
    // The world still works.
    GameObject* crate = Obj("crate", {0, 2});
    Body(crate);
    Box(crate);
    RunFor(2);
    // The crate rests at half its height. A NaN position would fail this check too, since it
    // compares as near to nothing.
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.05f);
}

TEST_F(ColliderTest, DisabledColliderLeavesTheWorldAndItsContacts) {
    Floor();
    GameObject* g = Obj("Crate", {0, 0.5f});
    Body(g);
    g->AddComponent<ContactProbe>();
    BoxCollider2D* box = Box(g);
    Step(5);
    EXPECT_EQ(CountEvents("CollisionEnter", "Crate"), 1);
    box->set_enabled(false);
    EXPECT_FALSE(Hits(box, {0, 0.5f}));
    Step(1);
    // The query misses the collider at once, but the exit is checked after a step.
    EXPECT_EQ(CountEvents("CollisionExit", "Crate"), 1);
    box->set_enabled(true);
    Step(3);
    // One step without a shape drops the crate by only about 0.004, so it meets the floor again
    // and a second enter joins the first.
    EXPECT_EQ(CountEvents("CollisionEnter", "Crate"), 2);
}

}  // namespace
}  // namespace vbtest
