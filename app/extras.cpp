// Glue between the command line and the engine modules (input replay, screenshots, frame pacing).
#include "app/options.h"

#include "engine/input/input_script.h"
#include "engine/render/render_system.h"

namespace vb::app {

// Without an input path nothing is loaded and the result is true. The script enters extras only
// once Load has succeeded.
bool PrepareExtras(const Options& opt, Extras& extras, std::string& error) {
    if (!opt.input.empty()) {
        auto script = std::make_shared<InputScript>();
        if (!script->Load(opt.input, error)) return false;
        extras.inputScript = script;
    }
    return true;
}

void BeforeFrame(Extras& extras, int frameIndex) {
    // The pointer is held as a shared pointer to void, so this cast is right only while
    // PrepareExtras stores nothing but an InputScript there.
    if (extras.inputScript) static_cast<InputScript*>(extras.inputScript.get())->BeforeFrame(frameIndex);
}

void RequestCapture() {
    if (RenderSystem* r = RenderSystem::Get()) r->RequestCapture();
}

bool SaveScreenshot(const std::string& file) {
    RenderSystem* r = RenderSystem::Get();
    // A missing render system counts as a failed write.
    return r && r->SaveScreenshot(file);
}

void WaitForNextFrame(std::chrono::steady_clock::time_point) {
    if (RenderSystem* r = RenderSystem::Get()) r->PaceFrame();
}

}  // namespace vb::app
