// The local analytics service: every event becomes one JSON line appended to "analytics_events.jsonl"
// in the writable data folder: {"time":"...Z","event":"ad_impression","params":{"ad_platform":"AppLovin",...}}
#pragma once
#include <string>

#include "sdk/analytics/Analytics.h"

namespace sdk {

class FileAnalytics : public Analytics {
public:
    static constexpr const char* kFileName = "analytics_events.jsonl";
    using Analytics::LogEvent;
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;
    static std::string FilePath();
};

}  // namespace sdk
