// The map chooser: the list pauses the game, a free map loads behind the loading panel and switches
// the scene objects of each map, a map that asks for ads counts every completed ad (for good or for
// the process), and the pause never outlives the chooser.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/prefs.h"
#include "engine/core/time.h"
#include "engine/platform/files.h"
#include "sdk/ads/ScriptedAdMediation.h"
#include "game/ProjectNames.h"
#include "game/services/AdsManager.h"
#include "game/shell/Manager_saveload.h"
#include "game/shell/MapSelectionController.h"
#include "game/world/EventManager.h"
#include "game/world/GameManager.h"
#include "game/world/PauseController.h"
#include "tests/game/game_fixture.h"

namespace vbtest {
using namespace vb;
using game::GameManager;
using game::MapSelectionController;
using Entry = MapSelectionController::MapEntry;
using Source = game::PauseController::PauseSource;

namespace {

class MapChooserTest : public SandboxTest {
protected:
    MapSelectionController* chooser = nullptr;
    game::AdsManager* ads = nullptr;
    sdk::ScriptedAdMediation* mediation = nullptr;

    std::string rewardedUnit, interstitialUnit;

    void BeforeSandboxLoads() override {
        mediation = new sdk::ScriptedAdMediation();
        mediation->autoLoad = sdk::ScriptedAdMediation::AutoLoad::Fill;
        sdk::AdMediation::Install(std::unique_ptr<sdk::AdMediation>(mediation));
    }
    void SetUp() override {
        SandboxTest::SetUp();
        game::Manager_saveload::EnsureInstance();
        // Two small maps in the data folder.
        for (auto [name, tmpl] : {std::pair{"Alpha", "Crate"}, std::pair{"Gamma", "Ball"}})
            Files::WriteAllText(Files::Join(dataDir_, std::string(name) + ".json"),
                                std::string(R"({"objects": [{"prefabName": ")") + tmpl +
                                    R"(", "position": {"x": 1, "y": 2, "z": 0}}], "cameraPos": {"x": 3, "y": 4, "z": -10}, "cameraZoom": 6})");
        // The sandbox's ad service, on the scripted mediation double installed before the scene
        // loads (BeforeSandboxLoads): every load fills, the test plays the ends.
        ads = game::AdsManager::_instance();
        ASSERT_NE(ads, nullptr);
        rewardedUnit = ads->rewardedAdUnitId();
        interstitialUnit = ads->interstitialAdUnitId();
        ASSERT_TRUE(ads->isSdkInitialized());
    }
    // The player watches the rewarded ad to its reward and closes it.
    void WatchRewarded() {
        mediation->RaiseReward(rewardedUnit);
        mediation->RaiseRewardedHidden(rewardedUnit);
        Step(2);
    }
    void CloseInterstitial() {
        mediation->RaiseInterstitialHidden(interstitialUnit);
        Step(2);
    }
    int Shown(const char* kind) const { return mediation->CountCalls(kind); }
    GameObject* Ui(const std::string& name, bool active = true) {
        GameObject* g = GameObject::Create(name);
        g->transform()->SetParent(GameObject::Find("UI")->transform(), false);
        g->AddComponent<RectTransform>();
        g->SetActive(active);
        return g;
    }
    Button* MakeButton(const std::string& name) { return Ui(name)->AddComponent<Button>(); }
    Entry MakeEntry(const std::string& map, bool ad = false, int count = 1, bool forever = false) {
        Entry e;
        e.button = MakeButton(map + "Button");
        e.mapName = map;
        e.isAdRequired = ad;
        e.requiredAdCount = count;
        e.saveForever = forever;
        e.adIcon = Ui(map + "AdIcon");
        e.progressText = Ui(map + "Progress")->AddComponent<Text>();
        e.tilemapObject = GameObject::Create(map + "Ground");
        return e;
    }
    // A chooser with the given entries, wired at its first frame.
    MapSelectionController* MakeChooser(std::vector<Entry> entries) {
        GameObject* g = GameObject::Create("MapChooser");
        auto* c = g->AddComponent<MapSelectionController>();
        c->selectionPanel = Ui("MapList", false);
        c->loadingPanel = Ui("Loading");
        c->loaderImage = dynamic_cast<RectTransform*>(Ui("Spinner")->transform());
        c->loaderImage->transform()->SetParent(c->loadingPanel->transform(), false);
        c->openButton = MakeButton("OpenMaps");
        c->closeButton = MakeButton("CloseMaps");
        c->mapEntries = std::move(entries);
        Step(1);
        return c;
    }
    bool Paused() const { return game::PauseController::Instance()->IsSourceActive(Source::Map); }
    int Loaded(const std::string& name) const {
        int n = 0;
        SceneManager::ForEachObject(false, [&](GameObject* g) { n += g->name() == name; });
        return n;
    }
};

}  // namespace

