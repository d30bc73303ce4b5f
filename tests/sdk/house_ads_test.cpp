// The service stand-ins on the engine alone: the house ads' loading, showing, rewards and failures as
// their settings say, the main-thread delivery of their callbacks, the banner strip in the safe area,
// and the JSON-lines files of the attribution and analytics stand-ins.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/localization.h"
#include "engine/core/time.h"
#include "engine/platform/files.h"
#include "engine/platform/screen.h"
#include "sdk/ads/HouseAdMediation.h"
#include "sdk/ads/HouseAdView.h"
#include "sdk/ads/HouseBannerView.h"
#include "sdk/analytics/FileAnalytics.h"
#include "sdk/attribution/FileAttribution.h"
#include "support/fixture.h"

namespace vbtest {
using namespace vb;
using sdk::AdMediation;

namespace {
// Runs the house ads inside the headless engine and compares a string of recorded callbacks with
// the order each test expects. Start writes a settings file into the test's data folder, installs
// a new service, subscribes to its events and initializes it; the tests then load, show and close
// ads. Ad time moves on only as frames are run, so Step and RunFor decide which callbacks have
// arrived when the string is read. The last test needs no ad service: it writes reports and reads
// the files back line by line.
const std::string kInter = "inter-unit", kRewarded = "rewarded-unit", kBanner = "banner-unit";

class HouseAdsTest : public EngineTest {
protected:
    // Not owned: Start hands the object to AdMediation::Install in a unique_ptr. The pointer is
    // good until another service is installed or the statics are reset at teardown.
    sdk::HouseAdMediation* house = nullptr;
    std::string seen;  // the callbacks, in order, as "kind:event "

