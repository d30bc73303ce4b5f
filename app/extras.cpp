// Glue between the command line and the engine modules (input replay, screenshots, frame pacing).
#include "app/options.h"

#include "engine/render/render_system.h"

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

bool SaveScreenshot(const std::string& file) {
    RenderSystem* r = RenderSystem::Get();
    return r && r->SaveScreenshot(file);
}

void WaitForNextFrame(std::chrono::steady_clock::time_point) {
    if (RenderSystem* r = RenderSystem::Get()) r->PaceFrame();
}

}  // namespace vb::app
