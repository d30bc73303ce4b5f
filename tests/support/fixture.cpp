#include "support/fixture.h"

#include <cstdlib>
#include <filesystem>
#include <random>

#include "engine/core/reset_list.h"
#include "engine/render/render_system.h"

namespace vbtest {

namespace {
// Tests never need a display or an audio device; set before any engine starts.
struct HeadlessEnvironment {
    HeadlessEnvironment() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("ALSOFT_DRIVERS", "null", 0);
    }
} g_headlessEnvironment;
}  // namespace

std::string TestDataDir() { return VB_TEST_DATA_DIR; }

std::string MakeTempDir() {
    static std::mt19937_64 rng(std::random_device{}());
    auto base = std::filesystem::temp_directory_path() / ("vorblen-test-" + std::to_string(rng()));
    std::filesystem::create_directories(base);
    return base.string();
}

std::string EngineTest::ContentDir() const { return VB_SOURCE_CONTENT_DIR; }

void EngineTest::SetUp() {
    // Every test starts as a new process would: the statics of the game and the service stand-ins
    // (instances, flags, static events and their listeners, counters, caches) at their start values.
    vb::ResetList::ResetAll();
    dataDir_ = MakeTempDir();
    vb::EngineConfig c;
    c.contentDir = ContentDir();
    c.dataDir = dataDir_;
    c.headless = true;
    c.seed = 12345;
    c.quiet = true;
    // Listen before the engine starts, so lines logged while its modules start are seen too.
    logToken_ = vb::Debug::logMessageReceived().AddCallable(
        [this](const std::string& text, const std::string&, vb::LogType type) { logs_.push_back({type, text}); });
    vb::Engine::Init(c);
}

void EngineTest::TearDown() {
    vb::Debug::logMessageReceived().Remove(logToken_);
    vb::Engine::Shutdown();
    // And leaves nothing behind: no listener of this test (which may capture its locals) outlives it.
    vb::ResetList::ResetAll();
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
}

void EngineTest::Step(int frames, double dt) {
    for (int i = 0; i < frames; ++i) vb::Engine::Get().Frame(dt);
}

void EngineTest::RunFor(double seconds, double dt) {
    int n = static_cast<int>(seconds / dt + 0.5);
    Step(n, dt);
}

void EngineTest::DrawFrame(double dt) {
    if (vb::RenderSystem* r = vb::RenderSystem::Get()) r->RequestCapture();
    vb::Engine::Get().Frame(dt);
}

bool EngineTest::Logged(const std::string& part, vb::LogType type) const {
    for (auto& l : logs_)
        if (l.type == type && l.text.find(part) != std::string::npos) return true;
    return false;
}
bool EngineTest::Logged(const std::string& part) const {
    for (auto& l : logs_)
        if (l.text.find(part) != std::string::npos) return true;
    return false;
}
int EngineTest::CountLogged(const std::string& part) const {
    int n = 0;
    for (auto& l : logs_)
        if (l.text.find(part) != std::string::npos) ++n;
    return n;
}

}  // namespace vbtest