TEST_F(MapChooserTest, AFreeMapLoadsBehindTheLoadingPanelAndSwitchesEachMapsObjects) {
    Entry alpha = MakeEntry("Alpha"), gamma = MakeEntry("Gamma");
    GameObject* shared = GameObject::Create("SharedSky");
    alpha.miscObject = shared;
    gamma.miscObject = shared;
    chooser = MakeChooser({alpha, gamma});
    EXPECT_FALSE(chooser->loadingPanel->activeSelf()) << "hidden once wired";
    EXPECT_FALSE(alpha.adIcon->activeSelf());
    EXPECT_FALSE(alpha.progressText->gameObject()->activeSelf());

    int opened = 0, stopped = 0;
    auto t1 = game::EventManager::OnMapsPageOpened.AddCallable([&] { ++opened; });
    auto t2 = game::EventManager::OnBattleStopped.AddCallable([&] { ++stopped; });
    chooser->openButton->onClick.Invoke();
    EXPECT_TRUE(chooser->selectionPanel->activeSelf());
    EXPECT_TRUE(Paused());
    EXPECT_EQ(opened, 1);

    GameManager::battleMode = true;
    GameManager::zombieMode = true;
    ClearLog();
    alpha.button->onClick.Invoke();
    EXPECT_FALSE(chooser->selectionPanel->activeSelf());
    EXPECT_TRUE(chooser->loadingPanel->activeSelf());
    EXPECT_EQ(Loaded("Crate"), 1) << "the map is in place at once";
    EXPECT_EQ(stopped, 1);
    EXPECT_FALSE(GameManager::battleMode);
    EXPECT_FALSE(GameManager::zombieMode);
    EXPECT_TRUE(alpha.tilemapObject->activeSelf());
    EXPECT_FALSE(gamma.tilemapObject->activeSelf());
    EXPECT_TRUE(shared->activeSelf()) << "shared by the loaded map: stays on";
    EXPECT_TRUE(Logged("[MapController] Map loading complete: Alpha. Waiting 2 seconds (realtime) to hide loader."));

    // The game stays paused while the spinner turns on real time.
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    float before = chooser->loaderImage->localEulerAngles().z;
    Step(25);  // 0.5 s
    float turned = before - chooser->loaderImage->localEulerAngles().z;
    if (turned < 0) turned += 360;
    EXPECT_NEAR(turned, 100, 1) << "200 degrees a second, clockwise";
    RunFor(1.4, 0.1);
    EXPECT_TRUE(chooser->loadingPanel->activeSelf());
    RunFor(0.14);
    EXPECT_FALSE(chooser->loadingPanel->activeSelf()) << "2 s of real time after the map is in place";
    EXPECT_FALSE(Paused());
    EXPECT_TRUE(Logged("[MapController] Loaded map: Alpha"));

    // A map the store cannot find: the panel still runs its time and the objects still switch.
    ClearLog();
    Entry missing = chooser->mapEntries[1];
    missing.mapName = "Gone";
    chooser->OnMapButtonClicked(missing);
    EXPECT_TRUE(Logged("Map not found: Gone.json", LogType::Error));
    EXPECT_FALSE(alpha.tilemapObject->activeSelf());
    EXPECT_FALSE(shared->activeSelf());
    RunFor(2.1, 0.1);
    EXPECT_FALSE(chooser->loadingPanel->activeSelf());
    game::EventManager::OnMapsPageOpened.Remove(t1);
    game::EventManager::OnBattleStopped.Remove(t2);
}

