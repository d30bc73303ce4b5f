/*
 * Runs a battle from placing units to naming a winner and clearing the field. Update turns a press
 * into a placed unit and raises that side's count; ChangeTeamAmount, subscribed to the
 * unit-destroyed event, lowers it and shows the result when a count reaches zero. The left
 * template doubles as the armed flag, and resultShown closes the counting until RestartGame opens
 * it again.
 */
#include "game/Battle/BattleMode.h"

#include "engine/core/localization.h"
#include "engine/core/log.h"
#include "engine/core/registration.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"
#include "engine/ui/localized_text.h"
#include "game/ProjectNames.h"
#include "game/services/AdsManager.h"
#include "game/world/EventManager.h"
#include "game/world/GameManager.h"

namespace game {
using namespace vb;

VB_REGISTER(BattleMode);

void BattleMode::Start() {
    EventManager::OnUnitDestroyed.Add(this, &BattleMode::ChangeTeamAmount);
    subscribed_ = true;
}

void BattleMode::OnDestroy() {
    // The flag skips the removal for a controller destroyed before its Start ran.
    if (subscribed_) EventManager::OnUnitDestroyed.Remove(this, &BattleMode::ChangeTeamAmount);
    subscribed_ = false;
}

void BattleMode::PlaceObjects(GameObject* objectA, GameObject* objectB) {
    objectToPlaceL = objectA;
    objectToPlaceR = objectB;
}

Vector3 BattleMode::GetMousePosition() const {
    Camera* cam = Camera::main();
    if (!cam) return {};
    Vector3 m = Input::mousePosition();
    Vector3 w = cam->ScreenToWorldPoint({m.x, m.y, 0});
    w.z = 0;
    return w;
}

bool BattleMode::PointerOverInterface() {
    EventSystem* es = EventSystem::current();
    // Without an event system no press counts as blocked, so placement still works.
    if (!es) return false;
    if (es->IsPointerOverGameObject(-1)) return true;
    Vector3 m = Input::mousePosition();
    return !es->RaycastAll({m.x, m.y}).empty();
}

void BattleMode::Update() {
    if (!Input::GetMouseButtonDown(0) || !objectToPlaceL) return;
    // A press on the choice panel, the start button or any other interface element is meant for
    // the interface, not for the field under it.
    if (PointerOverInterface()) return;
    Vector3 p = GetMousePosition();
    const bool left = p.x <= 0;
    GameObject* tmpl = left ? objectToPlaceL.get() : objectToPlaceR.get();
    if (!tmpl) return;  // nothing armed for the right half: the left template stays armed
    GameObject* placed = Instantiate(tmpl, Vector3{p.x, p.y, 0}, Quaternion::identity());
    // Listeners of the spawn event may destroy the new object, so it is held in a Ref and tested
    // again before its tag is read.
    Ref<GameObject> keep(placed);
    EventManager::SendObjectSpawned(placed);
    if (keep && keep->CompareTag(Tag::BattleUnit)) ++(left ? leftTeamAmount : rightTeamAmount);
    // Update tests the left template first, so clearing it alone disarms the pair: one
    // PlaceObjects call allows one placement, on either half.
    objectToPlaceL = nullptr;
}

void BattleMode::ChangeTeamAmount(int teamNum) {
    if (resultShown) return;  // one result per battle
    if (teamNum == 2) --rightTeamAmount;
    else if (teamNum == 1) --leftTeamAmount;
    // The side whose count reaches zero loses, so an empty left team shows the right team's win.
    if (leftTeamAmount == 0) ShowResult(rightWinTerm, rightWinText);
    else if (rightTeamAmount == 0) ShowResult(leftWinTerm, leftWinText);
}

void BattleMode::ShowResult(const char* term, const char* text) {
    resultShown = true;
    if (Text* label = battleResultText.get()) {
        // The English text goes in first and stays if neither the label's own LocalizedText nor a
        // direct translation replaces it.
        label->text = text;
        if (auto* loc = label->GetComponent<LocalizedText>()) {
            loc->term = term;
            loc->Refresh();
        } else if (std::string t = Localization::Translate(term); !t.empty()) {
            label->text = t;
        }
    }
    if (battleResultPanel) battleResultPanel->SetActive(true);
}

void BattleMode::StartGame() {
    if (startBtn) startBtn->SetActive(false);
    if (choisePanel) choisePanel->SetActive(false);
    // Set before the event goes out, so that its listeners already see the new mode.
    GameManager::zombieMode = true;
    EventManager::SendBattleStarted();
}

void BattleMode::RestartGame() {
    for (Tag tag : {Tag::BattleUnit, Tag::Weapon, Tag::Outfit})
        for (GameObject* g : GameObject::FindGameObjectsWithTag(tag)) Destroy(g);
    if (startBtn) startBtn->SetActive(true);
    if (choisePanel) choisePanel->SetActive(true);
    GameManager::zombieMode = false;
    if (battleResultPanel) battleResultPanel->SetActive(false);
    // BattleUnit reports a death from Die, not from being destroyed, so clearing the field does
    // not bring the counts down; they are zeroed here.
    leftTeamAmount = 0;
    rightTeamAmount = 0;
    resultShown = false;
    ++battleCount;
    // Counted after the increment: starting from 0, the 3rd and 6th restarts ask for an ad.
    if (battleCount % 3 == 0) ShowInterstitialAd();
}

void BattleMode::ShowInterstitialAd() {
    // Asked only while the scheduled interstitial is on; whether an ad is really shown is the ad
    // service's decision.
    AdsManager* ads = AdsManager::_instance();
    if (ads && ads->enableScheduledInterstitial) ads->ShowInterstitialAd();
}

}  // namespace game
