// The ad service on the scriptable mediation double, with recording attribution and analytics
// services, its panels made in code, and counters of its three results.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/services/AdsManager.h"
#include "game/world/PauseController.h"
#include "sdk/ads/ScriptedAdMediation.h"
#include "sdk/analytics/RecordingAnalytics.h"
#include "sdk/attribution/RecordingAttribution.h"
#include "tests/game/game_fixture.h"

namespace vbtest {

class AdsTest : public GameTest {
protected:
    using PauseSource = game::PauseController::PauseSource;

    sdk::ScriptedAdMediation* ads = nullptr;
    sdk::RecordingAttribution* attribution = nullptr;
    sdk::RecordingAnalytics* analytics = nullptr;
    game::AdsManager* manager = nullptr;
    vb::GameObject* adPanel = nullptr;
    vb::Text* adText = nullptr;
    vb::GameObject* pauseBtn = nullptr;
    vb::GameObject* resumePanel = nullptr;
    vb::GameObject* gpPanel = nullptr;
    vb::Text* gpText = nullptr;
    vb::Button* gpButton = nullptr;
    int rewardedCompleted = 0, interstitialCompleted = 0, rewardedFailed = 0;
    std::string interstitialUnit, rewardedUnit, bannerUnit;

    void SetUp() override;
    // Makes the ad service (fields set by `configure` before its creation) and lets it start: one
    // frame to ask the mediation service, one for the answer.
    void StartAds(const std::function<void(game::AdsManager&)>& configure = {});
    game::PauseController* pause() const { return game::PauseController::Instance(); }
    // Every result seen so far, as "R" (rewarded completed), "I" (interstitial completed), "F" (failed).
    std::string results;
};

}  // namespace vbtest
