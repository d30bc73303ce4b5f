/*
 * Turns each event into one line of JSON and appends it to a file in the data folder.
 */
#include "sdk/analytics/FileAnalytics.h"

#include <nlohmann/json.hpp>

#include "engine/core/datetime.h"
#include "engine/platform/application.h"
#include "engine/platform/files.h"

namespace sdk {

std::string FileAnalytics::FilePath() {
    std::string dir = vb::Application::persistentDataPath();
    return dir.empty() ? std::string() : vb::Files::Join(dir, kFileName);
}

void FileAnalytics::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    std::string path = FilePath();
    // Without a data folder the event is dropped silently.
    if (path.empty()) return;
    nlohmann::ordered_json line;
    line["time"] = vb::DateTime::UtcNow().ToString("o");
    line["event"] = name;
    // An event without parameters gets no "params" key at all.
    if (!parameters.empty()) {
        nlohmann::ordered_json params = nlohmann::ordered_json::object();
        for (const AnalyticsParameter& p : parameters)
            std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
        line["params"] = params;
    }
    // Indent -1 keeps the object on one line, and the replace handler puts a replacement character
    // where a text is not valid UTF-8; the default handler would throw.
    vb::Files::AppendAllText(path, line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n");
}

}  // namespace sdk
