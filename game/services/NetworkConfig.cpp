/*
 * Loads the settings once, on first use, and hands the same object to later callers.
 */
#include "game/services/NetworkConfig.h"

#include "engine/core/registration.h"

namespace game {

const NetworkConfig& NetworkConfig::Get() {
    if (!_instance) _instance = vb::LoadSettingsAsset<NetworkConfig>(kAssetName);
    if (!_instance) _instance = std::make_shared<NetworkConfig>();
    return *_instance;
}

}  // namespace game
