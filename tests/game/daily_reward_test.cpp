// Daily rewards: the internet clock against a local server (its answers, failures and the fallback to
// the device's clock), claims across days and what is stored, and scripted runs of the sandbox's
// window: day 1 claimed and its item unlocked, day 2 refused until the clock moves a day.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/prefs.h"
#include "engine/net/http.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/services/DailyRewardController.h"
#include "game/services/DailyRewardManager.h"
#include "game/shell/SelectToSpawn.h"
#include "game/world/GameManager.h"
#include "game/world/PauseController.h"
#include "tests/game/game_fixture.h"
#include "tests/game/local_server.h"

namespace vbtest {
using namespace vb;
using game::DailyRewardController;
using game::DailyRewardManager;

namespace {
// Steps frames until `done` holds or two seconds of wall time have passed (a local answer or a
// refused connection comes in milliseconds; a time-out takes the time it is given).
template <class F>
bool StepUntil(EngineTest&, F done, double seconds = 2.0) {
    // The deadline is in wall time because a network answer does not depend on how much game time
    // the frames add up to. The condition is tested first, so one that already holds returns true
    // without running a frame.
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        vb::Engine::Get().Frame(0.02);
    }
    return true;
}

// Runs a manager on a bare object against the local server, with the device's clock pinned to
// 2025-03-09 08:00 UTC, so a fallback to that clock can be told from the server's time.
class DailyClockTest : public GameTest {
protected:
    LocalServer server;
    DailyRewardManager* Make(const std::string& url) {
        GameObject* g = GameObject::Create("Daily");
        // Kept inactive until the address is set, so the manager does not become active with its
        // default one.
        g->SetActive(false);
        auto* m = g->AddComponent<DailyRewardManager>();
        m->timeApiUrl = url;
        g->SetActive(true);
        return m;
    }
    void SetUp() override {
        GameTest::SetUp();
        // Short enough for the unanswered request to time out well within the two seconds
        // StepUntil allows. It is written before a manager exists to make the request.
        WriteSettings("NetworkConfig", R"({"timeRequestTimeoutSeconds": 0.4})");
        DateTime::SetUtcNowOverride(DateTime(2025, 3, 9, 8, 0, 0, 0, DateTimeKind::Utc));
    }
    void TearDown() override {
        // The override is static and would outlast this test, so it is cleared to give later tests
        // the real clock.
        DateTime::SetUtcNowOverride(std::nullopt);
        GameTest::TearDown();
    }
};
}  // namespace

