// Scripted runs of the real sandbox with the house ads: the spawn items behind a rewarded ad or an
// interstitial, with the ad filled, unfilled, failing, closed early or paying after its close; the
// rewarded slots; and the no-connection wall when the network is refused.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/prefs.h"
#include "engine/core/time.h"
#include "engine/net/http.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/services/AdsManager.h"
#include "game/services/InternetManager.h"
#include "game/services/RewardedAdItem.h"
#include "game/shell/Manager_saveload.h"
#include "game/shell/MapSelectionController.h"
#include "game/shell/SelectToSpawn.h"
#include "game/world/GameManager.h"
#include "game/world/PauseController.h"
#include "sdk/ads/HouseAdMediation.h"
#include "sdk/ads/HouseAdView.h"
#include "sdk/analytics/RecordingAnalytics.h"
#include "tests/game/game_fixture.h"
#include "tests/game/local_server.h"

namespace vbtest {
using namespace vb;
using game::GameManager;
using PauseSource = game::PauseController::PauseSource;

namespace {
// Plays the ad flows end to end: each test taps items by their UI path, lets the house ad run,
// closes it, and reads the outcome from the game's singletons, the UI objects, the log and the
// recorded analytics. The strings houseAds and network are written out as settings by
// BeforeSandboxLoads, so they must be set before SetUp. Subclasses do that in their own SetUp,
// while a test that needs other settings calls TearDown, changes the strings and calls SetUp
// again. CloseHouseAd goes through the ad's real close button, so the pause and its release are
// covered too.
const std::string kRewards = "UI/SpawnMenu/Panels/Rewards/Items/";

class AdGatesTest : public SandboxTest {
protected:
    // The house ads of each test: quick to load and to watch; the banner stays out of the way.
    std::string houseAds = R"({"loadSeconds": 0.1, "interstitial": {"closeAfterSeconds": 1},
                              "rewarded": {"watchSeconds": 1.5}, "banner": {"fill": false}})";
    std::string network;  // NetworkConfig members of the test, if any
    // Not owned: the installed unique_ptr holds the recorder. Each SetUp makes a new one, so its
    // counts start at zero and a pointer copied before a TearDown must not be used after it.
    sdk::RecordingAnalytics* analytics = nullptr;

    void BeforeSandboxLoads() override {
        WriteSettings("HouseAds", houseAds);
        // With network left empty no settings are written for it, and the sandbox runs with the
        // configuration it already has.
        if (!network.empty()) WriteSettings("NetworkConfig", network);
        analytics = new sdk::RecordingAnalytics();
        sdk::Analytics::Install(std::unique_ptr<sdk::Analytics>(analytics));
    }
    void OpenRewardsTab() {
        TapUi("UI/SpawnMenu/Tabs/RewardsTab");
        // Three times the 0.1 s that the house ads take to load.
        RunFor(0.3);  // the ads have loaded
    }
    GameObject* Find(const std::string& path) const { return GameObject::Find(path); }
    // The item must exist and be findable, so open the rewards tab first; the result of Find is
    // used without a null test.
    game::SelectToSpawn* Item(const std::string& name) const {
        return Find(kRewards + name)->GetComponent<game::SelectToSpawn>();
    }
    sdk::HouseAdView* HouseAd() const {
        // Null both when another mediation is installed and when no ad is up, so tests also use it
        // to check that no ad was shown.
        auto* house = dynamic_cast<sdk::HouseAdMediation*>(&sdk::AdMediation::Instance());
        return house ? house->showingView() : nullptr;
    }
    void CloseHouseAd() {
        // A failed ASSERT leaves only this helper and the calling test runs on, which is why tests
        // also assert that the ad is up themselves.
        ASSERT_NE(HouseAd(), nullptr);
        std::string root = HouseAd()->gameObject()->name();
        TapUi(root + "/Panel/Close");
        Step(2);
    }
    std::string Armed() const {
        GameObject* t = GameManager::Instance()->objectToPlace.get();
        // An empty string stands for nothing armed, so tests can compare names without handling
        // null.
        return t ? t->name() : "";
    }
    bool Paused() const { return game::PauseController::Instance()->IsPaused(); }
    // The connectivity check's request is answered in wall time: frames are stepped until it is over.
    void WaitForRequests() {
        // Limited by the wall clock and not by frames, since stepped frames can pass much faster
        // than a request is answered. After 3 seconds the loop gives up, and a request that hangs
        // fails the test's own checks instead of blocking the run.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (HttpRequest::activeCount() > 0 && std::chrono::steady_clock::now() < until) Step(1);
        Step(1);
    }
};

