// The sandbox's interface as its content builds it: the scene is assembled from the interface
// templates with the scene's bindings, the slow-motion button shows slow motion, and the chosen tab of
// the spawn menu shows its own bright colour.
#include <gtest/gtest.h>

#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/input_script.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "support/fixture.h"

namespace vbtest {
using namespace vb;

namespace {

class SandboxInterfaceTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(Engine::Get().StartFirstScene("Sandbox"));
        Step(2);
    }
    // Presses the element in frame 0 and releases it in frame 1; the loop then runs a third frame
    // without new input. The path is pasted into the JSON as it is, so it must hold no quotes or
    // backslashes. A failed assertion here leaves only Tap, not the calling test.
    void Tap(const std::string& path) {
        InputScript s;
        std::string error;
        ASSERT_TRUE(s.LoadText(R"([{"frame": 0, "type": "press", "ui": ")" + path + R"("},
                                   {"frame": 1, "type": "release", "ui": ")" + path + R"("}])",
                               "tap", error))
            << error;
        for (int f = 0; f < 3; ++f) {
            // The script's input for a frame must be in place before that frame is stepped.
            s.BeforeFrame(f);
            Step(1);
        }
    }
    // A missing object, image or sprite gives "(none)", so the comparison fails with a readable
    // text instead of a null access.
    static std::string SpriteOf(const std::string& path) {
        GameObject* g = GameObject::Find(path);
        auto* img = g ? g->GetComponent<Image>() : nullptr;
        return img && img->sprite ? img->sprite->name : "(none)";
    }
    // The colour a graphic is drawn with: its own times its button's tint.
    static Color Drawn(const std::string& path) {
        // The path must name an existing object with an Image, as neither is checked here.
        auto* img = GameObject::Find(path)->GetComponent<Image>();
        return img->color * img->currentTint();
    }
};

TEST_F(SandboxInterfaceTest, TheSceneIsAssembledFromTheInterfaceTemplates) {
    for (const char* part : {"UI_TopBar", "UI_ToolBar", "UI_RightBar", "UI_SpawnMenu", "UI_AdvicePanel", "UI_GameMenu"})
        EXPECT_NE(Resources::LoadTemplate(part), nullptr) << part;
    for (auto& l : logs()) EXPECT_TRUE(l.type != LogType::Error && l.type != LogType::Exception) << l.text;
    // The scene binds the tool bar's buttons to its game manager.
    auto* hammer = GameObject::Find("UI/ToolBar/Hammer")->GetComponent<Button>();
    // Asserted rather than expected, because the lines below index the first call.
    ASSERT_EQ(hammer->onClick.calls.size(), 1u);
    EXPECT_EQ(hammer->onClick.calls[0].method, "ChooseInstrument");
    // The cast gives null when the target is not a component, for instance a game object.
    auto* target = dynamic_cast<Component*>(hammer->onClick.calls[0].target.get());
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->GetType().name, std::string("GameManager"));
    // Comparing addresses proves that the button is bound to the manager living in this scene, not
    // merely to something of the same class.
    EXPECT_EQ(target->gameObject(), GameObject::Find("GameManager"));
}

TEST_F(SandboxInterfaceTest, TheSlowMotionButtonShowsSlowMotionAndLightsUpWhileOn) {
    const std::string icon = "UI/RightBar/Speed/Icon";
    EXPECT_EQ(SpriteOf(icon), "icon_slow");
    Tap("UI/RightBar/Speed");
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.25f);
    EXPECT_EQ(SpriteOf(icon), "icon_slow_on");
    // The same button switches back: a second tap must restore both the normal time scale and the
    // first icon.
    Tap("UI/RightBar/Speed");
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(SpriteOf(icon), "icon_slow");
}

TEST_F(SandboxInterfaceTest, TheChosenTabIsDrawnInItsBrightColour) {
    auto* blocks = GameObject::Find("UI/SpawnMenu/Tabs/BlocksTab")->GetComponent<Button>();
    // Copied before any tap, so the expected colours stay fixed while the tabs change state.
    const Color bright = blocks->colors.pressedColor, dim = blocks->colors.normalColor;
    // The weights add up to 1, so white has luminance 1, and green counts most.
    auto luminance = [](Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; };
    // If both colours were alike, the comparisons below would hold whichever tab was chosen.
    ASSERT_GT(luminance(bright), 2 * luminance(dim)) << "the chosen colour is the bright one";
    struct Case {
        const char* tap;  // nothing: as the menu starts
        const char* chosen;
        const char* other;
    };
    // The cases share one running scene, so their order matters: the two without a tap check the
    // starting state and must come before those that change it. The last two also check that the
    // tab chosen before goes dim again.
    const Case cases[] = {
        {nullptr, "UI/SpawnMenu/Tabs/BlocksTab", "UI/SpawnMenu/Tabs/PropsTab"},
        {nullptr, "UI/SpawnMenu/Panels/Blocks/SubTabs/WoodTab", "UI/SpawnMenu/Panels/Blocks/SubTabs/MetalTab"},
        {"UI/SpawnMenu/Panels/Blocks/SubTabs/MetalTab", "UI/SpawnMenu/Panels/Blocks/SubTabs/MetalTab",
         "UI/SpawnMenu/Panels/Blocks/SubTabs/WoodTab"},
        {"UI/SpawnMenu/Tabs/PropsTab", "UI/SpawnMenu/Tabs/PropsTab", "UI/SpawnMenu/Tabs/BlocksTab"},
    };
    for (const Case& c : cases) {
        if (c.tap) Tap(c.tap);
        EXPECT_EQ(Drawn(c.chosen), bright) << c.chosen << " after " << (c.tap ? c.tap : "the start");
        EXPECT_EQ(Drawn(c.other), dim) << c.other << " after " << (c.tap ? c.tap : "the start");
    }
}

}  // namespace
}  // namespace vbtest
