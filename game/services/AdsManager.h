// The ad service: one component for the whole run of the application. It starts the ad mediation
// service, keeps one interstitial and one rewarded ad loaded, shows them on request, stops game time
// and audio while an ad is on screen, and tells the game how each request ended through three events:
// `RewardedAdCompleted` (the reward was earned), `InterstitialAdCompleted` (an interstitial flow
// ended, shown or skipped; once per flow) and `RewardedAdFailed` (a rewarded request ended without
// a reward). Every ad request of the game goes through it.
//
// The same class runs the scheduled interstitial ("coffee break": a countdown after a stretch of
// active play) and the gameplay-timer interstitial, the banner with its width in step with the safe
// area, the revenue reports of every paid impression, and a test mode whose panel plays the outcomes
// of an ad without the mediation service.
#pragma once
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/routine.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/Singleton.h"
#include "sdk/ads/AdMediation.h"

namespace game {

class AdsManager : public vb::Behaviour, public PersistentSingleton<AdsManager> {
    VB_COMPONENT(AdsManager, vb::Behaviour)
public:
    VB_NESTED_ENUM(AdRuntimePlatform, Mobile, Web)
    VB_NESTED_ENUM(EditorAdPlatform, Auto, Mobile, Web)

    // The live service, as the rest of the game reaches it; none before it is created or once the
    // live copy is destroyed.
    static AdsManager* _instance() { return Instance(); }

    // ---- designer settings ----
    bool adsNoBuild = false;
    bool adTestMode = false;
    EditorAdPlatform editorAdPlatform = EditorAdPlatform::Auto;
    bool enableBanner = true;
    std::string _bannerAdUnitId;
    float bannerMaxWidthPercent = 0.5f;
    std::string _interstitialAdUnitId;
    std::string _rewardedAdUnitId;
    sdk::BannerPosition bannerPosition = sdk::BannerPosition::BottomCenter;
    bool bannerUseAdaptiveHeight = true;
    bool enableScheduledInterstitial = false;
    float initialInterstitialDelaySeconds = 120;
    float interstitialIntervalSeconds = 120;
    int interstitialCountdownSeconds = 3;
    bool enableInterstitialGP = false;
    float initialInterstitialGPDelaySeconds = 100;
    float interstitialGPIntervalSeconds = 100;
    vb::Ref<vb::Text> interstitialGPTimerText;
    vb::Ref<vb::GameObject> interstitialGPPanel;
    vb::Ref<vb::Button> interstitialGPShowButton;
    vb::Ref<vb::Image> pauseButtonImage;
    std::shared_ptr<vb::Sprite> pauseSprite;
    std::shared_ptr<vb::Sprite> playSprite;
    vb::Ref<vb::GameObject> adPanel;
    vb::Ref<vb::Text> adText;
    vb::Ref<vb::GameObject> pauseBtn;
    vb::Ref<vb::GameObject> adBreakResumePanel;
    VB_FIELDS(adsNoBuild, adTestMode, editorAdPlatform, enableBanner, _bannerAdUnitId, bannerMaxWidthPercent,
              _interstitialAdUnitId, _rewardedAdUnitId, bannerPosition, bannerUseAdaptiveHeight,
              enableScheduledInterstitial, initialInterstitialDelaySeconds, interstitialIntervalSeconds,
              interstitialCountdownSeconds, enableInterstitialGP, initialInterstitialGPDelaySeconds,
              interstitialGPIntervalSeconds, interstitialGPTimerText, interstitialGPPanel, interstitialGPShowButton,
              pauseButtonImage, pauseSprite, playSprite, adPanel, adText, pauseBtn, adBreakResumePanel)

    static constexpr float BannerRetryDelaySeconds = 5;
    static constexpr float InterstitialRetryDelaySeconds = 5;
    static constexpr float InterstitialRetryLogIntervalSeconds = 1;
    static constexpr float BannerWidthDefaultDpi = 160;
    // The source of every revenue report and the platform name of every impression event.
    static constexpr const char* RevenueSource = "applovin_max_sdk";
    static constexpr const char* AdPlatformName = "AppLovin";

    // ---- results ----
    vb::Event<> RewardedAdCompleted;
    vb::Event<> InterstitialAdCompleted;
    vb::Event<> RewardedAdFailed;

    // ---- properties ----
    std::string interstitialAdUnitId() const;
    std::string rewardedAdUnitId() const;
    std::string bannerAdUnitId() const;
    bool AdsNoBuild() const { return adsNoBuild; }
    bool EnableScheduledInterstitial() const { return enableScheduledInterstitial; }
    EditorAdPlatform EditorPlatform() const { return editorAdPlatform; }
    AdRuntimePlatform GetActivePlatform() const { return AdRuntimePlatform::Mobile; }
    AdRuntimePlatform ResolveEditorPlatform() const;

    // ---- requests ----
    void ShowInterstitialAd();
    void ShowRewardedAd(bool forceReward);
    bool IsAdBlocked(std::string& reason) const;
    bool ValidateSdkState(const std::string& adUnitId, const std::string& adType) const;
    void OnAdOpened();
    void OnAdClosed();
    void SetPause(bool isPaused);
    void HandleInterstitialFlowCompletion();
    // An interstitial that closed or failed to show: its flow ends (once) and the next one loads.
    void EndInterstitial();
    void ForceCompleteCurrentAd();
    void LoadInterstitial();
    void LoadRewarded();
    void HandleMenuStateChanged(bool isMenuOpen) { _isMenuOpen = isMenuOpen; }
    void HandleTipStateChanged(bool isTipOpen) { _isTipActive = isTipOpen; }

