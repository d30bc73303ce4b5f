// The game's one entry point to a web game portal's services: interstitial and rewarded ads with
// their events, the player's key-value storage, the gameplay signals, the ready signal and the
// authorisation test. The game runs on phones, where no portal is present: every call is answered
// at once, inside the call (ads complete, storage succeeds and returns nothing, the player counts as
// authorised, the signals do nothing).
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/reset_list.h"

namespace game {

class InstantGameBridge {
public:
    // The bridge, made on the first call; it lives until the application ends.
    static InstantGameBridge& Instance();
    static bool Exists() { return _instance != nullptr; }

    vb::Event<> InterstitialOpened;
    vb::Event<> InterstitialCompleted;
    vb::Event<> RewardedOpened;
    vb::Event<> RewardedCompleted;
    vb::Event<> RewardedFailed;

    void SendGameReady() {}
    void ShowInterstitial(const std::string& placement);
    void ShowRewarded(const std::string& placement);
    // Storage answers success with no data: a caller treats missing data as absent.
    void SetStorageData(const std::string& key, const std::string& value, std::function<void(bool)> onComplete = {});
    void GetStorageData(const std::string& key, std::function<void(bool, const std::string*)> onComplete = {});
    void GetStorageData(const std::vector<std::string>& keys,
                        std::function<void(bool, const std::vector<std::string>*)> onComplete = {});
    bool IsPlatformAuthorized() const { return true; }
    void SendGameplayStarted() {}
    void SendGameplayPaused() {}
    void SendGameplayResumed() {}
    void SendGameplayStopped() {}

    static inline std::unique_ptr<InstantGameBridge> _instance;
    VB_RESETTABLE(_instance)
};

}  // namespace game