TEST_F(MapChooserTest, AMapThatAsksForAdsCountsEveryCompletedAdUntilItLoads) {
    Entry gamma = MakeEntry("Gamma", true, 3, true), single = MakeEntry("Alpha", true, 1);
    chooser = MakeChooser({gamma, single});
    EXPECT_TRUE(gamma.adIcon->activeSelf());
    EXPECT_TRUE(gamma.progressText->gameObject()->activeSelf());
    EXPECT_EQ(gamma.progressText->text, "0/3");
    EXPECT_TRUE(single.adIcon->activeSelf());
    EXPECT_FALSE(single.progressText->gameObject()->activeSelf()) << "one ad: the mark but no count";

    chooser->OpenMenu();
    ClearLog();
    gamma.button->onClick.Invoke();
    EXPECT_EQ(Shown("ShowRewardedAd"), 1) << "a rewarded ad";
    EXPECT_TRUE(Logged("[MapController] Requesting Rewarded for map: Gamma (0/3)"));
    WatchRewarded();
    EXPECT_EQ(gamma.progressText->text, "1/3");
    // Any completed ad counts, whoever asked for it: here an interstitial of the ad service's own.
    ads->ShowInterstitialAd();
    CloseInterstitial();
    EXPECT_EQ(Loaded("Ball"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("MapUnlock_Gamma"), 2) << "stored at each change";
    // A failed ad is not listened to: the map stays pending for the next completed one.
    gamma.button->onClick.Invoke();
    mediation->RaiseRewardedHidden(rewardedUnit);  // closed before the reward
    Step(2);
    EXPECT_EQ(chooser->pendingMapName(), std::optional<std::string>("Gamma"));
    EXPECT_EQ(PlayerPrefs::GetInt("MapUnlock_Gamma"), 2);
    gamma.button->onClick.Invoke();
    WatchRewarded();
    EXPECT_EQ(Loaded("Ball"), 1);
    EXPECT_TRUE(Logged("[MapController] Ad completed for Gamma. New progress: 3/3"));
    EXPECT_FALSE(gamma.adIcon->activeSelf());
    EXPECT_FALSE(chooser->pendingMapName());
    RunFor(2.1, 0.1);

    // Closing the list ends a wait: a later ad counts for nothing.
    chooser->OpenMenu();
    single.button->onClick.Invoke();
    EXPECT_EQ(chooser->pendingMapName(), std::optional<std::string>("Alpha"));
    chooser->closeButton->onClick.Invoke();
    EXPECT_FALSE(Paused());
    WatchRewarded();
    EXPECT_EQ(Loaded("Crate"), 0);
    EXPECT_EQ(MapSelectionController::sessionProgress.count("Alpha"), 0u);

    // Stored for good: a new process loads the map at once. Counted for the process: a scene load keeps
    // the count, a new process does not.
    MapSelectionController::sessionProgress["Alpha"] = 1;
    auto prefsFile = PlayerPrefs::FilePath();
    PlayerPrefs::Close();
    MapSelectionController::sessionProgress.clear();  // what a new process starts with
    PlayerPrefs::Open(dataDir_);
    int shown = Shown("ShowRewardedAd");
    chooser->OnMapButtonClicked(gamma);
    EXPECT_EQ(Shown("ShowRewardedAd"), shown);
    EXPECT_TRUE(chooser->loading());
    RunFor(2.1, 0.1);
    chooser->OnMapButtonClicked(single);
    EXPECT_EQ(Shown("ShowRewardedAd"), shown + 1) << "the process's count is gone";
}

TEST_F(MapChooserTest, AdsOffFreeEveryMapAndThePauseDiesWithTheChooser) {
    Entry gamma = MakeEntry("Gamma", true, 3);
    gamma.adType = MapSelectionController::AdType::Interstitial;
    chooser = MakeChooser({gamma});
    chooser->OnMapButtonClicked(gamma);
    EXPECT_EQ(Shown("ShowInterstitial"), 1) << "an interstitial";
    CloseInterstitial();
    EXPECT_EQ(gamma.progressText->text, "1/3");

    ads->adsNoBuild = true;
    chooser->RefreshUI();
    EXPECT_FALSE(gamma.adIcon->activeSelf());
    EXPECT_FALSE(gamma.progressText->gameObject()->activeSelf());
    chooser->OpenMenu();
    chooser->OnMapButtonClicked(gamma);
    EXPECT_TRUE(chooser->loading());
    EXPECT_EQ(Loaded("Ball"), 1);

    // Destroyed during the loading wait: the game runs again.
    Destroy(chooser->gameObject());
    Step(1);
    EXPECT_FALSE(Paused());
    EXPECT_FALSE(game::PauseController::Instance()->IsPaused());

    // Without an ad service a gated map waits, and says why.
    DestroyImmediate(ads->gameObject());
    chooser = MakeChooser({MakeEntry("Gamma", true, 2)});
    ClearLog();
    chooser->OnMapButtonClicked(chooser->mapEntries[0]);
    EXPECT_TRUE(Logged("No ad service in the scene: Gamma waits", LogType::Warning));
    EXPECT_EQ(chooser->pendingMapName(), std::optional<std::string>("Gamma"));
}

}  // namespace vbtest