TEST_F(DailyClockTest, TheClockIsTheServersTimeOrTheDevicesWhenTheRequestFails) {
    struct Case {
        const char* name;
        int status;
        const char* body;
        // With `hold` the server takes the request but does not answer; with `refused` the request
        // goes to a closed port and the status and body play no part.
        bool hold, refused;
        bool loaded;
        const char* clock;  // "o" text of the clock when loaded
        const char* log;    // a line it logs, or null for none
        LogType type;
    };
    // The outcomes fall into three groups. A readable datetime gives the server's time in UTC:
    // 15:34:56.123456 at +03:00 becomes 12:34:56.1234560Z. A request that fails falls back to the
    // device's 08:00. An answer that arrives but holds no usable time leaves the clock unloaded,
    // with no fallback.
    const Case cases[] = {
        {"an answer with an offset", 200, R"({"datetime":"2025-03-09T15:34:56.123456+03:00"})", false, false, true,
         "2025-03-09T12:34:56.1234560Z", "[DailyReward] Server time loaded: 03/09/2025 12:34:56", LogType::Log},
        {"a server error", 503, "{}", false, false, true, "2025-03-09T08:00:00.0000000Z",
         "[DailyReward] Failed to fetch server time: HTTP/1.1 503 Service Unavailable. Using local Utc.", LogType::Warning},
        {"a refused connection", 200, "", false, true, true, "2025-03-09T08:00:00.0000000Z",
         "Cannot connect to destination host. Using local Utc.", LogType::Warning},
        {"no answer in time", 200, "", true, false, true, "2025-03-09T08:00:00.0000000Z",
         "[DailyReward] Failed to fetch server time: Request timeout. Using local Utc.", LogType::Warning},
        {"garbage", 200, "<html>nope</html>", false, false, false, nullptr, "[DailyReward] Failed to parse time: ",
         LogType::Error},
        {"not an object", 200, "[1, 2]", false, false, false, nullptr, "[DailyReward] Failed to parse time: ", LogType::Error},
        {"an empty datetime", 200, R"({"datetime":""})", false, false, false, nullptr, nullptr, LogType::Log},
        {"a datetime that is no date", 200, R"({"datetime":"soon"})", false, false, false, nullptr, nullptr, LogType::Log},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.SetReply(c.status, c.body);
        server.Hold(c.hold);
        ClearLog();
        // The server's count runs on across the cases, so each one compares with the value it
        // started from.
        int asked = server.clockRequests();
        DailyRewardManager* m =
            Make(c.refused ? "http://127.0.0.1:" + std::to_string(RefusedPort()) + "/" : server.ClockUrl());
        // Until the answer is read: the clock loads, or the request is over.
        bool finished = StepUntil(*this, [&] {
            // No active request could also mean that none has been sent yet, so the server's count
            // must have risen too. A refused request never reaches this server, so for it the
            // count is not looked at.
            return m->IsTimeLoaded() ||
                   (HttpRequest::activeCount() == 0 && (c.refused || server.clockRequests() > asked));
        });
        EXPECT_TRUE(finished);
        EXPECT_EQ(m->IsTimeLoaded(), c.loaded);
        if (c.loaded) {
            EXPECT_EQ(m->currentServerTimeUtc().ToString("o"), c.clock);
            EXPECT_TRUE(m->IsRewardAvailable()) << "never claimed";
        } else {
            EXPECT_FALSE(m->IsRewardAvailable());
            // Called although nothing is available: the claim itself has to check for a clock, not
            // rely on its callers asking first.
            m->ClaimReward();
            EXPECT_EQ(m->TotalClaims(), 0) << "nothing is claimed without a clock";
        }
        if (c.log) {
            EXPECT_TRUE(Logged(c.log, c.type)) << c.log;
        } else {
            // An object whose datetime is empty or no date is passed over in silence, unlike a
            // body that cannot be parsed, which logs an error.
            EXPECT_FALSE(Logged("[DailyReward]")) << "no line at all";
        }
        // Lets go of the request held in the time-out case, so the server can answer the cases
        // after it.
        server.Hold(false);
        Destroy(m->gameObject());
        Engine::Get().Frame(0.02);
    }
}

TEST_F(DailyClockTest, OneClaimACalendarDayAndTheCountUnlocksItemsForGood) {
    // A refused address makes each manager use the device's clock, so this test moves through the
    // days by changing the override alone.
    const std::string refused = "http://127.0.0.1:" + std::to_string(RefusedPort()) + "/";
    DailyRewardManager* m = Make(refused);
    ASSERT_TRUE(StepUntil(*this, [&] { return m->IsTimeLoaded(); }));
    EXPECT_EQ(m->TotalClaims(), 0);
    ASSERT_TRUE(m->IsRewardAvailable());
    m->ClaimReward();
    m->ClaimReward();  // the second finds nothing to claim
    EXPECT_EQ(m->TotalClaims(), 1);
    EXPECT_FALSE(m->IsRewardAvailable());
    EXPECT_TRUE(Logged("[DailyReward] Reward claimed! Total claims: 1"));
    EXPECT_EQ(PlayerPrefs::GetInt("DailyReward_TotalClaims"), 1);
    // The stored text is the claim's time in UTC in the "o" format, which a later manager reads
    // back to decide whether the day has been used.
    EXPECT_EQ(PlayerPrefs::GetString("DailyReward_LastClaimUtc"), "2025-03-09T08:00:00.0000000Z");

    // Later the same day, a new manager (the scene loaded again): still claimed.
    Destroy(m->gameObject());
    // Almost sixteen hours after the claim but on the same date, so it still counts as claimed.
    DateTime::SetUtcNowOverride(DateTime(2025, 3, 9, 23, 59, 0, 0, DateTimeKind::Utc));
    m = Make(refused);
    ASSERT_TRUE(StepUntil(*this, [&] { return m->IsTimeLoaded(); }));
    EXPECT_EQ(m->TotalClaims(), 1);
    EXPECT_FALSE(m->IsRewardAvailable());
    // A device clock set days ahead makes one more claim, not one per day.
    Destroy(m->gameObject());
    // Five dates after the last claim. The gap is not counted: one claim takes the total from 1 to
    // 2 and no further.
    DateTime::SetUtcNowOverride(DateTime(2025, 3, 14, 0, 1, 0, 0, DateTimeKind::Utc));
    m = Make(refused);
    ASSERT_TRUE(StepUntil(*this, [&] { return m->IsTimeLoaded(); }));
    ASSERT_TRUE(m->IsRewardAvailable());
    m->ClaimReward();
    EXPECT_EQ(m->TotalClaims(), 2);
    struct Day {
        int day;
        bool unlocked;
    };
    // With two claims, an item is unlocked when its day is no greater than 2. Day 0 and negative
    // days therefore pass without a claim, and day 3 is the first one refused.
    for (Day d : {Day{-1, true}, Day{0, true}, Day{1, true}, Day{2, true}, Day{3, false}})
        EXPECT_EQ(m->IsItemUnlocked(d.day), d.unlocked) << d.day;
}

