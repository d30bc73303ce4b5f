/*
 * Answers the game's ad calls by logging each one, updating public state and, where the switches
 * ask for it, raising the callbacks that follow. Automatic answers go through the same Raise
 * methods a test calls by hand, so both take one path. Each Raise method captures its arguments by
 * value in a lambda given to Post, and the event is raised when that lambda runs. The ready map
 * joins the two sides: a loaded callback sets a unit's entry, a show clears it and the readiness
 * queries read it.
 */
#include "sdk/ads/ScriptedAdMediation.h"

#include "engine/core/format.h"

namespace sdk {

// The calls below record themselves before they change any state, so onCall sees the new entry in
// calls but the state from before the call; during ShowInterstitial, for instance, the unit's
// ready entry is not yet cleared.
void ScriptedAdMediation::Record(std::string call) {
    calls.push_back(call);
    if (onCall) onCall(call);
}

// A match counts only at the start of the entry: "LoadInterstitial" counts loads of every unit,
// "LoadInterstitial(u)" those of unit u. An empty prefix counts all calls.
int ScriptedAdMediation::CountCalls(const std::string& prefix) const {
    int n = 0;
    for (const std::string& c : calls)
        if (c.rfind(prefix, 0) == 0) ++n;
    return n;
}

// Reads networkName and revenue as they stand when it runs; called inside a posted lambda, that is
// the moment of delivery.
AdInfo ScriptedAdMediation::Info(const std::string& unit, const std::string& format, const std::string& placement) const {
    AdInfo info;
    info.adUnitIdentifier = unit;
    info.adFormat = format;
    info.networkName = networkName;
    info.networkPlacement = unit;
    info.placement = placement;
    info.revenue = revenue;
    return info;
}

bool ScriptedAdMediation::IsReady(const std::string& unit) const {
    // Uses find because a const method cannot insert; a unit never loaded or shown counts as not
    // ready. Interstitial and rewarded units share this map, so their identifiers must differ to
    // be told apart.
    auto it = ready.find(unit);
    return it != ready.end() && it->second;
}

void ScriptedAdMediation::Initialize(const std::vector<std::string>& adUnitIdentifiers) {
    std::string list;
    for (const std::string& u : adUnitIdentifiers) list += (list.empty() ? "" : ",") + u;
    Record("Initialize(" + list + ")");
    initializedUnits = adUnitIdentifiers;
    if (autoInitialize) RaiseInitialized();
}

// With None the load stays unanswered until the test raises a callback itself. The two failure
// calls pass no message and so use the default, "No fill".
void ScriptedAdMediation::AutoLoadAnswer(bool rewarded, const std::string& unit) {
    if (autoLoad == AutoLoad::None) return;
    if (autoLoad == AutoLoad::Fill) {
        rewarded ? RaiseRewardedLoaded(unit) : RaiseInterstitialLoaded(unit);
    } else {
        rewarded ? RaiseRewardedLoadFailed(unit) : RaiseInterstitialLoadFailed(unit);
    }
}

void ScriptedAdMediation::LoadInterstitial(const std::string& unit) {
    Record("LoadInterstitial(" + unit + ")");
    AutoLoadAnswer(false, unit);
}

void ScriptedAdMediation::LoadRewardedAd(const std::string& unit) {
    Record("LoadRewardedAd(" + unit + ")");
    AutoLoadAnswer(true, unit);
}

void ScriptedAdMediation::ShowInterstitial(const std::string& unit, const std::string& placement, const std::string&) {
    Record("ShowInterstitial(" + unit + ")");
    // Cleared at once, not in a posted callback, so a readiness check right after the show is
    // already false, even when showDisplays is off. Only another loaded callback or the test sets
    // it again.
    ready[unit] = false;
    if (showDisplays) {
        // Displayed is posted before revenue. The hidden notice is not raised here: the test must
        // raise it to end the ad.
        RaiseInterstitialDisplayed(unit);
        RaiseRevenuePaid("INTER", unit, revenue, placement);
    }
}

void ScriptedAdMediation::ShowRewardedAd(const std::string& unit, const std::string& placement, const std::string&) {
    Record("ShowRewardedAd(" + unit + ")");
    ready[unit] = false;
    if (showDisplays) {
        // Neither the reward nor the hidden notice follows by itself, which leaves their order to
        // the test.
        RaiseRewardedDisplayed(unit);
        RaiseRevenuePaid("REWARDED", unit, revenue, placement);
    }
}

void ScriptedAdMediation::CreateBanner(const std::string& unit, const BannerConfiguration& configuration) {
    Record("CreateBanner(" + unit + ")");
    bannerCreated = true;
    bannerConfiguration = configuration;
    // Later moves change only bannerPosition; bannerConfiguration keeps the position given at
    // creation.
    bannerPosition = configuration.position;
}
void ScriptedAdMediation::UpdateBannerPosition(const std::string& unit, BannerPosition position) {
    Record("UpdateBannerPosition(" + unit + ")");
    bannerPosition = position;
}
void ScriptedAdMediation::SetBannerWidth(const std::string& unit, float widthDp) {
    // The log holds two decimals, so 205.714 is recorded as 205.71, while bannerWidthDp keeps the
    // full value.
    Record("SetBannerWidth(" + unit + "," + vb::Format("{0:F2}", widthDp) + ")");
    bannerWidthDp = widthDp;
}
void ScriptedAdMediation::LoadBanner(const std::string& unit) { Record("LoadBanner(" + unit + ")"); }
void ScriptedAdMediation::ShowBanner(const std::string& unit) {
    Record("ShowBanner(" + unit + ")");
    bannerShown = true;
}
void ScriptedAdMediation::DestroyBanner(const std::string& unit) {
    Record("DestroyBanner(" + unit + ")");
    // Position, width and configuration keep their last values, so a test can still read them.
    bannerCreated = bannerShown = false;
}

// ---- callbacks ----

void ScriptedAdMediation::RaiseInitialized() {
    // The flag is set inside the lambda, just before the event: IsInitialized stays false until
    // delivery, and handlers of the event already see true.
    Post([this] {
        initialized_ = true;
        OnSdkInitializedEvent.Raise(SdkConfiguration{});
    });
}
void ScriptedAdMediation::RaiseInterstitialLoaded(const std::string& unit) {
    Post([this, unit] {
        // Set together with the event, so a unit does not become ready before its loaded callback
        // is delivered.
        ready[unit] = true;
        Interstitial.OnAdLoadedEvent.Raise(unit, Info(unit, "INTER"));
    });
}
void ScriptedAdMediation::RaiseInterstitialLoadFailed(const std::string& unit, const std::string& message) {
    // A failed load leaves the unit's ready entry as it was.
    Post([this, unit, message] { Interstitial.OnAdLoadFailedEvent.Raise(unit, AdErrorInfo{204, message}); });
}
void ScriptedAdMediation::RaiseInterstitialDisplayed(const std::string& unit) {
    Post([this, unit] { Interstitial.OnAdDisplayedEvent.Raise(unit, Info(unit, "INTER")); });
}
void ScriptedAdMediation::RaiseInterstitialDisplayFailed(const std::string& unit, const std::string& message) {
    Post([this, unit, message] {
        Interstitial.OnAdDisplayFailedEvent.Raise(unit, AdErrorInfo{-23, message}, Info(unit, "INTER"));
    });
}
void ScriptedAdMediation::RaiseInterstitialHidden(const std::string& unit) {
    Post([this, unit] { Interstitial.OnAdHiddenEvent.Raise(unit, Info(unit, "INTER")); });
}
void ScriptedAdMediation::RaiseRewardedLoaded(const std::string& unit) {
    Post([this, unit] {
        ready[unit] = true;
        Rewarded.OnAdLoadedEvent.Raise(unit, Info(unit, "REWARDED"));
    });
}
void ScriptedAdMediation::RaiseRewardedLoadFailed(const std::string& unit, const std::string& message) {
    Post([this, unit, message] { Rewarded.OnAdLoadFailedEvent.Raise(unit, AdErrorInfo{204, message}); });
}
void ScriptedAdMediation::RaiseRewardedDisplayed(const std::string& unit) {
    Post([this, unit] { Rewarded.OnAdDisplayedEvent.Raise(unit, Info(unit, "REWARDED")); });
}
void ScriptedAdMediation::RaiseRewardedDisplayFailed(const std::string& unit, const std::string& message) {
    Post([this, unit, message] {
        Rewarded.OnAdDisplayFailedEvent.Raise(unit, AdErrorInfo{-23, message}, Info(unit, "REWARDED"));
    });
}
void ScriptedAdMediation::RaiseRewardedHidden(const std::string& unit) {
    Post([this, unit] { Rewarded.OnAdHiddenEvent.Raise(unit, Info(unit, "REWARDED")); });
}
void ScriptedAdMediation::RaiseReward(const std::string& unit, const std::string& label, int amount) {
    Post([this, unit, label, amount] {
        Rewarded.OnAdReceivedRewardEvent.Raise(unit, AdReward{label, amount}, Info(unit, "REWARDED"));
    });
}
void ScriptedAdMediation::RaiseBannerLoaded(const std::string& unit) {
    Post([this, unit] { Banner.OnAdLoadedEvent.Raise(unit, Info(unit, "BANNER")); });
}
void ScriptedAdMediation::RaiseBannerLoadFailed(const std::string& unit, const std::string& message) {
    Post([this, unit, message] { Banner.OnAdLoadFailedEvent.Raise(unit, AdErrorInfo{204, message}); });
}
void ScriptedAdMediation::RaiseRevenuePaid(const std::string& format, const std::string& unit, double amount,
                                           const std::string& placement) {
    // Built now rather than in the lambda, so later changes to networkName do not reach this
    // report; amount takes the place of the revenue field that Info filled in.
    AdInfo info = Info(unit, format, placement);
    info.revenue = amount;
    Post([this, format, unit, info] {
        // A format that matches none of the three names goes to the interstitial event, which is
        // how "INTER" gets there.
        if (format == "REWARDED") Rewarded.OnAdRevenuePaidEvent.Raise(unit, info);
        else if (format == "BANNER") Banner.OnAdRevenuePaidEvent.Raise(unit, info);
        else if (format == "MREC") MRec.OnAdRevenuePaidEvent.Raise(unit, info);
        else Interstitial.OnAdRevenuePaidEvent.Raise(unit, info);
    });
}

}  // namespace sdk
