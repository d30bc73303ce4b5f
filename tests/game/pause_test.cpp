// The pause service, the pause button's view and pulse, the in-game menu and simple panels.
#include <gtest/gtest.h>

#include "engine/audio/audio_listener.h"
#include "engine/core/time.h"
#include "engine/ui/selectable.h"
#include "game/world/GameManager.h"
#include "game/world/Panel.h"
#include "game/world/PauseButtonPulse.h"
#include "game/world/PauseButtonView.h"
#include "game/world/PauseController.h"
#include "game/world/UI_GameMenu.h"
#include "engine/ui/graphic.h"
#include "tests/game/game_fixture.h"

namespace vbtest {
using namespace vb;
using game::PauseController;
using Src = PauseController::PauseSource;

namespace {
// The callback appends each reported state to `changes`, so a test can check both how many
// notifications came and in what order.
class PauseTest : public GameTest {
protected:
    PauseController* pc = nullptr;
    std::vector<bool> changes;
    void SetUp() override {
        GameTest::SetUp();
        pc = PauseController::EnsureInstance();
        pc->OnPauseStateChanged.AddCallable([this](bool p) { changes.push_back(p); });
    }
};
}  // namespace

// The scale of 0.25 is taken at the first request and comes back when the last held source is
// released, not before.
TEST_F(PauseTest, SourcesStopTimeAndRestoreTheTimeScaleBeforeThePause) {
    Time::set_timeScale(0.25f);
    pc->RequestPause(Src::Menu);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(AudioListener::pause());
    // Sources form a set, not a counter: if this second request counted, the one release of Menu
    // below would leave it held and the game would stay stopped.
    pc->RequestPause(Src::Menu);  // held at most once
    pc->RequestPause(Src::Tips);
    pc->ReleasePause(Src::Menu);
    EXPECT_TRUE(pc->IsPaused()) << "Tips is still held";
    pc->ReleasePause(Src::Tips);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.25f) << "slow motion survives the pause";
    EXPECT_FALSE(AudioListener::pause());
    // Three requests and two releases give two notifications, because listeners hear of the change
    // between running and paused, not of each source.
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    pc->ReleasePause(Src::Ads);  // not held: nothing
    EXPECT_EQ(changes.size(), 2u);

    // A time scale of 0 set outside the service is not remembered.
    Time::set_timeScale(0);
    // The scale is already 0 here. Remembering it would leave the game frozen after the release,
    // so the earlier 0.25 is kept.
    pc->RequestPause(Src::Ads);
    pc->ReleasePause(Src::Ads);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.25f) << "the scale remembered at the earlier pause";
}

