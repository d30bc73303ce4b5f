// The analytics service as the game sees it: named events with optional parameters, each a name with
// a text, a 64-bit integer or a double. `Instance()` is the service in use: the JSON-lines file of
// FileAnalytics unless a test installed RecordingAnalytics. It lives for one engine run.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/reset_list.h"

namespace sdk {

struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, int64_t, double> value;
};

class Analytics {
public:
    virtual ~Analytics() = default;
    virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
    void LogEvent(const std::string& name) { LogEvent(name, {}); }

    static Analytics& Instance();
    static bool HasInstance() { return instance_ != nullptr; }
    static void Install(std::unique_ptr<Analytics> service);
    static void Release() { instance_.reset(); }

private:
    static inline std::unique_ptr<Analytics> instance_;
    VB_RESETTABLE(instance_)
};

}  // namespace sdk