class NoFillTest : public AdGatesTest {
protected:
    void SetUp() override {
        // Only the rewarded ad and the banner go unfilled. Interstitials still fill, which lets
        // the test arm an item through one before the rewarded click fails.
        houseAds = R"({"loadSeconds": 0.1, "interstitial": {"closeAfterSeconds": 1}, "rewarded": {"fill": false},
                      "banner": {"fill": false}})";
        AdGatesTest::SetUp();
    }
};
}  // namespace

TEST_F(AdGatesTest, ARewardedItemArmsOnceTheHouseAdIsWatchedToTheEnd) {
    OpenRewardsTab();
    auto* crate = Item("GoldCrate");
    ASSERT_TRUE(crate->requireAdActive);
    EXPECT_TRUE(Find(kRewards + "GoldCrate/Badge")) << "the ad badge shows while it is locked";
    TapUi(kRewards + "GoldCrate");
    ASSERT_NE(HouseAd(), nullptr) << "the house rewarded ad is on screen";
    EXPECT_EQ(HouseAd()->mode(), sdk::HouseAdView::Mode::Rewarded);
    EXPECT_TRUE(Paused());
    EXPECT_TRUE(Find(kRewards + "GoldCrate/Loading"));
    EXPECT_EQ(Armed(), "") << "nothing is armed before the reward";
    EXPECT_EQ(analytics->Count("select_ads_objects"), 1);
    // Just past the 1.5 s of watchSeconds, so the reward has been paid while the ad still waits to
    // be closed.
    RunFor(1.6);
    EXPECT_EQ(Armed(), "GoldCrate") << "the reward arms the item while the ad is still up";
    EXPECT_TRUE(Paused());
    CloseHouseAd();
    EXPECT_FALSE(Paused());
    EXPECT_FALSE(Find(kRewards + "GoldCrate/Badge"));
    EXPECT_FALSE(Find(kRewards + "GoldCrate/Loading"));
    EXPECT_FALSE(crate->requireAdActive) << "unlocked for the life of the button";
    EXPECT_EQ(analytics->Count("ad_impression"), 1);
    // Taps place it, and later clicks need no ad.
    TapWorld({2, 4, 0});
    EXPECT_EQ(CountNamed("GoldCrate(Clone)"), 1);
    TapUi(kRewards + "GoldCrate");
    EXPECT_EQ(HouseAd(), nullptr);
    EXPECT_EQ(Armed(), "GoldCrate");
    // The completed rewarded ad also opened the slot the game manager named (slot 1).
    EXPECT_TRUE(GameManager::Instance()->rewardedAdItem1);
    EXPECT_FALSE(Find(kRewards + "Slot1/Badge"));
}

