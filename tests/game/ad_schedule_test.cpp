// The timed interstitials and the banner of the ad service: the coffee break's wait and countdown,
// the gameplay timer and its panel, and the banner's width in step with the safe area.
#include <gtest/gtest.h>

#include "engine/audio/audio_listener.h"
#include "engine/core/time.h"
#include "engine/platform/screen.h"
#include "tests/game/ads_fixture.h"

namespace vbtest {
using namespace vb;
using game::AdsManager;

namespace {
// Checks the ad manager's two interstitial timers and its banner against a scripted ad service
// that records the calls it gets and answers when a test raises a callback. StartAds hands the
// manager to a test's settings function, then RunFor and Step move time while panels, pause
// sources, log lines and analytics show what the manager did. An interstitial that was shown ends
// only when the test raises its hidden callback. Screen density and safe area are global, so
// TearDown puts them back for the next test.
class AdScheduleTest : public AdsTest {
protected:
    void TearDown() override {
        Screen::SetDpi(96);
        Screen::SetSafeArea({});
        AdsTest::TearDown();
    }
    // Starts the coffee break with a short first wait.
    void StartSchedule(float delay, int countdown = 3) {
        StartAds([&](AdsManager& m) {
            m.enableScheduledInterstitial = true;
            m.initialInterstitialDelaySeconds = delay;
            // Unlike the first waits used here, so the logged number of seconds tells whether the
            // initial delay or the interval is running.
            m.interstitialIntervalSeconds = 4;
            m.interstitialCountdownSeconds = countdown;
        });
    }
};
}  // namespace

TEST_F(AdScheduleTest, TheCoffeeBreakCountsOnlyUnpausedPlayThenCountsDownAndAsksForTheAd) {
    StartSchedule(2);
    EXPECT_TRUE(Logged("[AdsTest] StartScheduledInterstitial: waiting 2s before next coffeebreak"));
    ads->ready[interstitialUnit] = true;
    // Starts as true so that the check below also fails if the ad is never asked for.
    bool panelUpAtTheRequest = true;
    ads->onCall = [&](const std::string& call) {
        // Runs inside the service call and so sees the panel at the very moment of the request,
        // which a check after RunFor could not. The rfind at position 0 is a prefix test.
        if (call.rfind("ShowInterstitial", 0) == 0) panelUpAtTheRequest = adPanel->activeSelf();
    };
    // Time in a menu, and a faster or slower game, change nothing of the wait.
    Time::set_timeScale(0.25f);
    RunFor(1);
    pause()->RequestPause(PauseSource::Menu);
    RunFor(5);
    EXPECT_FALSE(manager->isCountdownActive());
    pause()->ReleasePause(PauseSource::Menu);
    RunFor(0.9);
    EXPECT_FALSE(manager->isCountdownActive());
    // The wait so far is 1 s at a quarter speed, nothing for the 5 s in the menu, and 0.9 s after
    // it; these 0.2 s make it 2.1 s and pass the 2 s delay.
    RunFor(0.2);
    ASSERT_TRUE(manager->isCountdownActive());
    EXPECT_EQ(analytics->Count("coffeebreak_start"), 1);
    EXPECT_TRUE(pause()->IsSourceActive(PauseSource::Ads));
    EXPECT_TRUE(AudioListener::pause());
    EXPECT_TRUE(adPanel->activeSelf());
    EXPECT_TRUE(pauseBtn->activeSelf());
    EXPECT_EQ(adText->text, " 3");
    RunFor(1.05);
    EXPECT_EQ(adText->text, " 2");
    RunFor(2);
    EXPECT_EQ(ads->CountCalls("ShowInterstitial"), 1) << "three real seconds after the countdown began";
    EXPECT_FALSE(panelUpAtTheRequest) << "the countdown is gone before the ad is asked for";
    EXPECT_TRUE(Logged("AdsManager: Interstitial countdown finished, requesting display."));
    Step(1);
    ads->RaiseInterstitialHidden(interstitialUnit);
    Step(1);
    EXPECT_EQ(analytics->Count("coffeebreak_complete"), 1);
    // The scheduled ad counts as in flight until its hidden callback arrives, and only then does
    // the next wait begin.
    EXPECT_FALSE(manager->isScheduledAdInFlight());
    EXPECT_TRUE(Logged("[AdsTest] StartScheduledInterstitial: waiting 4s before next coffeebreak")) << "the interval";
}

TEST_F(AdScheduleTest, CountdownLengthsAndTheirLogLines) {
    struct Case {
        int configured;
        std::vector<int> logged;
    };
    // A countdown of 12 logs its start, 10, and each second from 5 down; 0 and negative lengths
    // act as 1.
    for (const Case& c : {Case{12, {12, 10, 5, 4, 3, 2, 1}}, Case{0, {1}}, Case{-3, {1}}}) {
        SCOPED_TRACE(c.configured);
        TearDown();
        SetUp();
        ClearLog();
        StartSchedule(0.1f, c.configured);
        RunFor(0.2);
        ASSERT_TRUE(manager->isCountdownActive());
        RunFor(std::max(1, c.configured) + 0.1);
        std::vector<int> seen;
        // Counts down from above the longest countdown, so seen has the same order as the expected
        // list and picks up lines that should not be there.
        for (int i = 15; i >= 0; --i)
            if (Logged(Format("AdsManager: Interstitial will attempt to show in {0} seconds.", i))) seen.push_back(i);
        EXPECT_EQ(seen, c.logged);
        EXPECT_FALSE(manager->isCountdownActive());
    }
}

TEST_F(AdScheduleTest, AMenuOpenedDuringTheCountdownRefusesTheAdAndTheWaitStartsAgain) {
    StartSchedule(0.1f);
    RunFor(0.2);
    ASSERT_TRUE(manager->isCountdownActive());
    pause()->RequestPause(PauseSource::Menu);
    // The countdown runs on through the menu's pause; the menu matters only when the ad is asked
    // for.
    RunFor(3.1);
    EXPECT_TRUE(Logged("AdsManager: Interstitial ad skipped because menu is open."));
    // A refused ad still completes its flow, and without that the schedule would not go back to
    // waiting.
    EXPECT_EQ(interstitialCompleted, 1);
    EXPECT_EQ(analytics->Count("coffeebreak_complete"), 1);
    EXPECT_TRUE(Logged("waiting 4s before next coffeebreak"));
    EXPECT_FALSE(adPanel->activeSelf());
}

TEST_F(AdScheduleTest, SwitchingTheScheduleUndoesARunningCountdownOrRestartsTheWait) {
    StartSchedule(0.1f);
    RunFor(0.2);
    ASSERT_TRUE(manager->isCountdownActive());
    manager->SetEnableScheduledInterstitial(false);
    EXPECT_TRUE(Logged("[AdsTest] SetEnableScheduledInterstitial(False), was=True"));
    EXPECT_TRUE(Logged("AdsManager: StopScheduledInterstitial — cleaning up active countdown."));
    EXPECT_FALSE(manager->isCountdownActive());
    EXPECT_FALSE(pause()->IsPaused());
    EXPECT_FALSE(AudioListener::pause());
    EXPECT_FALSE(adPanel->activeSelf());
    RunFor(5);
    EXPECT_EQ(ads->CountCalls("ShowInterstitial"), 0);

    // Switched on while it waits: from the initial delay again.
    manager->SetInitialInterstitialDelay(1);
    manager->SetEnableScheduledInterstitial(true);
    RunFor(0.6);
    manager->SetEnableScheduledInterstitial(true);
    // 1.2 s have passed since the first switch-on, more than the 1 s delay, but only 0.6 s since
    // the second; the next 0.5 s bring that to 1.1 s.
    RunFor(0.6);
    EXPECT_FALSE(manager->isCountdownActive()) << "the wait began again";
    RunFor(0.5);
    EXPECT_TRUE(manager->isCountdownActive());
}

TEST_F(AdScheduleTest, AnAdsFreeBuildNeverStartsEitherSchedule) {
    StartAds([](AdsManager& m) {
        m.adsNoBuild = true;
        m.enableScheduledInterstitial = true;
        m.initialInterstitialDelaySeconds = 0.1f;
        m.enableInterstitialGP = true;
        m.initialInterstitialGPDelaySeconds = 0.1f;
    });
    RunFor(2);
    EXPECT_FALSE(manager->isCountdownActive());
    EXPECT_FALSE(gpPanel->activeSelf());
    EXPECT_FALSE(pause()->IsPaused());
}

TEST_F(AdScheduleTest, TheGameplayTimerRunsOnGameTimeAndItsPanelAsksForTheAd) {
    StartAds([](AdsManager& m) {
        m.enableInterstitialGP = true;
        m.initialInterstitialGPDelaySeconds = 100;
        m.interstitialGPIntervalSeconds = 100;
    });
    RunFor(0.5);
    // 99.5 s are left, and the text drops the fraction.
    EXPECT_EQ(gpText->text, "01:39");
    pause()->RequestPause(PauseSource::Menu);
    RunFor(5);
    EXPECT_EQ(gpText->text, "01:39") << "a pause stops it";
    pause()->ReleasePause(PauseSource::Menu);
    Time::set_timeScale(4);  // game time, so a faster game runs it out sooner
    // 25 s at scale 4 are 100 s of game time; with the 0.5 s from before, the timer passes its 100
    // s.
    RunFor(25);
    EXPECT_TRUE(gpPanel->activeSelf());
    EXPECT_TRUE(pause()->IsSourceActive(PauseSource::Ads));
    // Its button asks for the interstitial, which goes ahead under the Ads source alone.
    ads->ready[interstitialUnit] = true;
    gpButton->onClick.Invoke();
    EXPECT_EQ(ads->CountCalls("ShowInterstitial"), 1);
    Step(1);
    ads->RaiseInterstitialHidden(interstitialUnit);
    Step(1);
    EXPECT_FALSE(gpPanel->activeSelf());
    EXPECT_FALSE(pause()->IsPaused());
    EXPECT_NEAR(manager->interstitialGPTimer(), 100, 0.2);

    // Any interstitial flow restarts it, whoever asked.
    RunFor(2);
    manager->ShowInterstitialAd();  // not loaded: completes at once
    // At scale 4 the two seconds took about 8 off the timer, so a value near 100 shows that it was
    // restarted.
    EXPECT_NEAR(manager->interstitialGPTimer(), 100, 0.1);
}

TEST_F(AdScheduleTest, TheBannerWidthFollowsTheSafeAreaInDensityIndependentUnits) {
    struct Case {
        float share, dpi, safeWidth;
        float dp;
    };
    const Case cases[] = {
        {0.5f, 420, 1080, 205.71f},         // 540 px / 2.625
        {0.5f, 160, 1081, 540},             // 540.5 rounds to the even 540
        {0.5f, 160, 1083, 542},             // 541.5 rounds to the even 542
        {1.7f, 320, 1000, 500},             // a share above 1 acts as 1
        {-0.2f, 320, 1000, 0.5f},           // below 0 as 0: one pixel
    };
    StartAds();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.safeWidth);
        manager->bannerMaxWidthPercent = c.share;
        Screen::SetDpi(c.dpi);
        // The width in pixels is divided by dpi / 160: at 320 dpi, 1000 px become 500 and the
        // one-pixel minimum becomes 0.5.
        EXPECT_NEAR(manager->GetTargetBannerWidthDp(static_cast<int>(c.safeWidth)), c.dp, 0.01f);
    }
    Screen::SetDpi(96);
    manager->bannerMaxWidthPercent = 0.5f;

    // Made once at the start and loaded; shown when it loads; re-sized after a rotation.
    EXPECT_TRUE(ads->bannerCreated);
    EXPECT_EQ(ads->bannerConfiguration.position, sdk::BannerPosition::BottomCenter);
    EXPECT_TRUE(ads->bannerConfiguration.isAdaptive);
    EXPECT_EQ(ads->CountCalls("LoadBanner"), 1);
    EXPECT_EQ(manager->lastAppliedSafeWidthPixels(), Screen::width());
    ads->RaiseBannerLoaded(bannerUnit);
    Step(1);
    EXPECT_TRUE(ads->bannerShown);
    // Forgets the calls made at the start, so the counts below cover only the frames that follow.
    ads->calls.clear();
    Step(3);
    EXPECT_EQ(ads->CountCalls("SetBannerWidth"), 0) << "only a change of the safe area sets a width";
    Screen::SetSafeArea({40, 0, 1000, 720});
    Step(1);
    EXPECT_EQ(ads->CountCalls("SetBannerWidth"), 1);
    // Half of the 1000 px safe width is 500 px, and 96 dpi gives a divisor of 96 / 160 = 0.6.
    EXPECT_NEAR(ads->bannerWidthDp, 500 / 0.6f, 0.01f);
    EXPECT_EQ(manager->lastAppliedSafeWidthPixels(), 1000);
}

