/*
 * Writes each revenue report as one JSON line at the end of a file in the data folder.
 */
#include "sdk/attribution/FileAttribution.h"

#include <nlohmann/json.hpp>

#include "engine/core/datetime.h"
#include "engine/platform/application.h"
#include "engine/platform/files.h"

namespace sdk {

std::string FileAttribution::FilePath() {
    std::string dir = vb::Application::persistentDataPath();
    // The empty path tells TrackAdRevenue that there is nowhere to write.
    return dir.empty() ? std::string() : vb::Files::Join(dir, kFileName);
}

// Text that is not valid UTF-8 does not lose the report: the replace handler given to dump
// substitutes the bad bytes instead of throwing.
void FileAttribution::TrackAdRevenue(const AdRevenueReport& report) {
    std::string path = FilePath();
    if (path.empty()) return;
    // The ordered type keeps the keys in the order they are set below; the plain json type would
    // sort them by name.
    nlohmann::ordered_json line;
    line["time"] = vb::DateTime::UtcNow().ToString("o");
    line["source"] = report.source;
    line["revenue"] = report.revenue;
    line["currency"] = report.currency;
    line["network"] = report.network;
    line["adUnit"] = report.adUnit;
    line["placement"] = report.placement;
    // Texts from an ad network are outside input: dump() escapes them, so each report stays one line.
    vb::Files::AppendAllText(path, line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n");
}

}  // namespace sdk
