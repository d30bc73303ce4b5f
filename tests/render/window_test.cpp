// Window mode on SDL's dummy video driver: a resizable window, the frame shown through it, and the
// screen size following the window.
#include <filesystem>

#include "engine/core/engine.h"
#include "tests/render/render_fixture.h"

namespace vbtest {
using namespace vb;

namespace {

class WindowTest : public WindowEngineTest {
protected:
    void SetUp() override { StartWindowed(TestDataDir() + "/render", 160, 120, 1); }
};

TEST_F(WindowTest, ResizableWindowDrivesTheScreenSize) {
    RenderSystem* rs = RenderSystem::Get();
    ASSERT_NE(rs, nullptr);
    if (!rs->native().window) GTEST_SKIP() << "no video driver can make a window here";
    EXPECT_FALSE(rs->headless());
    EXPECT_TRUE(SDL_GetWindowFlags(rs->native().window) & SDL_WINDOW_RESIZABLE);
    EXPECT_EQ(Screen::width(), 160);
    EXPECT_EQ(Screen::height(), 120);

    GameObject* g = GameObject::Create("Cam");
    g->transform()->set_position({0, 0, -10});
    auto* cam = g->AddComponent<Camera>();
    cam->backgroundColor = Color(0, 0, 1);
    auto* sq = GameObject::Create("Sq")->AddComponent<SpriteRenderer>();
    sq->sprite = Sprite::Create(Texture2D::whiteTexture(), Rect(0, 0, 4, 4), {0.5f, 0.5f}, 4);
    sq->color = Color::red();
    EXPECT_TRUE(rs->drawsNextFrame()) << "a window draws every frame without being asked";
    uint64_t drawn = rs->framesDrawn();
    Engine::Get().Frame(0.02);
    Engine::Get().Frame(0.02);
    EXPECT_EQ(rs->framesDrawn(), drawn + 2);
    std::vector<uint8_t> px = rs->ReadPixels(80, 60, 1, 1);
    ASSERT_EQ(px.size(), 4u);
    EXPECT_EQ(px[0], 255);
    EXPECT_EQ(px[2], 0);

    SDL_SetWindowSize(rs->native().window, 200, 100);
    SDL_PumpEvents();
    Engine::Get().Frame(0.02);
    EXPECT_EQ(Screen::width(), 200);
    EXPECT_EQ(Screen::height(), 100);
    EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
    EXPECT_EQ(rs->ReadPixels(0, 0, 200, 100).size(), 200u * 100u * 4u);
    std::vector<uint8_t> corner = rs->ReadPixels(199, 99, 1, 1);
    ASSERT_EQ(corner.size(), 4u);
    EXPECT_EQ(corner[2], 255) << "the background fills the resized frame";
    std::string shot = dataDir_ + "/window.png";
    EXPECT_TRUE(rs->SaveScreenshot(shot));
    EXPECT_TRUE(std::filesystem::exists(shot));

    rs->set_vSyncCount(0);
    rs->set_targetFrameRate(1000);
    rs->PaceFrame();  // returns after at most one frame slot
    EXPECT_EQ(rs->targetFrameRate(), 1000);
}

TEST_F(WindowTest, FramesKeepToTheDisplayRateWhenVSyncIsNotInEffect) {
    RenderSystem* rs = RenderSystem::Get();
    if (!rs->native().window) GTEST_SKIP() << "no video driver can make a window here";
    const double display = rs->displayRefreshRate();
    ASSERT_GT(display, 0);
    // Without vsync in effect (turned off, or refused by the driver) the loop keeps to the display's
    // rate instead of spinning; with vsync waiting the cap is only a guard above it.
    struct Case {
        int vsync, target;
        bool capAtDisplay;
    } cases[] = {{1, -1, false}, {0, -1, true}, {0, 30, false}, {1, 30, false}};
    for (const Case& c : cases) {
        rs->set_vSyncCount(c.vsync);
        rs->set_targetFrameRate(c.target);
        SCOPED_TRACE(testing::Message() << "vsync " << c.vsync << " target " << c.target);
        if (c.target > 0) EXPECT_EQ(rs->frameRateCap(), c.target);
        else if (c.capAtDisplay || !rs->vSyncActive()) EXPECT_EQ(rs->frameRateCap(), display);
        else EXPECT_GT(rs->frameRateCap(), display);
    }
}

}  // namespace
}  // namespace vbtest
