// The scriptable double of the ad mediation service for tests. It records every call the game makes,
// answers readiness from what the test set, and raises any callback when the test asks for it, in
// any order (a reward after the hidden notice, a display failure after the displayed one, a
// medium-rectangle revenue the game never asked for). Callbacks go through the same delivery as the
// real service: with the main-thread switch on they arrive at the start of the next frame.
//
//     auto* ads = new sdk::ScriptedAdMediation();
//     sdk::AdMediation::Install(std::unique_ptr<sdk::AdMediation>(ads));
//     ads->autoLoad = sdk::ScriptedAdMediation::AutoLoad::Fill;   // every load fills at once
//     ... tap ...
//     ads->RaiseRewardedHidden(unit);  ads->RaiseReward(unit);     // the hidden notice first
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "sdk/ads/AdMediation.h"

namespace sdk {

class ScriptedAdMediation : public AdMediation {
public:
    enum class AutoLoad { None, Fill, NoFill };

    // What the service does by itself.
    bool autoInitialize = true;        // Initialize reports back (on the next frame)
    AutoLoad autoLoad = AutoLoad::None;
    bool showDisplays = true;          // a shown ad reports displayed (and its revenue)
    std::string networkName = "Scripted";
    double revenue = 0.01;

    // Every call, as "Initialize(a,b)", "LoadInterstitial(u)", "ShowRewardedAd(u)", "SetBannerWidth(u,205.71)".
    std::vector<std::string> calls;
    // Called with each call as it is recorded (to look at the game's state at that moment).
    std::function<void(const std::string&)> onCall;
    int CountCalls(const std::string& prefix) const;
    std::vector<std::string> initializedUnits;
    std::map<std::string, bool> ready;  // by unit
    bool bannerCreated = false, bannerShown = false;
    BannerConfiguration bannerConfiguration;
    BannerPosition bannerPosition = BannerPosition::BottomCenter;
    float bannerWidthDp = 0;

    void Initialize(const std::vector<std::string>& adUnitIdentifiers) override;
    bool IsInitialized() const override { return initialized_; }
    void LoadInterstitial(const std::string& unit) override;
    bool IsInterstitialReady(const std::string& unit) const override { return IsReady(unit); }
    void ShowInterstitial(const std::string& unit, const std::string& placement = "",
                          const std::string& customData = "") override;
    void LoadRewardedAd(const std::string& unit) override;
    bool IsRewardedAdReady(const std::string& unit) const override { return IsReady(unit); }
    void ShowRewardedAd(const std::string& unit, const std::string& placement = "",
                        const std::string& customData = "") override;
    void CreateBanner(const std::string& unit, const BannerConfiguration& configuration) override;
    void UpdateBannerPosition(const std::string& unit, BannerPosition position) override;
    void SetBannerWidth(const std::string& unit, float widthDp) override;
    void LoadBanner(const std::string& unit) override;
    void ShowBanner(const std::string& unit) override;
    void DestroyBanner(const std::string& unit) override;

    // ---- callbacks on demand ----
    void RaiseInitialized();
    void RaiseInterstitialLoaded(const std::string& unit);
    void RaiseInterstitialLoadFailed(const std::string& unit, const std::string& message = "No fill");
    void RaiseInterstitialDisplayed(const std::string& unit);
    void RaiseInterstitialDisplayFailed(const std::string& unit, const std::string& message = "Display failed");
    void RaiseInterstitialHidden(const std::string& unit);
    void RaiseRewardedLoaded(const std::string& unit);
    void RaiseRewardedLoadFailed(const std::string& unit, const std::string& message = "No fill");
    void RaiseRewardedDisplayed(const std::string& unit);
    void RaiseRewardedDisplayFailed(const std::string& unit, const std::string& message = "Display failed");
    void RaiseRewardedHidden(const std::string& unit);
    void RaiseReward(const std::string& unit, const std::string& label = "Reward", int amount = 1);
    void RaiseBannerLoaded(const std::string& unit);
    void RaiseBannerLoadFailed(const std::string& unit, const std::string& message = "No fill");
    // Revenue of an impression of the given format: "INTER", "REWARDED", "BANNER" or "MREC".
    void RaiseRevenuePaid(const std::string& format, const std::string& unit, double amount,
                          const std::string& placement = "");

    AdInfo Info(const std::string& unit, const std::string& format, const std::string& placement = "") const;

private:
    void Record(std::string call);
    bool IsReady(const std::string& unit) const;
    void AutoLoadAnswer(bool rewarded, const std::string& unit);
    bool initialized_ = false;
};

}  // namespace sdk
