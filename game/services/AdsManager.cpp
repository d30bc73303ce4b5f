/*
 * Runs the game's ads: starts the ad service, loads ads ahead, shows them, and pauses game and
 * audio around them. Awake starts the service a frame later; its initialized callback loads the
 * first ads and starts the two interstitial timers. A show request either goes to the service,
 * whose callbacks finish the flow, or ends at once as skipped or failed. _openAd names the ad
 * whose flow is still unfinished, so the safety panel and a late callback do not both end it.
 * Ending an interstitial flow starts the next timer wait, so a refused request must reach that end
 * too.
 */
#include "game/services/AdsManager.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_listener.h"
#include "engine/core/datetime.h"
#include "engine/core/log.h"
#include "engine/core/registration.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/platform/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/services/AdsConfig.h"
#include "game/services/FirebaseAnalyticsBridge.h"
#include "game/shell/ShakeCameraManager.h"
#include "game/shell/UI_TipsSystem.h"
#include "game/world/PauseController.h"
#include "game/world/UI_GameMenu.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/attribution/Attribution.h"

namespace game {
using namespace vb;
using PauseSource = PauseController::PauseSource;

VB_REGISTER(AdsManager);

namespace {
// Shorthand for the service singleton. OnDestroy asks HasInstance() before it comes through here.
sdk::AdMediation& Service() { return sdk::AdMediation::Instance(); }

// Rounds to the nearest whole number, halves to the even neighbour (540.5 gives 540).
int RoundHalfEven(double v) { return static_cast<int>(std::nearbyint(v)); }

// For log lines: an empty text means there is no pause controller, which is different from "not
// paused".
std::string PausedText() {
    PauseController* p = PauseController::Instance();
    return p ? Format("{0}", p->IsPaused()) : std::string();
}
}  // namespace

// ---- identifiers ----

std::string AdsManager::interstitialAdUnitId() const {
    // An id set on the component wins over the asset, which is looked up only when the field is
    // empty. If both are empty the result is empty, and callers then skip the load or refuse the
    // show.
    if (!_interstitialAdUnitId.empty()) return _interstitialAdUnitId;
    AdsConfig* c = AdsConfig::Instance();
    return c ? c->InterstitialAdUnitId() : std::string();
}
std::string AdsManager::rewardedAdUnitId() const {
    if (!_rewardedAdUnitId.empty()) return _rewardedAdUnitId;
    AdsConfig* c = AdsConfig::Instance();
    return c ? c->RewardedAdUnitId() : std::string();
}
std::string AdsManager::bannerAdUnitId() const {
    if (!_bannerAdUnitId.empty()) return _bannerAdUnitId;
    AdsConfig* c = AdsConfig::Instance();
    return c ? c->BannerAdUnitId() : std::string();
}

// Only Web maps to Web; every other editor choice counts as Mobile.
AdsManager::AdRuntimePlatform AdsManager::ResolveEditorPlatform() const {
    return editorAdPlatform == EditorAdPlatform::Web ? AdRuntimePlatform::Web : AdRuntimePlatform::Mobile;
}

// ---- creation and service start ----

void AdsManager::Awake() {
    PauseController::EnsureInstance();
    // A component that fails the claim stops here with no subscriptions, no coroutine and no
    // button wiring, so events are not handled twice.
    if (!ClaimInstance()) return;
    UI_GameMenu::OnMenuStateChanged.Add(this, &AdsManager::HandleMenuStateChanged);
    UI_TipsSystem::OnStateChanged.Add(this, &AdsManager::HandleTipStateChanged);
    StartCoroutine(InitializeMaxSdkDelayed());
    if (Button* b = interstitialGPShowButton.get()) {
        b->onClick.AddListener(this, &AdsManager::OnInterstitialGPShowButtonClicked);
        // Remembered so that OnDestroy removes the listener only if it was added here.
        _gpButtonWired = true;
    }
}

// Puts a frame between Awake and the service start, so no service callback caused by it can arrive
// while Awake is still running.
Routine AdsManager::InitializeMaxSdkDelayed() {
    co_await NextFrame();
    InitializeMaxSdk();
}

void AdsManager::InitializeMaxSdk() {
    if (_isSdkInitialized) return;
    // The handlers go in before Initialize() is called, so a result reported right away is not
    // missed.
    EnsureCallbacksSubscribed();
    // The handlers start coroutines and change scene objects and unguarded fields directly, so
    // they have to run on the main thread.
    Service().SetInvokeEventsOnMainThread(true);
    Service().OnSdkInitializedEvent.Add(this, &AdsManager::OnMaxSdkInitialized);
    std::vector<std::string> units;
    // Empty ids are left out: with only the interstitial and banner ids set, the list holds those
    // two, in that order.
    for (const std::string& u : {interstitialAdUnitId(), rewardedAdUnitId(), bannerAdUnitId()})
        if (!u.empty()) units.push_back(u);
    Service().Initialize(units);
}

void AdsManager::EnsureCallbacksSubscribed() {
    // The flag keeps a second call from adding each handler twice, and tells OnDestroy whether
    // there is anything to remove.
    if (_callbacksSubscribed) return;
    _callbacksSubscribed = true;
    SubscribeCallbacks(true);
}

// One list serves both adding and removing, so whatever is bound at the start is also unbound at
// destruction. A new service callback belongs in this list rather than in a separate Add.
void AdsManager::SubscribeCallbacks(bool on) {
    sdk::AdMediation& s = Service();
    auto bind = [&](auto& event, auto handler) {
        if (on) event.Add(this, handler);
        else event.Remove(this, handler);
    };
    bind(s.Interstitial.OnAdLoadedEvent, &AdsManager::OnInterstitialLoaded);
    bind(s.Interstitial.OnAdLoadFailedEvent, &AdsManager::OnInterstitialFailedToLoad);
    bind(s.Interstitial.OnAdDisplayFailedEvent, &AdsManager::OnInterstitialFailedToDisplay);
    bind(s.Interstitial.OnAdDisplayedEvent, &AdsManager::OnInterstitialDisplayed);
    bind(s.Interstitial.OnAdHiddenEvent, &AdsManager::OnInterstitialHidden);
    bind(s.Rewarded.OnAdLoadedEvent, &AdsManager::OnRewardedLoaded);
    bind(s.Rewarded.OnAdLoadFailedEvent, &AdsManager::OnRewardedFailedToLoad);
    bind(s.Rewarded.OnAdDisplayFailedEvent, &AdsManager::OnRewardedFailedToDisplay);
    bind(s.Rewarded.OnAdDisplayedEvent, &AdsManager::OnRewardedDisplayed);
    bind(s.Rewarded.OnAdHiddenEvent, &AdsManager::OnRewardedHidden);
    bind(s.Rewarded.OnAdReceivedRewardEvent, &AdsManager::OnRewardedReceivedReward);
    bind(s.Banner.OnAdLoadedEvent, &AdsManager::OnBannerLoaded);
    bind(s.Banner.OnAdLoadFailedEvent, &AdsManager::OnBannerFailedToLoad);
    bind(s.Interstitial.OnAdRevenuePaidEvent, &AdsManager::OnAdRevenuePaidEvent);
    bind(s.Rewarded.OnAdRevenuePaidEvent, &AdsManager::OnAdRevenuePaidEvent);
    bind(s.Banner.OnAdRevenuePaidEvent, &AdsManager::OnAdRevenuePaidEvent);
    // MRec is bound for its revenue only; it has no load or display handlers here.
    bind(s.MRec.OnAdRevenuePaidEvent, &AdsManager::OnAdRevenuePaidEvent);
}

void AdsManager::OnMaxSdkInitialized(const sdk::SdkConfiguration&) {
    // Set before the calls below, because SetupBanner returns early while it is false, and show
    // requests and delayed retries test it too.
    _isSdkInitialized = true;
    Debug::Log(
        "[AdsTest] MAX SDK initialized. enableBanner={0}, enableScheduledInterstitial={1}, enableInterstitialGP={2}, "
        "initialDelay={3}s, interval={4}s, countdown={5}s",
        enableBanner, enableScheduledInterstitial, enableInterstitialGP, initialInterstitialDelaySeconds,
        interstitialIntervalSeconds, interstitialCountdownSeconds);
    LoadInterstitial();
    LoadRewarded();
    SetupBanner();
    // A negative delay stands for initialInterstitialDelaySeconds, so the first break may wait
    // longer or shorter than the later ones.
    if (enableScheduledInterstitial) StartScheduledInterstitial(-1);
    if (enableInterstitialGP) StartInterstitialGPTimer(initialInterstitialGPDelaySeconds);
}

// ---- requests ----

void AdsManager::ShowInterstitialAd() {
    // Test mode comes before the pause, id and service checks, so it works with no ad unit ids and
    // before the service has started. The flow then ends in OnTestAdResult instead of a service
    // callback.
    if (adTestMode) {
        Debug::Log("[AdsTest] TEST MODE: Interstitial — showing test panel");
        _testAdIsInterstitial = true;
        _openAd = OpenAd::Interstitial;
        OnAdOpened();
        ShowTestAdPanel(true);
        return;
    }
    std::string reason;
    if (IsAdBlocked(reason)) {
        Debug::Log("AdsManager: Interstitial ad skipped because " + reason + ".");
    } else if (std::string unit = interstitialAdUnitId(); ValidateSdkState(unit, "interstitial")) {
        if (Service().IsInterstitialReady(unit)) {
            // Set before the show call, so that a callback arriving at once finds this ad open and
            // ends its flow. The game is not paused here but in OnInterstitialDisplayed, once the
            // ad is really on screen.
            _openAd = OpenAd::Interstitial;
            Service().ShowInterstitial(unit);
            return;
        }
        Debug::Log("AdsManager: Interstitial not ready, requesting load. Skipping ad.");
        LoadInterstitial();
    }
    // Blocked, invalid and unready requests all end here. The countdown or the GP panel may
    // already hold the Ads pause, so it is released, and the completion starts the next wait;
    // without this the game would stay paused and the cycle would stop.
    OnAdClosed();
    HandleInterstitialFlowCompletion();
}

void AdsManager::ShowRewardedAd(bool /*forceReward*/) {
    if (adTestMode) {
        Debug::Log("[AdsTest] TEST MODE: Rewarded — showing test panel");
        _testAdIsInterstitial = false;
        _openAd = OpenAd::Rewarded;
        _openAdRewarded = false;
        OnAdOpened();
        ShowTestAdPanel(false);
        return;
    }
    std::string reason;
    if (IsAdBlocked(reason)) {
        Debug::Log("AdsManager: Rewarded ad skipped because " + reason + ".");
    } else if (std::string unit = rewardedAdUnitId(); ValidateSdkState(unit, "rewarded")) {
        if (Service().IsRewardedAdReady(unit)) {
            _openAd = OpenAd::Rewarded;
            // Cleared for each new ad. A mark left from an earlier one would make
            // EndRewardedWithoutCallback treat this ad as already rewarded and raise no failure.
            _openAdRewarded = false;
            Service().ShowRewardedAd(unit);
            return;
        }
        Debug::Log("AdsManager: Rewarded ad not ready, requesting load. Failing ad.");
        LoadRewarded();
    }
    // The game resumes before listeners hear of the failure, so a pause that a listener asks for
    // in response is not released again by OnAdClosed.
    OnAdClosed();
    RewardedAdFailed.Raise();
}

bool AdsManager::IsAdBlocked(std::string& reason) const {
    // The text doubles as the answer: the ad is blocked exactly when a reason was filled in. If
    // several apply, the first one tested is the one logged.
    reason.clear();
    if (PauseController* p = PauseController::Instance()) {
        // An Ads or Map pause alone does not block. The countdown asks for its ad while it holds
        // the Ads pause itself: IsPaused() is true, but the source is Ads, so the reason stays
        // empty and the ad may show. Menu, Tips and Manual block even when Ads is active as well.
        if (p->IsSourceActive(PauseSource::Menu)) reason = "menu is open";
        else if (p->IsSourceActive(PauseSource::Tips)) reason = "tip is open";
        else if (p->IsSourceActive(PauseSource::Manual)) reason = "game is manually paused";
        else if (p->IsPaused() && !p->IsSourceActive(PauseSource::Ads) && !p->IsSourceActive(PauseSource::Map))
            reason = "gameplay is paused";
        return !reason.empty();
    }
    // Without a controller the flags kept from the menu and tip events decide, then the time
    // scale; anything below 0.01 counts as stopped, so no exact comparison with zero is needed.
    if (_isMenuOpen) reason = "menu is open";
    else if (_isTipActive) reason = "tip is open";
    else if (Time::timeScale() < 0.01f) reason = "gameplay is paused";
    return !reason.empty();
}

bool AdsManager::ValidateSdkState(const std::string& adUnitId, const std::string& adType) const {
    // The id is tested first, so a missing id is reported as such even before the service has
    // started. Whether an ad is loaded is not tested here; callers ask the service for that
    // afterwards.
    if (adUnitId.empty()) {
        Debug::LogWarning("AdsManager: " + adType + " ad unit id is empty.");
        return false;
    }
    if (!_isSdkInitialized) {
        Debug::LogWarning("AdsManager: SDK not initialized yet. " + adType + " ad request ignored.");
        return false;
    }
    return true;
}

void AdsManager::OnAdOpened() {
    AudioListener::set_pause(true);
    // Logged before the pause is requested, so the time scale shown is the one the game had when
    // the ad opened.
    Debug::Log("[AdsTest] OnAdOpened() — pausing game. TimeScale={0}, AudioPause={1}", Time::timeScale(),
               AudioListener::pause());
    if (ShakeCameraManager* shake = ShakeCameraManager::Instance()) shake->StopShake();
    // The pause is taken under the Ads source, so releasing it later leaves a pause held by a menu
    // or tip in place. The direct time scale is only the fallback without a controller.
    if (PauseController* p = PauseController::Instance()) p->RequestPause(PauseSource::Ads);
    else Time::set_timeScale(0);
    if (adBreakResumePanel) adBreakResumePanel->SetActive(true);
}

// Also called when no ad was opened, for refused requests and cancelled countdowns, so it must not
// rely on OnAdOpened having run before it.
void AdsManager::OnAdClosed() {
    PauseController* p = PauseController::Instance();
    if (p) {
        p->ReleasePause(PauseSource::Ads);
        // The manual pause ends together with the ad's, so after this only other sources, such as
        // Menu, Tips or Map, can keep the game stopped.
        p->ReleasePause(PauseSource::Manual);
    } else {
        Time::set_timeScale(1);
    }
    // The audio goes on only when nothing else holds the game paused (a menu or a map list opened
    // behind the ad keeps it quiet).
    AudioListener::set_pause(p ? p->IsPaused() : false);
    Debug::Log("[AdsTest] OnAdClosed() — resuming game. TimeScale={0}, AudioPause={1}", Time::timeScale(),
               AudioListener::pause());
    if (pauseBtn) pauseBtn->SetActive(true);
    if (adBreakResumePanel) adBreakResumePanel->SetActive(false);
    // With a controller this repeats the Ads release; without one it is the step that puts the
    // pause sprite back on the button.
    SetPause(false);
    Debug::Log("[AdsTest] OnAdClosed() complete — TimeScale={0}, AudioPause={1}, PauseCtrl.IsPaused={2}",
               Time::timeScale(), AudioListener::pause(), PausedText());
}

void AdsManager::SetPause(bool isPaused) {
    if (PauseController* p = PauseController::Instance()) {
        if (isPaused) p->RequestPause(PauseSource::Ads);
        else p->ReleasePause(PauseSource::Ads);
        // Returning here means the button image is changed below only when there is no controller.
        return;
    }
    Time::set_timeScale(isPaused ? 0.0f : 1.0f);
    if (Image* img = pauseButtonImage.get()) img->sprite = isPaused ? playSprite : pauseSprite;
}

void AdsManager::HandleInterstitialFlowCompletion() {
    // The mark is set by the countdown, so the event is logged only for a flow that began with
    // one, and only once. An ad asked for by the GP button finds it unset and logs nothing.
    if (_isScheduledAdInFlight) {
        FirebaseAnalyticsBridge::LogEvent("coffeebreak_complete");
        _isScheduledAdInFlight = false;
    }
    Debug::Log("[AdsTest] HandleInterstitialFlowCompletion: enableScheduled={0}, enableGP={1}",
               enableScheduledInterstitial, enableInterstitialGP);
    InterstitialAdCompleted.Raise();
    // The next wait runs from the end of this flow, whether the ad was shown, skipped or failed to
    // display.
    if (enableScheduledInterstitial) StartScheduledInterstitial(interstitialIntervalSeconds);
    if (enableInterstitialGP) {
        // An active panel means the GP timer ran out and took the Ads pause. Both end before the
        // timer restarts, because it counts down only while the game is not paused.
        if (interstitialGPPanel && interstitialGPPanel->activeSelf()) {
            interstitialGPPanel->SetActive(false);
            SetPause(false);
        }
        StartInterstitialGPTimer(interstitialGPIntervalSeconds);
    }
}

void AdsManager::ForceCompleteCurrentAd() {
    Debug::Log("AdsManager: ForceCompleteCurrentAd() — игрок нажал страховочную панель.");
    if (_openAd == OpenAd::Rewarded) {
        // A rewarded ad ends as what it was: failed unless its reward already came, never as an
        // interstitial flow, and a new one is loaded.
        EndRewardedWithoutCallback();
        return;
    }
    // Cleared first, so if the hidden callback still arrives later, EndInterstitial sees no open
    // ad and only loads the next one, without completing the flow a second time.
    _openAd = OpenAd::None;
    OnAdClosed();
    HandleInterstitialFlowCompletion();
}

void AdsManager::EndRewardedWithoutCallback() {
    // A reward that already came has raised RewardedAdCompleted, so the failure is raised only
    // without one, and listeners do not get both results for the same ad.
    bool rewarded = _openAdRewarded;
    _openAd = OpenAd::None;
    OnAdClosed();
    if (!rewarded) RewardedAdFailed.Raise();
    // The hidden callback, which normally asks for the next ad, may never come, so the load is
    // requested here.
    LoadRewarded();
}

// ---- loading and retries ----

void AdsManager::LoadInterstitial() {
    // This load takes the place of a waiting retry; left running, the retry would ask for the same
    // ad again.
    CancelInterstitialRetry();
    if (std::string unit = interstitialAdUnitId(); !unit.empty()) Service().LoadInterstitial(unit);
}

void AdsManager::LoadRewarded() {
    if (std::string unit = rewardedAdUnitId(); !unit.empty()) Service().LoadRewardedAd(unit);
}

void AdsManager::CancelInterstitialRetry() {
    if (_interstitialRetryRoutine) StopCoroutine(_interstitialRetryRoutine);
    // The handle is emptied even if nothing was stopped, so an empty handle means that no retry is
    // waiting.
    _interstitialRetryRoutine = {};
}

void AdsManager::ScheduleInterstitialRetry(float delaySeconds) {
    // A zero or negative delay loads at once and starts no coroutine.
    if (delaySeconds <= 0) {
        Debug::Log("AdsManager: Interstitial load retry starting now.");
        LoadInterstitial();
        return;
    }
    // Before the service has started the retry is dropped; OnMaxSdkInitialized asks for the first
    // ad itself.
    if (!_isSdkInitialized) return;
    CancelInterstitialRetry();
    Debug::Log("AdsManager: Interstitial load retry scheduled in {0} seconds.", static_cast<int>(std::ceil(delaySeconds)));
    _interstitialRetryRoutine = StartCoroutine(InterstitialRetryCountdown(delaySeconds));
}

// Splits the delay into steps only to log progress. With a delay of 25 seconds and a log interval
// of 10, it waits 10, 10 and 5 seconds and then loads.
Routine AdsManager::InterstitialRetryCountdown(float delaySeconds) {
    float remaining = std::max(0.0f, delaySeconds);
    for (;;) {
        if (remaining <= 0) {
            Debug::Log("AdsManager: Interstitial load retry starting now.");
            // The handle must be emptied before LoadInterstitial(), which cancels any waiting
            // retry and would otherwise stop the very coroutine that is calling it.
            _interstitialRetryRoutine = {};
            LoadInterstitial();
            co_return;
        }
        Debug::Log("AdsManager: Interstitial load retry in {0} seconds.", static_cast<int>(std::ceil(remaining)));
        float wait = std::min(remaining, InterstitialRetryLogIntervalSeconds);
        co_await WaitForSeconds(wait);
        remaining -= wait;
    }
}

// ---- service callbacks ----

void AdsManager::OnInterstitialLoaded(const std::string& unit, const sdk::AdInfo&) {
    CancelInterstitialRetry();
    Debug::Log("AdsManager: Interstitial loaded (" + unit + ").");
}

void AdsManager::OnInterstitialFailedToLoad(const std::string& unit, const sdk::AdErrorInfo& error) {
    Debug::LogWarning("AdsManager: Failed to load interstitial {0}. Retrying in {1} seconds. Error: {2}", unit,
                      InterstitialRetryDelaySeconds, error.message);
    // A load that fails again comes back here, so attempts repeat at the same fixed delay until
    // one succeeds.
    ScheduleInterstitialRetry(InterstitialRetryDelaySeconds);
}

void AdsManager::OnInterstitialFailedToDisplay(const std::string& unit, const sdk::AdErrorInfo& error, const sdk::AdInfo&) {
    Debug::LogWarning("AdsManager: Failed to display interstitial " + unit + ". Error: " + error.message);
    // A failed display ends the flow just as a closed ad does, so the pause is lifted and the next
    // wait starts.
    EndInterstitial();
}

void AdsManager::EndInterstitial() {
    // Read before _openAd is cleared: it tells whether this callback is the first to end the flow.
    bool counted = _openAd == OpenAd::Interstitial;
    _openAd = OpenAd::None;
    if (!counted) {
        // The flow was already ended (by the safety panel): only the next ad is loaded.
        LoadInterstitial();
        return;
    }
    OnAdClosed();
    // Asked for before the completion starts the next wait, which gives the new ad that whole wait
    // to arrive.
    LoadInterstitial();
    HandleInterstitialFlowCompletion();
}

void AdsManager::OnInterstitialDisplayed(const std::string&, const sdk::AdInfo& info) {
    Debug::Log("[AdsTest] Interstitial DISPLAYED. network={0}, revenue={1}", info.networkName, info.revenue);
    OnAdOpened();
}

void AdsManager::OnInterstitialHidden(const std::string&, const sdk::AdInfo& info) {
    Debug::Log("[AdsTest] Interstitial HIDDEN (closed by user). network=" + info.networkName);
    EndInterstitial();
}

void AdsManager::OnRewardedLoaded(const std::string& unit, const sdk::AdInfo&) {
    Debug::Log("AdsManager: Rewarded ad loaded (" + unit + ").");
}

void AdsManager::OnRewardedFailedToLoad(const std::string& unit, const sdk::AdErrorInfo& error) {
    Debug::LogWarning("AdsManager: Failed to load rewarded ad " + unit + ". Retrying in 5 seconds. Error: " +
                      error.message);
    // One retry waits at a time: failures of loads asked for meanwhile do not start more chains.
    if (!IsInvoking("LoadRewarded")) Invoke("LoadRewarded", 5);
}

void AdsManager::OnRewardedFailedToDisplay(const std::string& unit, const sdk::AdErrorInfo& error, const sdk::AdInfo&) {
    Debug::LogWarning("AdsManager: Failed to display rewarded ad " + unit + ". Error: " + error.message);
    bool counted = _openAd == OpenAd::Rewarded;
    _openAd = OpenAd::None;
    // An ad that was displayed before it failed holds the Ads pause: it is closed first.
    if (counted) OnAdClosed();
    RewardedAdFailed.Raise();
    LoadRewarded();
}

void AdsManager::OnRewardedDisplayed(const std::string&, const sdk::AdInfo& info) {
    Debug::Log("[AdsTest] Rewarded DISPLAYED. network={0}, revenue={1}", info.networkName, info.revenue);
    OnAdOpened();
}

void AdsManager::OnRewardedHidden(const std::string&, const sdk::AdInfo& info) {
    Debug::Log("[AdsTest] Rewarded HIDDEN (closed by user). network=" + info.networkName);
    // If the safety panel or the resume check already ended this ad, the game is not resumed a
    // second time, which could lift a pause taken since; the next ad is loaded either way.
    bool counted = _openAd == OpenAd::Rewarded;
    _openAd = OpenAd::None;
    if (counted) OnAdClosed();
    LoadRewarded();
}

void AdsManager::OnRewardedReceivedReward(const std::string&, const sdk::AdReward& reward, const sdk::AdInfo& info) {
    Debug::Log("[AdsTest] Rewarded REWARD GRANTED ({0}, {1}). network={2}", reward.label, reward.amount,
               info.networkName);
    // The mark is set only while the ad is still open, but the completion below is raised in both
    // cases, so a reward that arrives after the ad was closed still reaches the listeners.
    if (_openAd == OpenAd::Rewarded) _openAdRewarded = true;
    RewardedAdCompleted.Raise();
}

// ---- the resume safety check and destruction ----

void AdsManager::OnApplicationPause(bool paused) {
    // Only the return to the app starts the check, not leaving it.
    if (!paused) StartCoroutine(SafetyCheckAfterResume());
}

Routine AdsManager::SafetyCheckAfterResume() {
    // Half a second gives a hidden callback that arrives with the resume the chance to end the ad
    // normally first. The wait is in real time because the ad pause may have stopped game time.
    co_await WaitForSecondsRealtime(0.5f);
    // The countdown holds the Ads pause for its own purpose; releasing it here would let the game
    // run behind the countdown panel.
    if (_isCountdownActive) {
        Debug::Log("AdsManager: Safety — still in countdown, allowing it to complete.");
        co_return;
    }
    PauseController* p = PauseController::Instance();
    if (!p || !p->IsSourceActive(PauseSource::Ads)) co_return;
    Debug::LogWarning("AdsManager: Safety — рекламная пауза всё ещё активна после resume, снимаем.");
    // Kept before _openAd is cleared, since the choice below still needs it.
    bool interstitial = _openAd == OpenAd::Interstitial;
    _openAd = OpenAd::None;
    OnAdClosed();
    // An interstitial that never reported back ends its flow here, so the next one is scheduled.
    if (interstitial) HandleInterstitialFlowCompletion();
}

// ---- scheduled interstitial ----

bool AdsManager::IsGameplayPaused() const {
    // Every source counts here, including Ads and Map, unlike in IsAdBlocked. The timers therefore
    // stand still while an ad, a countdown or the map holds the game.
    if (PauseController* p = PauseController::Instance()) return p->IsPaused();
    return Time::timeScale() < 0.01f || _isMenuOpen || _isTipActive;
}

void AdsManager::StartScheduledInterstitial(float delay) {
    if (adsNoBuild || !enableScheduledInterstitial) return;
    // Ends an earlier wait or countdown, so one schedule runs at a time. It comes after the check
    // above, so a refused start leaves the current one alone.
    StopScheduledInterstitial();
    // Only a negative delay is replaced. Zero is kept and means no waiting beyond the check that
    // play is active.
    if (delay < 0) delay = initialInterstitialDelaySeconds;
    Debug::Log("[AdsTest] StartScheduledInterstitial: waiting {0}s before next coffeebreak", delay);
    _scheduledRoutine = StartCoroutine(ScheduledRoutine(delay));
}

void AdsManager::StopScheduledInterstitial() {
    if (_scheduledRoutine) {
        StopCoroutine(_scheduledRoutine);
        _scheduledRoutine = {};
    }
    // A wait holds nothing that needs undoing. A countdown stopped midway never reaches the rest
    // of its body, so the pause, audio, panel and marks it set are put back below.
    if (!_isCountdownActive) return;
    Debug::Log("AdsManager: StopScheduledInterstitial — cleaning up active countdown.");
    // Cleared so that the next completed flow does not log coffeebreak_complete for a break that
    // was called off.
    _isScheduledAdInFlight = false;
    _isCountdownActive = false;
    PauseController* p = PauseController::Instance();
    if (p) p->ReleasePause(PauseSource::Ads);
    else Time::set_timeScale(1);
    AudioListener::set_pause(p ? p->IsPaused() : false);
    if (adPanel) adPanel->SetActive(false);
}

void AdsManager::SetEnableScheduledInterstitial(bool isEnabled) {
    Debug::Log("[AdsTest] SetEnableScheduledInterstitial({0}), was={1}", isEnabled, enableScheduledInterstitial);
    // Set before the start, which refuses to run while it is false. Enabling it again when it is
    // already on restarts the wait from the initial delay.
    enableScheduledInterstitial = isEnabled;
    if (isEnabled) StartScheduledInterstitial(-1);
    else StopScheduledInterstitial();
}

Routine AdsManager::ScheduledRoutine(float delay) {
    co_await WaitForSecondsRealtimeWhilePlaying(delay);
    // A pause can begin in the very frame the wait runs out; this keeps the countdown from
    // starting over an open menu or tip.
    co_await WaitUntilGameplayActive();
    co_await RunInterstitialCountdown();
}

Routine AdsManager::WaitForSecondsRealtimeWhilePlaying(float seconds) {
    float elapsed = 0;
    for (;;) {
        // With a wait of 3 seconds and frames of 0.5 it ends after six unpaused frames, however
        // long a menu was open in between. It also ends early once both kinds of interstitial are
        // switched off.
        if (!(elapsed < seconds) || (!enableScheduledInterstitial && !enableInterstitialGP)) co_return;
        // Only unpaused play counts, at real-time speed whatever the game speed.
        if (!IsGameplayPaused()) elapsed += Time::unscaledDeltaTime();
        co_await NextFrame();
    }
}

Routine AdsManager::WaitUntilGameplayActive() {
    for (;;) {
        if (!IsGameplayPaused() || (!enableScheduledInterstitial && !enableInterstitialGP)) co_return;
        co_await NextFrame();
    }
}

Routine AdsManager::RunInterstitialCountdown() {
    // Tells SafetyCheckAfterResume to leave the pause alone, and StopScheduledInterstitial that
    // there is a countdown to clean up.
    _isCountdownActive = true;
    // A setting of zero or less still gives a countdown of one second.
    int n = std::max(1, interstitialCountdownSeconds);
    Debug::Log("AdsManager: Interstitial countdown started ({0} seconds).", n);
    FirebaseAnalyticsBridge::LogEvent("coffeebreak_start");
    _isScheduledAdInFlight = true;
    if (PauseController* p = PauseController::Instance()) p->RequestPause(PauseSource::Ads);
    AudioListener::set_pause(true);
    if (adPanel) adPanel->SetActive(true);
    if (pauseBtn) pauseBtn->SetActive(true);
    for (int i = n; i >= 1; --i) {
        // Keeps the log short: a countdown from 12 logs 12, 10, 5, 4, 3, 2 and 1, while the text
        // on screen changes every second.
        if (i < 6 || i % 5 == 0 || i == n) Debug::Log("AdsManager: Interstitial will attempt to show in {0} seconds.", i);
        if (adText) adText->text = Format(" {0}", i);
        // Real time, because the Ads pause taken above may have stopped game time and the
        // countdown would then never move.
        co_await WaitForSecondsRealtime(1.0f);
        // Tested after each second, so clearing the field directly ends the countdown within about
        // a second.
        if (!enableScheduledInterstitial) {
            Debug::Log("AdsManager: Interstitial countdown cancelled because ads are disabled.");
            break;
        }
    }
    // Cleared before the request. A refused one leads through HandleInterstitialFlowCompletion to
    // StopScheduledInterstitial, which would take a set flag for a countdown to be cancelled.
    _isCountdownActive = false;
    // The countdown leaves the screen before the ad is asked for, so it never stays up under the ad
    // or behind a refused request.
    if (adPanel) adPanel->SetActive(false);
    if (enableScheduledInterstitial) {
        Debug::Log("AdsManager: Interstitial countdown finished, requesting display.");
        // The Ads pause is still held here, so the game does not run for a moment between the
        // countdown and the ad.
        ShowInterstitialAd();
    } else {
        // No ad is asked for, so the pause taken for the countdown is given back here.
        OnAdClosed();
        HandleInterstitialFlowCompletion();
    }
}

// ---- gameplay-timer interstitial ----

void AdsManager::StartInterstitialGPTimer(float time) {
    if (adsNoBuild || !enableInterstitialGP) return;
    _interstitialGPTimer = time;
    // Replaces a running timer, so two coroutines never count the same field down together.
    if (_interstitialGPRoutine) StopCoroutine(_interstitialGPRoutine);
    _interstitialGPRoutine = StartCoroutine(InterstitialGPTimerRoutine());
}

Routine AdsManager::InterstitialGPTimerRoutine() {
    for (;;) {
        // Running out does not show an ad: it pauses the game and opens the panel, whose button
        // asks for one. A start value of zero or less opens the panel at once.
        if (!(_interstitialGPTimer > 0)) {
            SetPause(true);
            if (interstitialGPPanel) interstitialGPPanel->SetActive(true);
            co_return;
        }
        if (!IsGameplayPaused()) {
            // Counts game time, unlike the scheduled wait: at half game speed, 60 seconds here
            // take 120 real seconds.
            _interstitialGPTimer -= Time::deltaTime();
            UpdateInterstitialGPTimerText();
        }
        co_await NextFrame();
    }
}

void AdsManager::UpdateInterstitialGPTimerText() {
    Text* t = interstitialGPTimerText.get();
    if (!t) return;
    // The last step can go below zero, so it is clamped to show 00:00. A remaining 83.7 seconds is
    // shown as 01:23.
    TimeSpan span = TimeSpan::FromSeconds(std::max(0.0f, _interstitialGPTimer));
    t->text = Format("{0:D2}:{1:D2}", span.Minutes(), span.Seconds());
}

void AdsManager::OnInterstitialGPShowButtonClicked() { ShowInterstitialAd(); }

// ---- banner ----

void AdsManager::SetupBanner() {
    // This call does the work of a waiting retry, so the retry is dropped.
    CancelInvoke("RetryLoadBanner");
    if (!_isSdkInitialized || !enableBanner) return;
    std::string unit = bannerAdUnitId();
    if (unit.empty()) {
        Debug::LogWarning("AdsManager: Banner enabled, but Banner Ad Unit Id is empty.");
        return;
    }
    // The banner is created once; later calls, including retries after a failed load, only move it
    // and load again.
    if (_bannerCreated) {
        Service().UpdateBannerPosition(unit, bannerPosition);
    } else {
        Service().CreateBanner(unit, sdk::BannerConfiguration{bannerPosition, bannerUseAdaptiveHeight});
        _bannerCreated = true;
    }
    ApplyBannerLayoutSettings();
    Service().LoadBanner(unit);
}

void AdsManager::RetryLoadBanner() { SetupBanner(); }

void AdsManager::OnBannerLoaded(const std::string& unit, const sdk::AdInfo& info) {
    // Callbacks for a unit other than the current banner's are ignored.
    if (unit != bannerAdUnitId()) return;
    CancelInvoke("RetryLoadBanner");
    Debug::Log("[AdsTest] Banner loaded and SHOWING. network={0}, revenue={1}", info.networkName, info.revenue);
    // The width is applied again before showing, in case the safe area has changed since the
    // banner was created.
    ApplyBannerLayoutSettings();
    Service().ShowBanner(unit);
}

void AdsManager::OnBannerFailedToLoad(const std::string& unit, const sdk::AdErrorInfo& error) {
    if (unit != bannerAdUnitId()) return;
    Debug::LogWarning("AdsManager: Failed to load banner {0}. Retrying in {1} seconds. Error: {2}", unit,
                      BannerRetryDelaySeconds, error.message);
    // Only one retry waits at a time, and its delay runs from the latest failure.
    CancelInvoke("RetryLoadBanner");
    Invoke("RetryLoadBanner", BannerRetryDelaySeconds);
}

float AdsManager::GetSafeAreaWidth() const {
    float w = Screen::safeArea().width;
    // Falls back to the full screen width when the safe area reports none.
    return w > 0 ? w : static_cast<float>(Screen::width());
}

float AdsManager::GetTargetBannerWidthDp(int safeWidthPixels) const {
    float share = std::clamp(bannerMaxWidthPercent, 0.0f, 1.0f);
    // Half of 1081 pixels is 540.5, which rounds to 540; on a screen with twice the default dpi
    // the result is 270.
    int px = RoundHalfEven(static_cast<double>(share) * safeWidthPixels);
    float dpi = Screen::dpi();
    // An unknown dpi leaves the scale at 1, so the pixels are passed on unchanged.
    float scale = dpi > 0 ? dpi / BannerWidthDefaultDpi : 1.0f;
    // At least one pixel is kept, so even a share of zero gives a positive width.
    return static_cast<float>(std::max(1, px)) / scale;
}

void AdsManager::ApplyBannerLayoutSettings() {
    std::string unit = bannerAdUnitId();
    if (!_bannerCreated || unit.empty()) return;
    int safe = RoundHalfEven(GetSafeAreaWidth());
    if (safe <= 0) return;
    float w = GetTargetBannerWidthDp(safe);
    if (!(w > 0)) return;
    Service().SetBannerWidth(unit, w);
    // Recorded only after the width was really set, so after an early return above LateUpdate
    // still sees a difference and tries again.
    _lastAppliedSafeWidthPixels = safe;
}

// Watches for a changed safe area, such as after a rotation. Comparing whole pixels means the
// service is called once per change and not every frame.
void AdsManager::LateUpdate() {
    if (!_bannerCreated) return;
    int safe = RoundHalfEven(GetSafeAreaWidth());
    if (safe > 0 && safe != _lastAppliedSafeWidthPixels) ApplyBannerLayoutSettings();
}

// ---- revenue ----

void AdsManager::OnAdRevenuePaidEvent(const std::string&, const sdk::AdInfo& info) {
    // The same impression goes to both attribution and analytics, so a change to the value,
    // currency or names here has to be made in both.
    sdk::AdRevenueReport report;
    report.source = RevenueSource;
    report.revenue = info.revenue;
    report.currency = "USD";
    report.network = info.networkName;
    report.adUnit = info.adUnitIdentifier;
    report.placement = info.placement;
    sdk::Attribution::Instance().TrackAdRevenue(report);
    // Straight to the analytics service: an impression is worth recording even before anything else.
    sdk::Analytics::Instance().LogEvent("ad_impression", {{"ad_platform", std::string(AdPlatformName)},
                                                          {"ad_source", info.networkName},
                                                          {"ad_unit_name", info.adUnitIdentifier},
                                                          {"ad_format", info.adFormat},
                                                          {"value", info.revenue},
                                                          {"currency", std::string("USD")}});
}

// ---- test mode ----

void AdsManager::SimulateAd(bool isInterstitial) {
    // Opens the test panel whatever adTestMode says and without the pause or service checks;
    // OnTestAdResult then ends it by the kind stored here.
    _testAdIsInterstitial = isInterstitial;
    _openAd = isInterstitial ? OpenAd::Interstitial : OpenAd::Rewarded;
    _openAdRewarded = false;
    OnAdOpened();
    ShowTestAdPanel(isInterstitial);
}

GameObject* AdsManager::CreateTestUIElement(GameObject* parent, const std::string& name, Color color) {
    GameObject* g = GameObject::Create(name);
    // Added before transform() is used, so that the cast to RectTransform made by callers
    // succeeds.
    g->AddComponent<RectTransform>();
    g->transform()->SetParent(parent->transform(), false);
    g->AddComponent<Image>()->color = color;
    return g;
}

void AdsManager::CreateTestLabel(GameObject* parent, const std::string& label, Vector2 position, int fontSize) {
    GameObject* g = GameObject::Create("Label");
    g->AddComponent<RectTransform>();
    g->transform()->SetParent(parent->transform(), false);
    auto* rt = dynamic_cast<RectTransform*>(g->transform());
    // Both anchors sit at the centre, so the position counts from the middle of the parent and
    // sizeDelta is the full size.
    rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
    rt->anchoredPosition = position;
    rt->sizeDelta = {700, 70};
    auto* t = g->AddComponent<Text>();
    t->text = label;
    t->font = Resources::Load<Font>("LegacyRuntime.ttf");
    t->fontSize = fontSize;
    t->alignment = TextAnchor::MiddleCenter;
    t->color = Color::white();
}

void AdsManager::CreateTestButton(GameObject* parent, const std::string& name, const std::string& label,
                                  Vector2 position, Vector2 size, Color color, std::function<void()> onClick) {
    GameObject* g = CreateTestUIElement(parent, name, color);
    auto* rt = dynamic_cast<RectTransform*>(g->transform());
    rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    g->AddComponent<Button>()->onClick.AddListener(std::move(onClick));
    GameObject* text = GameObject::Create("Text");
    text->AddComponent<RectTransform>();
    text->transform()->SetParent(g->transform(), false);
    auto* trt = dynamic_cast<RectTransform*>(text->transform());
    // Anchors at opposite corners with a zero sizeDelta stretch the label over the whole button.
    trt->anchorMin = {0, 0};
    trt->anchorMax = {1, 1};
    trt->sizeDelta = {0, 0};
    auto* t = text->AddComponent<Text>();
    t->text = label;
    t->font = Resources::Load<Font>("LegacyRuntime.ttf");
    t->fontSize = 32;
    t->alignment = TextAnchor::MiddleCenter;
    t->color = Color::black();
    // The label lies over the button, so it must not take the tap meant for the button below it.
    t->raycastTarget = false;
}

void AdsManager::ShowTestAdPanel(bool isInterstitial) {
    // A panel still open from an earlier request is removed, so only one is left to answer.
    if (_testPanel) Destroy(_testPanel.get());
    GameObject* panel = GameObject::Create("AdTestPanel");
    _testPanel = panel;
    panel->AddComponent<RectTransform>();
    auto* canvas = panel->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::ScreenSpaceOverlay;
    // The high order draws the panel over canvases with a lower one, and the raycaster added below
    // lets its buttons receive taps.
    canvas->sortingOrder = 32000;
    panel->AddComponent<CanvasScaler>();
    panel->AddComponent<GraphicRaycaster>();
    GameObject* bg = CreateTestUIElement(panel, "BG", Color{0, 0, 0, 0.8f});
    auto* bgRect = dynamic_cast<RectTransform*>(bg->transform());
    bgRect->anchorMin = {0, 0};
    bgRect->anchorMax = {1, 1};
    bgRect->sizeDelta = {0, 0};
    std::string kind = isInterstitial ? "INTERSTITIAL" : "REWARDED";
    CreateTestLabel(panel, "=== AD TEST: " + kind + " ===", {0, 250}, 42);
    // The buttons hold a Ref instead of a plain pointer and check it at the tap, so a panel that
    // outlives the manager does nothing. The captured result texts are string literals, which last
    // as long as the program.
    Ref<AdsManager> self(this);
    auto result = [self](const char* r) {
        return [self, r] {
            if (AdsManager* m = self.get()) m->OnTestAdResult(r);
        };
    };
    CreateTestButton(panel, "TestBtn_Success", "SUCCESS", {0, 115}, {500, 90}, Color{0, 1, 0, 1}, result("success"));
    CreateTestButton(panel, "TestBtn_Fail", isInterstitial ? "SKIP (not loaded)" : "FAIL (no reward)", {0, 0},
                     {500, 90}, Color{1, 235 / 255.0f, 4 / 255.0f, 1}, result("fail"));
    CreateTestButton(panel, "TestBtn_Timeout", "TIMEOUT (stuck)", {0, -115}, {500, 90}, Color{1, 0, 0, 1},
                     result("timeout"));
    Debug::Log("[AdsTest] TEST MODE: Showing test panel for " + kind + ". Tap a button.");
}

void AdsManager::OnTestAdResult(const std::string& result) {
    Debug::Log("[AdsTest] TEST MODE: User selected '" + result + "' for " +
               (_testAdIsInterstitial ? "interstitial" : "rewarded"));
    if (_testPanel) Destroy(_testPanel.get());
    _testPanel = nullptr;
    if (result == "success") {
        // Cleared before the flow ends, as in the service callbacks, so the test ad no longer
        // counts as open.
        _openAd = OpenAd::None;
        if (_testAdIsInterstitial) {
            OnAdClosed();
            HandleInterstitialFlowCompletion();
        } else {
            RewardedAdCompleted.Raise();
            OnAdClosed();
        }
    } else if (result == "fail") {
        _openAd = OpenAd::None;
        OnAdClosed();
        if (_testAdIsInterstitial) HandleInterstitialFlowCompletion();
        else RewardedAdFailed.Raise();
    } else if (result == "timeout") {
        // Leaves _openAd and the Ads pause as they are, like an ad that never reports back. The
        // safety panel opened by OnAdOpened, or the check after a resume, then has to end it.
        Debug::Log("[AdsTest] TEST MODE: Ad STUCK — use safety panel to recover");
        return;
    } else {
        return;
    }
    Debug::Log("[AdsTest] TEST MODE: Complete. TimeScale={0}, AudioPause={1}, PauseCtrl.IsPaused={2}", Time::timeScale(),
               AudioListener::pause(), PausedText());
}

void AdsManager::OnDestroy() {
    // These two events are static and outlive the component, so a handler left in them would later
    // be called on a destroyed object.
    UI_GameMenu::OnMenuStateChanged.Remove(this, &AdsManager::HandleMenuStateChanged);
    UI_TipsSystem::OnStateChanged.Remove(this, &AdsManager::HandleTipStateChanged);
    CancelInterstitialRetry();
    if (_gpButtonWired)
        if (Button* b = interstitialGPShowButton.get())
            b->onClick.RemoveListener(this, &AdsManager::OnInterstitialGPShowButtonClicked);
    // The service may already be gone at shutdown, and the steps below that unsubscribe and
    // destroy the banner need it.
    if (!sdk::AdMediation::HasInstance()) return;
    Service().OnSdkInitializedEvent.Remove(this, &AdsManager::OnMaxSdkInitialized);
    if (_callbacksSubscribed) {
        SubscribeCallbacks(false);
        _callbacksSubscribed = false;
    }
    CancelInvoke("RetryLoadBanner");
    if (_bannerCreated) {
        // The service owns the banner, not this object's scene hierarchy, so it has to be
        // destroyed explicitly.
        if (std::string unit = bannerAdUnitId(); !unit.empty()) Service().DestroyBanner(unit);
        _bannerCreated = false;
    }
}

}  // namespace game
