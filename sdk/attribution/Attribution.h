// The attribution service as the game sees it: it takes reports of the revenue an ad impression
// earned. `Instance()` is the service in use: the JSON-lines file of FileAttribution unless a test
// installed RecordingAttribution. It lives for one engine run.
#pragma once
#include <memory>
#include <string>

#include "engine/core/reset_list.h"

namespace sdk {

struct AdRevenueReport {
    std::string source;          // the mediation service the revenue came through
    double revenue = 0;
    std::string currency;        // ISO 4217, "USD"
    std::string network;
    std::string adUnit;
    std::string placement;
};

class Attribution {
public:
    virtual ~Attribution() = default;
    virtual void TrackAdRevenue(const AdRevenueReport& report) = 0;

    static Attribution& Instance();
    static bool HasInstance() { return instance_ != nullptr; }
    static void Install(std::unique_ptr<Attribution> service);
    // Ends the service with the engine run (the next run makes a new one).
    static void Release() { instance_.reset(); }

private:
    static inline std::unique_ptr<Attribution> instance_;
    VB_RESETTABLE(instance_)
};

}  // namespace sdk
