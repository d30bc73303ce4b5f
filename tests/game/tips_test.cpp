// The video tips: opening once, by delay or button, the pause they hold, the copy of their video into
// the data folder and its playback, and their faults.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/prefs.h"
#include "engine/core/time.h"
#include "engine/platform/application.h"
#include "engine/platform/files.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/video/video_player.h"
#include "game/shell/UI_TipsSystem.h"
#include "game/world/PauseController.h"
#include "tests/game/game_fixture.h"

namespace vbtest {
using namespace vb;
using game::PauseController;
using game::TipData;
using game::UI_TipsSystem;
namespace fs = std::filesystem;

namespace {

// The game's content with a packaged "Tips" folder of test clips: a folder inside the test's data
// folder that links every entry of the game's content, so the packaged source and the writable copy
// of a clip are different files.
class TipsTest : public GameTest {
protected:
    std::string ContentDir() const override {
        const fs::path packaged = fs::path(dataDir_) / "packaged";
        fs::create_directories(packaged / "Tips");
        for (const auto& e : fs::directory_iterator(GameTest::ContentDir()))
            if (e.path().filename() != "Tips") fs::create_directory_symlink(e.path(), packaged / e.path().filename());
        fs::copy_file(TestDataDir() + "/game/tips/test_tip.mp4", packaged / "Tips/clip.mp4");
        return packaged.string();
    }

    void SetUp() override {
        GameTest::SetUp();
        token_ = UI_TipsSystem::OnStateChanged.AddCallable([this](bool on) { events.push_back(on); });
    }
    void TearDown() override {
        UI_TipsSystem::OnStateChanged.Remove(token_);
        GameTest::TearDown();
    }

    struct Tip {
        GameObject* panel = nullptr;
        Button* close = nullptr;
        VideoPlayer* player = nullptr;
        RawImage* picture = nullptr;
    };
    enum class Close { Button, NoButton, Missing };

    // A closed tip panel with its close button at "Panel/CloseButton" and, with a video, a player
    // that shows its picture in an image of the panel.
    Tip MakeTip(const std::string& name, bool video, Close close = Close::Button) {
        Tip t;
        t.panel = GameObject::Create(name);
        GameObject* inner = GameObject::Create("Panel");
        inner->transform()->SetParent(t.panel->transform(), false);
        if (close != Close::Missing) {
            GameObject* c = GameObject::Create("CloseButton");
            c->transform()->SetParent(inner->transform(), false);
            if (close == Close::Button) t.close = c->AddComponent<Button>();
        }
        if (video) {
            GameObject* v = GameObject::Create("Video");
            v->transform()->SetParent(inner->transform(), false);
            t.picture = v->AddComponent<RawImage>();
            t.player = v->AddComponent<VideoPlayer>();
            t.player->targetImage = t.picture;
        }
        t.panel->SetActive(false);
        return t;
    }
    static TipData Data(const Tip& t, const std::string& file, float delay) {
        TipData d;
        d.tipPanel = t.panel;
        d.videoPlayer = t.player;
        d.videoFileName = file;
        d.showAfterSeconds = delay;
        return d;
    }
    UI_TipsSystem* MakeSystem(std::vector<TipData> list) {
        GameObject* g = GameObject::Create("Tips");
        g->SetActive(false);
        auto* s = g->AddComponent<UI_TipsSystem>();
        s->tipDataList = std::move(list);
        g->SetActive(true);
        return s;
    }
    std::string Copy(const std::string& file) const { return Files::Join(dataDir_, file); }
    // The centre pixel of the video's picture.
    static Color32 Picture(const Tip& t) {
        const auto& tex = t.player->texture();
        return tex ? tex->GetPixel32(tex->width() / 2, tex->height() / 2) : Color32{};
    }