TEST_F(AdScheduleTest, ABannerThatFailsToLoadIsTriedAgainEveryFiveSeconds) {
    StartAds();
    ads->calls.clear();
    ads->RaiseBannerLoadFailed(bannerUnit);
    ads->RaiseBannerLoadFailed("someone-else");  // other units are not the banner's business
    Step(1);
    // Two failures were raised but one is logged, since the other unit's is ignored.
    EXPECT_EQ(CountLogged("AdsManager: Failed to load banner"), 1);
    RunFor(4.9);
    EXPECT_EQ(ads->CountCalls("LoadBanner"), 0);
    // Takes the time since the failure from just under 5 s to just over it, so the retry falls in
    // this stretch.
    RunFor(0.2);
    EXPECT_EQ(ads->CountCalls("LoadBanner"), 1);
    EXPECT_EQ(ads->CountCalls("UpdateBannerPosition"), 1) << "the banner is made once and moved after";
    EXPECT_EQ(ads->CountCalls("CreateBanner"), 0);
}

TEST_F(AdScheduleTest, WithoutABannerUnitThereIsNoBanner) {
    // Has to be written before StartAds, because the manager decides about the banner as it
    // starts.
    WriteSettings("AdsConfig", R"({"androidBannerAdUnitId": ""})");
    StartAds();
    EXPECT_TRUE(Logged("AdsManager: Banner enabled, but Banner Ad Unit Id is empty.", LogType::Warning));
    EXPECT_FALSE(ads->bannerCreated);
    EXPECT_FALSE(manager->bannerCreated());
}

}  // namespace vbtest
