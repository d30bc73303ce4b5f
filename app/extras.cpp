// Glue between the command line and the engine modules (input replay, screenshots).
#include "app/options.h"

namespace vb::app {

bool PrepareExtras(const Options& opt, Extras& extras, std::string& error) {
    (void)extras;
    if (!opt.input.empty()) {
        error = "input replay is not available in this build";
        return false;
    }
    return true;
}

void BeforeFrame(Extras&, int) {}

bool SaveScreenshot(const std::string&) { return false; }

}  // namespace vb::app