TEST_F(DailyClockTest, AStoredLastClaimIsReadAsItsInstantInUtcAndAnUnreadableOneAsNeverClaimed) {
    struct Case {
        const char* stored;
        bool claimable;  // on 2025-03-09 08:00 UTC
    };
    // 2025-03-09T01:30+03:00 is 2025-03-08 22:30 UTC, a day before.
    for (Case c : {Case{"2025-03-09T01:30:00+03:00", true}, Case{"2025-03-09T02:30:00-03:00", false},
                   Case{"not a date", true}, Case{"", true}}) {
        SCOPED_TRACE(c.stored);
        // Stored before the manager is made, so that it finds them when it starts. The count is
        // read apart from the date: it stays 3 even where the date cannot be read.
        PlayerPrefs::SetInt("DailyReward_TotalClaims", 3);
        PlayerPrefs::SetString("DailyReward_LastClaimUtc", c.stored);
        DailyRewardManager* m = Make("http://127.0.0.1:" + std::to_string(RefusedPort()) + "/");
        ASSERT_TRUE(StepUntil(*this, [&] { return m->IsTimeLoaded(); }));
        EXPECT_EQ(m->TotalClaims(), 3);
        // The date is compared after conversion to UTC. 02:30 at -03:00 is 05:30 UTC on the 9th,
        // the same day as the clock, so it blocks the claim; by its local text alone the +03:00
        // case would block it too.
        EXPECT_EQ(m->IsRewardAvailable(), c.claimable);
        Destroy(m->gameObject());
        Engine::Get().Frame(0.02);
    }
}

// ---- the window in the sandbox ----

namespace {
// Loads the sandbox with its daily clock pointed at the local server, so the window is driven by
// taps and a date the test chooses.
class DailyWindowTest : public SandboxTest {
protected:
    LocalServer server;
    // The address has to be in the settings before the scene loads, because the scene's own
    // manager asks for the time when it starts.
    void BeforeSandboxLoads() override {
        server.SetTime("2025-06-01T10:00:00.000000+00:00");
        WriteSettings("NetworkConfig", R"({"timeApiUrl": ")" + server.ClockUrl() + R"("})");
        WriteSettings("HouseAds", R"({"banner": {"fill": false}})");
    }
    void SetUp() override {
        SandboxTest::SetUp();
        ASSERT_TRUE(StepUntil(*this, [] { return DailyRewardManager::Instance()->IsTimeLoaded(); }));
        RunFor(0.6);  // the window picks up the clock
    }
    DailyRewardController* window() const { return DailyRewardController::Instance(); }
    GameObject* Find(const std::string& path) const { return GameObject::Find(path); }
    // The name of the object chosen for placing, or an empty string when none is; the tests use it
    // to see whether a tap on an item was accepted.
    std::string Armed() const {
        GameObject* t = game::GameManager::Instance()->objectToPlace.get();
        return t ? t->name() : "";
    }
    const std::string daily = "UI/SpawnMenu/Panels/Daily/Items/";
    const std::string win = "UI/UI Daily Reward";
};
}  // namespace

