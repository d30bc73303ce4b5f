/*
 * Wires the map list's buttons in Start and sends each press down one of two paths. A map that
 * still needs ads is kept in _pendingMapName while an ad is requested, and any other map goes
 * straight to the loading coroutine. The ad service's completion events arrive in
 * HandleAdCompleted, which counts the ad for the pending map and starts the same coroutine once
 * the count is reached. The pause taken in OpenMenu is given back by CloseMenu, by the end of the
 * coroutine or by OnDestroy.
 */
#include "game/shell/MapSelectionController.h"

#include <algorithm>
#include <set>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/registration.h"
#include "engine/core/time.h"
#include "game/ProjectNames.h"
#include "game/services/AdsManager.h"
#include "game/shell/Manager_saveload.h"
#include "game/shell/UISortingPriority.h"
#include "game/world/EventManager.h"
#include "game/world/GameManager.h"
#include "game/world/PauseController.h"

namespace game {
using namespace vb;
using Source = PauseController::PauseSource;

VB_REGISTER(MapSelectionController);

namespace {
constexpr int kLoadingPanelOrder = 25000;
}

// ---- wiring ----

void MapSelectionController::Start() {
    if (loadingPanel) UISortingPriority::Add(loadingPanel.get(), kLoadingPanelOrder, SortingLayer::FrontLayer.name, true);
    Ref<MapSelectionController> self(this);
    for (const MapEntry& entry : mapEntries) {
        // The close button may also stand in the list; skipping it keeps a close press from
        // choosing a map.
        if (!entry.button || entry.button.get() == closeButton.get()) continue;
        // Each button keeps the entry as it was when the list was wired.
        MapEntry copy = entry;
        // The listener asks the Ref for the controller at each click and does nothing when it
        // yields null.
        entry.button->onClick.AddListener([self, copy] {
            if (MapSelectionController* c = self.get()) c->OnMapButtonClicked(copy);
        });
    }
    if (openButton) openButton->onClick.AddListener(this, &MapSelectionController::OpenMenu);
    if (closeButton) closeButton->onClick.AddListener(this, &MapSelectionController::CloseMenu);
    if (AdsManager* ads = AdsManager::_instance()) {
        ads->RewardedAdCompleted.Add(this, &MapSelectionController::HandleAdCompleted);
        ads->InterstitialAdCompleted.Add(this, &MapSelectionController::HandleAdCompleted);
        // Kept so that OnDestroy unsubscribes from this very service, whatever _instance() returns
        // by then.
        _listenedAdService = ads;
    }
    UpdateButtonsUI();
    if (loadingPanel) loadingPanel->SetActive(false);
}

void MapSelectionController::OnDestroy() {
    if (auto* ads = dynamic_cast<AdsManager*>(_listenedAdService.get())) {
        ads->RewardedAdCompleted.Remove(this, &MapSelectionController::HandleAdCompleted);
        ads->InterstitialAdCompleted.Remove(this, &MapSelectionController::HandleAdCompleted);
    }
    // Destroyed with the list open or during the loading wait: its pause must not outlive it.
    if (_holdsMapPause) ReleaseMapPause();
}

// ---- the ad service ----

bool MapSelectionController::AdsOff() const {
    // Without a service this is false, so maps that need ads stay locked instead of opening for
    // free.
    AdsManager* ads = AdsManager::_instance();
    return ads && ads->adsNoBuild;
}

void MapSelectionController::RequestAd(AdType type) {
    AdsManager* ads = AdsManager::_instance();
    if (!ads) {
        Debug::LogWarning("[MapController] No ad service in the scene: {0} waits for an ad that cannot be shown.",
                          _pendingMapName.value_or(""));
        return;
    }
    if (type == AdType::Interstitial) ads->ShowInterstitialAd();
    else ads->ShowRewardedAd(true);
}

// ---- open and close ----

void MapSelectionController::OpenMenu() {
    if (!selectionPanel) return;
    selectionPanel->SetActive(true);
    UpdateButtonsUI();
    if (PauseController* pause = PauseController::Instance()) {
        pause->RequestPause(Source::Map);
        // Set only when a pause was really requested, because OnDestroy relies on it.
        _holdsMapPause = true;
    }
    EventManager::SendMapsPageOpened();
}

void MapSelectionController::CloseMenu() {
    Debug::Log("[MapController] Close button clicked. Just hiding panel.");
    // While a map loads the list is already hidden, so a close press ends here and the pause stays
    // until the coroutine releases it.
    if (!selectionPanel || !selectionPanel->activeSelf()) return;
    // An ad that completes after the list was closed then finds no pending map and neither counts
    // nor loads one.
    ForgetPending();
    selectionPanel->SetActive(false);
    ReleaseMapPause();
}

void MapSelectionController::ReleaseMapPause() {
    if (PauseController* pause = PauseController::Instance()) pause->ReleasePause(Source::Map);
    _holdsMapPause = false;
}

void MapSelectionController::ForgetPending() {
    _pendingMapName.reset();
    _adCompletedHandled = true;
}

// ---- progress ----

int MapSelectionController::GetProgress(const MapEntry& entry) const {
    int n = 0;
    if (entry.saveForever) n = PlayerPrefs::GetInt(ProgressKeyPrefix + entry.mapName, 0);
    else if (auto it = sessionProgress.find(entry.mapName); it != sessionProgress.end()) n = it->second;
    // A count below zero (an edited preferences file) is no progress.
    return std::max(n, 0);
}

void MapSelectionController::SetProgress(const MapEntry& entry, int count) {
    if (entry.saveForever) {
        PlayerPrefs::SetInt(ProgressKeyPrefix + entry.mapName, count);
        PlayerPrefs::Save();
    } else {
        sessionProgress[entry.mapName] = count;
    }
}

bool MapSelectionController::NeedsAds(const MapEntry& entry) const {
    // A requiredAdCount of 0 never asks for ads, since progress is at least 0.
    return !AdsOff() && entry.isAdRequired && GetProgress(entry) < entry.requiredAdCount;
}

void MapSelectionController::UpdateButtonsUI() {
    for (const MapEntry& entry : mapEntries) {
        bool needs = NeedsAds(entry);
        if (entry.adIcon) entry.adIcon->SetActive(needs);
        if (Text* t = entry.progressText.get()) {
            // A map that needs a single ad shows only the icon; from two ads up the counter
            // appears too, such as "1/3".
            bool show = needs && entry.requiredAdCount >= 2;
            t->gameObject()->SetActive(show);
            if (show) t->text = Format("{0}/{1}", GetProgress(entry), entry.requiredAdCount);
        }
    }
}

// ---- choosing ----

void MapSelectionController::OnMapButtonClicked(const MapEntry& entry) {
    Debug::Log("[MapController] Button clicked: {0}. AdsDisabled: {1}, IsAdRequired: {2}", entry.mapName, AdsOff(),
               entry.isAdRequired);
    if (NeedsAds(entry)) {
        _pendingMapName = entry.mapName;
        _adCompletedHandled = false;
        Debug::Log("[MapController] Requesting {0} for map: {1} ({2}/{3})", EnumName(entry.adType), entry.mapName,
                   GetProgress(entry), entry.requiredAdCount);
        RequestAd(entry.adType);
        return;
    }
    // Choosing a free map drops an earlier map still waiting for its ad, so a late completion
    // cannot load that one afterwards.
    ForgetPending();
    StartCoroutine(LoadMapWithLoadingScreen(entry.mapName));
}

void MapSelectionController::HandleAdCompleted() {
    // Completions nobody here waits for, or a second event for the same ad, stop at this test.
    if (!_pendingMapName || _adCompletedHandled) return;
    // Copied because the reset below destroys the stored string.
    std::string name = *_pendingMapName;
    _adCompletedHandled = true;
    _pendingMapName.reset();
    auto it = std::find_if(mapEntries.begin(), mapEntries.end(), [&](const MapEntry& e) { return e.mapName == name; });
    if (it == mapEntries.end()) return;
    int progress = GetProgress(*it) + 1;
    SetProgress(*it, progress);
    Debug::Log("[MapController] Ad completed for {0}. New progress: {1}/{2}", name, progress, it->requiredAdCount);
    UpdateButtonsUI();
    // With 3 ads required and 1 watched, this completion makes 2, so the map becomes pending again
    // and the next completion counts without another press; that one makes 3 and falls through to
    // the load.
    if (progress < it->requiredAdCount) {
        _pendingMapName = name;
        _adCompletedHandled = false;
        return;
    }
    StartCoroutine(LoadMapWithLoadingScreen(name));
}

// ---- loading ----

Routine MapSelectionController::LoadMapWithLoadingScreen(std::string mapName) {
    _loading = true;
    // The destructor clears _loading however the coroutine ends, also when its frame is destroyed
    // during the wait.
    struct EndLoading {
        bool* flag;
        ~EndLoading() { *flag = false; }
    } endLoading{&_loading};
    if (selectionPanel) selectionPanel->SetActive(false);
    if (loadingPanel) loadingPanel->SetActive(true);
    if (GameManager::battleMode) {
        // Cleared before the event goes out, so listeners that read battleMode already see peace.
        GameManager::battleMode = false;
        EventManager::SendBattleStopped();
    }
    GameManager::zombieMode = false;
    if (Manager_saveload* maps = Manager_saveload::Instance()) maps->LoadMap(mapName);

    // The chosen map's objects are gathered first because maps may share one. If A and B use the
    // same boundaries, loading A must not let B's entry switch them off again.
    std::set<GameObject*> own;
    for (const MapEntry& e : mapEntries)
        if (e.mapName == mapName)
            for (GameObject* g : {e.tilemapObject.get(), e.boundariesObject.get(), e.miscObject.get()})
                if (g) own.insert(g);
    for (const MapEntry& e : mapEntries)
        for (GameObject* g : {e.tilemapObject.get(), e.boundariesObject.get(), e.miscObject.get()})
            if (g) g->SetActive(own.count(g) > 0);

    Debug::Log("[MapController] Map loading complete: {0}. Waiting {1} seconds (realtime) to hide loader.", mapName,
               loadingTime);
    // Counted in real time, as the Map pause may still be held during this wait.
    co_await WaitForSecondsRealtime(loadingTime);
    if (loadingPanel) loadingPanel->SetActive(false);
    ReleaseMapPause();
    Debug::Log("[MapController] Loaded map: " + mapName);
}

void MapSelectionController::Update() {
    if (!loadingPanel || !loadingPanel->activeInHierarchy()) return;
    // Unscaled time keeps the spinner turning while the game is paused: at 200 degrees per second
    // a frame of 0.02 s turns it by 4 degrees.
    if (RectTransform* spinner = loaderImage.get())
        spinner->Rotate({0, 0, -rotationSpeed * Time::unscaledDeltaTime()});
}

}  // namespace game
