// The ad service on the scriptable mediation double: the start, every request path with its
// refusals, the pause around an ad, the endings of shown ads, the safety panel and the resume check,
// load retries, revenue reports, test mode and a second copy.
#include <gtest/gtest.h>

#include "engine/audio/audio_listener.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/render/camera.h"
#include "game/services/AdBreakResumeController.h"
#include "game/shell/ShakeCameraManager.h"
#include "game/shell/UI_TipsSystem.h"
#include "game/world/UI_GameMenu.h"
#include "tests/game/ads_fixture.h"

namespace vbtest {
using namespace vb;
using game::AdsManager;

TEST_F(AdsTest, StartsTheServiceOneFrameLaterWithTheUnitsOfTheSettingsAndLoadsOneAdOfEachKind) {
    StartAds();
    ASSERT_FALSE(interstitialUnit.empty());
    // The start must be the first recorded call, so no load or banner request may come before it.
    // The units are listed as interstitial, rewarded, banner.
    ASSERT_EQ(ads->calls.front(), "Initialize(" + interstitialUnit + "," + rewardedUnit + "," + bannerUnit + ")");
    EXPECT_TRUE(ads->invokeEventsOnMainThread()) << "switched on before the start";
    EXPECT_TRUE(manager->isSdkInitialized());
    // The search text stops before the closing parenthesis because CountCalls accepts the
    // beginning of a call.
    EXPECT_EQ(ads->CountCalls("LoadInterstitial(" + interstitialUnit), 1);
    EXPECT_EQ(ads->CountCalls("LoadRewardedAd(" + rewardedUnit), 1);
    EXPECT_EQ(ads->CountCalls("CreateBanner(" + bannerUnit), 1);
    EXPECT_TRUE(Logged("[AdsTest] MAX SDK initialized. enableBanner=True, enableScheduledInterstitial=False, "
                       "enableInterstitialGP=False, initialDelay=120s, interval=120s, countdown=3s"));
    EXPECT_EQ(AdsManager::_instance(), manager);
}

// Runs each table row once per ad kind, so seven rows give 14 passes over one running ad service.
// Whatever a pass leaves behind would reach the next one, hence the resets at its start and the
// releases at its end.
TEST_F(AdsTest, RequestsRefusedOrUnloadedEndAtOnceWithTheirKindsResult) {
    StartAds();
    struct Case {
        const char* name;
        std::vector<PauseSource> held;
        bool loaded;
        const char* interstitialLog;  // null: the ad is shown
        const char* rewardedLog;
    };
    // The first row requests Tips before Menu and still expects the menu reason, so the reason
    // depends on a fixed priority and not on which pause came first. The last two rows show that a
    // Map or Ads pause alone does not block a request.
    const Case cases[] = {
        {"menu, also with a tip", {PauseSource::Tips, PauseSource::Menu}, true,
         "Interstitial ad skipped because menu is open.", "Rewarded ad skipped because menu is open."},
        {"tip", {PauseSource::Tips}, true, "skipped because tip is open.", "skipped because tip is open."},
        {"manual pause", {PauseSource::Manual}, true, "skipped because game is manually paused.",
         "skipped because game is manually paused."},
        {"daily-reward window", {PauseSource::DailyReward}, true, "skipped because gameplay is paused.",
         "skipped because gameplay is paused."},
        {"not loaded", {}, false, "Interstitial not ready, requesting load. Skipping ad.",
         "Rewarded ad not ready, requesting load. Failing ad."},
        {"map chooser", {PauseSource::Map}, true, nullptr, nullptr},
        {"countdown", {PauseSource::Ads}, true, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        for (bool interstitial : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (interstitial ? " / interstitial" : " / rewarded"));
            for (PauseSource s : c.held) pause()->RequestPause(s);
            // Both units get the same state, so in the pause rows a loaded ad is available and
            // only the held source can cause the refusal.
            ads->ready[interstitialUnit] = ads->ready[rewardedUnit] = c.loaded;
            ClearLog();
            results.clear();
            ads->calls.clear();
            if (interstitial) manager->ShowInterstitialAd();
            else manager->ShowRewardedAd(false);
            const char* log = interstitial ? c.interstitialLog : c.rewardedLog;
            if (log) {
                EXPECT_TRUE(Logged(log)) << log;
                // A refused interstitial counts as completed and a refused rewarded ad as failed,
                // so a caller waiting for a result gets one in either case.
                EXPECT_EQ(results, interstitial ? "I" : "F");
                EXPECT_FALSE(pause()->IsSourceActive(PauseSource::Ads)) << "the refusal runs the close step";
                EXPECT_FALSE(pause()->IsSourceActive(PauseSource::Manual)) << "which also ends a manual pause";
                // A refusal because of a pause must not ask for a load, as the ad is still there:
                // 0 calls. The unloaded row expects exactly 1.
                EXPECT_EQ(ads->CountCalls("Load"), c.loaded ? 0 : 1) << "an unloaded ad is asked for";
            } else {
                EXPECT_EQ(results, "");
                EXPECT_EQ(ads->CountCalls(interstitial ? "ShowInterstitial" : "ShowRewardedAd"), 1);
                Step(1);  // displayed
                // The ad has to be closed here, otherwise the next pass would make its request
                // while this one is still open.
                interstitial ? ads->RaiseInterstitialHidden(interstitialUnit) : ads->RaiseRewardedHidden(rewardedUnit);
                Step(1);
            }
            // Releases all sources the table uses, whether or not this row held them. A row with a
            // new source needs that source added here, or its pause carries over into later
            // passes.
            for (PauseSource s : {PauseSource::Menu, PauseSource::Tips, PauseSource::Manual, PauseSource::DailyReward,
                                  PauseSource::Map, PauseSource::Ads})
                pause()->ReleasePause(s);
        }
    }
}

// Covers the fallback when no pause controller exists: the ad service then relies on the last
// state raised by the tip and menu events, and on a time scale of zero.
TEST_F(AdsTest, WithoutAPauseServiceTheMenuAndTipEventsAndTheTimeScaleDecide) {
    StartAds();
    // Destroyed immediately, so the controller is already gone when the first request below is
    // made.
    DestroyImmediate(pause()->gameObject());
    ads->ready[interstitialUnit] = true;
    struct Case {
        std::function<void()> set;
        const char* reason;
    };
    const Case cases[] = {
        {[] { game::UI_TipsSystem::OnStateChanged.Raise(true); }, "tip is open"},
        {[] { game::UI_GameMenu::OnMenuStateChanged.Raise(true); }, "menu is open"},
        {[] { Time::set_timeScale(0); }, "gameplay is paused"},
    };
    for (const Case& c : cases) {
        // Both events are lowered and the time scale restored before each row, so that only the
        // condition set by this row can give the reason.
        game::UI_TipsSystem::OnStateChanged.Raise(false);
        game::UI_GameMenu::OnMenuStateChanged.Raise(false);
        Time::set_timeScale(1);
        c.set();
        ClearLog();
        manager->ShowInterstitialAd();
        EXPECT_TRUE(Logged(std::string("Interstitial ad skipped because ") + c.reason)) << c.reason;
        // Only the last row really exercises this, going from 0 back to 1; in the first two the
        // time scale was 1 all along.
        EXPECT_EQ(Time::timeScale(), 1.0f) << "the close step sets the time scale back";
    }
}

TEST_F(AdsTest, RequestsBeforeTheStartOrWithoutAUnitAreIgnoredWithAWarning) {
    // Has to come before StartAds, because the ad service takes its unit identifiers from these
    // settings when it starts.
    WriteSettings("AdsConfig", R"({"androidRewardedAdUnitId": ""})");
    // The double leaves the initialization unanswered, so the ad service stays in its not yet
    // initialized state for the whole test.
    ads->autoInitialize = false;
    StartAds();
    EXPECT_EQ(ads->calls.front(), "Initialize(" + interstitialUnit + "," + bannerUnit + ")")
        << "empty identifiers are left out";
    manager->ShowInterstitialAd();
    EXPECT_TRUE(Logged("AdsManager: SDK not initialized yet. interstitial ad request ignored.", LogType::Warning));
    manager->ShowRewardedAd(false);
    // Two obstacles apply to this request, the unanswered start and the empty unit, and the
    // warning expected is the one about the unit.
    EXPECT_TRUE(Logged("AdsManager: rewarded ad unit id is empty.", LogType::Warning));
    // Ignored requests still report a result: "I" from the interstitial, then "F" from the
    // rewarded ad.
    EXPECT_EQ(results, "IF");
    EXPECT_EQ(ads->CountCalls("Show"), 0);
}

// Follows three ads through one ad service: an interstitial, a rewarded ad that pays out, and a
// rewarded ad closed early. Results and recorded calls are cleared between stages so that each
// check sees only its own stage.
TEST_F(AdsTest, AShownAdHoldsTheAdsPauseUntilItClosesAndEachKindEndsAsItShould) {
    StartAds();
    GameObject* cam = GameObject::Create("Camera");
    cam->AddComponent<Camera>();
    cam->set_tag("MainCamera");
    auto* shaker = GameObject::Create("Shaker")->AddComponent<game::ShakeCameraManager>();
    shaker->StartShake(5, 0.5f, 1);
    // Proves that the shake is running before the request, so its end further down can be put down
    // to the ad.
    ASSERT_TRUE(shaker->isShaking());
    ads->ready[interstitialUnit] = true;
    manager->ShowInterstitialAd();
    Step(1);
    EXPECT_FALSE(shaker->isShaking()) << "an ad stops the camera shake";
    EXPECT_TRUE(pause()->IsSourceActive(PauseSource::Ads));
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(AudioListener::pause());
    EXPECT_TRUE(resumePanel->activeSelf()) << "the safety panel is up while the ad is";
    EXPECT_EQ(results, "");
    // Drops the load made at the start; the count of 1 below then stands for the replacement load
    // alone.
    ads->calls.clear();
    ads->RaiseInterstitialHidden(interstitialUnit);
    Step(1);
    EXPECT_EQ(results, "I");
    EXPECT_FALSE(pause()->IsPaused());
    EXPECT_FALSE(AudioListener::pause());
    EXPECT_FALSE(resumePanel->activeSelf());
    EXPECT_TRUE(pauseBtn->activeSelf());
    EXPECT_EQ(ads->CountCalls("LoadInterstitial"), 1) << "the next one is loaded";

    // A rewarded ad pays out while it is still open; the pause ends at the close, with no event.
    results.clear();
    ads->ready[rewardedUnit] = true;
    manager->ShowRewardedAd(false);
    Step(1);
    ads->RaiseReward(rewardedUnit);
    Step(1);
    EXPECT_EQ(results, "R");
    EXPECT_TRUE(pause()->IsPaused()) << "the reward comes before the close";
    ads->RaiseRewardedHidden(rewardedUnit);
    Step(1);
    // Still a single "R": closing adds neither a second completion nor a failure once the reward
    // has been given.
    EXPECT_EQ(results, "R");
    EXPECT_FALSE(pause()->IsPaused());

    // Closed without a reward: neither result.
    results.clear();
    ads->ready[rewardedUnit] = true;
    manager->ShowRewardedAd(false);
    Step(1);
    ads->calls.clear();
    ads->RaiseRewardedHidden(rewardedUnit);
    Step(1);
    // An early close is silent, so code that waits for "R" or "F" hears nothing in this case. The
    // replacement load is still requested.
    EXPECT_EQ(results, "");
    EXPECT_EQ(ads->CountCalls("LoadRewardedAd"), 1);
}

// Two sources hold the game here, Map and Ads. Closing the ad may release only its own, and sound
// returns when the last one is gone.
TEST_F(AdsTest, ClosingAnAdLeavesTheAudioPausedWhileSomethingElseHoldsTheGame) {
    StartAds();
    ads->ready[interstitialUnit] = true;
    pause()->RequestPause(PauseSource::Map);  // the map chooser asked for the ad
    manager->ShowInterstitialAd();
    Step(1);
    ads->RaiseInterstitialHidden(interstitialUnit);
    Step(1);
    EXPECT_TRUE(pause()->IsSourceActive(PauseSource::Map));
    EXPECT_TRUE(AudioListener::pause()) << "the audio follows the pause service, not the ad";
    pause()->ReleasePause(PauseSource::Map);
    EXPECT_FALSE(AudioListener::pause());
}

// Covers a display error that arrives when the pause and the safety panel are already up. Both
// must be undone, just as after a normal close.
TEST_F(AdsTest, AnAdThatFailsAfterItAppearedReleasesThePauseAndEndsOnce) {
    StartAds();
    for (bool interstitial : {true, false}) {
        SCOPED_TRACE(interstitial ? "interstitial" : "rewarded");
        results.clear();
        ads->calls.clear();
        const std::string& unit = interstitial ? interstitialUnit : rewardedUnit;
        ads->ready[unit] = true;
        interstitial ? manager->ShowInterstitialAd() : manager->ShowRewardedAd(false);
        Step(1);
        // Without this check the test could pass for an ad that never took the pause, since the
        // later expectations only look for its absence.
        ASSERT_TRUE(pause()->IsSourceActive(PauseSource::Ads));
        interstitial ? ads->RaiseInterstitialDisplayFailed(unit) : ads->RaiseRewardedDisplayFailed(unit);
        Step(1);
        EXPECT_FALSE(pause()->IsPaused());
        EXPECT_FALSE(resumePanel->activeSelf());
        // One letter exactly: a failed interstitial still counts as completed, while a failed
        // rewarded ad does not pay out.
        EXPECT_EQ(results, interstitial ? "I" : "F");
        EXPECT_EQ(ads->CountCalls(interstitial ? "LoadInterstitial" : "LoadRewardedAd"), 1);
        EXPECT_TRUE(Logged(std::string("AdsManager: Failed to display ") + (interstitial ? "interstitial " : "rewarded ad ") +
                           unit + ". Error: Display failed"));
    }
}

// The safety panel is the way out when the mediation service never reports the end of an ad. The
// four stages differ in what is open and what was already reported, and none may report a result
// twice.
TEST_F(AdsTest, TheSafetyPanelEndsAnAdAsWhatItWas) {
    StartAds();
    // Added to the same panel object the manager already refers to, so the button handler can be
    // called directly instead of through a click.
    auto* resume = resumePanel->AddComponent<game::AdBreakResumeController>();

    // A rewarded ad that never reports back fails and a new one is loaded; no interstitial flow.
    ads->ready[rewardedUnit] = true;
    manager->ShowRewardedAd(false);
    Step(1);
    ads->calls.clear();
    resume->OnResumeClicked();
    EXPECT_EQ(results, "F");
    EXPECT_FALSE(pause()->IsPaused());
    EXPECT_EQ(ads->CountCalls("LoadRewardedAd"), 1);
    // The Russian log text says that the player pressed the button and the pause is being lifted.
    EXPECT_TRUE(Logged("AdBreakResumeController: Игрок нажал кнопку — снимаем паузу."));
    // Its late hidden notice changes nothing.
    ads->RaiseRewardedHidden(rewardedUnit);
    Step(1);
    EXPECT_EQ(results, "F");

    // One whose reward already came does not fail.
    results.clear();
    ads->ready[rewardedUnit] = true;
    manager->ShowRewardedAd(false);
    Step(1);
    ads->RaiseReward(rewardedUnit);
    Step(1);
    resume->ForceResumeGame();
    // The earlier "R" stays alone. Had the forced resume ignored the reward already given, the
    // string would read "RF".
    EXPECT_EQ(results, "R");

    // An interstitial ends its flow once, even when its hidden notice comes after all.
    results.clear();
    ads->ready[interstitialUnit] = true;
    manager->ShowInterstitialAd();
    Step(1);
    resume->ForceResumeGame();
    ads->RaiseInterstitialHidden(interstitialUnit);
    Step(1);
    // The forced resume gives the "I"; the late hidden notice must not turn it into "II".
    EXPECT_EQ(results, "I");
    EXPECT_FALSE(pause()->IsPaused());

    // Nothing open: the completion step still runs.
    results.clear();
    resume->ForceResumeGame();
    // With no ad open the forced resume takes the interstitial path, so a flow that is waiting for
    // completion can continue.
    EXPECT_EQ(results, "I");
}

// StartAds is left out on purpose, so the controller finds no ad service and has to work on the
// pause controller directly.
TEST_F(AdsTest, WithoutTheAdServiceTheSafetyPanelReleasesThePauseItself) {
    GameObject* panel = GameObject::Create("Resume");
    auto* resume = panel->AddComponent<game::AdBreakResumeController>();
    game::PauseController* p = game::PauseController::EnsureInstance();
    p->RequestPause(PauseSource::Ads);
    p->RequestPause(PauseSource::Menu);
    resume->ForceResumeGame();
    // The Russian warning says that AdsManager was not found and the pause is being lifted
    // directly.
    EXPECT_TRUE(Logged("AdBreakResumeController: AdsManager не найден, снимаем паузу напрямую.", LogType::Warning));
    EXPECT_FALSE(p->IsPaused()) << "the remaining sources are cleared too";
    EXPECT_FALSE(panel->activeSelf());
}

// An application resume starts a delayed check that ends an ad pause nobody released, but leaves a
// running countdown alone.
TEST_F(AdsTest, TheResumeCheckClosesAStuckAdAndCompletesAStuckInterstitialFlow) {
    StartAds();
    ads->ready[interstitialUnit] = true;
    manager->ShowInterstitialAd();
    Step(1);
    // Simulates the application going to the background and returning while the ad is open.
    Engine::Get().QueueApplicationPause(true);
    Engine::Get().QueueApplicationPause(false);
    // The open ad holds the time scale at 0, so the check must wait in real time. At 0.2 s it has
    // not acted yet; after 0.4 s more, about 0.6 s in total, it has.
    Step(10);  // 0.2 s of real time
    EXPECT_TRUE(pause()->IsSourceActive(PauseSource::Ads));
    RunFor(0.4);
    // The Russian part of the warning says that the ad pause is still active after the resume and
    // is being lifted.
    EXPECT_TRUE(Logged("AdsManager: Safety — рекламная пауза всё ещё активна после resume, снимаем.", LogType::Warning));
    EXPECT_FALSE(pause()->IsPaused());
    EXPECT_EQ(results, "I") << "the scheduled chain goes on";
    ads->RaiseInterstitialHidden(interstitialUnit);
    Step(1);
    // The check has already ended this ad, so the late notice adds no second "I".
    EXPECT_EQ(results, "I");

    // A running countdown is left to finish.
    manager->SetInitialInterstitialDelay(0.1f);
    manager->SetEnableScheduledInterstitial(true);
    RunFor(0.3);
    ASSERT_TRUE(manager->isCountdownActive());
    ClearLog();
    Engine::Get().QueueApplicationPause(false);
    // About 0.2 s of the 3 s countdown has passed before this wait and about 0.8 s after it. The
    // resume check has had time to run, while the countdown cannot have ended by itself.
    RunFor(0.6);
    EXPECT_TRUE(Logged("AdsManager: Safety — still in countdown, allowing it to complete."));
    EXPECT_TRUE(manager->isCountdownActive());
}

TEST_F(AdsTest, LoadFailuresRetryEveryFiveSecondsWithOneRewardedRetryAtATime) {
    StartAds();
    ClearLog();
    // Forgets the loads made at the start, so the counts below include only what the retries
    // cause.
    ads->calls.clear();
    ads->RaiseInterstitialLoadFailed(interstitialUnit);
    Step(1);
    EXPECT_TRUE(Logged("AdsManager: Failed to load interstitial " + interstitialUnit +
                       ". Retrying in 5 seconds. Error: No fill", LogType::Warning));
    EXPECT_TRUE(Logged("AdsManager: Interstitial load retry scheduled in 5 seconds."));
    // The wait is game time: it stands still while the game is paused.
    pause()->RequestPause(PauseSource::Menu);
    // Twice the retry delay passes under the menu pause and no load may follow.
    RunFor(10);
    EXPECT_EQ(ads->CountCalls("LoadInterstitial"), 0);
    pause()->ReleasePause(PauseSource::Menu);
    // Slightly more than 5 s, so the retry falls inside the wait but a further one does not.
    RunFor(5.1);
    EXPECT_EQ(ads->CountCalls("LoadInterstitial"), 1);
    // The wait logs one line per second from 5 down to 1, each exactly once; a second chain
    // running alongside would double them.
    for (int s : {5, 4, 3, 2, 1}) EXPECT_EQ(CountLogged(Format("Interstitial load retry in {0} seconds.", s)), 1) << s;
    EXPECT_TRUE(Logged("AdsManager: Interstitial load retry starting now."));

    // Rewarded: failures of loads asked for meanwhile start no second chain.
    ads->calls.clear();
    ads->RaiseRewardedLoadFailed(rewardedUnit);
    Step(1);
    manager->ShowRewardedAd(false);  // not ready: asks for a load, which fails too
    ads->RaiseRewardedLoadFailed(rewardedUnit);
    Step(1);
    RunFor(5.1);
    // The refused request loads once and the chain from the first failure loads once, which makes
    // 2. If the second failure had started its own chain, the count would be 3.
    EXPECT_EQ(ads->CountCalls("LoadRewardedAd"), 2) << "the request's load and one retry";
}

TEST_F(AdsTest, EveryPaidImpressionIsReportedToAttributionAndAnalytics) {
    StartAds();
    // The four formats are raised in a fixed order, and the checks below pick reports and events
    // by that position.
    ads->RaiseRevenuePaid("INTER", interstitialUnit, 0.004, "menu");
    ads->RaiseRevenuePaid("REWARDED", rewardedUnit, 0.012);
    ads->RaiseRevenuePaid("BANNER", bannerUnit, 0.0006);
    ads->RaiseRevenuePaid("MREC", "mrec-unit", 0.002);
    Step(1);
    // An assertion that stops the test, because entries 0 and 3 are read next and would be out of
    // range in a shorter list.
    ASSERT_EQ(attribution->reports.size(), 4u);
    const sdk::AdRevenueReport& r = attribution->reports[0];
    EXPECT_EQ(r.source, "applovin_max_sdk");
    EXPECT_EQ(r.revenue, 0.004);
    EXPECT_EQ(r.currency, "USD");
    EXPECT_EQ(r.network, "Scripted");
    EXPECT_EQ(r.adUnit, interstitialUnit);
    EXPECT_EQ(r.placement, "menu");
    EXPECT_EQ(attribution->reports[3].adUnit, "mrec-unit") << "medium rectangles too, never asked for";
    ASSERT_EQ(analytics->Count("ad_impression"), 4);
    // Entry 1 is the rewarded impression. This relies on the ad service sending no other analytics
    // event before the impressions.
    const auto& p = analytics->events[1].parameters;
    std::vector<std::string> names;
    for (const auto& a : p) names.push_back(a.name);
    // The order matters as well as the names, since the values below are read by index: 0
    // platform, 3 format, 4 value, 5 currency.
    EXPECT_EQ(names, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format", "value", "currency"}));
    EXPECT_EQ(std::get<std::string>(p[0].value), "AppLovin");
    EXPECT_EQ(std::get<std::string>(p[3].value), "REWARDED");
    EXPECT_EQ(std::get<double>(p[4].value), 0.012);
    EXPECT_EQ(std::get<std::string>(p[5].value), "USD");
}

TEST_F(AdsTest, TestModePanelPlaysEachOutcome) {
    // Test mode goes through the callback so that it is already on when the ad service is
    // activated.
    StartAds([](AdsManager& m) { m.adTestMode = true; });
    struct Case {
        bool interstitial;
        const char* button;
        const char* results;
        bool pausedAfter;
    };
    // A failed interstitial still gives "I", as a real one does. The timeout rows expect no result
    // and a pause that stays, which imitates an ad that never reports back.
    const Case cases[] = {
        {true, "TestBtn_Success", "I", false}, {true, "TestBtn_Fail", "I", false},
        {false, "TestBtn_Success", "R", false}, {false, "TestBtn_Fail", "F", false},
        {true, "TestBtn_Timeout", "", true},   {false, "TestBtn_Timeout", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + (c.interstitial ? " interstitial" : " rewarded"));
        results.clear();
        // No unit is marked ready in this test, so in test mode a request must open the panel
        // without a loaded ad.
        c.interstitial ? manager->ShowInterstitialAd() : manager->ShowRewardedAd(false);
        GameObject* panel = manager->testPanel();
        ASSERT_NE(panel, nullptr);
        // The high sorting order draws the panel above canvases with a lower one.
        EXPECT_EQ(panel->GetComponent<Canvas>()->sortingOrder, 32000);
        EXPECT_TRUE(pause()->IsSourceActive(PauseSource::Ads));
        EXPECT_TRUE(resumePanel->activeSelf());
        auto* title = panel->transform()->Find("Label")->gameObject()->GetComponent<Text>();
        EXPECT_EQ(title->text, c.interstitial ? "=== AD TEST: INTERSTITIAL ===" : "=== AD TEST: REWARDED ===");
        auto* fail = panel->transform()->Find("TestBtn_Fail/Text")->gameObject()->GetComponent<Text>();
        EXPECT_EQ(fail->text, c.interstitial ? "SKIP (not loaded)" : "FAIL (no reward)");
        bool pausedWhenRewarded = false;
        // The handler writes to a local variable of this pass, so it must be removed before the
        // pass ends; a later reward would otherwise write through a dangling reference.
        auto tok = manager->RewardedAdCompleted.AddCallable([&] { pausedWhenRewarded = pause()->IsPaused(); });
        panel->transform()->Find(c.button)->gameObject()->GetComponent<Button>()->onClick.Invoke();
        manager->RewardedAdCompleted.Remove(tok);
        EXPECT_EQ(results, c.results);
        EXPECT_EQ(pause()->IsPaused(), c.pausedAfter);
        // The panel goes away for each button, even for the timeout that leaves the game paused.
        EXPECT_EQ(manager->testPanel(), nullptr);
        if (std::string(c.results) == "R") {
            EXPECT_TRUE(pausedWhenRewarded) << "the reward comes before the game resumes";
        }
        if (c.pausedAfter) {
            EXPECT_TRUE(Logged("[AdsTest] TEST MODE: Ad STUCK — use safety panel to recover"));
            // Ends the stuck ad as the safety panel would, which also clears the pause before the
            // next row starts.
            manager->ForceCompleteCurrentAd();
            EXPECT_EQ(results, c.interstitial ? "I" : "F") << "the safety panel ends the stuck ad as its kind";
            EXPECT_FALSE(pause()->IsPaused());
        }
    }
}

TEST_F(AdsTest, ASecondAdServiceRemovesItselfAndTheFirstKeepsRunning) {
    StartAds();
    // Held by Ref because the object destroys itself: the reference then tests false, where a raw
    // pointer would dangle.
    Ref<GameObject> second = GameObject::Create("AdsManager2");
    second->AddComponent<AdsManager>();
    Step(3);
    EXPECT_FALSE(second);
    EXPECT_EQ(AdsManager::_instance(), manager);
    EXPECT_EQ(ads->CountCalls("Initialize"), 1);
    // Plays a whole ad after the second copy is gone, to show that its removal did not take the
    // first one's event handlers or instance with it.
    ads->ready[interstitialUnit] = true;
    manager->ShowInterstitialAd();
    Step(1);
    ads->RaiseInterstitialHidden(interstitialUnit);
    Step(1);
    EXPECT_EQ(results, "I") << "its subscriptions still work";
}

}  // namespace vbtest
