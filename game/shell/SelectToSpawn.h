// A spawn-menu item: hands its object template (its variants in turn) to the game manager so the
// next tap on the map places it, through its gates in a fixed order: a daily-reward day that must
// have come (else the daily-reward window opens), then an ad on the active ad platform, which needs
// a connection (else the no-connection wall shows). An item unlocked by an ad stays unlocked for the
// life of the button; an ad that fails rolls the click back.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/routine.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"
#include "game/services/AdsManager.h"
#include "sdk/ads/AdMediation.h"

namespace game {

class InternetManager;
class OutlineButtonB;

class SelectToSpawn : public vb::Behaviour {
    VB_COMPONENT(SelectToSpawn, vb::Behaviour)
public:
    using AdRuntimePlatform = AdsManager::AdRuntimePlatform;

    std::vector<vb::Ref<vb::GameObject>> objectsToSpawn;
    float spawnAngle = 0;
    vb::Ref<vb::GameObject> adsIcon;
    vb::Ref<vb::GameObject> adsLoadIcon;
    vb::Ref<vb::Image> teamColorImage;
    bool requireAd = false;
    bool useInterstitial = false;
    bool requireAdWeb = false;
    bool useInterstitialWeb = false;
    int requireDailyDay = 0;
    std::shared_ptr<vb::Sprite> rewardIcon;
    std::string i2RewardTextKey;
    VB_FIELDS(objectsToSpawn, spawnAngle, adsIcon, adsLoadIcon, teamColorImage, requireAd, useInterstitial,
              requireAdWeb, useInterstitialWeb, requireDailyDay, rewardIcon, i2RewardTextKey)

    int RequireDailyDay() const { return requireDailyDay; }
    const std::shared_ptr<vb::Sprite>& RewardIcon() const { return rewardIcon; }
    const std::string& I2RewardTextKey() const { return i2RewardTextKey; }

    // ---- run-time state ----
    std::shared_ptr<vb::Sprite> originalAdsIconSprite;
    int currentIndex = 0;
    bool adIsShowing = false;
    bool rewardReceived = false;
    vb::Ref<vb::GameObject> selectedObjectAfterAd;
    AdRuntimePlatform activePlatform = AdRuntimePlatform::Mobile;
    bool requireAdActive = false;
    bool useInterstitialActive = false;
    bool _adsCallbacksSubscribed = false;
    float _adStartRealtime = 0;
    std::optional<int> instrumentBeforeAd;
    vb::Ref<OutlineButtonB> outlineButton;

    void SelectNextObject();
    void PlaceObject(vb::GameObject* tmpl);
    void UpdateVisuals();
    void UpdateTeamColorIndicator();
    void UpdateDailyIcon();
    void DeterminePlatformAdSettings();
    AdRuntimePlatform ResolveActivePlatform() const;
    void UnlockItem();
    void HandleAdFailure(const std::string& reason);
    void TryBindAdsCallbacks();
    void UnbindAdsCallbacks();
    void CancelAdSafety();
    VB_METHODS(SelectNextObject, UpdateVisuals)

    // The ad service's results and the mediation service's notices.
    void OnAdCompleted();
    void OnInterstitialHidden();
    void OnRewardedAdFailed();
    void OnRewardedHidden(const std::string& unit, const sdk::AdInfo& info);
    void OnAdFailedToDisplay(const std::string& unit, const sdk::AdErrorInfo& error, const sdk::AdInfo& info);
    void OnConnectionStatusChanged(bool connected);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    bool AdsOff() const;
    float Elapsed() const;
    void NoteOriginalBadge();
    void ListenToNotices(bool on);
    vb::Routine ShowAdAndSelectObject();
    vb::Routine RevertVisualsEndOfFrame();
    vb::Routine AdSafetyTimeout();

    vb::Coroutine safetyRoutine_;
    bool originalNoted_ = false;
    vb::Ref<AdsManager> boundAds_;          // whose results this button listens to
    bool boundInterstitial_ = false;        // the mode it listens in
    bool noticesHeard_ = false;             // listening to the mediation service's notices
    bool noticesInterstitial_ = false;
    vb::Ref<InternetManager> watchedNetwork_;
};

}  // namespace game
