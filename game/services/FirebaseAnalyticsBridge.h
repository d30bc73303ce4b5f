// The one entry point through which the game logs analytics events. Events go to the analytics
// service as they are logged (sdk/analytics); the service's start-up gate is not part of the game yet.
#pragma once
#include <string>
#include <vector>

#include "sdk/analytics/Analytics.h"

namespace game {

class FirebaseAnalyticsBridge {
public:
    // An empty name logs nothing.
    static void LogEvent(const std::string& name);
    static void LogEvent(const std::string& name, const std::vector<sdk::AnalyticsParameter>& parameters);
};

}  // namespace game