namespace vbtest {

// The sandbox's own map list: every built-in map loads behind the loading panel with its objects, its
// camera and its own ground and backdrop, and the clean action brings the current one back.
TEST_F(SandboxTest, EveryBuiltInMapLoadsBehindTheLoadingPanel) {
    auto* chooser = FindObjectOfType<MapSelectionController>();
    auto* maps = game::Manager_saveload::Instance();
    ASSERT_NE(chooser, nullptr);
    ASSERT_NE(maps, nullptr);
    ASSERT_GE(chooser->mapEntries.size(), 6u);
    // Ads off: the maps that ask for ads load at once too.
    game::AdsManager::_instance()->adsNoBuild = true;
    chooser->RefreshUI();
    auto saved = [] {
        int n = 0;
        for (game::Tag tag : game::Tag::LogicalRoot)
            for (GameObject* g : GameObject::FindGameObjectsWithTag(tag))
                n += game::Manager_saveload::IsTopMostTagged(g, game::Tag::LogicalRoot, std::size(game::Tag::LogicalRoot));
        return n;
    };
    auto available = maps->GetAvailableMaps();
    Camera* cam = Camera::main();
    for (const Entry& e : chooser->mapEntries) {
        SCOPED_TRACE(e.mapName);
        EXPECT_NE(std::find(available.begin(), available.end(), e.mapName), available.end());
        auto text = Resources::LoadText("Maps/" + e.mapName);
        ASSERT_TRUE(text);
        auto file = nlohmann::json::parse(*text);
        ASSERT_GT(file["objects"].size(), 10u) << "a real arrangement";

        TapUi("UI/MapList/MapsButton");
        EXPECT_TRUE(chooser->selectionPanel->activeSelf());
        TapUi(e.button->gameObject()->GetPath());
        EXPECT_TRUE(chooser->loadingPanel->activeInHierarchy()) << "behind the loading panel";
        EXPECT_FALSE(chooser->selectionPanel->activeSelf());
        EXPECT_TRUE(game::PauseController::Instance()->IsPaused());
        EXPECT_EQ(saved(), static_cast<int>(file["objects"].size())) << "every object of the map is placed";
        EXPECT_NEAR(cam->transform()->position().x, file["cameraPos"]["x"].get<float>(), 1e-4);
        EXPECT_NEAR(cam->transform()->position().y, file["cameraPos"]["y"].get<float>(), 1e-4);
        EXPECT_NEAR(cam->orthographicSize, file["cameraZoom"].get<float>(), 1e-4);
        for (const Entry& other : chooser->mapEntries)
            EXPECT_EQ(other.tilemapObject->activeSelf(), other.mapName == e.mapName) << other.mapName;
        EXPECT_TRUE(GameObject::FindWithTag(game::Tag::Ground)) << "the map's own ground";
        RunFor(2.1, 0.1);
        EXPECT_FALSE(chooser->loadingPanel->activeInHierarchy());
        EXPECT_FALSE(game::PauseController::Instance()->IsPaused());
        EXPECT_EQ(maps->baseTemplateName, e.mapName);
    }
    // The clean button brings the last map back, whatever was added.
    Instantiate(Resources::LoadTemplate("Crate"), {3, 30, 0}, Quaternion::identity());
    int before = saved() - 1;
    TapUi("UI/RightBar/Clean");
    EXPECT_EQ(saved(), before);
    // A map of the player's under a built-in map's name is read first.
    Files::WriteAllText(Files::Join(dataDir_, "Castle.json"),
                        R"({"objects": [{"prefabName": "Ball", "position": {"x": 0, "y": 2, "z": 0}}]})");
    ASSERT_TRUE(maps->LoadMap("Castle"));
    EXPECT_EQ(saved(), 1);
}

}  // namespace vbtest