    // ---- scheduled interstitial and gameplay timer ----
    void StartScheduledInterstitial(float delay);
    void StopScheduledInterstitial();
    void SetEnableScheduledInterstitial(bool isEnabled);
    void SetInitialInterstitialDelay(float seconds) { initialInterstitialDelaySeconds = seconds; }
    void SetInterstitialInterval(float seconds) { interstitialIntervalSeconds = seconds; }
    bool IsGameplayPaused() const;
    void StartInterstitialGPTimer(float time);
    void UpdateInterstitialGPTimerText();
    void OnInterstitialGPShowButtonClicked();

    // ---- banner, revenue and test mode ----
    void SetupBanner();
    void RetryLoadBanner();
    void ApplyBannerLayoutSettings();
    float GetSafeAreaWidth() const;
    float GetTargetBannerWidthDp(int safeWidthPixels) const;
    void ShowTestAdPanel(bool isInterstitial);
    void OnTestAdResult(const std::string& result);
    void SimulateAd(bool isInterstitial);

    VB_METHODS(ShowInterstitialAd, ShowRewardedAd, ForceCompleteCurrentAd, LoadInterstitial, LoadRewarded,
               SetEnableScheduledInterstitial, SetInitialInterstitialDelay, SetInterstitialInterval,
               OnInterstitialGPShowButtonClicked, SetupBanner, RetryLoadBanner, OnTestAdResult, SimulateAd)

    // ---- run-time state, read by tests ----
    bool isSdkInitialized() const { return _isSdkInitialized; }
    bool isCountdownActive() const { return _isCountdownActive; }
    bool isScheduledAdInFlight() const { return _isScheduledAdInFlight; }
    bool bannerCreated() const { return _bannerCreated; }
    int lastAppliedSafeWidthPixels() const { return _lastAppliedSafeWidthPixels; }
    float interstitialGPTimer() const { return _interstitialGPTimer; }
    vb::GameObject* testPanel() const { return _testPanel.get(); }

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    // The kind of full-screen ad asked of the mediation service (or of the test panel) that has not
    // ended yet. The safety panel ends it by its kind, and notices that come after it was ended are
    // not counted twice.
    enum class OpenAd { None, Interstitial, Rewarded };

    vb::Routine InitializeMaxSdkDelayed();
    void InitializeMaxSdk();
    void EnsureCallbacksSubscribed();
    void SubscribeCallbacks(bool subscribe);
    void OnMaxSdkInitialized(const sdk::SdkConfiguration& configuration);
    void ScheduleInterstitialRetry(float delaySeconds);
    void CancelInterstitialRetry();
    vb::Routine InterstitialRetryCountdown(float delaySeconds);
    vb::Routine SafetyCheckAfterResume();
    void EndRewardedWithoutCallback();

    vb::Routine ScheduledRoutine(float delay);
    vb::Routine WaitForSecondsRealtimeWhilePlaying(float seconds);
    vb::Routine WaitUntilGameplayActive();
    vb::Routine RunInterstitialCountdown();
    vb::Routine InterstitialGPTimerRoutine();

    // Service callbacks.
    void OnInterstitialLoaded(const std::string& unit, const sdk::AdInfo& info);
    void OnInterstitialFailedToLoad(const std::string& unit, const sdk::AdErrorInfo& error);
    void OnInterstitialFailedToDisplay(const std::string& unit, const sdk::AdErrorInfo& error, const sdk::AdInfo& info);
    void OnInterstitialDisplayed(const std::string& unit, const sdk::AdInfo& info);
    void OnInterstitialHidden(const std::string& unit, const sdk::AdInfo& info);
    void OnRewardedLoaded(const std::string& unit, const sdk::AdInfo& info);
    void OnRewardedFailedToLoad(const std::string& unit, const sdk::AdErrorInfo& error);
    void OnRewardedFailedToDisplay(const std::string& unit, const sdk::AdErrorInfo& error, const sdk::AdInfo& info);
    void OnRewardedDisplayed(const std::string& unit, const sdk::AdInfo& info);
    void OnRewardedHidden(const std::string& unit, const sdk::AdInfo& info);
    void OnRewardedReceivedReward(const std::string& unit, const sdk::AdReward& reward, const sdk::AdInfo& info);
    void OnBannerLoaded(const std::string& unit, const sdk::AdInfo& info);
    void OnBannerFailedToLoad(const std::string& unit, const sdk::AdErrorInfo& error);
    void OnAdRevenuePaidEvent(const std::string& unit, const sdk::AdInfo& info);

    // Test panel builders.
    vb::GameObject* CreateTestUIElement(vb::GameObject* parent, const std::string& name, vb::Color color);
    void CreateTestLabel(vb::GameObject* parent, const std::string& label, vb::Vector2 position, int fontSize);
    void CreateTestButton(vb::GameObject* parent, const std::string& name, const std::string& label,
                          vb::Vector2 position, vb::Vector2 size, vb::Color color, std::function<void()> onClick);

    vb::Coroutine _scheduledRoutine;
    vb::Coroutine _interstitialGPRoutine;
    vb::Coroutine _interstitialRetryRoutine;
    float _interstitialGPTimer = 0;
    bool _isMenuOpen = false;
    bool _isTipActive = false;
    bool _isScheduledAdInFlight = false;
    bool _isCountdownActive = false;
    bool _isSdkInitialized = false;
    bool _callbacksSubscribed = false;
    bool _bannerCreated = false;
    int _lastAppliedSafeWidthPixels = -1;
    bool _testAdIsInterstitial = false;
    vb::Ref<vb::GameObject> _testPanel;
    OpenAd _openAd = OpenAd::None;
    bool _openAdRewarded = false;  // the open rewarded ad has granted its reward
    bool _gpButtonWired = false;
};

}  // namespace game
