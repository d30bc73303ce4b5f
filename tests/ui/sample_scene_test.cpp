// The sample interface scene in content/scenes/UISample.json (not in the game's build list, so loaded by
// its path): it loads, draws and reacts to scripted input.
#include <filesystem>

#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/input/input_script.h"
#include "engine/render/render_system.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

using namespace vb;

namespace {

// Loads the sample scene, draws it once and works its buttons, toggle and slider as a player
// would. Play runs a short JSON script from frame 0 each time, but the scene carries over between
// calls, so every check builds on the clicks before it.
class SampleSceneTest : public uitest::UITest {
protected:
    // Returns void because ASSERT_TRUE needs that. A bad script ends only this function, and the
    // test itself goes on.
    void Play(const std::string& events) {
        InputScript s;
        std::string error;
        ASSERT_TRUE(s.LoadText(events, "sample", error)) << error;
        // Runs one frame past the last event, so that its effects have arrived when the caller
        // checks.
        for (int f = 0; f <= s.lastFrame() + 1; ++f) {
            s.BeforeFrame(f);
            Step();
        }
    }
};

TEST_F(SampleSceneTest, LoadsDrawsAndReacts) {
    ASSERT_TRUE(Engine::Get().StartFirstSceneFile(Resources::ContentPath("scenes/UISample.json")));
    Step();
    DrawFrame();
    for (const auto& l : logs()) EXPECT_NE(l.type, LogType::Error) << l.text;
    // The picture is written only when this variable names a directory.
    if (const char* dir = std::getenv("VB_UI_SHOT_DIR"))
        RenderSystem::Get()->SaveScreenshot((std::filesystem::path(dir) / "ui_scene.png").string());

    GameObject* message = GameObject::Find("Canvas/Panel/Message");
    ASSERT_NE(message, nullptr);
    auto* slider = GameObject::Find("Canvas/Panel/Slider")->GetComponent<Slider>();
    ASSERT_NE(slider, nullptr);
    EXPECT_FLOAT_EQ(slider->value(), 40);
    // The fill's right anchor follows the value: 40 of 100 gives 0.4.
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 0.4f);
    auto* toggle = GameObject::Find("Canvas/Panel/Toggle")->GetComponent<Toggle>();

    Play(R"([{"frame": 0, "type": "press", "ui": "Canvas/Panel/Buttons/Hide"},
             {"frame": 1, "type": "release", "ui": "Canvas/Panel/Buttons/Hide"}])");
    EXPECT_FALSE(message->activeSelf());
    Play(R"([{"frame": 0, "type": "press", "ui": "Canvas/Panel/Buttons/Show"},
             {"frame": 1, "type": "release", "ui": "Canvas/Panel/Buttons/Show"}])");
    EXPECT_TRUE(message->activeSelf());
    // The toggle passes its new state to SetActive.
    Play(R"([{"frame": 0, "type": "press", "ui": "Canvas/Panel/Toggle/Box"},
             {"frame": 1, "type": "release", "ui": "Canvas/Panel/Toggle/Box"}])");
    EXPECT_FALSE(toggle->isOn());
    // This shows something only because the Show click made the message active again.
    EXPECT_FALSE(message->activeSelf());
    // Pressing on the track's right end (past the handle's range) sets the maximum.
    Vector2 c;
    RectTransformUtility::ScreenCenter(slider->GetComponent<RectTransform>(), c);
    // Half the width is added to a pixel position, so this relies on one canvas unit being one
    // pixel. The 2 subtracted below keeps the press inside the track.
    float halfWidth = slider->GetComponent<RectTransform>()->rect().width * 0.5f;
    Input::InjectPointerDown({c.x + halfWidth - 2, c.y});
    Step();
    Input::InjectPointerUp({c.x + halfWidth - 2, c.y});
    Step();
    EXPECT_FLOAT_EQ(slider->value(), 100);
}

}  // namespace
