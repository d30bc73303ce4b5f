// The command line of the vorblen binary (development tooling).
#pragma once
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace vb::app {

struct Options {
    bool headless = false;
    int frames = -1;          // -1: until the window closes
    int sceneIndex = 0;
    std::string sceneName;    // set when --scene names a scene
    std::optional<uint64_t> seed;  // none: seeded from the clock
    std::string dataDir;
    std::string input;
    std::string screenshot;
    std::string dump;
    int width = 1280, height = 720;
    bool help = false;
};

std::string Usage();
// False with a message for unknown options, missing values or files that do not exist.
bool ParseOptions(int argc, char** argv, Options& out, std::string& error);

// What the options need while running (the input script player).
struct Extras {
    std::shared_ptr<void> inputScript;
};
bool PrepareExtras(const Options& opt, Extras& extras, std::string& error);
void BeforeFrame(Extras& extras, int frameIndex);
// Has the coming frame drawn, also headless (where only the frames asked for are).
void RequestCapture();
bool SaveScreenshot(const std::string& file);
// Sleeps so that frames do not run faster than the frame cap.
void WaitForNextFrame(std::chrono::steady_clock::time_point frameStart);

}  // namespace vb::app
