// The ad mediation service as the game sees it: it is initialised with the ad unit identifiers,
// loads, checks and shows interstitial and rewarded ads, creates, places, sizes, loads, shows and
// destroys a banner, and reports what happened through one event per ad kind and outcome.
//
//     auto& ads = sdk::AdMediation::Instance();
//     ads.SetInvokeEventsOnMainThread(true);      // before Initialize
//     ads.Interstitial.OnAdHiddenEvent.Add(this, &AdsManager::OnInterstitialHidden);
//     ads.Initialize({interstitialUnit, rewardedUnit, bannerUnit});
//
// With the main-thread switch on, callbacks are posted and delivered at the start of the next frame
// (the engine's platform-event step), between frames like any other game code; with it off they are
// delivered inside the call or the frame step that caused them. Either way they run on the main
// thread: nothing here starts a thread.
//
// `Instance()` is the service in use: the house ads of HouseAdMediation unless a test installed
// another one (ScriptedAdMediation). It lives for one engine run.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/reflection.h"
#include "engine/core/reset_list.h"

namespace sdk {

// What the service tells about an ad with its callbacks.
struct AdInfo {
    std::string adUnitIdentifier;
    std::string adFormat;        // "INTER", "REWARDED", "BANNER", "MREC"
    std::string networkName;
    std::string networkPlacement;
    std::string placement;
    std::string creativeIdentifier;
    double revenue = 0;          // of this impression, in US dollars; 0 before it is known
};

struct AdErrorInfo {
    int code = 0;
    std::string message;
};

struct AdReward {
    std::string label;
    int amount = 0;
};

// Passed with the initialised event; the game does not read it.
struct SdkConfiguration {
    bool isSuccessfullyInitialized = true;
    std::string countryCode;
};

VB_ENUM(BannerPosition, TopLeft, TopCenter, TopRight, Centered, CenterLeft, CenterRight, BottomLeft, BottomCenter,
        BottomRight)

struct BannerConfiguration {
    BannerPosition position = BannerPosition::BottomCenter;
    bool isAdaptive = true;
};

class AdMediation {
public:
    using InfoEvent = vb::Event<const std::string&, const AdInfo&>;
    using ErrorEvent = vb::Event<const std::string&, const AdErrorInfo&>;
    using DisplayErrorEvent = vb::Event<const std::string&, const AdErrorInfo&, const AdInfo&>;
    using RewardEvent = vb::Event<const std::string&, const AdReward&, const AdInfo&>;

    struct FullscreenEvents {
        InfoEvent OnAdLoadedEvent;
        ErrorEvent OnAdLoadFailedEvent;
        InfoEvent OnAdDisplayedEvent;
        DisplayErrorEvent OnAdDisplayFailedEvent;
        InfoEvent OnAdHiddenEvent;
        InfoEvent OnAdRevenuePaidEvent;
    };
    struct RewardedEvents : FullscreenEvents {
        RewardEvent OnAdReceivedRewardEvent;
    };
    struct BannerEvents {
        InfoEvent OnAdLoadedEvent;
        ErrorEvent OnAdLoadFailedEvent;
        InfoEvent OnAdRevenuePaidEvent;
    };
    struct MRecEvents {
        InfoEvent OnAdRevenuePaidEvent;
    };

    FullscreenEvents Interstitial;
    RewardedEvents Rewarded;
    BannerEvents Banner;
    MRecEvents MRec;
    vb::Event<const SdkConfiguration&> OnSdkInitializedEvent;

    virtual ~AdMediation() = default;

    // ---- the service in use ----
    static AdMediation& Instance();
    static bool HasInstance() { return instance_ != nullptr; }
    // Replaces the service for the rest of this engine run (tests install their double before the
    // scene that uses it loads).
    static void Install(std::unique_ptr<AdMediation> service);

    // ---- start ----
    void SetInvokeEventsOnMainThread(bool on) { invokeOnMainThread_ = on; }
    bool invokeEventsOnMainThread() const { return invokeOnMainThread_; }
    // With no unit identifiers the service starts too; requests for units it was not given fail.
    virtual void Initialize(const std::vector<std::string>& adUnitIdentifiers) = 0;
    virtual bool IsInitialized() const = 0;

    // ---- interstitial and rewarded ----
    virtual void LoadInterstitial(const std::string& adUnitIdentifier) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitIdentifier) const = 0;
    virtual void ShowInterstitial(const std::string& adUnitIdentifier, const std::string& placement = "",
                                  const std::string& customData = "") = 0;
    virtual void LoadRewardedAd(const std::string& adUnitIdentifier) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitIdentifier) const = 0;
    virtual void ShowRewardedAd(const std::string& adUnitIdentifier, const std::string& placement = "",
                                const std::string& customData = "") = 0;

    // ---- banner: widths in density-independent units ----
    virtual void CreateBanner(const std::string& adUnitIdentifier, const BannerConfiguration& configuration) = 0;
    virtual void UpdateBannerPosition(const std::string& adUnitIdentifier, BannerPosition position) = 0;
    virtual void SetBannerWidth(const std::string& adUnitIdentifier, float widthDp) = 0;
    virtual void LoadBanner(const std::string& adUnitIdentifier) = 0;
    virtual void ShowBanner(const std::string& adUnitIdentifier) = 0;
    virtual void DestroyBanner(const std::string& adUnitIdentifier) = 0;

    // Called once per frame before the posted callbacks are delivered (load times, for instance).
    virtual void Update() {}
    // Delivers the callbacks posted so far, oldest first; ones they post wait for the next frame.
    void DispatchPending();
    size_t pendingCount() const { return pending_.size(); }

protected:
    // A callback of the service: queued for the next frame with the main-thread switch on, else now.
    void Post(std::function<void()> callback);

private:
    friend class AdMediationSystem;
    bool invokeOnMainThread_ = false;
    std::vector<std::function<void()>> pending_;
    static inline std::unique_ptr<AdMediation> instance_;
    VB_RESETTABLE(instance_)
};

}  // namespace sdk
