// The attribution double for tests: it keeps every report it is given.
#pragma once
#include <vector>

#include "sdk/attribution/Attribution.h"

namespace sdk {

class RecordingAttribution : public Attribution {
public:
    std::vector<AdRevenueReport> reports;
    void TrackAdRevenue(const AdRevenueReport& report) override { reports.push_back(report); }
};

}  // namespace sdk
