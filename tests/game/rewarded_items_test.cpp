// The game manager's rewarded slots and the buttons that open them, on the scriptable mediation
// double; and the spawn button's gates where no daily-reward progress exists.
#include <gtest/gtest.h>

#include "engine/core/resources.h"
#include "engine/ui/rect_transform.h"
#include "game/services/RewardedAdItem.h"
#include "game/shell/SelectToSpawn.h"
#include "game/world/EventManager.h"
#include "game/world/GameManager.h"
#include "tests/game/ads_fixture.h"

namespace vbtest {
using namespace vb;
using game::GameManager;
using game::RewardedAdItem;

namespace {
// Follows a rewarded ad from the button press to the armed object. A button writes its slot number
// into the manager's currentRewAdItem and asks for an ad; the test then raises the reward, hidden
// or failure callback by hand on the scripted ad double, and the manager opens the slot while the
// listening buttons arm their objects. A frame has to pass between raising a callback and checking
// its effect. The spawn button tests further down reuse the same manager and ad double.
class RewardedSlotsTest : public AdsTest {
protected:
    GameManager* gm = nullptr;
    void SetUp() override {
        AdsTest::SetUp();
        StartAds();
        GameObject* g = GameObject::Create("GameManager");
        g->SetActive(false);
        gm = g->AddComponent<GameManager>();
        // Set while the object is inactive, so the manager has its ad service when activation
        // starts it.
        gm->adsManager = manager;
        g->SetActive(true);
        Step(1);
        ads->ready[rewardedUnit] = true;
    }
    // Fills in the manager, number, objects and badge before activation. The button listens only
    // from its first frame, so a caller has to step once before raising a reward. Two calls with
    // the same number give two separate buttons on one slot.
    RewardedAdItem* Slot(int itemNum, std::vector<std::string> templates) {
        GameObject* g = GameObject::Create("Slot" + std::to_string(itemNum));
        g->AddComponent<RectTransform>();
        g->SetActive(false);
        auto* item = g->AddComponent<RewardedAdItem>();
        item->gm = gm;
        item->itemNum = itemNum;
        for (const std::string& t : templates) item->objects.push_back(Resources::LoadTemplate(t));
        GameObject* badge = GameObject::Create("Badge");
        badge->transform()->SetParent(g->transform(), false);
        item->adImage = badge;
        g->SetActive(true);
        return item;
    }
    // A rewarded ad for whatever the game manager names, watched to its reward.
    void WatchRewarded() {
        // The caller sets currentRewAdItem first, as that number decides which slot the reward
        // opens. The double is made ready again at the end so that another ad can follow.
        gm->ShowRewardedAd();
        Step(1);
        ads->RaiseReward(rewardedUnit);
        ads->RaiseRewardedHidden(rewardedUnit);
        Step(1);
        ads->ready[rewardedUnit] = true;
    }
    std::string Armed() const { return gm->objectToPlace ? gm->objectToPlace->name() : ""; }
};
}  // namespace

TEST_F(RewardedSlotsTest, ALockedSlotAsksForTheAdAndArmsItsObjectsWhenTheRewardComes) {
    RewardedAdItem* crate = Slot(2, {"Crate"});
    RewardedAdItem* pair = Slot(4, {"Barrel", "Tyre"});
    RewardedAdItem* empty = Slot(5, {});
    Step(1);  // their first frame: they listen and show their badges
    for (RewardedAdItem* s : {crate, pair, empty}) EXPECT_TRUE(s->adImage->activeSelf());
    int opened = 0;
    game::EventManager::OnRewardedItemOpened.AddCallable([&] { ++opened; });

    crate->PlaceObjects();
    EXPECT_EQ(gm->currentRewAdItem, 2);
    EXPECT_EQ(ads->CountCalls("ShowRewardedAd"), 1);
    EXPECT_EQ(Armed(), "") << "locked: the press only asks for the ad";
    Step(1);
    // The reward arrives while the ad is still open; the slot must open and arm now, not when the
    // ad is closed further down.
    ads->RaiseReward(rewardedUnit);
    Step(1);
    EXPECT_TRUE(gm->rewardedAdItem2);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(Armed(), "Crate") << "armed at once, without a second press";
    EXPECT_FALSE(crate->adImage->activeSelf());
    EXPECT_TRUE(pair->adImage->activeSelf()) << "every badge follows, each by its own slot";
    ads->RaiseRewardedHidden(rewardedUnit);
    Step(1);

    // A pair arms the one the game manager picks; an empty slot opens but arms nothing.
    gm->currentRewAdItem = 4;
    WatchRewarded();
    EXPECT_EQ(Armed(), "Barrel");
    // Flipping switches the manager's pick from the first object of a pair to the second. The slot
    // is already open, so the next press arms Tyre directly, with no ad.
    gm->FlipPlaceObject();
    pair->PlaceObjects();
    EXPECT_EQ(Armed(), "Tyre");
    // Cleared so that the empty name below proves the empty slot armed nothing; otherwise Tyre
    // would still be there.
    gm->objectToPlace = nullptr;
    gm->currentRewAdItem = 5;
    WatchRewarded();
    EXPECT_TRUE(gm->rewardedAdItem5);
    EXPECT_EQ(Armed(), "");
}

TEST_F(RewardedSlotsTest, SlotsOutsideOneToSixNeverOpenAndTwoButtonsOfOneSlotBothArm) {
    RewardedAdItem* outside = Slot(7, {"Crate"});
    RewardedAdItem* first = Slot(3, {"Ball"});
    RewardedAdItem* second = Slot(3, {"Brick"});
    Step(1);
    outside->PlaceObjects();
    // The number is recorded even though no slot 7 exists, so the reward that follows has nothing
    // to open.
    EXPECT_EQ(gm->currentRewAdItem, 7);
    Step(1);
    ads->RaiseReward(rewardedUnit);
    ads->RaiseRewardedHidden(rewardedUnit);
    Step(1);
    EXPECT_FALSE(outside->IsUnlocked()) << "the game manager has no slot 7";
    EXPECT_TRUE(outside->adImage->activeSelf());
    ads->ready[rewardedUnit] = true;
    outside->PlaceObjects();
    EXPECT_EQ(ads->CountCalls("ShowRewardedAd"), 2) << "it always asks for an ad";
    Step(1);
    // This second ad is closed without a reward, which ends it before the next button asks for its
    // own.
    ads->RaiseRewardedHidden(rewardedUnit);
    Step(1);

    ads->ready[rewardedUnit] = true;
    // Only the first button is pressed, but both carry number 3 and share one unlocked state. The
    // reward reaches them in the order they began to listen: Ball is armed, then Brick replaces
    // it.
    first->PlaceObjects();
    Step(1);
    ads->RaiseReward(rewardedUnit);
    Step(1);
    EXPECT_TRUE(first->IsUnlocked() && second->IsUnlocked());
    EXPECT_EQ(Armed(), "Brick") << "the one that listened later arms last and stays armed";
}

TEST_F(RewardedSlotsTest, TheGameManagerFollowsItsAdServiceUntilItGoes) {
    // Without an ad service it asks for nothing.
    GameObject* other = GameObject::Create("Manager2");
    ads->calls.clear();
    GameManager* loner = other->AddComponent<GameManager>();  // a second manager: it removes itself
    // Called before a frame passes, while the second manager still exists to be called.
    loner->ShowRewardedAd();
    EXPECT_EQ(ads->CountCalls("ShowRewardedAd"), 0);

    gm->currentRewAdItem = 6;
    WatchRewarded();
    EXPECT_TRUE(gm->rewardedAdItem6);
    Destroy(gm->gameObject());
    // Lets the destruction take effect before the reward is raised, so the manager has already
    // dropped its listener.
    Step(1);
    ads->RaiseReward(rewardedUnit);  // nobody opens anything, and nothing breaks
    Step(1);
    EXPECT_EQ(manager->RewardedAdCompleted.count(), 1u) << "the fixture's listener only";
}

// ---- the spawn button without daily-reward progress ----

namespace {
// Adds a spawn button to the slot fixture. Button sets the variants and the day before activation,
// then lets one frame pass so that the button has started when a test presses it.
class SpawnGateTest : public RewardedSlotsTest {
protected:
    game::SelectToSpawn* Button(std::vector<std::string> templates, int day = 0) {
        GameObject* g = GameObject::Create("Item");
        g->AddComponent<RectTransform>();
        g->SetActive(false);
        auto* s = g->AddComponent<game::SelectToSpawn>();
        for (const std::string& t : templates) s->objectsToSpawn.push_back(Resources::LoadTemplate(t));
        s->requireDailyDay = day;
        g->SetActive(true);
        Step(1);
        return s;
    }
};
}  // namespace

TEST_F(SpawnGateTest, VariantsComeInTurnAndADayGateWithoutProgressActsAsIfItsDayHadCome) {
    game::SelectToSpawn* s = Button({"Crate", "Ball", "Brick"}, 3);
    std::vector<std::string> armed;
    for (int i = 0; i < 4; ++i) {
        s->SelectNextObject();
        armed.push_back(Armed());
    }
    // The index wraps after the last variant: four presses on three templates use 0, 1, 2 and 0
    // again.
    EXPECT_EQ(armed, (std::vector<std::string>{"Crate", "Ball", "Brick", "Crate"}));
    // The missing progress is reported once per press and does not stop the arming.
    EXPECT_EQ(CountLogged("[SelectToSpawn] DailyRewardManager.Instance is NULL!"), 4);
}

TEST_F(SpawnGateTest, AFailedAdGivesBackTheInstrumentAndOffersTheSameVariantAgain) {
    game::SelectToSpawn* s = Button({"Crate", "Ball"});
    s->requireAd = s->requireAdActive = true;
    // Gives the failure something to restore: instrNum must be back at 1 after the ad breaks.
    gm->ChooseInstrument(1);  // the hammer
    ads->ready[rewardedUnit] = true;
    s->SelectNextObject();
    EXPECT_TRUE(s->adIsShowing);
    // The press moves the index on before the result of the ad is known, so a failure has to take
    // it back from 1 to 0.
    EXPECT_EQ(s->currentIndex, 1);
    s->SelectNextObject();
    EXPECT_TRUE(Logged("[SelectToSpawn] Click ignored. objects:2, adIsShowing:True"));
    Step(1);
    ads->RaiseRewardedDisplayFailed(rewardedUnit, "broken");
    Step(1);
    EXPECT_TRUE(Logged("[SelectToSpawn] HandleAdFailure reason:", LogType::Warning));
    EXPECT_FALSE(s->adIsShowing);
    EXPECT_EQ(GameManager::instrNum, 1);
    EXPECT_EQ(s->currentIndex, 0);
    // A success later arms the same variant and unlocks the button for good.
    ads->ready[rewardedUnit] = true;
    // With the index back at 0 the retry arms Crate; had it stayed at 1, Ball would come instead.
    s->SelectNextObject();
    Step(1);
    ads->RaiseReward(rewardedUnit);
    Step(1);
    EXPECT_EQ(Armed(), "Crate");
    EXPECT_FALSE(s->requireAd);
    // A button that never hears back is rolled back 2 s after the application returns.
    game::SelectToSpawn* stuck = Button({"Brick"});
    stuck->requireAdActive = true;
    // The previous ad paid its reward but was never closed, so it is closed here before the next
    // button asks for one.
    ads->RaiseRewardedHidden(rewardedUnit);
    Step(1);
    ads->ready[rewardedUnit] = true;
    stuck->SelectNextObject();
    Engine::Get().QueueApplicationPause(true);
    Engine::Get().QueueApplicationPause(false);
    // The two waits stand on either side of the limit: still waiting at 1.9 s, rolled back by 2.1
    // s.
    RunFor(1.9);
    EXPECT_TRUE(stuck->adIsShowing);
    RunFor(0.2);
    EXPECT_FALSE(stuck->adIsShowing);
    EXPECT_TRUE(Logged("HandleAdFailure reason:mobile_safety_timeout"));
}

}  // namespace vbtest
