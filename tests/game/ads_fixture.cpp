/*
 * Prepares the ad tests in two stages. SetUp installs three service doubles, and StartAds then
 * builds the panels, wires them into an inactive ad service and activates it. A test can script
 * the doubles between the two stages, but its changes to the manager's fields must go through the
 * callback. The result handlers append to one string, so tests can check order as well as number.
 */
#include "tests/game/ads_fixture.h"

#include "engine/ui/rect_transform.h"
#include "game/services/AdsConfig.h"

namespace vbtest {
using namespace vb;

namespace {
GameObject* Panel(const std::string& name) {
    GameObject* g = GameObject::Create(name);
    g->AddComponent<RectTransform>();
    g->SetActive(false);
    return g;
}
}  // namespace

void AdsTest::SetUp() {
    GameTest::SetUp();
    // The unique_ptr below hands ownership to Install. The member is only a borrowed pointer for
    // scripting and reading the double, so it must not be deleted here.
    ads = new sdk::ScriptedAdMediation();
    sdk::AdMediation::Install(std::unique_ptr<sdk::AdMediation>(ads));
    attribution = new sdk::RecordingAttribution();
    sdk::Attribution::Install(std::unique_ptr<sdk::Attribution>(attribution));
    analytics = new sdk::RecordingAnalytics();
    sdk::Analytics::Install(std::unique_ptr<sdk::Analytics>(analytics));
}

void AdsTest::StartAds(const std::function<void(game::AdsManager&)>& configure) {
    adPanel = Panel("AdPanel");
    adText = GameObject::Create("AdText")->AddComponent<Text>();
    pauseBtn = Panel("PauseBtn");
    resumePanel = Panel("AdBreakResume");
    gpPanel = Panel("GPPanel");
    gpText = GameObject::Create("GPText")->AddComponent<Text>();
    GameObject* b = GameObject::Create("GPButton");
    b->AddComponent<RectTransform>();
    b->AddComponent<Image>();
    gpButton = b->AddComponent<Button>();

    GameObject* g = GameObject::Create("AdsManager");
    // Stays inactive until the references and the changes made by configure are in place.
    g->SetActive(false);
    manager = g->AddComponent<game::AdsManager>();
    manager->adPanel = adPanel;
    manager->adText = adText;
    manager->pauseBtn = pauseBtn;
    manager->adBreakResumePanel = resumePanel;
    manager->interstitialGPPanel = gpPanel;
    manager->interstitialGPTimerText = gpText;
    manager->interstitialGPShowButton = gpButton;
    if (configure) configure(*manager);
    g->SetActive(true);
    manager->RewardedAdCompleted.AddCallable([this] { ++rewardedCompleted; results += "R"; });
    manager->InterstitialAdCompleted.AddCallable([this] { ++interstitialCompleted; results += "I"; });
    manager->RewardedAdFailed.AddCallable([this] { ++rewardedFailed; results += "F"; });
    interstitialUnit = manager->interstitialAdUnitId();
    rewardedUnit = manager->rewardedAdUnitId();
    bannerUnit = manager->bannerAdUnitId();
    Step(2);
}

}  // namespace vbtest
