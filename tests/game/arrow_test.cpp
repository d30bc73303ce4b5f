// The selection pointer: it hovers above a unit's body point, measures "above" along the camera's up,
// stops following what is switched off, and works as a world sprite and as an interface element.
#include <gtest/gtest.h>

#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/Battle/BattleUnit.h"
#include "game/world/Arrow.h"
#include "tests/game/game_fixture.h"

namespace vbtest {
using namespace vb;
using game::Arrow;

namespace {
// Checks where an Arrow places itself and when it shows, using targets made in code. A test builds
// a pointer, hands it a target through SetFollowedObject, and reads back its position or whether
// its renderer or image is enabled. Some checks come straight after the call and others after
// stepped frames, so both the immediate placement and the per-frame update are covered.
class ArrowTest : public SandboxTest {
protected:
    // A world-sprite pointer.
    Arrow* MakeArrow() {
        // The renderer goes on before the Arrow, because the first test expects it already
        // switched off with no frame stepped in between.
        GameObject* g = GameObject::Create("Arrow");
        g->AddComponent<SpriteRenderer>();
        return g->AddComponent<Arrow>();
    }
    // A unit whose root stands apart from its body, which floats free.
    GameObject* MakeUnit(Vector3 root, Vector3 body) {
        GameObject* u = GameObject::Create("Unit");
        u->transform()->set_position(root);
        GameObject* b = GameObject::Create("Body");
        b->transform()->SetParent(u->transform(), false);
        // Set in world space after parenting, so the body stands exactly here whatever the root's
        // position. Gravity is off below so that its height holds while a test moves it sideways.
        b->transform()->set_position(body);
        auto* rb = b->AddComponent<Rigidbody2D>();
        rb->set_gravityScale(0);
        b->AddComponent<BoxCollider2D>();
        u->AddComponent<game::BattleUnit>()->physicalPoint = b->transform();
        return u;
    }
    static bool Shown(Arrow* a) { return a->GetComponent<SpriteRenderer>()->enabled(); }
    static void ExpectAt(Arrow* a, Vector2 p) {
        Vector3 at = a->transform()->position();
        EXPECT_NEAR(at.x, p.x, 1e-3f);
        EXPECT_NEAR(at.y, p.y, 1e-3f);
    }
};
}  // namespace

TEST_F(ArrowTest, FollowsAUnitsBodyPointNotItsRoot) {
    Arrow* arrow = MakeArrow();
    EXPECT_FALSE(Shown(arrow)) << "hidden until it follows something";
    GameObject* unit = MakeUnit({0, 5, 0}, {2, 5, 0});
    arrow->SetFollowedObject(unit);
    EXPECT_TRUE(Shown(arrow));
    // The body's x of 2 tells it from the root's 0, and 5 + 1.5 gives 6.5. No frame has run since
    // the call, so SetFollowedObject itself must place the pointer.
    ExpectAt(arrow, {2, 6.5f});
    unit->transform()->GetChild(0)->GetComponent<Rigidbody2D>()->set_velocity({5, 0});
    Step(10);
    Vector3 body = unit->transform()->GetChild(0)->position();
    ASSERT_GT(body.x, 2.5f);
    // Measured against the body's position after the same ten frames, so a pointer trailing by a
    // frame at 5 units a second would miss the tolerance.
    ExpectAt(arrow, {body.x, body.y + 1.5f});
    EXPECT_NEAR(unit->transform()->position().x, 0, 1e-4f) << "the root stayed";

    // Without a unit: an object's own body, else the first body among its children, else itself.
    GameObject* crate = Instantiate(Resources::LoadTemplate("Crate"), Vector3{-4, 1, 0}, Quaternion::identity());
    arrow->SetFollowedObject(crate);
    ExpectAt(arrow, Vector2(crate->transform()->position()) + Vector2{0, 1.5f});
    GameObject* holder = GameObject::Create("Holder");
    holder->transform()->set_position({10, 2, 0});
    arrow->SetFollowedObject(holder);
    ExpectAt(arrow, {10, 3.5f});
}

TEST_F(ArrowTest, AboveFollowsTheCameraUnlessToldOtherwise) {
    Arrow* arrow = MakeArrow();
    GameObject* target = GameObject::Create("Target");
    target->transform()->set_position({3, 4, 0});
    Camera::main()->transform()->set_rotation(Quaternion::Euler(0, 0, 90));
    arrow->SetFollowedObject(target);
    // The camera's up is the world's -x: beside the object in the world, above it on the screen.
    ExpectAt(arrow, {1.5f, 4});
    // The change gets a frame to take effect; the shift then runs along the world's y, from 4 to
    // 5.5.
    arrow->offsetAlongCameraUp = false;
    Step(1);
    ExpectAt(arrow, {3, 5.5f});
}

TEST_F(ArrowTest, StopsFollowingWhatIsSwitchedOffOrDestroyedAndHidesForNone) {
    Arrow* arrow = MakeArrow();
    GameObject* a = GameObject::Create("A");
    arrow->SetFollowedObject(a);
    Step(1);
    ASSERT_TRUE(Shown(arrow));
    a->SetActive(false);
    Step(1);
    EXPECT_FALSE(Shown(arrow));
    // The reference is dropped, not merely the picture hidden, which is why reactivating the
    // target below leaves the pointer off.
    EXPECT_FALSE(arrow->followedObject);
    a->SetActive(true);
    Step(2);
    EXPECT_FALSE(Shown(arrow)) << "switching it on again does not bring the pointer back";

    arrow->SetFollowedObject(a);
    Step(1);
    Destroy(a);
    Step(2);
    EXPECT_FALSE(Shown(arrow));
    EXPECT_FALSE(arrow->targetTransform);

    GameObject* b = GameObject::Create("B");
    arrow->SetFollowedObject(b);
    ASSERT_TRUE(Shown(arrow));
    arrow->SetFollowedObject(nullptr);
    EXPECT_FALSE(Shown(arrow)) << "hidden at once";
}

TEST_F(ArrowTest, OnAnOverlayCanvasItSitsAtTheScreenPointWithItsPixelShift) {
    GameObject* g = GameObject::Create("UiArrow");
    g->AddComponent<RectTransform>();
    g->transform()->SetParent(GameObject::Find("UI")->transform(), false);
    g->AddComponent<Image>();
    auto* arrow = g->AddComponent<Arrow>();
    arrow->screenOffsetPixels = 20;
    EXPECT_FALSE(g->GetComponent<Image>()->enabled());
    GameObject* target = GameObject::Create("Target");
    target->transform()->set_position({-2, 2, 0});
    arrow->SetFollowedObject(target);
    EXPECT_TRUE(g->GetComponent<Image>()->enabled());
    Step(1);
    // The 1.5 units are added in the world before projection, 2 + 1.5 = 3.5, and the 20 pixels
    // afterwards on the screen. An element on an overlay canvas has its position in pixels, so the
    // two compare directly.
    Vector3 s = Camera::main()->WorldToScreenPoint({-2, 3.5f, 0});
    Vector3 at = g->transform()->position();
    EXPECT_NEAR(at.x, s.x, 0.5f);
    EXPECT_NEAR(at.y, s.y + 20, 0.5f);
}

}  // namespace vbtest
