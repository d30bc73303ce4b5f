/*
 * Owns the engine and world singletons and drives their life: Init builds both and starts the
 * registered systems, Frame advances everything by one step, and Shutdown takes it down in
 * reverse. Systems register a factory and an order number, and Init creates them from that list.
 * Within a frame the order is fixed: events, starts, physics, update, routines, late update,
 * render, then clean-up. Destroyed objects and emptied list slots are dealt with at the end of the
 * frame, so the earlier phases can hold plain pointers.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/core/engine_internal.h"
#include "engine/core/localization.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/project.h"
#include "engine/core/random.h"
#include "engine/core/registration.h"
#include "engine/core/resources.h"
#include "engine/platform/files.h"

namespace vb {

namespace {
std::unique_ptr<Engine> g_engine;
std::unique_ptr<World> g_world;

struct SystemEntry {
    int order;
    std::unique_ptr<EngineSystem> (*make)();
};
// A function-local static is built on first use, so registrars that run during static
// initialization find a ready vector whichever source file comes first.
std::vector<SystemEntry>& SystemRegistry() {
    static std::vector<SystemEntry> r;
    return r;
}

// The XDG data folder of the application, named by the "application" section's "dataFolder". A
// relative XDG_DATA_HOME is invalid by the XDG rules (it would follow the working folder) and ignored.
std::string DefaultDataDir(const std::string& folder) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg == '/') return std::string(xdg) + "/" + folder;
    const char* home = std::getenv("HOME");
    // Without a usable HOME the folder is relative to the working folder.
    return std::string(home && *home ? home : ".") + "/.local/share/" + folder;
}

}  // namespace

SystemRegistrar::SystemRegistrar(int order, std::unique_ptr<EngineSystem> (*make)()) {
    SystemRegistry().push_back({order, make});
}

World& TheWorld() { return *g_world; }
bool WorldExists() { return g_world != nullptr; }

// ---- call lists ----

void CallList::Add(Component* c, int order, int& slot) {
    // A slot of zero or more means the component is already listed, so adding twice does nothing.
    // The slot is the component's index within the bucket of its order.
    if (slot >= 0) return;
    auto& v = buckets[order];
    slot = static_cast<int>(v.size());
    v.push_back(c);
}
void CallList::Remove(Component* c, int order, int& slot) {
    if (slot < 0) return;
    auto it = buckets.find(order);
    if (it != buckets.end() && slot < static_cast<int>(it->second.size()) && it->second[slot] == c) {
        // The entry is emptied, not erased: erasing would shift the later entries and make their
        // stored slots wrong. Compact closes the gap later. The caller must pass the same order as
        // for Add, or the entry is not found.
        it->second[slot] = nullptr;
        holes = true;
    }
    slot = -1;
}
void CallList::Compact(int listIndex) {
    // Most frames remove nothing: the lists (and every listed component's slot) are left alone.
    if (!holes) return;
    holes = false;
    for (auto& [order, items] : buckets) {
        // Survivors slide down in their existing order and get new slots: {A, null, B} becomes {A,
        // B}, and B's slot goes from 2 to 1.
        size_t w = 0;
        for (size_t r = 0; r < items.size(); ++r) {
            if (!items[r]) continue;
            items[w] = items[r];
            items[w]->slot_[listIndex] = static_cast<int>(w);
            ++w;
        }
        items.resize(w);
    }
}

// ---- engine lifetime ----

void Engine::Init(const EngineConfig& cfgIn) {
    // A second Init is a full restart, with the old world and systems shut down first.
    if (g_engine) Shutdown();
    EngineConfig cfg = cfgIn;
    if (cfg.contentDir.empty()) {
        const char* env = std::getenv("VB_CONTENT_DIR");
        cfg.contentDir = env && *env ? env : VB_SOURCE_CONTENT_DIR;
    }
    Debug::SetQuiet(cfg.quiet);

    g_engine.reset(new Engine());
    g_engine->config_ = cfg;
    g_world = std::make_unique<World>();
    World& w = *g_world;
    w.activeScene = std::make_unique<Scene>();
    w.activeScene->name_ = "Untitled";
    w.activeScene->loaded_ = true;
    w.persistentScene = std::make_unique<Scene>();
    w.persistentScene->name_ = "DontDestroyOnLoad";
    w.persistentScene->loaded_ = true;
    w.startRealtime = RealNow();

    Random::InitState(cfg.seed ? *cfg.seed : static_cast<uint64_t>(RealNow() * 1e6));
    ProjectSettings::Load(cfg.contentDir + "/settings/project.json");
    if (cfg.dataDir.empty()) {
        // The settings must be loaded by now, since they name the data folder. The engine's config
        // was copied earlier, so the result is written back to it as well.
        const Json& app = ProjectSettings::Section("application");
        cfg.dataDir = DefaultDataDir(app.contains("dataFolder") ? app["dataFolder"].get<std::string>() : "game");
        g_engine->config_.dataDir = cfg.dataDir;
    }
    std::error_code ec;
    std::filesystem::create_directories(cfg.dataDir, ec);
    if (!std::filesystem::is_directory(cfg.dataDir))
        Debug::LogError("The data folder " + cfg.dataDir + " cannot be made" + (ec ? ": " + ec.message() : std::string()) +
                        "; preferences and saved games will not be kept.");
    // Saves killed mid-write leave their temporary files; nothing else would ever remove them.
    Files::RemoveStaleTemporaries(cfg.dataDir);
    if (const Json& t = ProjectSettings::Section("time"); t.contains("fixedDeltaTime"))
        w.fixedDeltaTime = t["fixedDeltaTime"].get<double>();
    LoadBuildList();
    PlayerPrefs::Open(cfg.dataDir);
    Localization::Load(cfg.contentDir);

    // Sorting a copy leaves the registry as it was for a later Init. Systems of equal order keep
    // their registration order.
    auto entries = SystemRegistry();
    std::stable_sort(entries.begin(), entries.end(), [](auto& a, auto& b) { return a.order < b.order; });
    // All systems are constructed before the first Init call, so one system's Init can rely on the
    // others existing.
    for (auto& e : entries) g_engine->systems_.push_back(e.make());
    for (auto& s : g_engine->systems_) s->Init();
}

void Engine::Shutdown() {
    if (!g_engine) return;
    // The world's objects go first, while the systems are still up to be told of it. The systems
    // then stop in reverse order, and the graveyard is freed before the world that holds it.
    EngineAccess::ShutdownWorld();
    for (auto it = g_engine->systems_.rbegin(); it != g_engine->systems_.rend(); ++it) (*it)->Shutdown();
    Resources::Clear();
    EngineAccess::FreeGraveyard();
    Localization::Unload();
    PlayerPrefs::Close();
    g_engine->systems_.clear();
    g_world.reset();
    g_engine.reset();
}

bool Engine::Exists() { return g_engine != nullptr; }
Engine& Engine::Get() {
    if (!g_engine) throw std::logic_error("The engine is not running (Engine::Init was not called).");
    return *g_engine;
}

void Engine::ReportException(const std::exception* e, const char* where) {
    std::string msg = e ? e->what() : "unknown exception";
    Debug::Write(LogType::Exception, msg, std::string("at ") + (where ? where : "?"));
}

// Queued events are delivered at the start of the next Frame. The first member of the pair tells
// pause (true) from focus (false).
void Engine::QueueApplicationPause(bool paused) { pendingAppEvents_.push_back({true, paused}); }
void Engine::QueueApplicationFocus(bool focused) { pendingAppEvents_.push_back({false, focused}); }

bool Engine::StartFirstScene(int buildIndex) {
    World& w = TheWorld();
    DestroyDeferral defer;
    RunInitHooks(InitHookTime::BeforeSceneLoad);
    bool ok = EngineAccess::LoadSceneNow(buildIndex);
    // Set even when loading failed, and the AfterSceneLoad hooks run then too; only the return
    // value tells the caller.
    w.firstSceneLoaded = true;
    RunInitHooks(InitHookTime::AfterSceneLoad);
    return ok;
}
bool Engine::StartFirstSceneFile(const std::string& path) {
    World& w = TheWorld();
    DestroyDeferral defer;
    RunInitHooks(InitHookTime::BeforeSceneLoad);
    // The scene is named after the file without folder or extension, so "levels/Intro.json" gives
    // "Intro"; -1 stands in for a build index.
    bool ok = EngineAccess::LoadSceneFile(path, std::filesystem::path(path).stem().string(), -1);
    w.firstSceneLoaded = true;
    RunInitHooks(InitHookTime::AfterSceneLoad);
    return ok;
}
bool Engine::StartFirstScene(const std::string& name) {
    int idx = SceneManager::GetBuildIndexByName(name);
    if (idx < 0) {
        Debug::LogError("Scene '" + name + "' is not in the build list.");
        return false;
    }
    return StartFirstScene(idx);
}

void EngineAccess::FreeGraveyard() {
    if (!g_world) return;
    World& w = *g_world;
    while (!w.graveyard.empty()) {
        // The list is moved out before deleting because a destructor may add to the graveyard; the
        // loop then takes another round until nothing is left.
        auto batch = std::move(w.graveyard);
        w.graveyard.clear();
        for (Object* o : batch) delete o;
    }
}

void EngineAccess::ShutdownWorld() {
    if (!g_world) return;
    World& w = *g_world;
    // Stop every routine first so their frames unwind while everything still exists.
    for (auto& r : w.routines)
        if (r && r->root) { auto h = r->root; r->root = {}; h.destroy(); }
    w.routines.clear();
    for (Scene* s : {w.activeScene.get(), w.persistentScene.get()}) {
        if (!s) continue;
        // A copy, so that destroying a root cannot disturb the walk over the scene's own list.
        std::vector<GameObject*> roots = s->roots_;
        for (GameObject* g : roots) DestroyNow(g);
    }
    // Only objects without a parent are destroyed directly. The check reads destroyed_ on objects
    // that an earlier round may have destroyed, so it relies on their memory lasting until
    // FreeGraveyard.
    std::vector<GameObject*> rest = w.objects;  // templates
    for (GameObject* g : rest)
        if (!g->destroyed_ && !g->transform_->parent_) DestroyNow(g);
    w.invokes.clear();
    w.timedDestroys.clear();
    w.startQueue.clear();
    w.pendingDestroy.clear();
}

// ---- the frame ----

namespace {
void DispatchList(World& w, int idx, void (Component::*m)(), const char* what) {
    w.lists[idx].ForEach([&](Component* c) {
        // A component whose start has not run yet is passed over, so it gets no update before its
        // start.
        if (!c->started() || c->destroyPending()) return;
        EngineAccess::Call(c, m, what);
    });
}
}  // namespace

void Engine::Frame(double realDt) {
    World& w = TheWorld();
    if (realDt < 0) realDt = 0;
    inFrame_ = true;
    ++w.frameCount;
    w.unscaledDeltaTime = realDt;
    w.unscaledTime += realDt;
    // The cap applies before the scale: with a maximum of 0.1 and a scale of 0.5, a stall of 0.5 s
    // advances game time by 0.05 s, while unscaled time gets the full 0.5.
    w.deltaTime = std::min(realDt, w.maximumDeltaTime) * w.timeScale;
    w.time += w.deltaTime;

    // 1. platform events
    for (auto& s : systems_) s->PollEvents();
    // Taking the queue out first means an event queued by a handler waits for the next frame.
    auto appEvents = std::move(pendingAppEvents_);
    pendingAppEvents_.clear();
    for (auto [isPause, value] : appEvents) {
        // The receivers are gathered first: a handler may create, move or destroy objects.
        const uint32_t flag = isPause ? kCbAppPause : kCbAppFocus;
        const char* what = isPause ? "OnApplicationPause" : "OnApplicationFocus";
        std::vector<Ref<Component>> receivers;
        SceneManager::ForEachObject(false, [&](GameObject* g) {
            for (Component* c : g->components())
                if (c->awoken() && (c->GetType().callbacks & flag)) receivers.emplace_back(c);
        });
        for (auto& r : receivers) {
            // An earlier handler may have destroyed or deactivated this receiver, so each is
            // checked again just before its call.
            Component* c = r.get();
            if (!c || c->destroyPending() || c->gameObject()->destroyPending() || !c->gameObject()->activeInHierarchy())
                continue;
            try {
                if (isPause) c->OnApplicationPause(value);
                else c->OnApplicationFocus(value);
            } catch (const std::exception& e) {
                ReportException(&e, what);
            } catch (...) {
                ReportException(nullptr, what);
            }
        }
    }

    // 2. starts
    EngineAccess::RunStarts();

    // 3. physics steps
    int steps = 0;
    // Bounds the catch-up work in one frame: a maximum of 0.5 with steps of 0.125 allows 4 + 1 = 5
    // steps.
    const int maxSteps = static_cast<int>(w.maximumDeltaTime / w.fixedDeltaTime) + 1;
    // Steps run until less than one whole step remains: at time 0.05 with steps of 0.02 two run,
    // and 0.01 carries over. The small tolerance keeps rounding errors from delaying a step that
    // is due.
    while (w.fixedTime + w.fixedDeltaTime <= w.time + 1e-7 && steps < maxSteps) {
        w.fixedTime += w.fixedDeltaTime;
        w.inFixed = true;
        DispatchList(w, 2, &Component::FixedUpdate, "FixedUpdate");
        ResumeRoutines(w, detail::WaitKind::FixedStep);
        for (auto& s : systems_) s->PhysicsStep();
        w.inFixed = false;
        ++steps;
    }
    // At the step limit the remaining backlog is dropped, leaving physics at most one step behind:
    // at time 10 with steps of 0.02, fixedTime becomes at least 9.98.
    if (steps == maxSteps) w.fixedTime = std::max(w.fixedTime, w.time - w.fixedDeltaTime);

    // 4. pointer callbacks, late starts, update
    for (auto& s : systems_) s->PointerCallbacks();
    // Components that physics or pointer callbacks have just created get their start here, in time
    // for this frame's Update.
    EngineAccess::RunStarts();
    for (auto& s : systems_) s->PreUpdate();
    DispatchList(w, 0, &Component::Update, "Update");

    // 5. routines, invokes, animators
    ResumeRoutines(w, detail::WaitKind::NextFrame);
    RunInvokes(w);
    RunTimedDestroys(w);
    for (auto& s : systems_) s->Animate();

    // 6. late update
    DispatchList(w, 1, &Component::LateUpdate, "LateUpdate");
    for (auto& s : systems_) s->PostLateUpdate();

    // 7. render
    for (auto& s : systems_) s->Render();

    // 8. end of frame
    ResumeRoutines(w, detail::WaitKind::EndOfFrame);
    for (auto& s : systems_) s->EndOfFrame();
    EngineAccess::ProcessPendingDestroys();
    if (w.requestedScene >= 0) {
        int idx = w.requestedScene;
        // Cleared before loading, so a scene requested during the load is kept for the next frame.
        // Loading waits until here so that no phase above has its objects replaced midway.
        w.requestedScene = -1;
        EngineAccess::LoadSceneNow(idx);
        EngineAccess::ProcessPendingDestroys();
    }
    // The index must match the one DispatchList uses: 0 Update, 1 LateUpdate, 2 FixedUpdate.
    for (int i = 0; i < 3; ++i) w.lists[i].Compact(i);
    CompactRoutines(w);
    // Freed last, after the lists and routines have dropped their emptied entries.
    EngineAccess::FreeGraveyard();
    inFrame_ = false;
}

}  // namespace vb
