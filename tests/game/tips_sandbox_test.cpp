// The sandbox's video tips, played as a player meets them: the first opens by itself after its time of
// play with its clip playing and the game paused, its button closes it for good, and every tip's clip
// is one the game's own player decodes. And the interface helpers of the scene: the text switch in the
// game menu and the scroll hint over the spawn menu.
#include <gtest/gtest.h>

#include "engine/core/localization.h"
#include "engine/core/prefs.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/platform/application.h"
#include "engine/platform/files.h"
#include "engine/platform/screen.h"
#include "engine/render/render_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/video/video_player.h"
#include "game/ProjectNames.h"
#include "game/shell/QualityController.h"
#include "game/shell/UI_TextUIHide.h"
#include "game/shell/UI_TipsSystem.h"
#include "game/shell/UIScrollBlocker.h"
#include "game/shell/UI_scrollHint.h"
#include "game/world/PauseController.h"
#include "tests/game/game_fixture.h"

namespace vbtest {
using namespace vb;
using game::UI_TipsSystem;

namespace {
class TipsSandboxTest : public SandboxTest {
protected:
    bool WithShellHints() const override { return true; }
    UI_TipsSystem* tips = nullptr;
    void SetUp() override {
        SandboxTest::SetUp();
        tips = FindObjectOfType<UI_TipsSystem>();
        ASSERT_NE(tips, nullptr);
        TapUi("UI/AdvicePanel/Ok");
    }
    static GameObject* Panel(int i) {
        GameObject* found = nullptr;
        std::string path = "UI/Tips/Tip" + std::to_string(i + 1);
        SceneManager::ForEachObject(true, [&](GameObject* g) {
            if (!found && g->GetPath() == path) found = g;
        });
        return found;
    }
    void KeepShot(const char* name) {
        if (const char* dir = std::getenv("VB_SHOT_DIR")) {
            DrawFrame();
            RenderSystem::Get()->SaveScreenshot(Files::Join(dir, name));
        }
    }
};
}  // namespace

TEST_F(TipsSandboxTest, TheFirstTipOpensOnceAfterItsTimeWithItsClipPlayingAndPausesTheGame) {
    ASSERT_EQ(tips->tipDataList.size(), 4u);
    const float opensAt = tips->tipDataList[0].showAfterSeconds;
    for (size_t i = 1; i < tips->tipDataList.size(); ++i)
        EXPECT_GT(tips->tipDataList[i].showAfterSeconds, tips->tipDataList[i - 1].showAfterSeconds) << "one at a time";

    // A crate dropped from high up just before the tip: it hangs in the air while the tip is open.
    RunFor(opensAt - 0.8);
    EXPECT_FALSE(Panel(0)->activeSelf());
    TapUi("UI/SpawnMenu/Tabs/PropsTab");
    TapUi("UI/SpawnMenu/Panels/Props/Items/Crate");
    TapWorld({-8, 8, 0});
    GameObject* crate = nullptr;
    SceneManager::ForEachObject(false, [&](GameObject* g) {
        if (g->name() == "Crate(Clone)") crate = g;
    });
    ASSERT_NE(crate, nullptr);
    RunFor(1.0);
    ASSERT_TRUE(Panel(0)->activeSelf()) << "open after " << opensAt << " s of play";
    EXPECT_TRUE(UI_TipsSystem::IsAnyTipActive());
    EXPECT_TRUE(game::PauseController::Instance()->IsSourceActive(game::PauseController::PauseSource::Tips));
    EXPECT_EQ(Time::timeScale(), 0.0f);
    const float hanging = crate->transform()->position().y;
    RunFor(1.0);
    EXPECT_EQ(crate->transform()->position().y, hanging) << "nothing moves while the tip is open";
    EXPECT_GT(hanging, 3.0f);

    // Its clip was copied into the data folder and plays into the panel's picture, while paused.
    const std::string copy = Files::Join(Application::persistentDataPath(), tips->tipDataList[0].videoFileName);
    EXPECT_TRUE(Logged("Copying video from"));
    EXPECT_TRUE(Files::Exists(copy));
    VideoPlayer* player = tips->tipDataList[0].videoPlayer.get();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->isPlaying());
    auto* picture = Panel(0)->transform()->Find("Panel/Video")->gameObject()->GetComponent<RawImage>();
    ASSERT_TRUE(picture->texture);
    EXPECT_EQ(picture->texture->width(), 640);
    const double shown = player->time();
    RunFor(0.5);
    EXPECT_GT(player->time(), shown) << "the clip runs on real time";
    KeepShot("tip_open.png");

    // Closed with its button: shown for good; the crate falls again.
    TapUi("UI/Tips/Tip1/Panel/CloseButton");
    EXPECT_FALSE(Panel(0)->activeSelf());
    EXPECT_FALSE(UI_TipsSystem::IsAnyTipActive());
    EXPECT_GT(Time::timeScale(), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("TipShown_0"), 1);
    RunFor(0.5);
    EXPECT_LT(crate->transform()->position().y, hanging);

    // The next start of the scene: the first tip stays closed past its time, the second comes.
    ClearLog();
    ASSERT_TRUE(SceneManager::LoadScene("Sandbox"));
    Step(2);
    tips = FindObjectOfType<UI_TipsSystem>();
    TapUi("UI/AdvicePanel/Ok");
    RunFor(opensAt + 1);
    EXPECT_FALSE(Panel(0)->activeSelf());
    EXPECT_FALSE(UI_TipsSystem::IsAnyTipActive());
    RunFor(tips->tipDataList[1].showAfterSeconds - opensAt);
    EXPECT_TRUE(Panel(1)->activeSelf());
}