TEST_F(DailyWindowTest, DayOneIsClaimedAgainstTheServerClockAndDayTwoWaitsForTheNextDay) {
    auto* claim = Find(win + "/Claim");
    TapUi("UI/SpawnMenu/Tabs/DailyTab");
    EXPECT_TRUE(Find(daily + "Pumpkin/Badge")) << "locked until its day";
    TapUi(daily + "Pumpkin");
    EXPECT_TRUE(Logged("[SelectToSpawn] Item locked. Requires day 1"));
    ASSERT_TRUE(Find(win)) << "a locked day opens the window";
    EXPECT_EQ(Armed(), "");
    EXPECT_TRUE(game::PauseController::Instance()->IsSourceActive(game::PauseController::PauseSource::DailyReward));
    // Looked up again now that the window is open, since a closed window is not found by its path,
    // as the checks after it closes rely on.
    claim = Find(win + "/Claim");
    ASSERT_NE(claim, nullptr);
    EXPECT_TRUE(claim->GetComponent<Button>()->interactable());
    EXPECT_EQ(Find(win + "/Status")->GetComponent<Text>()->text, "Your reward is ready!");
    // One column per day, in order, the first yellow with its overlay while it can be claimed.
    Transform* rows = Find(win + "/Panel")->transform();
    ASSERT_EQ(rows->childCount(), 7);
    // Children count from 0 and days from 1, so day d is child d - 1.
    for (int d = 1; d <= 7; ++d) EXPECT_EQ(rows->GetChild(d - 1)->gameObject()->name(), "DayGroup_" + std::to_string(d));
    EXPECT_TRUE(rows->GetChild(0)->Find("Icons/RewardIcon(Clone)/GreenOverlay")->gameObject()->activeSelf());
    EXPECT_FALSE(rows->GetChild(1)->Find("Icons/RewardIcon(Clone)/GreenOverlay")->gameObject()->activeSelf());

    TapUi(win + "/Claim");
    EXPECT_EQ(DailyRewardManager::Instance()->TotalClaims(), 1);
    // This is the server's time, not the device's, so it shows which clock the claim was stamped
    // with.
    EXPECT_EQ(PlayerPrefs::GetString("DailyReward_LastClaimUtc"), "2025-06-01T10:00:00.0000000Z");
    EXPECT_FALSE(Find(win + "/Claim")->GetComponent<Button>()->interactable());
    EXPECT_EQ(Find(win + "/Status")->GetComponent<Text>()->text, "Come back tomorrow!");
    rows = Find(win + "/Panel")->transform();
    EXPECT_TRUE(rows->GetChild(0)->Find("Icons/RewardIcon(Clone)/Checkmark")->gameObject()->activeSelf());
    // The window closes two real seconds later, though the game is paused meanwhile.
    RunFor(1.8);
    // 1.8 seconds are short of the two-second delay and the next 0.3 make 2.1. Game time stands
    // still during the pause, so a delay measured on it would never end.
    EXPECT_TRUE(Find(win));
    RunFor(0.3);
    EXPECT_FALSE(Find(win));
    EXPECT_FALSE(game::PauseController::Instance()->IsPaused());

    // Day 1's item is unlocked for good; day 2's is refused.
    EXPECT_FALSE(Find(daily + "Pumpkin/Badge"));
    TapUi(daily + "Pumpkin");
    EXPECT_EQ(Armed(), "Pumpkin");
    TapUi(daily + "Dice");
    EXPECT_TRUE(Logged("[SelectToSpawn] Item locked. Requires day 2"));
    EXPECT_TRUE(Find(win));
    EXPECT_FALSE(Find(win + "/Claim")->GetComponent<Button>()->interactable());
    // A tap on the disabled button must change nothing, so the count below stays at 1.
    TapUi(win + "/Claim");
    EXPECT_EQ(DailyRewardManager::Instance()->TotalClaims(), 1) << "refused on the same day";
    TapUi(win + "/Card/Close");
    EXPECT_FALSE(Find(win));

    // The clock moves a day; the next scene's manager reads it and day 2 can be claimed.
    server.SetTime("2025-06-02T00:00:05Z");
    ASSERT_TRUE(SceneManager::LoadScene("Sandbox"));
    Step(2);
    // The instance is tested for null first, as the old scene's manager is gone and the new one
    // may not be there yet.
    ASSERT_TRUE(StepUntil(*this, [] { return DailyRewardManager::Instance() && DailyRewardManager::Instance()->IsTimeLoaded(); }));
    RunFor(0.6);
    EXPECT_EQ(DailyRewardManager::Instance()->TotalClaims(), 1) << "progress comes back from the preferences";
    TapUi("UI/DailyRewardButton");
    ASSERT_TRUE(Find(win));
    TapUi(win + "/Claim");
    EXPECT_EQ(DailyRewardManager::Instance()->TotalClaims(), 2);
    // Past the two-second delay, so the window has closed itself before the menu behind it is
    // tapped.
    RunFor(2.1);
    TapUi("UI/SpawnMenu/Tabs/DailyTab");
    TapUi(daily + "Dice");
    EXPECT_EQ(Armed(), "Dice");
}

