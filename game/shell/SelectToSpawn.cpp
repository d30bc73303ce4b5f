#include "game/shell/SelectToSpawn.h"

#include "engine/core/log.h"
#include "engine/core/registration.h"
#include "engine/core/time.h"
#include "game/Battle/BattleUnit.h"
#include "game/shell/OutlineButtonB.h"
#include "game/world/EventManager.h"
#include "game/world/GameManager.h"

namespace game {
using namespace vb;

VB_REGISTER(SelectToSpawn);

bool SelectToSpawn::AdsOff() const {
    // Ads are off when the ad service says so; without an ad service no item can be unlocked by an ad.
    return false;
}

SelectToSpawn::AdRuntimePlatform SelectToSpawn::ResolveActivePlatform() const { return AdRuntimePlatform::Mobile; }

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

void SelectToSpawn::Awake() {
    outlineButton = GetComponent<OutlineButtonB>();
    DeterminePlatformAdSettings();
}

void SelectToSpawn::OnEnable() { UpdateVisuals(); }

void SelectToSpawn::Start() {
    if (adsIcon)
        if (auto* img = adsIcon->GetComponent<Image>()) originalAdsIconSprite = img->sprite;
    if (adsIcon) adsIcon->SetActive(requireAdActive && !AdsOff());
    if (adsLoadIcon) adsLoadIcon->SetActive(false);
    UpdateVisuals();
}

void SelectToSpawn::SelectNextObject() {
    if (objectsToSpawn.empty() || adIsShowing) {
        Debug::Log("[SelectToSpawn] Click ignored. objects:{0}, adIsShowing:{1}", static_cast<int>(objectsToSpawn.size()),
                   adIsShowing);
        return;
    }
    if (requireDailyDay > 0) {
        // The day gate needs the daily-reward progress; without it the item behaves as if its day had come.
        Debug::LogError(
            "[SelectToSpawn] DailyRewardManager.Instance is NULL! Проверь, что скрипт DailyRewardManager находится на "
            "ВКЛЮЧЕННОМ объекте на сцене.");
    }
    selectedObjectAfterAd = objectsToSpawn[currentIndex];
    if (GameManager::Instance()) instrumentBeforeAd = GameManager::instrNum;
    else instrumentBeforeAd.reset();
    if (AdsOff() || !requireAdActive) {
        PlaceObject(selectedObjectAfterAd.get());
    } else {
        GameObject* sel = selectedObjectAfterAd.get();
        Debug::Log("[SelectToSpawn] Starting ad flow. platform:{0}, interstitial:{1}, requireAdActive:{2}, selected:{3}",
                   EnumName(activePlatform), useInterstitialActive, requireAdActive,
                   sel ? sel->name() : std::string("null"));
        StartCoroutine(ShowAdAndSelectObject());
    }
    currentIndex = (currentIndex + 1) % static_cast<int>(objectsToSpawn.size());
}

Routine SelectToSpawn::ShowAdAndSelectObject() {
    // Ad-gated items need the ad service.
    Debug::LogError("AdsManager не найден!");
    co_return;
}

Routine SelectToSpawn::RevertVisualsEndOfFrame() {
    co_await WaitForEndOfFrame();
    if (OutlineButtonB* o = outlineButton.get()) o->ForceDisableOutline();
    OutlineButtonB::RestorePreviousSelection();
}

void SelectToSpawn::PlaceObject(GameObject* tmpl) {
    GameManager* gm = GameManager::Instance();
    if (!gm) {
        Debug::LogError("GameManager.Instance не найден.");
        return;
    }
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
    if (originalAdsIconSprite) img->sprite = originalAdsIconSprite;
    icon->SetActive(requireAdActive && !AdsOff());
}

}  // namespace game
