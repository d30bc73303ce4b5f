/*
 * Forwards named events to the analytics service; the call without parameters passes an empty list
 * to the other.
 */
#include "game/services/FirebaseAnalyticsBridge.h"

#include "engine/core/log.h"

namespace game {

void FirebaseAnalyticsBridge::LogEvent(const std::string& name) { LogEvent(name, {}); }

void FirebaseAnalyticsBridge::LogEvent(const std::string& name, const std::vector<sdk::AnalyticsParameter>& parameters) {
    if (name.empty()) return;
    // A standard exception ends here as a warning, so a failed event does not interrupt the
    // caller.
    try {
        sdk::Analytics::Instance().LogEvent(name, parameters);
    } catch (const std::exception& e) {
        vb::Debug::LogWarning("FirebaseAnalyticsBridge: Failed to log '" + name + "'. Reason: " + e.what());
    }
}

}  // namespace game
