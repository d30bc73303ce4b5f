// vorblen: the game. Development options let it run without a display, replay input and
// write what it shows.
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "app/options.h"
#include "app/stop_signals.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/platform/files.h"

namespace {

// The ordered JSON type keeps keys in the order they are set here, so dumps of two runs can be
// compared line by line.
nlohmann::ordered_json DumpObject(vb::GameObject* g) {
    nlohmann::ordered_json o;
    o["path"] = g->GetPath();
    o["name"] = g->name();
    o["tag"] = g->tag();
    o["layer"] = g->layer();
    o["active"] = g->activeInHierarchy();
    vb::Vector3 p = g->transform()->position();
    vb::Vector3 e = g->transform()->eulerAngles();
    o["position"] = {p.x, p.y, p.z};
    o["rotation"] = {e.x, e.y, e.z};
    vb::Vector3 s = g->transform()->localScale();
    o["scale"] = {s.x, s.y, s.z};
    // Made an array explicitly, so that an object without components gives [] and not null.
    auto comps = nlohmann::ordered_json::array();
    for (vb::Component* c : g->components()) comps.push_back(c->GetType().name);
    o["components"] = comps;
    // The key exists only for objects with a camera; a reader of the dump must allow for its
    // absence.
    if (auto* cam = g->GetComponent<vb::Camera>()) o["orthographicSize"] = cam->orthographicSize;
    return o;
}

bool WriteDump(const std::string& file) {
    auto list = nlohmann::ordered_json::array();
    vb::SceneManager::ForEachObject(true, [&](vb::GameObject* g) { list.push_back(DumpObject(g)); });
    // Checked and atomic: a failed write is told and leaves no partial file.
    return vb::Files::WriteAllText(file, list.dump(2) + "\n");
}

}  // namespace

int main(int argc, char** argv) {
    vb::app::InstallStopSignals();
    vb::app::Options opt;
    std::string error;
    if (!vb::app::ParseOptions(argc, argv, opt, error)) {
        std::fprintf(stderr, "vorblen: %s\n\n%s", error.c_str(), vb::app::Usage().c_str());
        return 2;
    }
    if (opt.help) {
        std::fputs(vb::app::Usage().c_str(), stdout);
        return 0;
    }

    vb::EngineConfig cfg;
    cfg.headless = opt.headless;
    cfg.dataDir = opt.dataDir;
    cfg.width = opt.width;
    cfg.height = opt.height;
    cfg.seed = opt.seed;
    if (opt.headless) {
        // No display and no audio device are needed.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        // The final 0 keeps a value already in the environment, so a caller can still choose
        // another driver.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("ALSOFT_DRIVERS", "null", 0);
    }
    try {
        vb::Engine::Init(cfg);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vorblen: cannot start: %s\n", e.what());
        return 1;
    }
    vb::Engine& engine = vb::Engine::Get();

    vb::app::Extras extras;
    if (!vb::app::PrepareExtras(opt, extras, error)) {
        std::fprintf(stderr, "vorblen: %s\n", error.c_str());
        // The engine is up from here on, so each early return has to shut it down itself.
        vb::Engine::Shutdown();
        return 2;
    }

    // A scene name takes precedence over the index, which is 0 unless given.
    bool started = opt.sceneName.empty() ? engine.StartFirstScene(opt.sceneIndex) : engine.StartFirstScene(opt.sceneName);
    if (!started) {
        std::fprintf(stderr, "vorblen: the scene could not be loaded (see the log above).\n");
        vb::Engine::Shutdown();
        return 1;
    }

    using Clock = std::chrono::steady_clock;
    // Read after the scene has started, so the first frame's time does not include loading.
    auto last = Clock::now();
    // A fixed step makes game time depend on the frame count alone: 120 headless frames pass 2
    // seconds, however long they take to compute.
    const double headlessStep = 1.0 / 60.0;
    // With --frames 3 the loop runs frames 0, 1 and 2, and a screenshot is requested before frame
    // 2. With 0 no frame runs, and the outputs below are still written.
    for (int frame = 0; (opt.frames < 0 || frame < opt.frames) && !vb::app::StopSignal(); ++frame) {
        vb::app::BeforeFrame(extras, frame);
        // Headless only the frames asked for are drawn: the last one, which the screenshot shows (every
        // one when the run has no set end).
        if (!opt.screenshot.empty() && (opt.frames < 0 || frame == opt.frames - 1)) vb::app::RequestCapture();
        double dt = headlessStep;
        if (!opt.headless) {
            auto now = Clock::now();
            // Measured from one frame start to the next, so it includes the wait at the end of the
            // previous pass.
            dt = std::chrono::duration<double>(now - last).count();
            last = now;
        }
        engine.Frame(dt);
        if (engine.quitRequested()) break;
        if (!opt.headless) vb::app::WaitForNextFrame(last);
    }

    int rc = 0;
    // Both outputs read the live engine, so they come before Shutdown. A failed screenshot sets
    // the exit code but does not keep the dump from being written.
    if (!opt.screenshot.empty() && !vb::app::SaveScreenshot(opt.screenshot)) {
        std::fprintf(stderr, "vorblen: could not write the screenshot %s\n", opt.screenshot.c_str());
        rc = 1;
    }
    if (!opt.dump.empty() && !WriteDump(opt.dump)) {
        std::fprintf(stderr, "vorblen: could not write %s\n", opt.dump.c_str());
        rc = 1;
    }
    vb::Engine::Shutdown();
    // Stopped by a signal: the shell's convention for it, after the orderly shutdown.
    if (int sig = vb::app::StopSignal(); sig != 0 && rc == 0) rc = 128 + sig;
    // SIGINT (2) gives 130 and SIGTERM (15) gives 143, while a failed output keeps its 1.
    return rc;
}