TEST_F(NoFillTest, WithNoFillTheItemStaysLockedAndTheClickIsUndone) {
    OpenRewardsTab();
    TapUi(kRewards + "Anvil");  // an interstitial item first: outlined, armed
    Step(1);
    ASSERT_NE(HouseAd(), nullptr) << "interstitials still fill";
    // The interstitial's close button appears after 1 second, so closing has to wait for it.
    RunFor(1.1);
    CloseHouseAd();
    ASSERT_EQ(Armed(), "Anvil");
    auto* crate = Item("GoldCrate");
    TapUi(kRewards + "GoldCrate");
    // No ad view opens at all; the failure comes straight from the ad service, and the click is
    // undone without a pause left behind.
    EXPECT_EQ(HouseAd(), nullptr);
    EXPECT_TRUE(Logged("AdsManager: Rewarded ad not ready, requesting load. Failing ad."));
    EXPECT_TRUE(Logged("[SelectToSpawn] HandleAdFailure reason:rewarded_failed_callback", LogType::Warning));
    EXPECT_FALSE(Paused());
    EXPECT_EQ(Armed(), "Anvil") << "the item before stays armed";
    EXPECT_TRUE(crate->requireAdActive);
    EXPECT_EQ(crate->currentIndex, 0);
    EXPECT_TRUE(Find(kRewards + "GoldCrate/Badge"));
    EXPECT_FALSE(Find(kRewards + "GoldCrate/Outline")) << "the outline goes back to the item before";
    EXPECT_TRUE(Find(kRewards + "Anvil/Outline"));
    // Without a completed ad the game manager opens no slot, in contrast to the rewarded run
    // above.
    EXPECT_FALSE(GameManager::Instance()->rewardedAdItem1);
}

