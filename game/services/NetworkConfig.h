// The settings asset "NetworkConfig" (content/settings/NetworkConfig.json, overridable from the data
// folder): the addresses of the web services the game asks and how long it waits for each.
#pragma once
#include <memory>
#include <string>

#include "engine/core/reflection.h"
#include "engine/core/reset_list.h"

namespace game {

struct NetworkConfig {
    VB_RECORD(NetworkConfig)
    // The internet clock of the daily rewards: a GET whose JSON answer carries "datetime".
    std::string timeApiUrl;
    float timeRequestTimeoutSeconds = 10;
    // The connectivity watch: empty asks the machine's network interfaces; an address is asked with
    // a HEAD at each poll, and any answer from it counts as connected.
    std::string connectivityCheckUrl;
    float connectivityCheckTimeoutSeconds = 3;
    VB_FIELDS(timeApiUrl, timeRequestTimeoutSeconds, connectivityCheckUrl, connectivityCheckTimeoutSeconds)

    static constexpr const char* kAssetName = "NetworkConfig";
    // The asset, or the defaults above when it is missing (its loader reports that).
    static const NetworkConfig& Get();

    static inline std::shared_ptr<NetworkConfig> _instance;
    VB_RESETTABLE(_instance)
};

}  // namespace game
