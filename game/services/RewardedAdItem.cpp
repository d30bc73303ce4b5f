/*
 * Runs a spawn button that an ad unlocks. A press goes to PlaceObjects, which arms the objects or
 * asks for the ad; the reward event then refreshes the badge and lets the button that asked try
 * again.
 */
#include "game/services/RewardedAdItem.h"

#include "engine/core/registration.h"
#include "game/services/AdsManager.h"
#include "game/world/EventManager.h"
#include "game/world/GameManager.h"

namespace game {
using namespace vb;

VB_REGISTER(RewardedAdItem);

void RewardedAdItem::Start() {
    EventManager::OnRewardedItemOpened.Add(this, &RewardedAdItem::ChangeAdImage);
    EventManager::OnRewardedItemOpened.Add(this, &RewardedAdItem::ActivateAfterReward);
    ChangeAdImage();
}

void RewardedAdItem::OnDestroy() {
    EventManager::OnRewardedItemOpened.Remove(this, &RewardedAdItem::ChangeAdImage);
    EventManager::OnRewardedItemOpened.Remove(this, &RewardedAdItem::ActivateAfterReward);
}

bool RewardedAdItem::IsUnlocked() const {
    // With adsNoBuild set, the slot counts as open whatever the game manager says.
    if (AdsManager* ads = AdsManager::_instance(); ads && ads->adsNoBuild) return true;
    GameManager* g = gm.get();
    return g && g->RewardedSlotOpen(itemNum);
}

void RewardedAdItem::ChangeAdImage() {
    if (adImage) adImage->SetActive(!IsUnlocked());
}

void RewardedAdItem::PlaceObjects() {
    GameManager* g = gm.get();
    if (!g) return;
    // Recorded before the lock test, because ActivateAfterReward compares this number to find
    // which button asked for the ad.
    g->currentRewAdItem = itemNum;
    if (!IsUnlocked()) {
        g->ShowRewardedAd();
        return;
    }
    // An empty list, or one with more than two objects, arms nothing.
    if (objects.size() == 1) g->PlaceHorizontalObject(objects[0].get());
    else if (objects.size() == 2) g->PlaceObjects(objects[0].get(), objects[1].get());
}

void RewardedAdItem::ActivateAfterReward() {
    if (GameManager* g = gm.get(); g && g->currentRewAdItem == itemNum) PlaceObjects();
}

}  // namespace game
