/*
 * Loads the ads settings asset on first use and caches it; a failed load is tried again at the
 * next call.
 */
#include "game/services/AdsConfig.h"

#include "engine/core/log.h"
#include "engine/core/registration.h"

namespace game {
using namespace vb;

AdsConfig* AdsConfig::Instance() {
    if (!_instance) _instance = LoadSettingsAsset<AdsConfig>(kAssetName);
    if (!_instance)
        Debug::LogWarning("AdsConfig не найден в Resources! Создайте через Create → Config → Ads Config");
    return _instance.get();
}

}  // namespace game
