// The ads settings asset "AdsConfig" (content/settings/AdsConfig.json, overridable from the data
// folder): the ad unit identifiers of the account, which the ad service uses when its own fields
// are empty. The game runs on Android's set; the iOS set is kept for the same asset on that platform.
#pragma once
#include <memory>
#include <string>

#include "engine/core/reflection.h"
#include "engine/core/reset_list.h"

namespace game {

struct AdsConfig {
    VB_RECORD(AdsConfig)
    std::string androidInterstitialAdUnitId;
    std::string androidRewardedAdUnitId;
    std::string androidBannerAdUnitId;
    std::string iosInterstitialAdUnitId;
    std::string iosRewardedAdUnitId;
    std::string iosBannerAdUnitId;
    VB_FIELDS(androidInterstitialAdUnitId, androidRewardedAdUnitId, androidBannerAdUnitId, iosInterstitialAdUnitId,
              iosRewardedAdUnitId, iosBannerAdUnitId)

    static constexpr const char* kAssetName = "AdsConfig";
    // The cached asset, loaded on first use; null (with a warning at every call) when it is missing.
    static AdsConfig* Instance();

    const std::string& InterstitialAdUnitId() const { return androidInterstitialAdUnitId; }
    const std::string& RewardedAdUnitId() const { return androidRewardedAdUnitId; }
    const std::string& BannerAdUnitId() const { return androidBannerAdUnitId; }

    static inline std::shared_ptr<AdsConfig> _instance;
    VB_RESETTABLE(_instance)
};

}  // namespace game
