// The local ad mediation service: house ads drawn with the engine's interface toolkit. An interstitial
// fills the screen and offers its close button after a short countdown; a rewarded ad plays for a few
// seconds and grants its reward when watched to the end (closing it earlier forfeits the reward); the
// banner is a strip at the bottom of the safe area. What happens is set in the settings asset
// "HouseAds" (content/settings/HouseAds.json, overridable from the data folder): whether each kind
// fills, whether showing it fails (before or after it appears), whether the reward comes before or
// after the close, how long loading takes and what each impression earns. So every path of the
// game's ad code can be played by hand and scripted.
//
// Loading, the countdowns and the rewarded playback run on real time, so they go on while the game is
// paused for the ad.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "sdk/ads/AdMediation.h"

namespace sdk {

class HouseAdView;
class HouseBannerView;

VB_ENUM(HouseAdDisplay, Show, Fail, FailAfterDisplay)
VB_ENUM(HouseAdRewardTiming, BeforeClose, AfterClose, Never)

// One house ad creative: a picture and two texts (localization terms, with the texts shown when a
// term has no translation).
struct HouseAdCreative {
    VB_RECORD(HouseAdCreative)
    std::string sprite;
    std::string titleTerm, title;
    std::string textTerm, text;
    VB_FIELDS(sprite, titleTerm, title, textTerm, text)
};

struct HouseInterstitialSettings {
    VB_RECORD(HouseInterstitialSettings)
    bool fill = true;
    HouseAdDisplay display = HouseAdDisplay::Show;
    float closeAfterSeconds = 5;
    double revenue = 0;
    VB_FIELDS(fill, display, closeAfterSeconds, revenue)
};

struct HouseRewardedSettings {
    VB_RECORD(HouseRewardedSettings)
    bool fill = true;
    HouseAdDisplay display = HouseAdDisplay::Show;
    float watchSeconds = 5;
    HouseAdRewardTiming reward = HouseAdRewardTiming::BeforeClose;
    std::string rewardLabel = "Reward";
    int rewardAmount = 1;
    double revenue = 0;
    VB_FIELDS(fill, display, watchSeconds, reward, rewardLabel, rewardAmount, revenue)
};

struct HouseBannerSettings {
    VB_RECORD(HouseBannerSettings)
    bool fill = true;
    float heightDp = 50;  // the height of a banner that is not adaptive
    double revenue = 0;
    VB_FIELDS(fill, heightDp, revenue)
};

struct HouseAdSettings {
    VB_RECORD(HouseAdSettings)
    std::string networkName = "House";
    float loadSeconds = 0.5f;
    HouseInterstitialSettings interstitial;
    HouseRewardedSettings rewarded;
    HouseBannerSettings banner;
    std::vector<HouseAdCreative> creatives;
    VB_FIELDS(networkName, loadSeconds, interstitial, rewarded, banner, creatives)
};

class HouseAdMediation : public AdMediation {
public:
    static constexpr const char* kSettingsAsset = "HouseAds";
    // Error codes of the callbacks.
    static constexpr int kNoFill = 204;
    static constexpr int kNotInitialized = -1;
    static constexpr int kNotReady = -24;
    static constexpr int kDisplayFailed = -23;
    static constexpr int kAlreadyShowing = -25;

    HouseAdMediation();
    ~HouseAdMediation() override;

    void Initialize(const std::vector<std::string>& adUnitIdentifiers) override;
    bool IsInitialized() const override { return initialized_; }

    void LoadInterstitial(const std::string& unit) override { Load(Kind::Interstitial, unit); }
    bool IsInterstitialReady(const std::string& unit) const override { return IsReady(Kind::Interstitial, unit); }
    void ShowInterstitial(const std::string& unit, const std::string& placement = "",
                          const std::string& customData = "") override;
    void LoadRewardedAd(const std::string& unit) override { Load(Kind::Rewarded, unit); }
    bool IsRewardedAdReady(const std::string& unit) const override { return IsReady(Kind::Rewarded, unit); }
    void ShowRewardedAd(const std::string& unit, const std::string& placement = "",
                        const std::string& customData = "") override;

    void CreateBanner(const std::string& unit, const BannerConfiguration& configuration) override;
    void UpdateBannerPosition(const std::string& unit, BannerPosition position) override;
    void SetBannerWidth(const std::string& unit, float widthDp) override;
    void LoadBanner(const std::string& unit) override;
    void ShowBanner(const std::string& unit) override;
    void DestroyBanner(const std::string& unit) override;

    void Update() override;

    const HouseAdSettings& settings() const { return *settings_; }
    // The full-screen ad on screen, if any, and the banner's view.
    HouseAdView* showingView() const;
    HouseBannerView* bannerView() const;

    // From the views.
    void OnViewWatchedToEnd(HouseAdView* view);
    void OnViewClosed(HouseAdView* view);

private:
    enum class Kind { Interstitial, Rewarded };
    struct Slot {
        Kind kind = Kind::Interstitial;
        bool loading = false, ready = false;
        float readyAt = 0;
    };
    struct BannerState {
        std::string unit;
        BannerConfiguration configuration;
        float widthDp = 320;
        bool loading = false, loaded = false, wantsShow = false, impressionPaid = false;
        float readyAt = 0;
        vb::Ref<vb::Object> view;
    };

    void Load(Kind kind, const std::string& unit);
    bool IsReady(Kind kind, const std::string& unit) const;
    void Show(Kind kind, const std::string& unit, const std::string& placement);
    AdInfo MakeInfo(Kind kind, const std::string& unit, const std::string& placement) const;
    AdInfo BannerInfo() const;
    const HouseAdCreative* NextCreative();
    void ApplyBannerView();

    std::shared_ptr<HouseAdSettings> settings_;
    bool initialized_ = false;
    std::vector<std::string> units_;
    std::map<std::string, Slot> slots_;
    BannerState banner_;
    bool bannerCreated_ = false;
    vb::Ref<vb::Object> showing_;
    Kind showingKind_ = Kind::Interstitial;
    std::string showingUnit_;
    AdInfo showingInfo_;
    bool showingWatched_ = false;
    size_t nextCreative_ = 0;
};

}  // namespace sdk
