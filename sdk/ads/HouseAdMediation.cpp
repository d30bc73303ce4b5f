/*
 * Serves house ads behind the mediation interface. A load only records a deadline; Update turns
 * due deadlines into a fill or a no-fill, and Show spends a ready slot on a view whose reports
 * come back through OnViewWatchedToEnd and OnViewClosed. The showing_ fields describe the one
 * fullscreen ad on screen, while banner_ holds the banner's separate state. Events go out through
 * Post, so handlers run either from the queue or at once. Loads need Initialize first, and the
 * other banner calls need CreateBanner.
 */
#include "sdk/ads/HouseAdMediation.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/registration.h"
#include "engine/core/time.h"
#include "sdk/ads/HouseAdView.h"
#include "sdk/ads/HouseBannerView.h"

namespace sdk {
using namespace vb;

namespace {
// Real time, so loads still finish while the game's time scale is 0.
float Now() { return Time::realtimeSinceStartup(); }
}  // namespace

// Default settings from the start mean settings_ can be read before Initialize and when no asset
// is found.
HouseAdMediation::HouseAdMediation() : settings_(std::make_shared<HouseAdSettings>()) {}

HouseAdMediation::~HouseAdMediation() {
    // A service replaced while its ad is up takes the ad with it.
    if (!Engine::Exists()) return;
    if (Object* v = showing_.get()) Destroy(static_cast<HouseAdView*>(v)->gameObject());
    if (Object* b = banner_.view.get()) Destroy(static_cast<HouseBannerView*>(b)->gameObject());
}

void HouseAdMediation::Initialize(const std::vector<std::string>& adUnitIdentifiers) {
    if (auto s = LoadSettingsAsset<HouseAdSettings>(kSettingsAsset)) settings_ = s;
    units_ = adUnitIdentifiers;
    initialized_ = true;
    // initialized_ is already set, so a handler of this event can load ads straight away.
    Post([this] { OnSdkInitializedEvent.Raise(SdkConfiguration{}); });
}

// ---- loading ----

void HouseAdMediation::Load(Kind kind, const std::string& unit) {
    auto fail = [&](int code, const std::string& message) {
        auto& ev = kind == Kind::Rewarded ? Rewarded.OnAdLoadFailedEvent : Interstitial.OnAdLoadFailedEvent;
        // The strings are copied because the callback may run after the caller has returned; the
        // event is referenced, being a member of this service, which also owns the queue.
        Post([&ev, unit, code, message] { ev.Raise(unit, AdErrorInfo{code, message}); });
    };
    if (!initialized_) return fail(kNotInitialized, "The SDK is not initialized");
    if (std::find(units_.begin(), units_.end(), unit) == units_.end())
        return fail(kNotInitialized, "Unknown ad unit '" + unit + "'");
    Slot& s = slots_[unit];
    s.kind = kind;
    if (s.loading || s.ready) return;  // one ad per unit: a second load waits for the first
    s.loading = true;
    // A load at 10 s with loadSeconds 2 is due in the first Update at or after 12 s; a negative
    // setting counts as 0.
    s.readyAt = Now() + std::max(0.0f, settings_->loadSeconds);
}

bool HouseAdMediation::IsReady(Kind kind, const std::string& unit) const {
    auto it = slots_.find(unit);
    // The kind must match too, so a unit loaded as rewarded is not ready as an interstitial.
    return it != slots_.end() && it->second.kind == kind && it->second.ready;
}

void HouseAdMediation::Update() {
    float now = Now();
    for (auto& [unit, s] : slots_) {
        if (!s.loading || now < s.readyAt) continue;
        // After a no-fill the slot is neither loading nor ready, which lets the game ask again.
        s.loading = false;
        bool rewarded = s.kind == Kind::Rewarded;
        bool fill = rewarded ? settings_->rewarded.fill : settings_->interstitial.fill;
        FullscreenEvents& ev = rewarded ? static_cast<FullscreenEvents&>(Rewarded) : Interstitial;
        std::string u = unit;
        if (fill) {
            s.ready = true;
            AdInfo info = MakeInfo(s.kind, unit, "");
            Post([&ev, u, info] { ev.OnAdLoadedEvent.Raise(u, info); });
        } else {
            Post([&ev, u] { ev.OnAdLoadFailedEvent.Raise(u, AdErrorInfo{kNoFill, "No fill"}); });
        }
    }
    if (banner_.loading && now >= banner_.readyAt) {
        banner_.loading = false;
        std::string u = banner_.unit;
        if (settings_->banner.fill) {
            banner_.loaded = true;
            // A new fill counts as a new impression, paid once it is shown.
            banner_.impressionPaid = false;
            AdInfo info = BannerInfo();
            Post([this, u, info] { Banner.OnAdLoadedEvent.Raise(u, info); });
            // ShowBanner may have come before the fill; its wish is carried out here.
            if (banner_.wantsShow) ApplyBannerView();
        } else {
            Post([this, u] { Banner.OnAdLoadFailedEvent.Raise(u, AdErrorInfo{kNoFill, "No fill"}); });
        }
    }
}

// ---- showing ----

void HouseAdMediation::ShowInterstitial(const std::string& unit, const std::string& placement, const std::string&) {
    Show(Kind::Interstitial, unit, placement);
}

void HouseAdMediation::ShowRewardedAd(const std::string& unit, const std::string& placement, const std::string&) {
    Show(Kind::Rewarded, unit, placement);
}

AdInfo HouseAdMediation::MakeInfo(Kind kind, const std::string& unit, const std::string& placement) const {
    AdInfo info;
    info.adUnitIdentifier = unit;
    info.adFormat = kind == Kind::Rewarded ? "REWARDED" : "INTER";
    info.networkName = settings_->networkName;
    info.networkPlacement = unit;
    info.placement = placement;
    info.revenue = kind == Kind::Rewarded ? settings_->rewarded.revenue : settings_->interstitial.revenue;
    return info;
}

AdInfo HouseAdMediation::BannerInfo() const {
    AdInfo info;
    info.adUnitIdentifier = banner_.unit;
    info.adFormat = "BANNER";
    info.networkName = settings_->networkName;
    info.networkPlacement = banner_.unit;
    info.revenue = settings_->banner.revenue;
    return info;
}

const HouseAdCreative* HouseAdMediation::NextCreative() {
    if (settings_->creatives.empty()) return nullptr;
    // Cycles through the list, with fullscreen ads and banners sharing the counter: three
    // creatives give 0, 1, 2, 0.
    const HouseAdCreative* c = &settings_->creatives[nextCreative_ % settings_->creatives.size()];
    ++nextCreative_;
    return c;
}

void HouseAdMediation::Show(Kind kind, const std::string& unit, const std::string& placement) {
    bool rewarded = kind == Kind::Rewarded;
    FullscreenEvents& ev = rewarded ? static_cast<FullscreenEvents&>(Rewarded) : Interstitial;
    AdInfo info = MakeInfo(kind, unit, placement);
    auto failDisplay = [&](int code, const std::string& message) {
        Post([&ev, unit, code, message, info] { ev.OnAdDisplayFailedEvent.Raise(unit, AdErrorInfo{code, message}, info); });
    };
    if (!IsReady(kind, unit)) return failDisplay(kNotReady, "The ad is not ready");
    // This check comes before the slot is spent, so the refused ad stays ready for a later try.
    if (showing_) return failDisplay(kAlreadyShowing, "Another ad is on screen");
    slots_[unit].ready = false;  // an ad is shown once; the game loads the next one
    HouseAdDisplay display = rewarded ? settings_->rewarded.display : settings_->interstitial.display;
    // A configured failure still uses up the ad, and the game has to load again.
    if (display == HouseAdDisplay::Fail) return failDisplay(kDisplayFailed, "The house ad could not be displayed");

    HouseAdView* view = HouseAdView::Open(this, rewarded ? HouseAdView::Mode::Rewarded : HouseAdView::Mode::Interstitial,
                                          NextCreative(), *settings_);
    // Recorded before the events are posted, because with the main-thread switch off handlers run
    // inside Post.
    showing_ = view;
    showingKind_ = kind;
    showingUnit_ = unit;
    showingInfo_ = info;
    showingWatched_ = false;
    Post([&ev, unit, info] { ev.OnAdDisplayedEvent.Raise(unit, info); });
    Post([&ev, unit, info] { ev.OnAdRevenuePaidEvent.Raise(unit, info); });
    if (display == HouseAdDisplay::FailAfterDisplay) {
        // It appeared, then the player broke off: gone again with a display failure, no hidden notice.
        showing_ = nullptr;
        // With showing_ cleared, a late OnViewClosed from this view no longer matches and posts
        // nothing. The game receives displayed, revenue paid and then display failed.
        Destroy(view->gameObject());
        failDisplay(kDisplayFailed, "The house ad stopped playing");
    }
}

HouseAdView* HouseAdMediation::showingView() const { return static_cast<HouseAdView*>(showing_.get()); }

void HouseAdMediation::OnViewWatchedToEnd(HouseAdView* view) {
    // Ignores reports from a view that is no longer current; an interstitial earns no reward.
    if (view != showingView() || showingKind_ != Kind::Rewarded) return;
    showingWatched_ = true;
    // With AfterClose, the flag set above makes OnViewClosed post the reward instead.
    if (settings_->rewarded.reward != HouseAdRewardTiming::BeforeClose) return;
    std::string unit = showingUnit_;
    AdInfo info = showingInfo_;
    AdReward reward{settings_->rewarded.rewardLabel, settings_->rewarded.rewardAmount};
    Post([this, unit, reward, info] { Rewarded.OnAdReceivedRewardEvent.Raise(unit, reward, info); });
}

void HouseAdMediation::OnViewClosed(HouseAdView* view) {
    if (view != showingView()) return;
    // Freed before the hidden event, so its handler can show the next ad without being refused as
    // already showing.
    showing_ = nullptr;
    Destroy(view->gameObject());
    bool rewarded = showingKind_ == Kind::Rewarded;
    FullscreenEvents& ev = rewarded ? static_cast<FullscreenEvents&>(Rewarded) : Interstitial;
    std::string unit = showingUnit_;
    AdInfo info = showingInfo_;
    Post([&ev, unit, info] { ev.OnAdHiddenEvent.Raise(unit, info); });
    // Here the reward follows the hidden event; an ad closed before its end gives only the hidden
    // event.
    if (rewarded && showingWatched_ && settings_->rewarded.reward == HouseAdRewardTiming::AfterClose) {
        AdReward reward{settings_->rewarded.rewardLabel, settings_->rewarded.rewardAmount};
        Post([this, unit, reward, info] { Rewarded.OnAdReceivedRewardEvent.Raise(unit, reward, info); });
    }
}

// ---- banner ----

HouseBannerView* HouseAdMediation::bannerView() const { return static_cast<HouseBannerView*>(banner_.view.get()); }

void HouseAdMediation::CreateBanner(const std::string& unit, const BannerConfiguration& configuration) {
    // Creating the same unit again keeps the existing banner and ignores the new configuration.
    if (bannerCreated_ && banner_.unit == unit) return;
    if (bannerView()) Destroy(bannerView()->gameObject());
    // Also drops a load in progress, whose result is then not reported.
    banner_ = BannerState{};
    banner_.unit = unit;
    banner_.configuration = configuration;
    bannerCreated_ = true;
}

void HouseAdMediation::UpdateBannerPosition(const std::string& unit, BannerPosition position) {
    if (!bannerCreated_ || unit != banner_.unit) return;
    banner_.configuration.position = position;
    // Without a view the position is just stored; ApplyBannerView copies it once one is made.
    if (bannerView()) ApplyBannerView();
}

void HouseAdMediation::SetBannerWidth(const std::string& unit, float widthDp) {
    // Written as a negation so that NaN is refused along with zero and negative widths.
    if (!bannerCreated_ || unit != banner_.unit || !(widthDp > 0)) return;
    banner_.widthDp = widthDp;
    if (bannerView()) ApplyBannerView();
}

void HouseAdMediation::LoadBanner(const std::string& unit) {
    if (!bannerCreated_ || unit != banner_.unit) {
        Post([this, unit] { Banner.OnAdLoadFailedEvent.Raise(unit, AdErrorInfo{kNotInitialized, "No banner was created for this unit"}); });
        return;
    }
    if (!initialized_) {
        Post([this, unit] { Banner.OnAdLoadFailedEvent.Raise(unit, AdErrorInfo{kNotInitialized, "The SDK is not initialized"}); });
        return;
    }
    // A banner already loaded may load again; only a load in progress blocks.
    if (banner_.loading) return;
    banner_.loading = true;
    banner_.readyAt = Now() + std::max(0.0f, settings_->loadSeconds);
}

void HouseAdMediation::ShowBanner(const std::string& unit) {
    if (!bannerCreated_ || unit != banner_.unit) return;
    banner_.wantsShow = true;
    if (banner_.loaded) ApplyBannerView();
}

void HouseAdMediation::ApplyBannerView() {
    HouseBannerView* v = bannerView();
    if (!v) {
        if (!banner_.loaded) return;  // nothing to draw before the first fill
        v = HouseBannerView::Create(NextCreative());
        banner_.view = v;
    }
    // Layout goes in before the view is made visible.
    v->position = banner_.configuration.position;
    v->adaptive = banner_.configuration.isAdaptive;
    v->widthDp = banner_.widthDp;
    v->heightDp = settings_->banner.heightDp;
    if (!banner_.wantsShow || !banner_.loaded) return;
    v->SetVisible(true);
    // One paid impression for each loaded banner that comes on screen.
    if (!banner_.impressionPaid) {
        // Cleared again by the next fill, so moving or resizing a visible banner pays nothing
        // more.
        banner_.impressionPaid = true;
        AdInfo info = BannerInfo();
        std::string unit = banner_.unit;
        Post([this, unit, info] { Banner.OnAdRevenuePaidEvent.Raise(unit, info); });
    }
}

void HouseAdMediation::DestroyBanner(const std::string& unit) {
    if (!bannerCreated_ || unit != banner_.unit) return;
    if (HouseBannerView* v = bannerView()) Destroy(v->gameObject());
    // Resetting wantsShow with the rest means a recreated banner stays hidden until ShowBanner.
    banner_ = BannerState{};
    bannerCreated_ = false;
}

}  // namespace sdk
