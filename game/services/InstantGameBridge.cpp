/*
 * Answers the portal calls locally: an ad request raises its completed event, and a storage
 * request runs its callback with success.
 */
#include "game/services/InstantGameBridge.h"

namespace game {

InstantGameBridge& InstantGameBridge::Instance() {
    if (!_instance) _instance = std::make_unique<InstantGameBridge>();
    return *_instance;
}

// Handlers run before this call returns, so a caller must subscribe first; one added afterwards
// misses the event.
void InstantGameBridge::ShowInterstitial(const std::string&) { InterstitialCompleted.Raise(); }

void InstantGameBridge::ShowRewarded(const std::string&) { RewardedCompleted.Raise(); }

void InstantGameBridge::SetStorageData(const std::string&, const std::string&, std::function<void(bool)> onComplete) {
    // An empty std::function would throw when called, hence the test.
    if (onComplete) onComplete(true);
}

void InstantGameBridge::GetStorageData(const std::string&, std::function<void(bool, const std::string*)> onComplete) {
    if (onComplete) onComplete(true, nullptr);
}

void InstantGameBridge::GetStorageData(const std::vector<std::string>&,
                                       std::function<void(bool, const std::vector<std::string>*)> onComplete) {
    if (onComplete) onComplete(true, nullptr);
}

}  // namespace game
