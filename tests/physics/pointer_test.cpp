// Pointer callbacks on colliders through the main camera, and the picking rule.
#include "engine/core/registration.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "physics_helpers.h"

using namespace vb;

namespace vbtest {

class PointerProbe : public Behaviour {
    VB_COMPONENT(PointerProbe, Behaviour)
public:
    std::vector<std::string> seen;
    std::vector<std::string>* log = nullptr;  // outlives the probe, for callbacks after its destruction
    void OnMouseDown() override { Note("Down"); }
    void OnMouseDrag() override { Note("Drag"); }
    void OnMouseUp() override { Note("Up"); }

private:
    void Note(const char* what) {
        seen.push_back(what);
        if (log) log->push_back(what);
    }
};
VB_REGISTER(PointerProbe);

namespace {

class PointerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Input::Reset();
        Screen::SetSize(1000, 1000);
        GameObject* cam = Obj("Camera", {0, 0, -10});
        cam->set_tag("MainCamera");
        cam->AddComponent<Camera>()->orthographicSize = 5;  // 100 pixels per unit, origin at (500, 500)
        Step(1);
    }
    static Vector2 ScreenOf(Vector2 world) { return {500 + world.x * 100, 500 + world.y * 100}; }
    PointerProbe* Target(const std::string& name, Vector3 pos) {
        GameObject* g = Obj(name, pos);
        Box(g);
        return g->AddComponent<PointerProbe>();
    }
};

TEST_F(PointerTest, PressDragReleaseGoToThePressedObject) {
    PointerProbe* p = Target("Crate", {1, 1});
    Input::InjectPointerDown(ScreenOf({1.2f, 1.2f}));
    Step(1);
    EXPECT_EQ(p->seen, (std::vector<std::string>{"Down"}));
    Input::InjectPointerMove(ScreenOf({4, 4}));  // off the collider: the drag goes on
    Step(2);
    Input::InjectPointerUp(ScreenOf({4, 4}));
    Step(1);
    EXPECT_EQ(p->seen, (std::vector<std::string>{"Down", "Drag", "Drag", "Up"}));
    // A press on empty space reaches nobody.
    Input::InjectPointerDown(ScreenOf({-3, -3}));
    Step(1);
    Input::InjectPointerUp(ScreenOf({-3, -3}));
    Step(1);
    EXPECT_EQ(p->seen.size(), 4u);
}

TEST_F(PointerTest, PickingPrefersNearerThenNewerAndSkipsLayerTwoAndSilentColliders) {
    PointerProbe* back = Target("Back", {0, 0, 1});
    PointerProbe* older = Target("Older", {0, 0, 0});
    PointerProbe* newer = Target("Newer", {0, 0, 0});
    PointerProbe* ignored = Target("Ignored", {0, 0, -1});
    ignored->gameObject()->set_layer(2);
    GameObject* silent = Obj("Silent", {0, 0, -2});  // no handler: does not hide the others
    Box(silent)->set_isTrigger(true);
    auto press = [&] {
        Input::InjectPointerDown(ScreenOf({0, 0}));
        Step(1);
        Input::InjectPointerUp(ScreenOf({0, 0}));
        Step(1);
    };
    press();
    EXPECT_EQ(newer->seen.size(), 2u);
    EXPECT_TRUE(older->seen.empty());
    EXPECT_TRUE(back->seen.empty());
    EXPECT_TRUE(ignored->seen.empty());
    // A trigger collider with a handler is pickable.
    PointerProbe* trig = Target("Trigger", {0, 0, -0.5f});
    trig->GetComponent<Collider2D>()->set_isTrigger(true);
    press();
    EXPECT_EQ(trig->seen.size(), 2u);
}

TEST_F(PointerTest, DestroyedDuringTheDragStopsTheCallbacks) {
    std::vector<std::string> log;
    PointerProbe* p = Target("Crate", {0, 0});
    p->log = &log;
    Input::InjectPointerDown(ScreenOf({0, 0}));
    Step(1);
    DestroyImmediate(p->gameObject());
    Step(2);
    Input::InjectPointerUp(ScreenOf({0, 0}));
    Step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"Down"})) << "no drag and no release reach the destroyed object";
    EXPECT_FALSE(Logged("", LogType::Exception));
    // The pointer is not left holding the dead object: the next press goes to the object now there.
    PointerProbe* next = Target("Next", {0, 0});
    Input::InjectPointerDown(ScreenOf({0, 0}));
    Step(1);
    Input::InjectPointerUp(ScreenOf({0, 0}));
    Step(1);
    EXPECT_EQ(next->seen, (std::vector<std::string>{"Down", "Up"}));
}

}  // namespace
}  // namespace vbtest