    // Safe area and dpi are static Screen state that outlives a test, so they are put back here.
    // The tests also call this by hand when they restart the engine.
    void TearDown() override {
        Screen::SetSafeArea({});
        Screen::SetDpi(96);
        EngineTest::TearDown();
    }
    // The service with these HouseAds members laid over the content's, started and listened to.
    void Start(const std::string& settings, bool mainThread = true) {
        std::filesystem::create_directories(std::filesystem::path(dataDir_) / "settings");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the service is created.
        std::ofstream(std::filesystem::path(dataDir_) / "settings/HouseAds.json") << settings;
        house = new sdk::HouseAdMediation();
        AdMediation::Install(std::unique_ptr<AdMediation>(house));
        // Set before Initialize, so that even the init callback follows the chosen delivery.
        house->SetInvokeEventsOnMainThread(mainThread);
        // The inner lambdas copy `kind`, because the parameter refers to a temporary string that
        // is gone once `listen` returns.
        auto listen = [this](AdMediation::FullscreenEvents& e, const std::string& kind) {
            e.OnAdLoadedEvent.AddCallable([=, this](const std::string&, const sdk::AdInfo&) { seen += kind + ":loaded "; });
            e.OnAdLoadFailedEvent.AddCallable(
                [=, this](const std::string&, const sdk::AdErrorInfo& err) { seen += kind + ":loadfailed(" + err.message + ") "; });
            e.OnAdDisplayedEvent.AddCallable([=, this](const std::string&, const sdk::AdInfo&) { seen += kind + ":displayed "; });
            e.OnAdDisplayFailedEvent.AddCallable(
                [=, this](const std::string&, const sdk::AdErrorInfo&, const sdk::AdInfo&) { seen += kind + ":displayfailed "; });
            e.OnAdHiddenEvent.AddCallable([=, this](const std::string&, const sdk::AdInfo&) { seen += kind + ":hidden "; });
            e.OnAdRevenuePaidEvent.AddCallable(
                [=, this](const std::string&, const sdk::AdInfo& info) { seen += kind + ":revenue(" + Format("{0}", info.revenue) + ") "; });
        };
        listen(house->Interstitial, "I");
        listen(house->Rewarded, "R");
        house->Rewarded.OnAdReceivedRewardEvent.AddCallable(
            [this](const std::string&, const sdk::AdReward& r, const sdk::AdInfo&) { seen += "R:reward(" + r.label + ") "; });
        house->Banner.OnAdLoadedEvent.AddCallable([this](const std::string&, const sdk::AdInfo&) { seen += "B:loaded "; });
        house->Banner.OnAdRevenuePaidEvent.AddCallable([this](const std::string&, const sdk::AdInfo&) { seen += "B:revenue "; });
        house->OnSdkInitializedEvent.AddCallable([this](const sdk::SdkConfiguration&) { seen += "init "; });
        // Comes after all the subscriptions: with the main-thread switch off, the init event fires
        // inside this call and a later listener would miss it.
        house->Initialize({kInter, kRewarded, kBanner});
    }
    // Presses close on the ad now showing, then runs a frame so that queued callbacks arrive. A
    // failed ASSERT leaves only this helper; the calling test goes on.
    void Close() {
        ASSERT_NE(house->showingView(), nullptr);
        house->showingView()->OnCloseClicked();
        Step(1);
    }
};
}  // namespace

TEST_F(HouseAdsTest, FullScreenAdsPlayEveryOutcomeTheSettingsAskFor) {
    struct Case {
        const char* name;
        const char* settings;
        bool rewarded;
        float watch;  // seconds on screen before the close; <0: no close
        const char* sequence;
    };
    // Each sequence is the whole record, so a missing, extra or misplaced callback fails the row.
    // Without fill, for example, the load fails and the later show adds displayfailed.
    const Case cases[] = {
        {"interstitial", R"({"loadSeconds": 0.2, "interstitial": {"closeAfterSeconds": 1, "revenue": 0.004}})", false, 1.1f,
         "init I:loaded I:displayed I:revenue(0.004) I:hidden "},
        {"interstitial without fill", R"({"interstitial": {"fill": false}})", false, -1,
         "init I:loadfailed(No fill) I:displayfailed "},
        {"interstitial that fails", R"({"interstitial": {"display": "Fail"}})", false, -1,
         "init I:loaded I:displayfailed "},
        {"interstitial that fails once up", R"({"interstitial": {"display": "FailAfterDisplay"}})", false, -1,
         "init I:loaded I:displayed I:revenue(0.004) I:displayfailed "},
        {"rewarded watched", R"({"rewarded": {"watchSeconds": 1, "revenue": 0.012}})", true, 1.1f,
         "init R:loaded R:displayed R:revenue(0.012) R:reward(Reward) R:hidden "},
        {"rewarded paid after the close", R"({"rewarded": {"watchSeconds": 1, "reward": "AfterClose"}})", true, 1.1f,
         "init R:loaded R:displayed R:revenue(0.012) R:hidden R:reward(Reward) "},
        {"rewarded closed early", R"({"rewarded": {"watchSeconds": 1}})", true, 0.5f,
         "init R:loaded R:displayed R:revenue(0.012) R:hidden "},
        {"rewarded that never pays", R"({"rewarded": {"watchSeconds": 1, "reward": "Never"}})", true, 1.1f,
         "init R:loaded R:displayed R:revenue(0.012) R:hidden "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives each row a new engine and data folder. The pairing stays balanced: the first pass
        // tears down what gtest set up, and the last row's engine is left for gtest's own
        // TearDown.
        TearDown();
        SetUp();
        seen.clear();
        // Joins two objects by dropping the row's opening brace: {"creatives": [], followed by
        // "interstitial": {"fill": false}}. A row must therefore start with a brace and hold at
        // least one member, or the result is not valid JSON.
        Start(std::string(R"({"creatives": [],)") + std::string(c.settings).substr(1));
        const std::string& unit = c.rewarded ? kRewarded : kInter;
        c.rewarded ? house->LoadRewardedAd(unit) : house->LoadInterstitial(unit);
        // 0.6 s is 30 frames of 0.02 s, well past the 0.2 s load time of the first row.
        RunFor(0.6);
        c.rewarded ? house->ShowRewardedAd(unit) : house->ShowInterstitial(unit);
        Step(1);
        if (c.watch >= 0) {
            ASSERT_NE(house->showingView(), nullptr);
            if (!c.rewarded) {
                EXPECT_FALSE(house->showingView()->closeShown()) << "the countdown comes first";
            }
            Time::set_timeScale(0);  // the game is paused for the ad; the ad's clock is real time
            // 1.1 s is 55 frames and passes the one-second limits in the settings; 0.5 s is 25
            // frames and closes a rewarded ad before its reward is earned.
            RunFor(c.watch);
            Close();
            Step(1);
        }
        EXPECT_EQ(seen, c.sequence);
        EXPECT_EQ(house->showingView(), nullptr);
        EXPECT_FALSE(c.rewarded ? house->IsRewardedAdReady(unit) : house->IsInterstitialReady(unit)) << "shown once";
    }
}

TEST_F(HouseAdsTest, CallbacksWaitForTheNextFrameWithTheMainThreadSwitchOnAndComeAtOnceWithItOff) {
    Start(R"({"loadSeconds": 0})");
    EXPECT_EQ(seen, "") << "queued";
    Step(1);
    EXPECT_EQ(seen, "init ");
    TearDown();
    SetUp();
    seen.clear();
    Start(R"({"loadSeconds": 0})", false);
    // No frame has run since Start, so the callback came from within Initialize itself.
    EXPECT_EQ(seen, "init ");
    house->ShowInterstitial("unknown-unit");
    EXPECT_EQ(seen, "init I:displayfailed ") << "a unit that is not ready fails to display";
    house->LoadInterstitial("unknown-unit");
    EXPECT_EQ(seen, "init I:displayfailed I:loadfailed(Unknown ad unit 'unknown-unit') ");
}

TEST_F(HouseAdsTest, TheBannerIsAStripOfItsWidthInTheSafeAreaPaidOncePerLoad) {
    Screen::SetSize(1280, 720);
    Screen::SetDpi(320);  // two pixels per dp
    Screen::SetSafeArea({40, 20, 1200, 680});
    Start(R"({"loadSeconds": 0.1})");
    Step(1);
    house->CreateBanner(kBanner, {sdk::BannerPosition::BottomCenter, false});
    house->SetBannerWidth(kBanner, 300);
    house->LoadBanner(kBanner);
    // Asked for while the 0.1 s load is still running; the strip appears and pays once the load is
    // done, within the 0.3 s that follow.
    house->ShowBanner(kBanner);
    RunFor(0.3);
    sdk::HouseBannerView* v = house->bannerView();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(seen, "init B:loaded B:revenue ");
    struct Case {
        sdk::BannerPosition position;
        Rect rect;
    };
    // At two pixels per dp, 300 x 50 dp is 600 x 100 px. The safe area spans x 40 to 1240 and y 20
    // to 700, with y upwards. BottomCenter: x = 40 + (1200 - 600) / 2 = 340. TopLeft: y = 700 -
    // 100 = 600. CenterRight: x = 1240 - 600 = 640, y = 20 + (680 - 100) / 2 = 310.
    const Case cases[] = {
        {sdk::BannerPosition::BottomCenter, {340, 20, 600, 100}},
        {sdk::BannerPosition::TopLeft, {40, 600, 600, 100}},
        {sdk::BannerPosition::CenterRight, {640, 310, 600, 100}},
    };
    for (const Case& c : cases) {
        // No frame runs before the rectangle is read, so a new position must take effect at once.
        house->UpdateBannerPosition(kBanner, c.position);
        Rect r = v->ScreenRect();
        EXPECT_EQ(r.x, c.rect.x) << EnumName(c.position);
        EXPECT_EQ(r.y, c.rect.y) << EnumName(c.position);
        EXPECT_EQ(r.width, c.rect.width);
        EXPECT_EQ(r.height, c.rect.height);
    }
    // Adaptive banners grow with their width, from 50 to 90 dp.
    v->adaptive = true;
    // The expected heights fit width x 50 / 320 held to the limits: 400 gives 62.5, 300 would give
    // 46.9 and is raised to 50, 640 would give 100 and is cut to 90.
    for (auto [width, height] : {std::pair{300.0f, 50.0f}, {400.0f, 62.5f}, {640.0f, 90.0f}}) {
        v->widthDp = width;
        EXPECT_EQ(v->HeightDp(), height) << width;
    }
    house->ShowBanner(kBanner);
    RunFor(0.3);
    EXPECT_EQ(seen, "init B:loaded B:revenue ") << "shown again: not a new impression";
    // A new load, unlike a repeated show, counts as a new impression and is paid again.
    house->LoadBanner(kBanner);
    RunFor(0.3);
    EXPECT_EQ(seen, "init B:loaded B:revenue B:loaded B:revenue ");
    house->DestroyBanner(kBanner);
    Step(1);
    EXPECT_EQ(house->bannerView(), nullptr);
}

// The badge's word shows whole in every language, on a narrow strip (picture and badge only) as on a wide
// one (with the title): "РЕКЛАМА" is one word, which cannot wrap.
TEST_F(HouseAdsTest, TheBannersBadgeShowsItsWholeWordInEveryLanguage) {
    Screen::SetSize(1280, 720);
    for (const std::string& lang : Localization::Languages()) {
        // Chosen before the banner is created, so its texts are built in this language.
        ASSERT_TRUE(Localization::SetCurrentLanguage(lang));
        Start(R"({"loadSeconds": 0.1})");
        Step(1);
        house->CreateBanner(kBanner, {sdk::BannerPosition::BottomRight, false});
        house->LoadBanner(kBanner);
        house->ShowBanner(kBanner);
        RunFor(0.3);
        sdk::HouseBannerView* v = house->bannerView();
        ASSERT_NE(v, nullptr);
        for (float width : {120.0f, 320.0f, 640.0f}) {
            v->widthDp = width;
            // A frame lets the layout take up the new width before the badge is measured.
            Step(1);
            auto* badge = GameObject::Find("HouseBanner/Strip/AdBadge/Text")->GetComponent<Text>();
            ASSERT_NE(badge, nullptr);
            // The text's preferred width is what it needs unwrapped; half a unit is allowed for
            // rounding.
            EXPECT_LE(badge->preferredWidth(), badge->rectTransform()->rect().width + 0.5f)
                << lang << " at " << width << " dp: \"" << badge->text << "\" is cut off";
        }
        house->DestroyBanner(kBanner);
        // Drops this language's service, which leaves `house` dangling until the next Start
        // assigns it.
        AdMediation::Install(nullptr);
        Step(1);
    }
    ASSERT_TRUE(Localization::SetCurrentLanguage("English"));
}

TEST_F(EngineTest, TheAttributionAndAnalyticsStandInsWriteOneJsonLinePerReport) {
    sdk::FileAttribution attribution;
    // The network name holds quotes and a line break on purpose: written unescaped, they would
    // split the report over two lines or spoil its JSON.
    attribution.TrackAdRevenue({"applovin_max_sdk", 0.004, "USD", "House \"net\"\nwork", "unit-1", ""});
    attribution.TrackAdRevenue({"applovin_max_sdk", 0.012, "USD", "House", "unit-2", "shop"});
    sdk::FileAnalytics analytics;
    analytics.LogEvent("ad_impression", {{"ad_platform", std::string("AppLovin")}, {"value", 0.5}, {"n", int64_t{3}}});
    analytics.LogEvent("coffeebreak_start");

    // Parses each line on its own, so a record spread over several lines makes the parser throw. A
    // file that cannot be opened gives an empty list, which the size checks catch.
    auto lines = [](const std::string& path) {
        std::vector<nlohmann::json> out;
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    };
    // Read while `attribution` still exists, so reports must reach the file as they are made, not
    // when the object is destroyed.
    auto reports = lines(sdk::FileAttribution::FilePath());
    ASSERT_EQ(reports.size(), 2u) << "texts with quotes and line breaks stay on their line";
    EXPECT_EQ(reports[0]["network"], "House \"net\"\nwork");
    EXPECT_EQ(reports[0]["revenue"], 0.004);
    EXPECT_EQ(reports[1]["placement"], "shop");
    EXPECT_EQ(reports[1]["currency"], "USD");
    // The time differs from run to run, so only its presence is checked.
    EXPECT_TRUE(reports[1].contains("time"));
    auto events = lines(sdk::FileAnalytics::FilePath());
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["params"]["ad_platform"], "AppLovin");
    EXPECT_EQ(events[0]["params"]["n"], 3);
    // An event logged without parameters leaves the key out altogether instead of writing an empty
    // object.
    EXPECT_FALSE(events[1].contains("params"));
}

}  // namespace vbtest