TEST_F(AdGatesTest, AnAdThatEndsWithoutItsRewardRollsTheClickBack) {
    struct Case {
        const char* name;
        const char* rewarded;  // the HouseAds "rewarded" members
        bool watch;            // watched to the end before the close
        bool failure;          // a failure (either notice may come first) rather than a close
        // The name expected from Armed() at the end, empty when nothing may be armed.
        const char* armedAfter;
    };
    // A reward after the close comes too late for the item; the game manager still opens the slot it
    // names (slot 1) and that slot arms its object.
    const Case cases[] = {
        {"closed early", R"({"watchSeconds": 1.5})", false, false, ""},
        {"reward after the close", R"({"watchSeconds": 0.5, "reward": "AfterClose"})", true, false, "Safe"},
        {"no reward at all", R"({"watchSeconds": 0.5, "reward": "Never"})", true, false, ""},
        {"fails after it appeared", R"({"display": "FailAfterDisplay"})", false, true, ""},
        {"fails to display", R"({"display": "Fail"})", false, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The test framework has already run SetUp for the first case, so every pass begins by
        // taking that sandbox down. The sandbox of the last case is left to the framework's own
        // TearDown.
        TearDown();
        houseAds = std::string(R"({"loadSeconds": 0.1, "banner": {"fill": false}, "rewarded": )") + c.rewarded + "}";
        SetUp();
        // The checks below search the log, so lines from the case before could otherwise satisfy
        // them.
        ClearLog();
        OpenRewardsTab();
        // Gives the rollback something to restore: after a click that came to nothing, instrNum
        // has to be 1 again.
        GameManager::Instance()->ChooseInstrument(1);  // the hammer
        TapUi(kRewards + "BeachBall");
        // When the ad fails there may be no view to close, so this step depends on whether one is
        // up.
        if (HouseAd()) {
            // Longer than the 0.5 s watchSeconds of the watched cases, so these ads are complete
            // before the close and differ only in when the reward is paid, if at all.
            if (c.watch) RunFor(0.6);
            CloseHouseAd();
        }
        Step(2);
        if (c.failure) {
            EXPECT_TRUE(Logged("HandleAdFailure reason:ad_failed_to_display") ||
                        Logged("HandleAdFailure reason:rewarded_failed_callback"));
        } else {
            EXPECT_TRUE(Logged("HandleAdFailure reason:unknown"));
        }
        EXPECT_FALSE(Paused());
        EXPECT_EQ(Armed(), c.armedAfter);
        // Tests for an empty name. In the "Safe" case the slot has armed its own object, so the
        // earlier instrument is not expected back.
        if (!*c.armedAfter) {
            EXPECT_EQ(GameManager::instrNum, 1) << "the instrument chosen before comes back";
        }
        // Holds for the late reward as well: it opens the slot, but the tapped item stays locked.
        EXPECT_TRUE(Item("BeachBall")->requireAdActive);
        EXPECT_TRUE(Find(kRewards + "BeachBall/Badge"));
        // The path is taken from the panel itself, so a null result means the panel is hidden and
        // not that the name is wrong.
        EXPECT_FALSE(Find(game::AdsManager::_instance()->adBreakResumePanel->GetPath()));
    }
}

TEST_F(AdGatesTest, AnInterstitialItemArmsWhenItsAdCloses) {
    OpenRewardsTab();
    TapUi(kRewards + "GiftBox");
    ASSERT_NE(HouseAd(), nullptr);
    EXPECT_EQ(HouseAd()->mode(), sdk::HouseAdView::Mode::Interstitial);
    EXPECT_FALSE(HouseAd()->closeShown()) << "the close button waits for its countdown";
    RunFor(1.1);
    EXPECT_TRUE(HouseAd()->closeShown());
    // The close button is already there, yet nothing is armed: an interstitial pays no reward, so
    // its close is what arms the item.
    EXPECT_EQ(Armed(), "");
    CloseHouseAd();
    EXPECT_EQ(Armed(), "GiftBox");
    EXPECT_FALSE(Paused());
    EXPECT_FALSE(Find(kRewards + "GiftBox/Badge"));
}

TEST_F(AdGatesTest, RewardedSlotsOpenWithTheirAdAndArmTheirObjectsAtOnce) {
    OpenRewardsTab();
    GameManager* gm = GameManager::Instance();
    TapUi(kRewards + "Slot3");  // a pair: the game manager picks one of the two
    EXPECT_EQ(gm->currentRewAdItem, 3);
    ASSERT_NE(HouseAd(), nullptr);
    RunFor(1.6);
    CloseHouseAd();
    EXPECT_TRUE(gm->rewardedAdItem3);
    EXPECT_FALSE(gm->rewardedAdItem1);
    EXPECT_EQ(Armed(), "Football") << "armed at once, the first of the pair";
    EXPECT_FALSE(Find(kRewards + "Slot3/Badge"));
    EXPECT_TRUE(Find(kRewards + "Slot2/Badge")) << "other slots stay locked";
    // Switches the game manager to the other object of the pair, so the next tap on the open slot
    // arms BeachBall where the first armed Football.
    gm->FlipPlaceObject();
    TapUi(kRewards + "Slot3");
    EXPECT_EQ(HouseAd(), nullptr) << "an open slot needs no ad";
    EXPECT_EQ(Armed(), "BeachBall");
}

TEST_F(AdGatesTest, AnAdsFreeBuildShowsNoBadgesAndArmsAtOnce) {
    game::AdsManager::_instance()->adsNoBuild = true;
    // The flag is set after the sandbox has loaded with its badges drawn, so both kinds of item
    // have to be told to redraw.
    for (auto* item : FindObjectsOfType<game::RewardedAdItem>()) item->ChangeAdImage();
    for (auto* item : FindObjectsOfType<game::SelectToSpawn>(true)) item->UpdateVisuals();
    OpenRewardsTab();
    EXPECT_FALSE(Find(kRewards + "GoldCrate/Badge"));
    EXPECT_FALSE(Find(kRewards + "Slot2/Badge"));
    TapUi(kRewards + "GoldCrate");
    EXPECT_EQ(Armed(), "GoldCrate");
    TapUi(kRewards + "Slot2");
    EXPECT_EQ(Armed(), "Chest");
    EXPECT_EQ(HouseAd(), nullptr);
}

namespace {
class OfflineTest : public AdGatesTest {
protected:
    void SetUp() override {
        // Set before the base SetUp, which writes it out as settings. The port is a local one that
        // refuses connections, so the check fails without any outside network.
        network = R"({"connectivityCheckUrl": "http://127.0.0.1:)" + std::to_string(RefusedPort()) + R"(/"})";
        AdGatesTest::SetUp();
    }
};
}  // namespace

TEST_F(OfflineTest, WithTheNetworkRefusedTheWallShowsAndPausesTheGame) {
    // The offline state is known only once the check has been answered; a tap before that could
    // still be treated as connected.
    WaitForRequests();
    OpenRewardsTab();
    ASSERT_FALSE(game::InternetManager::Instance()->IsConnected());
    EXPECT_TRUE(Logged("[InternetManager] Connection status changed: False"));
    TapUi(kRewards + "GoldCrate");
    EXPECT_EQ(HouseAd(), nullptr) << "no ad is asked for";
    EXPECT_TRUE(Find("UI/NoConnection")) << "the wall";
    // The wall pauses under the Manual source and not under Ads, since no ad is running.
    EXPECT_TRUE(game::PauseController::Instance()->IsSourceActive(PauseSource::Manual));
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(analytics->Count("open_noconnection_wall"), 1);
    EXPECT_EQ(Item("GoldCrate")->currentIndex, 0);
    EXPECT_FALSE(Find(kRewards + "GoldCrate/Outline"));
    TapUi(kRewards + "BeachBall");  // a second wall request while it is up changes nothing
    EXPECT_EQ(analytics->Count("open_noconnection_wall"), 1);
    TapUi("UI/NoConnection/Card/Close");
    EXPECT_FALSE(Find("UI/NoConnection"));
    // Closing the wall once is enough to release the pause, even though two taps asked for the
    // wall.
    EXPECT_FALSE(Paused());
}

TEST_F(AdGatesTest, AnAddressThatAnswersCountsAsConnected) {
    // The server has to be up before SetUp, because its address goes into the settings and the
    // sandbox sends its check to it.
    LocalServer server;
    TearDown();
    network = R"({"connectivityCheckUrl": ")" + server.Url("/") + R"("})";
    SetUp();
    WaitForRequests();
    // At least one, not exactly one, as the check may be sent more than once while frames are
    // stepped.
    EXPECT_GE(server.heads(), 1);
    OpenRewardsTab();
    EXPECT_TRUE(game::InternetManager::Instance()->IsConnected());
    TapUi(kRewards + "GoldCrate");
    EXPECT_NE(HouseAd(), nullptr);
    EXPECT_FALSE(Find("UI/NoConnection"));
}

// The map list's ad-gated maps on the house ads: each watched ad counts for the map that asked, and
// the map loads when enough have been watched.
TEST_F(AdGatesTest, MapsThatAskForAdsCountTheWatchedAdsAndLoadWhenTheyAreEnough) {
    const std::string grid = "UI/MapList/Panel/Window/Grid/";
    TapUi("UI/MapList/MapsButton");
    RunFor(0.3);
    // Reads the counter that the player sees. A map without a visible counter gives "(hidden)",
    // which keeps that case apart from an empty text.
    auto progress = [&](const std::string& map) {
        GameObject* t = Find(grid + map + "/Progress");
        return t ? t->GetComponent<Text>()->text : std::string("(hidden)");
    };
    EXPECT_EQ(progress("Desert"), "0/3");
    EXPECT_EQ(progress("Castle"), "0/2");
    EXPECT_EQ(progress("TowerTown"), "(hidden)") << "one ad: the mark without a count";
    EXPECT_TRUE(Find(grid + "TowerTown/AdIcon"));
    EXPECT_FALSE(Find(grid + "Night/AdIcon"));

    auto* chooser = FindObjectOfType<game::MapSelectionController>();
    // Castle asks for two ads, so the first pass leaves it at 1 of 2 and the second one starts the
    // load.
    for (int watched = 1; watched <= 2; ++watched) {
        TapUi(grid + "Castle");
        ASSERT_NE(HouseAd(), nullptr) << watched;
        RunFor(1.6);
        CloseHouseAd();
        EXPECT_EQ(PlayerPrefs::GetInt("MapUnlock_Castle"), watched) << "kept for good";
    }
    // Checked straight after the second close, while the load is still under way; the 2.2 s that
    // follow let it finish before the template name is read.
    EXPECT_TRUE(chooser->loading()) << "enough ads: the map loads";
    RunFor(2.2);
    EXPECT_EQ(game::Manager_saveload::Instance()->baseTemplateName, "Castle");
    EXPECT_FALSE(Paused());
    // The list is opened again because the icon can only be judged while the list is on screen.
    TapUi("UI/MapList/MapsButton");
    EXPECT_FALSE(Find(grid + "Castle/AdIcon")) << "unlocked";
}

}  // namespace vbtest
