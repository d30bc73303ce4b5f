// Scripted runs of the sandbox as a player builds with it: a metal frame placed from the Devices tab
// and welded at its corners holds together until a blast breaks it, and a car engine drives the build
// welded onto it, to the right, or to the left when the mirror switch picked its mirrored variant.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/physics/joint2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/render_system.h"
#include "game/Objects/CarEngine.h"
#include "game/world/GameManager.h"
#include "tests/game/game_fixture.h"

namespace vbtest {
using namespace vb;
using game::GameManager;

namespace {
const std::string kDevices = "UI/SpawnMenu/Panels/Devices/Scroll/Viewport/Content/";

class SandboxBuildsTest : public SandboxTest {
protected:
    void SetUp() override {
        SandboxTest::SetUp();
        TapUi("UI/AdvicePanel/Ok");
        TapUi("UI/SpawnMenu/Tabs/DevicesTab");
    }
    // Arms a Devices item and taps the map: the object placed there.
    GameObject* Place(const std::string& item, Vector3 at) {
        TapUi(kDevices + item);
        std::vector<GameObject*> before = Clones();
        TapWorld(at);
        for (GameObject* g : Clones())
            if (std::find(before.begin(), before.end(), g) == before.end()) return g;
        ADD_FAILURE() << item << " was not placed at " << at.x << ", " << at.y;
        return nullptr;
    }
    static std::vector<GameObject*> Clones() {
        std::vector<GameObject*> out;
        SceneManager::ForEachObject(false, [&](GameObject* g) {
            if (!g->transform()->parent() && g->name().ends_with("(Clone)")) out.push_back(g);
        });
        return out;
    }
    static int Joints(const std::vector<GameObject*>& parts) {
        int n = 0;
        for (GameObject* g : parts) n += static_cast<int>(g->GetComponents<FixedJoint2D>().size());
        return n;
    }
    // A frame of four beams: one on the ground, two posts on its ends, one across their tops.
    std::vector<GameObject*> Frame(float x) {
        return {Place("MetalBeam", {x, -0.3f, 0}), Place("MetalPost", {x - 1.35f, 1.35f, 0}),
                Place("MetalPost", {x + 1.35f, 1.35f, 0}), Place("MetalBeam", {x, 2.97f, 0})};
    }
    // With VB_SHOT_DIR set, the next frame is also written there as <name>.png for looking at.
    void Shot(const char* name) {
        const char* dir = std::getenv("VB_SHOT_DIR");
        RenderSystem* r = RenderSystem::Get();
        if (!dir || !r) return;
        r->RequestCapture();
        Step(1);
        EXPECT_TRUE(r->SaveScreenshot(std::string(dir) + "/" + name + ".png"));
    }
    // The distances between the parts' centres.
    static std::vector<float> Shape(const std::vector<Ref<GameObject>>& parts) {
        std::vector<float> d;
        for (size_t i = 0; i < parts.size(); ++i)
            for (size_t j = i + 1; j < parts.size(); ++j)
                d.push_back((parts[i]->transform()->position() - parts[j]->transform()->position()).magnitude());
        return d;
    }
};
}  // namespace

TEST_F(SandboxBuildsTest, AWeldedMetalFrameHoldsUntilABlastBreaksIt) {
    auto welded = Frame(-8);
    auto loose = Frame(8);
    RunFor(1);
    std::vector<Ref<GameObject>> frame(welded.begin(), welded.end()), other(loose.begin(), loose.end());
    ASSERT_NEAR(frame[3]->transform()->position().y, 2.95f, 0.1f) << "the top beam rests on the posts";

    TapUi("UI/ToolBar/Welder");
    for (Vector3 corner : {Vector3{-9.35f, -0.2f, 0}, Vector3{-6.65f, -0.2f, 0}, Vector3{-9.35f, 2.8f, 0},
                           Vector3{-6.65f, 2.8f, 0}})
        TapWorld(corner);
    EXPECT_EQ(Joints(welded), 4) << "one weld at each corner";
    EXPECT_EQ(Joints(loose), 0);
    std::vector<float> shape = Shape(frame);

    // A push from inside each frame, too weak to break a beam: the welded one keeps its shape, the
    // loose one falls apart.
    GameManager::Explode({-8, 1.3f, 0}, 4, 1500);
    GameManager::Explode({8, 1.3f, 0}, 4, 1500);
    RunFor(2);
    std::vector<float> after = Shape(frame);
    for (size_t i = 0; i < shape.size(); ++i) EXPECT_NEAR(after[i], shape[i], 0.05f) << "distance " << i;
    EXPECT_EQ(Joints(welded), 4);
    std::vector<float> scattered = Shape(other);
    EXPECT_GT(std::fabs(scattered[4] - shape[4]), 0.5f) << "the loose posts parted";
    Shot("frame_after_push");

    // A blast above the beams' strength breaks the frame into debris, its welds with it.
    Vector3 centre = (frame[0]->transform()->position() + frame[3]->transform()->position()) / 2;
    GameObject* fx = Instantiate(Resources::LoadTemplate("ExplosionEffect"), centre, Quaternion::identity());
    Destroy(fx, 2);
    GameManager::Explode(centre, 4, 5000);
    Step(2);
    Shot("frame_blast");
    for (auto& part : frame) EXPECT_FALSE(part) << "broken";
    EXPECT_GT(CountNamed("Debris"), 4);
}

TEST_F(SandboxBuildsTest, AnEngineDrivesTheBuildWeldedOntoIt) {
    GameObject* engine = Place("CarEngine", {-10, 0.3f, 0});
    RunFor(1);
    float top = engine->transform()->position().y + 0.325f;
    GameObject* deck = Place("MetalBeam", {-10, top + 0.2f, 0});
    RunFor(0.5);
    TapUi("UI/ToolBar/Welder");
    TapWorld({-9.6f, top, 0});
    ASSERT_EQ(Joints({engine, deck}), 1) << "the deck welded to the engine";
    // Loaded with a crate, switched on (as the inspector's button does).
    GameObject* crate = Instantiate(Resources::LoadTemplate("Crate"), Vector3{-10, top + 1, 0}, Quaternion::identity());
    RunFor(0.5);
    float x0 = engine->transform()->position().x;
    engine->GetComponent<game::CarEngine>()->ActivateEngine();
    RunFor(3);
    Shot("car_driving");
    float moved = engine->transform()->position().x - x0;
    EXPECT_GT(moved, 3) << "driven to the right";
    EXPECT_NEAR(deck->transform()->position().x - engine->transform()->position().x, 0, 0.1f) << "the deck came along";
    EXPECT_NEAR(crate->transform()->position().x - engine->transform()->position().x, 0, 1.5f) << "and its load";
    float tilt = engine->transform()->eulerAngles().z;
    EXPECT_LT(std::min(tilt, 360 - tilt), 15) << "on its wheels";
}

TEST_F(SandboxBuildsTest, TheMirrorSwitchPlacesAnEngineThatDrivesLeft) {
    TapUi("UI/SpawnMenu/Panels/Devices/Mirror");
    ASSERT_TRUE(GameManager::Instance()->placeFlip);
    GameObject* engine = Place("CarEngine", {8, 0.3f, 0});
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine->name(), "CarEngine_Left(Clone)");
    RunFor(1);
    float x0 = engine->transform()->position().x;
    engine->GetComponent<game::CarEngine>()->ActivateEngine();
    RunFor(2);
    EXPECT_LT(engine->transform()->position().x - x0, -2) << "driven to the left";
    // Switched back, the item places the engine that drives right again.
    TapUi("UI/SpawnMenu/Panels/Devices/Mirror");
    EXPECT_EQ(Place("CarEngine", {-4, 0.3f, 0})->name(), "CarEngine(Clone)");
}

}  // namespace vbtest