TEST_F(TipsSandboxTest, EveryTipHasItsCloseButtonTextsInBothLanguagesAndAClipThePlayerDecodes) {
    for (size_t i = 0; i < tips->tipDataList.size(); ++i) {
        SCOPED_TRACE(i);
        const game::TipData& tip = tips->tipDataList[i];
        ASSERT_TRUE(tip.tipPanel);
        Transform* close = tip.tipPanel->transform()->Find("Panel/CloseButton");
        ASSERT_NE(close, nullptr);
        EXPECT_NE(close->gameObject()->GetComponent<Button>(), nullptr);
        ASSERT_TRUE(tip.videoPlayer);
        EXPECT_TRUE(tip.videoPlayer->isLooping);
        EXPECT_TRUE(tip.videoPlayer->targetImage);

        // The packaged clip plays in the engine's player: it prepares, shows pictures and has an end.
        const std::string clip = Files::Join(Application::streamingAssetsPath(), tip.videoFileName);
        ASSERT_TRUE(Files::Exists(clip)) << clip;
        auto bytes = Files::ReadAllBytes(clip);
        EXPECT_LT(bytes->size(), 200u * 1024u) << "clips stay small";
        auto* probe = GameObject::Create("Probe")->AddComponent<VideoPlayer>();
        std::string error;
        probe->errorReceived.AddCallable([&](VideoPlayer*, const std::string& m) { error = m; });
        probe->url = clip;
        probe->Play();
        Step(1);
        EXPECT_EQ(error, "");
        EXPECT_TRUE(probe->isPlaying());
        EXPECT_EQ(probe->width(), 640);
        EXPECT_EQ(probe->height(), 360);
        RunFor(12.0);
        EXPECT_FALSE(probe->isPlaying()) << "a clip of a few seconds";
        Destroy(probe->gameObject());

        // Title and text have both languages.
        for (const char* part : {"Panel/Title", "Panel/Text"}) {
            auto* loc = tip.tipPanel->transform()->Find(part)->gameObject()->GetComponent<LocalizedText>();
            ASSERT_NE(loc, nullptr) << part;
            for (const char* lang : {"English", "Russian"}) {
                ASSERT_TRUE(Localization::SetCurrentLanguage(lang));
                EXPECT_NE(Localization::Translate(loc->term), "") << loc->term << " in " << lang;
            }
        }
    }
}

TEST_F(TipsSandboxTest, TheGameMenuTogglesTheTextsAndTheSettingsPersist) {
    auto* sw = game::UI_TextUIHide::Instance();
    ASSERT_NE(sw, nullptr);
    EXPECT_EQ(sw->gameObject()->scene(), SceneManager::GetPersistentScene());
    ASSERT_NE(game::QualityController::Instance(), nullptr);
    EXPECT_EQ(game::QualityController::Instance()->gameObject()->scene(), SceneManager::GetPersistentScene());

    TapUi("UI/TopLeft/MenuButton");
    ASSERT_TRUE(GameObject::Find("UI/GameMenu/Window/TextToggle"));
    auto* label = GameObject::Find("UI/SpawnMenu/Tabs/BlocksTab/Label")->GetComponent<Text>();
    auto* own = GameObject::Find("UI/GameMenu/Window/TextToggle/Label")->GetComponent<Text>();
    EXPECT_TRUE(label->enabled());
    TapUi("UI/GameMenu/Window/TextToggle");
    EXPECT_FALSE(sw->areTextsVisible);
    EXPECT_FALSE(label->enabled());
    EXPECT_TRUE(own->enabled()) << "the option's own label stays, so it can be switched back";
    EXPECT_FALSE(GameObject::Find("UI/GameMenu/Window/TextToggle")->GetComponent<Toggle>()->isOn());
    EXPECT_EQ(PlayerPrefs::GetInt("TextVisible", -1), 0);
    TapUi("UI/GameMenu/Window/TextToggle");
    EXPECT_TRUE(label->enabled());
    EXPECT_EQ(PlayerPrefs::GetInt("TextVisible", -1), 1);
}

TEST_F(TipsSandboxTest, TheScrollHintSweepsTheSpawnMenusScrollViewsOnce) {
    auto* hint = FindObjectOfType<game::UI_scrollHint>();
    ASSERT_NE(hint, nullptr);
    ASSERT_FALSE(hint->scrollPanels.empty());
    for (auto& view : hint->scrollPanels) {
        ASSERT_TRUE(view);
        EXPECT_TRUE(view->horizontal);
        EXPECT_NE(view->GetComponent<game::UIScrollBlocker>(), nullptr) << "the wheel scrolls it, not the camera";
    }
    // A narrow screen: the props row is wider than the menu, and the hint moves it there and back.
    Screen::SetSize(480, 360);
    Step(2);
    TapUi("UI/SpawnMenu/Tabs/PropsTab");
    ScrollRect* props = hint->scrollPanels[0].get();
    float most = 0;
    for (int i = 0; i < 250; ++i) {
        Step(1);
        most = std::max(most, props->horizontalNormalizedPosition());
    }
    EXPECT_GT(most, 0.9f);
    RunFor(4.0);
    EXPECT_EQ(PlayerPrefs::GetInt("UI_ScrollHintShown"), 1);
    EXPECT_NEAR(props->horizontalNormalizedPosition(), 0, 0.01f);
}

}  // namespace vbtest
