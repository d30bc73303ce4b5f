// The local attribution service: every revenue report becomes one JSON line, appended to
// "attribution_revenue.jsonl" in the writable data folder:
//   {"time":"2025-03-09T12:34:56.1234567Z","source":"applovin_max_sdk","revenue":0.004,"currency":"USD",
//    "network":"House","adUnit":"...","placement":""}
#pragma once
#include "sdk/attribution/Attribution.h"

namespace sdk {

class FileAttribution : public Attribution {
public:
    static constexpr const char* kFileName = "attribution_revenue.jsonl";
    void TrackAdRevenue(const AdRevenueReport& report) override;
    // The file reports go to in this run ("" without a data folder: reports are dropped).
    static std::string FilePath();
};

}  // namespace sdk