    std::vector<bool> events;
    ListenerToken token_;
};

}  // namespace

TEST_F(TipsTest, OpensOnceAfterItsGameTimeDelayWithItsVideoPlayingAndPausesTheGame) {
    Tip a = MakeTip("TipA", true), b = MakeTip("TipB", false);
    UI_TipsSystem* tips = MakeSystem({Data(a, "Tips/clip.mp4", 1.0f), Data(b, "", 0)});
    PauseController* pause = PauseController::EnsureInstance();

    // A menu pauses the game through most of the delay: the delay counts game time only.
    Step(1);
    pause->RequestPause(PauseController::PauseSource::Menu);
    RunFor(3.0);
    EXPECT_FALSE(a.panel->activeSelf());
    pause->ReleasePause(PauseController::PauseSource::Menu);
    RunFor(0.9);
    EXPECT_FALSE(a.panel->activeSelf());
    RunFor(0.2);
    ASSERT_TRUE(a.panel->activeSelf());
    EXPECT_FALSE(b.panel->activeSelf()) << "a delay of 0 never opens a tip by itself";
    EXPECT_TRUE(UI_TipsSystem::IsAnyTipActive());
    EXPECT_TRUE(pause->IsSourceActive(PauseController::PauseSource::Tips));
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(events, std::vector<bool>{true});

    // The clip is copied once into the data folder, then played from there into the panel's image.
    Step(3);
    EXPECT_TRUE(Logged("Copying video from " + Files::Join(vb::Application::streamingAssetsPath(), "Tips/clip.mp4") +
                       " to " + Copy("Tips/clip.mp4")));
    EXPECT_EQ(Files::ReadAllBytes(Copy("Tips/clip.mp4")), Files::ReadAllBytes(TestDataDir() + "/game/tips/test_tip.mp4"));
    EXPECT_TRUE(Logged("Playing video from: " + Copy("Tips/clip.mp4")));
    ASSERT_TRUE(a.player->isPlaying()) << "it plays while the game is paused";
    EXPECT_EQ(a.player->url, Copy("Tips/clip.mp4"));
    EXPECT_EQ(a.picture->texture, a.player->texture());
    EXPECT_GT(Picture(a).r, 200);
    RunFor(0.25);
    EXPECT_GT(Picture(a).g, 200) << "the second colour of the clip";

    // Closed by its button: shown for good, the pause given back.
    a.close->onClick.Invoke();
    EXPECT_FALSE(a.panel->activeSelf());
    EXPECT_FALSE(a.player->isPlaying());
    EXPECT_FALSE(UI_TipsSystem::IsAnyTipActive());
    EXPECT_FALSE(pause->IsPaused());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(events, (std::vector<bool>{true, false}));
    EXPECT_TRUE(tips->IsTipShown(0));
    EXPECT_EQ(PlayerPrefs::GetInt("TipShown_0"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("TipShown_1", -1), 0);
    auto stored = Files::ReadAllText(PlayerPrefs::FilePath());
    ASSERT_TRUE(stored);
    EXPECT_NE(stored->find("\"TipShown_0\": 1"), std::string::npos) << "saved at once";

    // The next start (a new system over the same list) neither opens it nor lets a button open it.
    Destroy(tips->gameObject());
    Step(1);
    tips = MakeSystem({Data(a, "Tips/clip.mp4", 1.0f), Data(b, "", 0)});
    RunFor(2.0);
    tips->ShowTip(0);
    EXPECT_FALSE(a.panel->activeSelf());
    EXPECT_EQ(events.size(), 2u) << "no pause, no event";

    // After a reset a button opens it again and the copy already there is played without copying.
    ClearLog();
    tips->ResetAllTips();
    EXPECT_TRUE(Logged("Состояние всех подсказок сброшено."));
    EXPECT_EQ(PlayerPrefs::GetInt("TipShown_0", -1), 0);
    tips->ShowTip(0);
    Step(2);
    EXPECT_TRUE(a.player->isPlaying());
    EXPECT_FALSE(Logged("Copying video"));
}

TEST_F(TipsTest, AnotherTipClosesTheOpenOneAndBadIndicesOrPanelsAreTold) {
    Tip a = MakeTip("TipA", false), b = MakeTip("TipB", false), noButton = MakeTip("TipC", false, Close::NoButton),
        missing = MakeTip("TipD", false, Close::Missing);
    UI_TipsSystem* tips = MakeSystem({Data(a, "", 0), Data(b, "", 0), Data(noButton, "", 0), Data(missing, "", 0)});
    EXPECT_TRUE(Logged("Кнопка 'CloseButton' не найдена на панели 'Tip 3' или на ней нет компонента Button.",
                       LogType::Warning));
    EXPECT_TRUE(Logged("Объект 'Panel/CloseButton' не найден на панели 'Tip 4'.", LogType::Warning));

    tips->ShowTip(0);
    tips->ShowTip(1);
    EXPECT_FALSE(a.panel->activeSelf());
    EXPECT_TRUE(b.panel->activeSelf());
    EXPECT_TRUE(tips->IsTipShown(0)) << "closed by the other one: shown";
    EXPECT_FALSE(tips->IsTipShown(1));
    EXPECT_EQ(events, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(PauseController::Instance()->IsSourceActive(PauseController::PauseSource::Tips));

    for (int bad : {-1, 4}) {
        tips->ShowTip(bad);
        EXPECT_TRUE(Logged("Индекс подсказки " + std::to_string(bad) + " находится вне допустимого диапазона.",
                           LogType::Error));
    }
    EXPECT_TRUE(b.panel->activeSelf()) << "a bad index changes nothing";

    // A tip without a working close button can still be closed by opening another one.
    tips->ShowTip(2);
    b.close->onClick.Invoke();  // B is closed already: nothing happens
    EXPECT_TRUE(noButton.panel->activeSelf());
    tips->ShowTip(3);
    EXPECT_TRUE(tips->IsTipShown(2));
    EXPECT_EQ(events, (std::vector<bool>{true, false, true, false, true, false, true}));
}

TEST_F(TipsTest, VideoFaultsAreLoggedAndTheTipStaysOpenWithoutPlaying) {
    struct Case {
        const char* what;
        std::string file;
        bool junkCopyThere;
        const char* says;
    };
    const Case cases[] = {
        {"no such packaged clip", "Tips/none.mp4", false, "Failed to copy video: "},
        {"a copy that is no video", "Tips/junk.mp4", true, "VideoPlayer Error: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerPrefs::DeleteAll();  // the tip of the case before is shown
        if (c.junkCopyThere) {
            fs::create_directories(Copy("Tips"));
            std::ofstream(Copy(c.file)) << "not a video";
        }
        Tip t = MakeTip(std::string("Tip ") + c.what, true);
        UI_TipsSystem* tips = MakeSystem({Data(t, c.file, 0)});
        ClearLog();
        tips->ShowTip(0);
        Step(4);
        EXPECT_TRUE(Logged(c.says, LogType::Error));
        EXPECT_TRUE(t.panel->activeSelf());
        EXPECT_FALSE(t.player->isPlaying());
        if (!c.junkCopyThere) { EXPECT_FALSE(Files::Exists(Copy(c.file))) << "nothing is written"; }
        t.close->onClick.Invoke();
        Destroy(tips->gameObject());
        Step(1);
    }
}

TEST_F(TipsTest, ClosedWhileCopyingOrPreparingItPlaysNothingAndACutOffCopyIsMadeAgain) {
    // A copy killed mid-write left its temporary behind, and no clip.
    fs::create_directories(Copy("Tips"));
    const std::string leftover = Copy("Tips/clip.mp4") + ".tmp2147483646.1";
    std::ofstream(leftover) << "half a clip";
    Tip a = MakeTip("TipA", true), b = MakeTip("TipB", true);
    UI_TipsSystem* tips = MakeSystem({Data(a, "Tips/clip.mp4", 0), Data(b, "Tips/clip.mp4", 0)});

    tips->ShowTip(0);
    a.close->onClick.Invoke();  // while the clip is still being read
    Step(4);
    EXPECT_TRUE(Logged("Copying video from"));
    EXPECT_TRUE(Files::Exists(Copy("Tips/clip.mp4"))) << "the copy is made whole";
    EXPECT_FALSE(Files::Exists(leftover));
    EXPECT_FALSE(Logged("Playing video from"));
    EXPECT_FALSE(a.player->isPlaying());
    EXPECT_FALSE(a.player->isPreparing());

    // The copy is there now: closed between the request to prepare and its completion.
    tips->ShowTip(1);
    EXPECT_TRUE(Logged("Playing video from"));
    b.close->onClick.Invoke();
    Step(4);
    EXPECT_FALSE(b.player->isPlaying());
    EXPECT_EQ(events, (std::vector<bool>{true, false, true, false}));
}

TEST_F(TipsTest, DestroyedWithATipOpenItGivesThePauseBack) {
    Tip a = MakeTip("TipA", false);
    UI_TipsSystem* tips = MakeSystem({Data(a, "", 0)});
    tips->ShowTip(0);
    PauseController* pause = PauseController::Instance();
    ASSERT_TRUE(pause->IsPaused());
    Ref<UI_TipsSystem> ref = tips;
    Destroy(tips->gameObject());
    Step(1);
    EXPECT_FALSE(UI_TipsSystem::IsAnyTipActive());
    EXPECT_FALSE(pause->IsSourceActive(PauseController::PauseSource::Tips));
    EXPECT_FALSE(pause->IsPaused());
    EXPECT_EQ(events, (std::vector<bool>{true, false}));
    EXPECT_FALSE(ref) << "and it is gone";
}

}  // namespace vbtest
