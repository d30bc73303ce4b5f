// The analytics double for tests: it keeps every event with its parameters.
#pragma once
#include <string>
#include <vector>

#include "sdk/analytics/Analytics.h"

namespace sdk {

class RecordingAnalytics : public Analytics {
public:
    struct Entry {
        std::string name;
        std::vector<AnalyticsParameter> parameters;
    };
    std::vector<Entry> events;
    using Analytics::LogEvent;
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override {
        events.push_back({name, parameters});
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (const Entry& e : events) n += e.name == name ? 1 : 0;
        return n;
    }
};

}  // namespace sdk