TEST_F(PauseTest, ManualPauseIsDroppedByAnyOtherSourceAndTheToggleClearsEverything) {
    pc->ToggleManualPause();
    EXPECT_TRUE(pc->IsSourceActive(Src::Manual));
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(changes, (std::vector<bool>{true}));
    // Requesting Tips drops Manual, so Tips is the sole source held and its release lets the game
    // run.
    pc->RequestPause(Src::Tips);
    EXPECT_FALSE(pc->IsSourceActive(Src::Manual));
    pc->ReleasePause(Src::Tips);
    EXPECT_FALSE(pc->IsPaused()) << "the game runs although the player had paused it";

    // With other sources held and Manual absent, the toggle empties the whole set instead of
    // adding Manual to it.
    pc->RequestPause(Src::Menu);
    pc->RequestPause(Src::Ads);
    ClearLog();
    pc->ToggleManualPause();
    EXPECT_FALSE(pc->IsPaused());
    EXPECT_TRUE(pc->activeSources().empty());
    EXPECT_FALSE(AudioListener::pause());
    EXPECT_TRUE(Logged("[PauseController] Force unpausing by user request. Cleared sources: Menu, Ads", LogType::Warning));
    // This entry lists the state found when the toggle was called, before the clearing: still
    // paused, with both sources.
    EXPECT_TRUE(Logged("[PauseController] ToggleManualPause. IsPaused: True, TimeScale: 0, Sources: Menu, Ads"));

    // Slowed below 0.1 outside the service: the toggle runs the game at the remembered scale.
    Time::set_timeScale(0.05f);
    // No source is held, yet the toggle does not pause: a scale of 0.05 counts as stopped, so it
    // writes the remembered 1 instead of adding Manual.
    pc->ToggleManualPause();
    EXPECT_FALSE(pc->IsPaused());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(PauseTest, OneServiceOnlyAndItPersists) {
    EXPECT_EQ(PauseController::EnsureInstance(), pc);
    EXPECT_EQ(pc->gameObject()->scene(), SceneManager::GetPersistentScene());
    GameObject* second = GameObject::Create("Second");
    // The Ref turns false once the object is destroyed, so it can still be asked after the step.
    Ref<GameObject> rs(second);
    second->AddComponent<PauseController>();
    Step(1);
    EXPECT_FALSE(rs) << "a second service removes itself";
    EXPECT_EQ(PauseController::Instance(), pc);
}

// With the default period of 1 s the factor goes from 1 down to 0.8 at half the period and back. A
// quarter of the way in it is halfway, 0.9, and 1.25 s gives the same as 0.25 s.
TEST_F(PauseTest, PulseShrinksAndGrowsBackOncePerPeriod) {
    GameObject* g = GameObject::Create("btn");
    auto* pulse = g->AddComponent<game::PauseButtonPulse>();
    EXPECT_FLOAT_EQ(pulse->FactorAt(0), 1.0f);
    EXPECT_FLOAT_EQ(pulse->FactorAt(0.5f), 0.8f);
    EXPECT_NEAR(pulse->FactorAt(0.25f), 0.9f, 1e-5);
    EXPECT_NEAR(pulse->FactorAt(1.25f), 0.9f, 1e-5);
    // A period of 0 would mean dividing by zero. With 0.02 s in its place, 0.01 s is the low point
    // and 0.02 s a full turn.
    pulse->pulsePeriodSeconds = 0;  // treated as 0.02 s
    EXPECT_FLOAT_EQ(pulse->FactorAt(0.01f), 0.8f);
    EXPECT_FLOAT_EQ(pulse->FactorAt(0.02f), 1.0f);
}

// The menu and the pause button of the real sandbox.
class MenuTest : public SandboxTest {};

TEST_F(MenuTest, MenuHoldsItsSourceAndTellsTheAdServiceItsState) {
    auto* menu = FindObjectOfType<game::UI_GameMenu>();
    ASSERT_NE(menu, nullptr);
    std::vector<bool> states;
    // The event is static and the callback writes to a local list, so the token is kept to
    // unsubscribe at the end.
    auto tok = game::UI_GameMenu::OnMenuStateChanged.AddCallable([&](bool o) { states.push_back(o); });
    EXPECT_FALSE(GameObject::Find("UI/GameMenu")) << "hidden at the start";
    auto* pause = GameObject::Find("UI/TopLeft/PauseButton/Icon")->GetComponent<game::PauseButtonView>();
    auto* img = pause->GetComponent<Image>();
    EXPECT_EQ(img->sprite, pause->pauseSprite);

    // Tips is held before the menu opens, to show that closing the menu gives back Menu alone.
    PauseController::Instance()->RequestPause(Src::Tips);  // a tip is open
    TapUi("UI/TopLeft/MenuButton");
    EXPECT_TRUE(menu->isMenuOpen);
    EXPECT_TRUE(GameObject::Find("UI/GameMenu"));
    EXPECT_TRUE(PauseController::Instance()->IsSourceActive(Src::Menu));
    EXPECT_EQ(img->sprite, pause->playSprite) << "the pause button shows play while paused";
    TapUi("UI/GameMenu/Window/Resume");
    EXPECT_FALSE(menu->isMenuOpen);
    EXPECT_TRUE(PauseController::Instance()->IsPaused()) << "the tip still holds its source";
    PauseController::Instance()->ReleasePause(Src::Tips);
    EXPECT_EQ(states, (std::vector<bool>{true, false}));

    // Open, then the pause button: every source is cleared while the menu stays open.
    TapUi("UI/TopLeft/MenuButton");
    PauseController::Instance()->ToggleManualPause();
    EXPECT_FALSE(PauseController::Instance()->IsPaused());
    EXPECT_TRUE(menu->isMenuOpen);
    // Menu was already cleared by the toggle, so closing releases a source that is not held, which
    // must change nothing.
    TapUi("UI/GameMenu/Window/Close");
    EXPECT_FALSE(PauseController::Instance()->IsPaused());

    // Destroyed while open: the pause is given back and the menu reports itself closed.
    TapUi("UI/TopLeft/MenuButton");
    // Without this the checks after the destruction would pass even if the menu had not paused the
    // game.
    ASSERT_TRUE(PauseController::Instance()->IsSourceActive(Src::Menu));
    Destroy(menu->gameObject());
    Step(1);
    EXPECT_FALSE(PauseController::Instance()->IsSourceActive(Src::Menu));
    EXPECT_FALSE(PauseController::Instance()->IsPaused());
    // Opening the menu added true last, so a false at the end can come only from the destruction.
    EXPECT_EQ(states.back(), false);
    game::UI_GameMenu::OnMenuStateChanged.Remove(tok);
}

// The panel bypasses the service. Holding Map puts the scale at 0 first, so the 1 seen afterwards
// is written by ClosePanel.
TEST_F(MenuTest, PanelsWriteTheTimeScaleThemselves) {
    GameObject* g = GameObject::Create("panel");
    auto* panel = g->AddComponent<game::Panel>();
    PauseController::Instance()->RequestPause(Src::Map);
    panel->ClosePanel();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f) << "the game runs although the service still reports paused";
    EXPECT_TRUE(PauseController::Instance()->IsPaused());
    EXPECT_FALSE(g->activeSelf());
    panel->ActivatePanel();
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(g->activeSelf());
}

}  // namespace vbtest