TEST_F(DailyWindowTest, TheOpenButtonPulsesWhileARewardWaitsAndRestsWhenTheGamePauses) {
    DailyRewardController* w = window();
    Transform* button = Find("UI/DailyRewardButton")->transform();
    EXPECT_TRUE(w->isPulsing());
    EXPECT_EQ(Find("UI/DailyRewardButton")->GetComponent<Image>()->color, w->openButtonAvailableColor);
    // Both start outside the range the scale can take, so the first frame's sample replaces them.
    float lo = 10, hi = 0;
    for (int i = 0; i < 60; ++i) {  // one second: one full swing
        Step(1);
        lo = std::min(lo, button->localScale().x);
        hi = std::max(hi, button->localScale().x);
    }
    EXPECT_NEAR(lo, 1.0f, 0.01f);
    EXPECT_NEAR(hi, 1.1f, 0.01f);
    game::PauseController::Instance()->RequestPause(game::PauseController::PauseSource::Menu);
    EXPECT_FALSE(w->isPulsing());
    // Compared exactly: pausing puts the button back to its resting size and does not freeze it
    // partway through a swing.
    EXPECT_EQ(button->localScale().x, 1.0f);
    game::PauseController::Instance()->ReleasePause(game::PauseController::PauseSource::Menu);
    EXPECT_TRUE(w->isPulsing());
    DailyRewardManager::Instance()->ClaimReward();
    // The claim went straight to the manager, not through the window's button, so the window is
    // told to read the state again.
    w->UpdateClaimButtonState();
    EXPECT_FALSE(w->isPulsing());
    EXPECT_EQ(Find("UI/DailyRewardButton")->GetComponent<Image>()->color, w->openButtonClaimedColor);
}

namespace {
// Begins with three claims, the last on 31 May. The server's date is 1 June, so the fourth day is
// ready to be claimed when the scene loads.
class DailyBadgeTest : public DailyWindowTest {
protected:
    void BeforeSandboxLoads() override {
        DailyWindowTest::BeforeSandboxLoads();
        PlayerPrefs::SetInt("DailyReward_TotalClaims", 3);
        PlayerPrefs::SetString("DailyReward_LastClaimUtc", "2025-05-31T09:00:00.0000000Z");
    }
};
}  // namespace

TEST_F(DailyBadgeTest, AnItemWaitingForItsDayShowsTheDailyLockThenItsAdBadge) {
    TapUi("UI/SpawnMenu/Tabs/DailyTab");
    // Finds the badge afresh at each call, so the sprite read after the claim is the current one.
    // It does not check for a missing badge, which is why each use follows an assertion that there
    // is one.
    auto badge = [&] { return Find(daily + "Lantern/Badge")->GetComponent<Image>()->sprite; };
    ASSERT_TRUE(Find(daily + "Lantern/Badge"));
    EXPECT_EQ(badge(), window()->DailyRewardSprite()) << "day 4 is not there yet, though it also needs an ad";
    TapUi("UI/DailyRewardButton");
    TapUi(win + "/Claim");
    ASSERT_EQ(DailyRewardManager::Instance()->TotalClaims(), 4);
    ASSERT_TRUE(Find(daily + "Lantern/Badge"));
    EXPECT_EQ(badge()->name, "badge_ad") << "now it waits for its ad";
    // Rows 1 to 3 stay green with their checks; row 4 is green now too.
    Transform* rows = Find(win + "/Panel")->transform();
    // The index starts at 0, so these are days 1 to 4, the days covered by the four claims.
    for (int d = 0; d < 4; ++d) {
        auto* title = rows->GetChild(d)->gameObject()->GetComponentInChildren<RichText>();
        EXPECT_EQ(title->color, DailyRewardController::Green) << d + 1;
    }
}

}  // namespace vbtest
