// The connectivity watch and the no-connection wall, and the web-portal bridge.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/net/http.h"
#include "engine/platform/application.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/services/InstantGameBridge.h"
#include "game/services/InternetManager.h"
#include "game/services/UI_NoConnection.h"
#include "game/world/EventManager.h"
#include "game/world/PauseController.h"
#include "sdk/analytics/RecordingAnalytics.h"
#include "tests/game/game_fixture.h"
#include "tests/game/local_server.h"

namespace vbtest {
using namespace vb;
using game::InternetManager;
using PauseSource = game::PauseController::PauseSource;

namespace {
// Drives the connection watch with a forced reachability or a local HTTP server, the no-connection
// wall through the event that requests it, and the portal bridge through its callbacks. Make
// subscribes to the watch before a frame has run, so `changes` holds the announcements in order,
// the first poll's included. The wall tests build the component with or without its panel, then
// read the effect from the pause service, the time scale and the recorded analytics. The override
// or settings file that decides a test's outcome has to be in place before the frame whose poll
// should see it.
class ConnectivityTest : public GameTest {
protected:
    std::vector<bool> changes;
    InternetManager* Make() {
        auto* m = GameObject::Create("InternetManager")->AddComponent<InternetManager>();
        m->OnConnectionStatusChanged.AddCallable([this](bool c) { changes.push_back(c); });
        return m;
    }
};
}  // namespace

TEST_F(ConnectivityTest, TheInterfacesAreAskedLiveAndChangesAreAnnouncedByThePollEveryFiveSeconds) {
    Application::SetReachabilityOverride(NetworkReachability::NotReachable);
    InternetManager* m = Make();
    Step(1);  // the first poll, at the first frame: the state starts as connected
    EXPECT_EQ(changes, std::vector<bool>{false});
    EXPECT_TRUE(Logged("[InternetManager] Connection status changed: False"));
    // Back between two polls: asked live, announced at the next poll.
    Application::SetReachabilityOverride(NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_TRUE(m->IsConnected());
    // The first poll ran at the first frame, so 4.8 seconds stay short of the second one and the
    // count holds at 1; another 0.3 makes 5.1 and passes it.
    RunFor(4.8);
    EXPECT_EQ(changes.size(), 1u);
    RunFor(0.3);
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
    // Lost and back within one period: nothing to announce.
    RunFor(2);
    // About 7.1 seconds in, the connection goes for one second and returns at about 8.1. The poll
    // near 10 seconds finds the same state as the one near 5, so the count is still 2 at 11.1.
    Application::SetReachabilityOverride(NetworkReachability::NotReachable);
    RunFor(1);
    Application::SetReachabilityOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
    RunFor(3);
    EXPECT_EQ(changes.size(), 2u);
    // The poll runs on game time: none while the time scale is 0.
    Application::SetReachabilityOverride(NetworkReachability::NotReachable);
    // Twelve seconds would cover two polls if they ran on real time. Once the scale is back at 1,
    // 5.1 seconds are longer than a whole period, so a poll falls within them wherever the pause
    // cut the period.
    Time::set_timeScale(0);
    RunFor(12);
    EXPECT_EQ(changes.size(), 2u);
    EXPECT_FALSE(m->IsConnected()) << "still answered live";
    Time::set_timeScale(1);
    RunFor(5.1);
    EXPECT_EQ(changes.size(), 3u);
}

TEST_F(ConnectivityTest, WithACheckAddressAnAnswerMeansConnectedAndARefusalNot) {
    LocalServer server;
    // Both cases share one test body, so the fixture is taken down and set up by hand for each.
    // That does not empty `changes`: the answering case must come first, because it leaves the
    // list empty for the refused one.
    for (bool answers : {true, false}) {
        SCOPED_TRACE(answers ? "answers" : "refused");
        TearDown();
        SetUp();
        std::string url = answers ? server.Url("/ping") : "http://127.0.0.1:" + std::to_string(RefusedPort()) + "/";
        WriteSettings("NetworkConfig", R"({"connectivityCheckUrl": ")" + url + R"("})");
        Application::SetReachabilityOverride(NetworkReachability::NotReachable);  // the address decides
        InternetManager* m = Make();
        // Waits for the request to end, for at most 200 frames. The lower bound on the frame count
        // keeps the loop from stopping before the watch has had a frame in which to send its
        // request, when no request is active yet.
        for (int i = 0; i < 200 && (HttpRequest::activeCount() > 0 || Time::frameCount() < 3); ++i) Step(1);
        EXPECT_EQ(m->IsConnected(), answers);
        // The state starts as connected, so an answer changes nothing and announces nothing, while
        // a refusal is a change and is announced once as false.
        EXPECT_EQ(changes, answers ? std::vector<bool>{} : std::vector<bool>{false});
    }
    // Since connected is also the starting state, the answering case could pass without asking
    // anybody. This shows that a request did reach the server.
    EXPECT_GE(server.heads(), 1);
}

TEST_F(ConnectivityTest, ASecondWatchRemovesItself) {
    InternetManager* first = Make();
    // Held as a Ref, which turns false once its object is destroyed; a raw pointer could not be
    // tested after the step.
    Ref<GameObject> second = GameObject::Create("Another");
    second->AddComponent<InternetManager>();
    Step(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(InternetManager::Instance(), first);
}

namespace {
// Gives the wall tests an analytics recorder and a wall assembled by hand, with the panel and
// close button as optional parts.
class WallTest : public GameTest {
protected:
    sdk::RecordingAnalytics* analytics = nullptr;
    GameObject* panel = nullptr;
    Button* close = nullptr;
    game::UI_NoConnection* wall = nullptr;
    void SetUp() override {
        GameTest::SetUp();
        // Install takes ownership through the unique_ptr. The raw pointer is kept only to read the
        // counts, and is good for as long as this recorder stays installed.
        analytics = new sdk::RecordingAnalytics();
        sdk::Analytics::Install(std::unique_ptr<sdk::Analytics>(analytics));
    }
    void MakeWall(bool withPanel) {
        GameObject* g = GameObject::Create("Wall");
        // The object stays inactive while it is put together, so the component first becomes
        // active with its panel and button already assigned.
        g->SetActive(false);
        wall = g->AddComponent<game::UI_NoConnection>();
        if (withPanel) {
            panel = GameObject::Create("Panel");
            panel->AddComponent<RectTransform>();
            GameObject* b = GameObject::Create("Close");
            b->AddComponent<RectTransform>();
            close = b->AddComponent<Button>();
            wall->noConnectionPanel = panel;
            wall->closeButton = close;
        }
        g->SetActive(true);
    }
};
}  // namespace

TEST_F(WallTest, TheWallPausesTheGameUntilItIsClosedEvenWithoutAPauseServiceBefore) {
    MakeWall(true);
    EXPECT_FALSE(panel->activeSelf()) << "hidden at creation";
    // A precondition for what follows: with no pause service yet, the one found after the request
    // must have been made because of it.
    ASSERT_EQ(game::PauseController::Instance(), nullptr);
    game::EventManager::SendShowNoInternetWindow();
    ASSERT_NE(game::PauseController::Instance(), nullptr) << "made for the wall";
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(game::PauseController::Instance()->IsSourceActive(PauseSource::Manual));
    EXPECT_EQ(Time::timeScale(), 0.0f);
    game::EventManager::SendShowNoInternetWindow();
    // Two requests were sent and one opening was recorded, so the wall counts openings, not
    // requests.
    EXPECT_EQ(analytics->Count("open_noconnection_wall"), 1) << "a second request while it is up does nothing";
    close->onClick.Invoke();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(game::PauseController::Instance()->IsPaused());

    // A player who had paused: closing the wall lets the game run again.
    game::PauseController::Instance()->RequestPause(PauseSource::Manual);
    // The wall pauses through the same Manual source the player's pause holds here. A source is
    // held or not held, with no count of requests, so the single release on closing ends both.
    game::EventManager::SendShowNoInternetWindow();
    close->onClick.Invoke();
    EXPECT_FALSE(game::PauseController::Instance()->IsPaused());
}

TEST_F(WallTest, WithoutItsPanelTheWallIgnoresTheRequest) {
    MakeWall(false);
    game::EventManager::SendShowNoInternetWindow();
    EXPECT_EQ(analytics->Count("open_noconnection_wall"), 0);
    // Either outcome will do: the ignored request may leave no pause service at all, or one that
    // holds no pause.
    EXPECT_TRUE(game::PauseController::Instance() == nullptr || !game::PauseController::Instance()->IsPaused());
}

TEST_F(GameTest, ThePortalBridgeAnswersEveryCallAtOnce) {
    game::InstantGameBridge& b = game::InstantGameBridge::Instance();
    EXPECT_EQ(&game::InstantGameBridge::Instance(), &b) << "one bridge";
    b.ShowInterstitial("any");  // no listener: nothing happens, nothing fails
    int interstitials = 0, rewardeds = 0, others = 0;
    b.InterstitialCompleted.AddCallable([&] { ++interstitials; });
    b.RewardedCompleted.AddCallable([&] { ++rewardeds; });
    // These three events share one counter because none of them may fire: a completed ad must not
    // also report that it opened or failed.
    for (vb::Event<>* e : {&b.InterstitialOpened, &b.RewardedOpened, &b.RewardedFailed}) e->AddCallable([&] { ++others; });
    // No frame is stepped between the calls and the checks, so the completion events have to fire
    // before each Show call returns.
    b.ShowInterstitial("menu");
    b.ShowRewarded("item");
    EXPECT_EQ(interstitials, 1);
    EXPECT_EQ(rewardeds, 1);
    EXPECT_EQ(others, 0);
    bool saved = false, read = false;
    // Starts as a non-null value that is never dereferenced, so the null found below must have
    // been written by the callback.
    const std::string* text = reinterpret_cast<const std::string*>(1);
    b.SetStorageData("k", "v", [&](bool ok) { saved = ok; });
    b.GetStorageData("k", [&](bool ok, const std::string* t) { read = ok, text = t; });
    EXPECT_TRUE(saved);
    EXPECT_TRUE(read);
    EXPECT_EQ(text, nullptr) << "success with no data: callers treat it as absent";
    // The overload for several keys, given an empty callback: the bridge must cope with having
    // nobody to answer.
    b.GetStorageData(std::vector<std::string>{"a", "b"}, {});
    EXPECT_TRUE(b.IsPlatformAuthorized());
}

}  // namespace vbtest
