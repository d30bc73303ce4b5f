/*
 * A click enters at SelectNextObject, which checks the gates and then either arms the current
 * variant through PlaceObject or starts the ad flow. While adIsShowing is true one ad is in
 * progress; the result handlers return when it is false, so the first result ends the flow through
 * UnlockItem or HandleAdFailure and later ones do nothing. Results come from the AdsManager events
 * and from the mediation notices, with a timeout after a resume for an ad that reports neither.
 * Awake settles the platform's ad mode first, because OnEnable uses it to choose which events to
 * bind.
 */
#include "game/shell/SelectToSpawn.h"

#include "engine/core/log.h"
#include "engine/core/registration.h"
#include "engine/core/time.h"
#include "game/Battle/BattleUnit.h"
#include "game/services/DailyRewardController.h"
#include "game/services/DailyRewardManager.h"
#include "game/services/FirebaseAnalyticsBridge.h"
#include "game/services/InternetManager.h"
#include "game/shell/OutlineButtonB.h"
#include "game/world/EventManager.h"
#include "game/world/GameManager.h"

namespace game {
using namespace vb;

VB_REGISTER(SelectToSpawn);

// Without an AdsManager ads count as switched on, so an item that requires one keeps its gate.
bool SelectToSpawn::AdsOff() const {
    AdsManager* ads = AdsManager::_instance();
    return ads && ads->adsNoBuild;
}

float SelectToSpawn::Elapsed() const { return Time::realtimeSinceStartup() - _adStartRealtime; }

SelectToSpawn::AdRuntimePlatform SelectToSpawn::ResolveActivePlatform() const {
    AdsManager* ads = AdsManager::_instance();
    return ads ? ads->GetActivePlatform() : AdRuntimePlatform::Mobile;
}

// The click and the result handlers read the two Active values, not the per-platform settings.
// UnlockItem therefore clears both the Active flag and its source, so that running this again
// cannot bring the ad requirement back.
void SelectToSpawn::DeterminePlatformAdSettings() {
    activePlatform = ResolveActivePlatform();
    if (activePlatform == AdRuntimePlatform::Web) {
        requireAdActive = requireAdWeb;
        useInterstitialActive = useInterstitialWeb;
    } else {
        requireAdActive = requireAd;
        useInterstitialActive = useInterstitial;
    }
}

// ---- lifecycle ----

void SelectToSpawn::Awake() {
    outlineButton = GetComponent<OutlineButtonB>();
    DeterminePlatformAdSettings();
}

void SelectToSpawn::OnEnable() {
    TryBindAdsCallbacks();
    ListenToNotices(true);
    InternetManager* net = InternetManager::Instance();
    if (!net) net = FindObjectOfType<InternetManager>();
    if (net) {
        net->OnConnectionStatusChanged.Add(this, &SelectToSpawn::OnConnectionStatusChanged);
        // Kept so that OnDisable unsubscribes from this same object, even if the current instance
        // is another one by then.
        watchedNetwork_ = net;
    } else {
        Debug::LogWarning("[SelectToSpawn] InternetManager not found in OnEnable.");
    }
    UpdateVisuals();
}

// Takes the sprite once only: a second reading after the daily lock has changed the badge would
// store the lock's sprite as the original. Without an icon or image nothing is noted and a later
// call tries again.
void SelectToSpawn::NoteOriginalBadge() {
    if (originalNoted_ || !adsIcon) return;
    if (auto* img = adsIcon->GetComponent<Image>()) {
        originalAdsIconSprite = img->sprite;
        originalNoted_ = true;
    }
}

void SelectToSpawn::Start() {
    NoteOriginalBadge();
    if (adsIcon) adsIcon->SetActive(requireAdActive && !AdsOff());
    if (adsLoadIcon) adsLoadIcon->SetActive(false);
    UpdateVisuals();
}

void SelectToSpawn::OnDisable() {
    // A button hidden during its own ad still receives the result.
    if (!adIsShowing) UnbindAdsCallbacks();
    ListenToNotices(false);
    if (InternetManager* net = watchedNetwork_.get())
        net->OnConnectionStatusChanged.Remove(this, &SelectToSpawn::OnConnectionStatusChanged);
    watchedNetwork_ = nullptr;
}

void SelectToSpawn::OnDestroy() { UnbindAdsCallbacks(); }

// Coming back with an ad still marked as showing starts a two-second wait for its result. The
// earlier wait is cancelled first, so repeated pauses leave just the latest one running.
void SelectToSpawn::OnApplicationPause(bool paused) {
    if (paused || !adIsShowing) return;
    CancelAdSafety();
    safetyRoutine_ = StartCoroutine(AdSafetyTimeout());
}

void SelectToSpawn::ListenToNotices(bool on) {
    if (on == noticesHeard_) return;
    // Asked before Instance() so that unsubscribing does not reach for a service that is gone;
    // only the flag is then left to clear.
    if (!on && !sdk::AdMediation::HasInstance()) {
        noticesHeard_ = false;
        return;
    }
    sdk::AdMediation& m = sdk::AdMediation::Instance();
    if (on) {
        // The mode is stored at subscription, so the removal below matches what was added even if
        // useInterstitialActive has changed in between.
        noticesInterstitial_ = useInterstitialActive;
        if (noticesInterstitial_) {
            m.Interstitial.OnAdDisplayFailedEvent.Add(this, &SelectToSpawn::OnAdFailedToDisplay);
        } else {
            m.Rewarded.OnAdHiddenEvent.Add(this, &SelectToSpawn::OnRewardedHidden);
            m.Rewarded.OnAdDisplayFailedEvent.Add(this, &SelectToSpawn::OnAdFailedToDisplay);
        }
    } else if (noticesInterstitial_) {
        m.Interstitial.OnAdDisplayFailedEvent.Remove(this, &SelectToSpawn::OnAdFailedToDisplay);
    } else {
        m.Rewarded.OnAdHiddenEvent.Remove(this, &SelectToSpawn::OnRewardedHidden);
        m.Rewarded.OnAdDisplayFailedEvent.Remove(this, &SelectToSpawn::OnAdFailedToDisplay);
    }
    noticesHeard_ = on;
}

// ---- the click and its gates ----

void SelectToSpawn::SelectNextObject() {
    // A second click during an ad is dropped. Past this point the list is not empty, which the
    // indexing and the modulo below rely on.
    if (objectsToSpawn.empty() || adIsShowing) {
        Debug::Log("[SelectToSpawn] Click ignored. objects:{0}, adIsShowing:{1}", static_cast<int>(objectsToSpawn.size()),
                   adIsShowing);
        return;
    }
    // A day of 0 means there is no daily gate.
    if (requireDailyDay > 0) {
        DailyRewardManager* daily = DailyRewardManager::Instance();
        if (!daily) {
            Debug::LogError(
                "[SelectToSpawn] DailyRewardManager.Instance is NULL! Проверь, что скрипт DailyRewardManager находится на "
                "ВКЛЮЧЕННОМ объекте на сцене.");
        } else if (!daily->IsItemUnlocked(requireDailyDay)) {
            Debug::Log("[SelectToSpawn] Item locked. Requires day {0}", requireDailyDay);
            DailyRewardController* window = DailyRewardController::Instance();
            if (!window) window = FindObjectOfType<DailyRewardController>(true);
            if (window) window->OpenPanel();
            StartCoroutine(RevertVisualsEndOfFrame());
            // Leaves before currentIndex moves, so the next click offers the same variant.
            return;
        }
    }
    // Fixed now because currentIndex moves on below, while the ad's result may come much later and
    // must place the variant that was clicked.
    selectedObjectAfterAd = objectsToSpawn[currentIndex];
    // Noted before anything is armed, so that HandleAdFailure can give the player the same
    // instrument back.
    if (GameManager::Instance()) instrumentBeforeAd = GameManager::instrNum;
    else instrumentBeforeAd.reset();
    if (AdsOff() || !requireAdActive) {
        PlaceObject(selectedObjectAfterAd.get());
    } else {
        GameObject* sel = selectedObjectAfterAd.get();
        Debug::Log("[SelectToSpawn] Starting ad flow. platform:{0}, interstitial:{1}, requireAdActive:{2}, selected:{3}",
                   EnumName(activePlatform), useInterstitialActive, requireAdActive,
                   sel ? sel->name() : std::string("null"));
        // Only a known lack of connection stops the click; with no InternetManager the ad is still
        // tried.
        if (InternetManager* net = InternetManager::Instance(); net && !net->IsConnected()) {
            EventManager::SendShowNoInternetWindow();
            StartCoroutine(RevertVisualsEndOfFrame());
            instrumentBeforeAd.reset();
            return;
        }
        FirebaseAnalyticsBridge::LogEvent("select_ads_objects");
        StartCoroutine(ShowAdAndSelectObject());
    }
    // Also holds when the ad fails inside the StartCoroutine call above. HandleAdFailure has then
    // already stepped back, so with three variants 0 became 2 and this line returns it to 0.
    currentIndex = (currentIndex + 1) % static_cast<int>(objectsToSpawn.size());
}

Routine SelectToSpawn::ShowAdAndSelectObject() {
    AdsManager* ads = AdsManager::_instance();
    if (!ads) {
        Debug::LogError("AdsManager не найден!");
        co_return;
    }
    // Tries again here, since the AdsManager may not have existed when the button was enabled.
    TryBindAdsCallbacks();
    // Must be set before the show call below: a result can arrive inside that call, and the
    // handlers ignore results while this is false.
    adIsShowing = true;
    rewardReceived = false;
    _adStartRealtime = Time::realtimeSinceStartup();
    if (adsLoadIcon) adsLoadIcon->SetActive(true);
    if (adsIcon) adsIcon->SetActive(false);
    GameObject* sel = selectedObjectAfterAd.get();
    Debug::Log("[SelectToSpawn] Ad request sent. interstitial:{0}, object:{1}, t:{2:F2}", useInterstitialActive,
               sel ? sel->name() : std::string("null"), _adStartRealtime);
    if (useInterstitialActive) ads->ShowInterstitialAd();
    else ads->ShowRewardedAd(activePlatform == AdRuntimePlatform::Web);
    co_return;
}

void SelectToSpawn::TryBindAdsCallbacks() {
    // A button disabled during its own ad keeps its subscriptions, and this check stops the next
    // OnEnable from adding the handlers twice.
    if (_adsCallbacksSubscribed) return;
    AdsManager* ads = AdsManager::_instance();
    if (!ads) return;
    _adsCallbacksSubscribed = true;
    // The manager and the mode are both remembered, so UnbindAdsCallbacks removes exactly the
    // handlers added here.
    boundAds_ = ads;
    boundInterstitial_ = useInterstitialActive;
    if (boundInterstitial_) {
        ads->InterstitialAdCompleted.Add(this, &SelectToSpawn::OnInterstitialHidden);
    } else {
        ads->RewardedAdCompleted.Add(this, &SelectToSpawn::OnAdCompleted);
        ads->RewardedAdFailed.Add(this, &SelectToSpawn::OnRewardedAdFailed);
    }
}

// Runs from OnDisable and again from OnDestroy; the second call finds no bound manager and changes
// nothing.
void SelectToSpawn::UnbindAdsCallbacks() {
    if (AdsManager* ads = boundAds_.get()) {
        if (boundInterstitial_) {
            ads->InterstitialAdCompleted.Remove(this, &SelectToSpawn::OnInterstitialHidden);
        } else {
            ads->RewardedAdCompleted.Remove(this, &SelectToSpawn::OnAdCompleted);
            ads->RewardedAdFailed.Remove(this, &SelectToSpawn::OnRewardedAdFailed);
        }
    }
    boundAds_ = nullptr;
    _adsCallbacksSubscribed = false;
}

// ---- results ----

void SelectToSpawn::OnInterstitialHidden() {
    if (!useInterstitialActive || !adIsShowing) return;
    Debug::Log("[SelectToSpawn] Interstitial completed callback received.");
    UnlockItem();
}

void SelectToSpawn::OnAdCompleted() {
    if (useInterstitialActive || !adIsShowing) return;
    Debug::Log("[SelectToSpawn] Rewarded completed callback received. elapsed:{0:F2}s", Elapsed());
    // Marks the reward as earned, so that a hidden or failed notice coming after it is not taken
    // for a failure.
    rewardReceived = true;
    UnlockItem();
}

void SelectToSpawn::UnlockItem() {
    if (!adIsShowing) return;
    GameObject* sel = selectedObjectAfterAd.get();
    Debug::Log("[SelectToSpawn] UnlockItem. object:{0}, elapsed:{1:F2}s", sel ? sel->name() : std::string("null"),
               Elapsed());
    CancelAdSafety();
    // Cleared before the item is placed, so any further result finds the ad already settled.
    adIsShowing = false;
    requireAdActive = false;
    if (activePlatform == AdRuntimePlatform::Web) requireAdWeb = false;
    else requireAd = false;
    if (adsIcon) adsIcon->SetActive(false);
    if (adsLoadIcon) adsLoadIcon->SetActive(false);
    // The template may have been destroyed during the ad; the item is then unlocked without arming
    // anything.
    if (sel) PlaceObject(sel);
    OutlineButtonB::ConfirmCurrentSelection();
    instrumentBeforeAd.reset();
    UpdateVisuals();
}

void SelectToSpawn::OnRewardedAdFailed() {
    if (useInterstitialActive || !adIsShowing || rewardReceived) return;
    Debug::LogWarning("[SelectToSpawn] Rewarded failed callback received. elapsed:{0:F2}s", Elapsed());
    HandleAdFailure("rewarded_failed_callback");
}

// A rewarded ad closed before its reward has been reported is rolled back like a failed one.
void SelectToSpawn::OnRewardedHidden(const std::string&, const sdk::AdInfo&) {
    if (useInterstitialActive || !adIsShowing || rewardReceived) return;
    HandleAdFailure("unknown");
}

// Subscribed in both ad modes, so unlike the other handlers it does not check
// useInterstitialActive.
void SelectToSpawn::OnAdFailedToDisplay(const std::string&, const sdk::AdErrorInfo& error, const sdk::AdInfo&) {
    if (!adIsShowing) return;
    Debug::LogWarning("Не удалось показать рекламу: " + error.message);
    HandleAdFailure("ad_failed_to_display");
}

void SelectToSpawn::OnConnectionStatusChanged(bool) { UpdateVisuals(); }

// Rolls the click back: badge, outline, variant index and instrument return to their state before
// it. The reason is used only in the log.
void SelectToSpawn::HandleAdFailure(const std::string& reason) {
    if (!adIsShowing) return;
    Debug::LogWarning("[SelectToSpawn] HandleAdFailure reason:{0}, elapsed:{1:F2}s", reason, Elapsed());
    CancelAdSafety();
    adIsShowing = false;
    if (adsLoadIcon) adsLoadIcon->SetActive(false);
    if (adsIcon) adsIcon->SetActive(true);
    if (OutlineButtonB* o = outlineButton.get()) o->ForceDisableOutline();
    OutlineButtonB::RestorePreviousSelection();
    // An ad refused inside the click fails before the click's outline handler has run: the outline
    // is put back once more at the end of the frame, as for the other gates.
    if (gameObject()->activeInHierarchy()) StartCoroutine(RevertVisualsEndOfFrame());
    int count = static_cast<int>(objectsToSpawn.size());
    // Undoes the advance made by the click. Adding count first keeps the value from going
    // negative: with three variants, index 0 gives (0 + 3 - 1) % 3 = 2.
    if (count > 0) currentIndex = (currentIndex + count - 1) % count;
    // With no noted instrument the current one is chosen again.
    if (GameManager* gm = GameManager::Instance()) gm->ChooseInstrument(instrumentBeforeAd.value_or(GameManager::instrNum));
    instrumentBeforeAd.reset();
}

void SelectToSpawn::CancelAdSafety() {
    if (safetyRoutine_) StopCoroutine(safetyRoutine_);
    safetyRoutine_ = {};
}

Routine SelectToSpawn::AdSafetyTimeout() {
    co_await WaitForSecondsRealtime(2.0f);
    // A result that came during the wait has already cleared the flag, so only an ad that is still
    // unresolved is failed here.
    if (adIsShowing) {
        Debug::LogWarning("[SelectToSpawn] Safety: adIsShowing застрял после возврата, сброс.");
        HandleAdFailure("mobile_safety_timeout");
    }
    safetyRoutine_ = {};
}

Routine SelectToSpawn::RevertVisualsEndOfFrame() {
    co_await WaitForEndOfFrame();
    if (OutlineButtonB* o = outlineButton.get()) o->ForceDisableOutline();
    OutlineButtonB::RestorePreviousSelection();
}

// ---- arming and badges ----

void SelectToSpawn::PlaceObject(GameObject* tmpl) {
    GameManager* gm = GameManager::Instance();
    if (!gm) {
        Debug::LogError("GameManager.Instance не найден.");
        return;
    }
    // Template and angle are set before the instrument changes, so both are in place when
    // ChooseInstrument runs. That call is also why the click notes the earlier instrument first.
    gm->objectToPlace = tmpl;
    gm->angleToPlace = spawnAngle;
    gm->ChooseInstrument(0);
    // The depth button follows what is armed, here as for every other way of arming.
    gm->UpdateDepthButtonVisibility();
}

void SelectToSpawn::UpdateVisuals() {
    UpdateTeamColorIndicator();
    UpdateDailyIcon();
}

void SelectToSpawn::UpdateTeamColorIndicator() {
    Image* dot = teamColorImage.get();
    if (!dot) return;
    // The first variant alone decides the dot, whichever one is next in turn. An empty list, a
    // missing template or one without a BattleUnit hides it.
    if (objectsToSpawn.empty() || !objectsToSpawn[0]) {
        dot->gameObject()->SetActive(false);
        return;
    }
    BattleUnit* unit = objectsToSpawn[0]->GetComponentInChildren<BattleUnit>(true);
    if (!unit) {
        dot->gameObject()->SetActive(false);
        return;
    }
    // #003DFF for the left team, #E01100 for any other.
    dot->color = unit->team == 1 ? Color(Color32{0, 61, 255, 255}) : Color(Color32{224, 17, 0, 255});
    dot->gameObject()->SetActive(true);
}

void SelectToSpawn::UpdateDailyIcon() {
    GameObject* icon = adsIcon.get();
    if (!icon) return;
    Image* img = icon->GetComponent<Image>();
    if (!img) return;
    // The ad badge's own sprite is noted before the daily lock first replaces it (the enable step
    // refreshes the badge before the first frame).
    NoteOriginalBadge();
    DailyRewardManager* daily = DailyRewardManager::Instance();
    // Without a DailyRewardManager the item is not shown as locked, which matches the click: it
    // passes the daily gate in that case too.
    bool dayLocked = requireDailyDay > 0 && daily && !daily->IsItemUnlocked(requireDailyDay);
    if (dayLocked) {
        icon->SetActive(true);
        if (DailyRewardController* window = DailyRewardController::Instance(); window && window->DailyRewardSprite())
            img->sprite = window->DailyRewardSprite();
        // The daily lock takes precedence over the ad badge, so the ad state below must not touch
        // the icon while the day is locked.
        return;
    }
    // Puts the ad badge back once the day has come, since the lock may have replaced the sprite on
    // an earlier refresh.
    if (originalAdsIconSprite) img->sprite = originalAdsIconSprite;
    icon->SetActive(requireAdActive && !AdsOff());
}

}  // namespace game
