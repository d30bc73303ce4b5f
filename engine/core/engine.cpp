#include "engine/core/engine.h"

#include <algorithm>
#include <chrono>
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

namespace vb {

namespace {
std::unique_ptr<Engine> g_engine;
std::unique_ptr<World> g_world;

struct SystemEntry {
    int order;
    std::unique_ptr<EngineSystem> (*make)();
};
std::vector<SystemEntry>& SystemRegistry() {
    static std::vector<SystemEntry> r;
    return r;
}

struct HookEntry {
    InitHookTime when;
    void (*fn)();
    int order;
};
std::vector<HookEntry>& HookRegistry() {
    static std::vector<HookEntry> r;
    return r;
}

double RealNow() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Real time since start-up. With a window it is the wall clock. Without one (tests, scripted
// --headless runs) the frames are the clock: real time is the sum of the real durations given to
// Engine::Frame, so a run stepped with a fixed delta is the same every time and never waits.
double RealSinceStart(const World& w) {
    return Engine::Get().headless() ? w.unscaledTime : RealNow() - w.startRealtime;
}

// The XDG data folder of the application, named by the "application" section's "dataFolder".
std::string DefaultDataDir(const std::string& folder) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return std::string(xdg) + "/" + folder;
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/" + folder;
}

}  // namespace

SystemRegistrar::SystemRegistrar(int order, std::unique_ptr<EngineSystem> (*make)()) {
    SystemRegistry().push_back({order, make});
}
InitHook::InitHook(InitHookTime when, void (*fn)(), int order) { HookRegistry().push_back({when, fn, order}); }

void RunInitHooks(InitHookTime when) {
    std::vector<HookEntry> hooks;
    for (auto& h : HookRegistry()) if (h.when == when) hooks.push_back(h);
    std::stable_sort(hooks.begin(), hooks.end(), [](auto& a, auto& b) { return a.order < b.order; });
    for (auto& h : hooks) {
        try {
            h.fn();
        } catch (const std::exception& e) {
            Engine::ReportException(&e, "start hook");
        }
    }
}

World& TheWorld() { return *g_world; }
bool WorldExists() { return g_world != nullptr; }

DestroyDeferral::DestroyDeferral() { ++TheWorld().destroyDeferral; }
DestroyDeferral::~DestroyDeferral() {
    World& w = TheWorld();
    if (--w.destroyDeferral == 0 && !Engine::Get().inFrame()) EngineAccess::ProcessPendingDestroys();
}

// ---- call lists ----

void CallList::Add(Component* c, int order, int& slot) {
    if (slot >= 0) return;
    auto& v = buckets[order];
    slot = static_cast<int>(v.size());
    v.push_back(c);
}
void CallList::Remove(Component* c, int order, int& slot) {
    if (slot < 0) return;
    auto it = buckets.find(order);
    if (it != buckets.end() && slot < static_cast<int>(it->second.size()) && it->second[slot] == c)
        it->second[slot] = nullptr;
    slot = -1;
}
void CallList::Compact(int listIndex) {
    for (auto& [order, items] : buckets) {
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
        const Json& app = ProjectSettings::Section("application");
        cfg.dataDir = DefaultDataDir(app.contains("dataFolder") ? app["dataFolder"].get<std::string>() : "game");
        g_engine->config_.dataDir = cfg.dataDir;
    }
    std::error_code ec;
    std::filesystem::create_directories(cfg.dataDir, ec);
    if (!std::filesystem::is_directory(cfg.dataDir))
        Debug::LogError("The data folder " + cfg.dataDir + " cannot be made" + (ec ? ": " + ec.message() : std::string()) +
                        "; preferences and saved games will not be kept.");
    if (const Json& t = ProjectSettings::Section("time"); t.contains("fixedDeltaTime"))
        w.fixedDeltaTime = t["fixedDeltaTime"].get<double>();
    LoadBuildList();
    PlayerPrefs::Open(cfg.dataDir);
    Localization::Load(cfg.contentDir);

    auto entries = SystemRegistry();
    std::stable_sort(entries.begin(), entries.end(), [](auto& a, auto& b) { return a.order < b.order; });
    for (auto& e : entries) g_engine->systems_.push_back(e.make());
    for (auto& s : g_engine->systems_) s->Init();
}

void Engine::Shutdown() {
    if (!g_engine) return;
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

namespace detail {
void ReportListenerException(const std::exception* e) { Engine::ReportException(e, "event listener"); }
}  // namespace detail

void Engine::QueueApplicationPause(bool paused) { pendingAppEvents_.push_back({true, paused}); }
void Engine::QueueApplicationFocus(bool focused) { pendingAppEvents_.push_back({false, focused}); }

bool Engine::StartFirstScene(int buildIndex) {
    World& w = TheWorld();
    DestroyDeferral defer;
    RunInitHooks(InitHookTime::BeforeSceneLoad);
    bool ok = EngineAccess::LoadSceneNow(buildIndex);
    w.firstSceneLoaded = true;
    RunInitHooks(InitHookTime::AfterSceneLoad);
    return ok;
}
bool Engine::StartFirstSceneFile(const std::string& path) {
    World& w = TheWorld();
    DestroyDeferral defer;
    RunInitHooks(InitHookTime::BeforeSceneLoad);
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

// ---- lifecycle ----

void EngineAccess::Call(Component* c, void (Component::*m)(), const char* what) {
    try {
        (c->*m)();
    } catch (const std::exception& e) {
        Engine::ReportException(&e, what);
    } catch (...) {
        Engine::ReportException(nullptr, what);
    }
}

GameObject* EngineAccess::NewGameObject(std::string name, Scene* scene, bool isTemplate, Transform* parent) {
    World& w = TheWorld();
    auto* g = new GameObject();
    g->name_ = std::move(name);
    g->template_ = isTemplate;
    g->scene_ = isTemplate ? nullptr : scene;
    auto* t = new Transform();
    t->go_ = g;
    g->transform_ = t;
    g->components_.push_back(t);
    g->ownerIndex_ = w.objects.size();
    w.objects.push_back(g);
    if (parent) {
        t->AttachTo(parent, -1);
        t->MarkDirty();
    } else if (!isTemplate) {
        AddToRoots(g, scene);
    }
    return g;
}

Component* EngineAccess::NewComponent(GameObject* go, const TypeInfo& type) {
    Object* o = type.create();
    auto* c = dynamic_cast<Component*>(o);
    if (!c) {
        delete o;
        return nullptr;
    }
    c->go_ = go;
    if (auto* t = dynamic_cast<Transform*>(c)) {
        go->ReplaceTransform(t);
        return t;
    }
    go->components_.push_back(c);
    return c;
}

void EngineAccess::AddToRoots(GameObject* go, Scene* s) {
    if (!s) return;
    go->scene_ = s;
    s->roots_.push_back(go);
}
void EngineAccess::RemoveFromRoots(GameObject* go) {
    if (!go->scene_) return;
    auto& r = go->scene_->roots_;
    r.erase(std::remove(r.begin(), r.end(), go), r.end());
}
void EngineAccess::SetScene(GameObject* root, Scene* s) {
    root->scene_ = s;
    for (Transform* c : root->transform_->children_) SetScene(c->gameObject(), s);
}

void EngineAccess::SetActiveState(GameObject* go, bool a) { go->activeSelf_ = a; }

void EngineAccess::EnableComponent(Component* c) {
    if (c->enableCalled_ || c->destroyed_) return;
    World& w = TheWorld();
    const TypeInfo& t = c->GetType();
    c->enableCalled_ = true;
    if (t.callbacks & kCbUpdate) w.lists[0].Add(c, t.executionOrder, c->slot_[0]);
    if (t.callbacks & kCbLateUpdate) w.lists[1].Add(c, t.executionOrder, c->slot_[1]);
    if (t.callbacks & kCbFixedUpdate) w.lists[2].Add(c, t.executionOrder, c->slot_[2]);
    Call(c, &Component::OnEnable, "OnEnable");
    if (!c->started_ && !c->startQueued_ && c->enableCalled_) {
        if (t.callbacks & (kCbStart | kCbUpdate | kCbLateUpdate | kCbFixedUpdate)) {
            c->startQueued_ = true;
            w.startQueue.emplace_back(c);
        } else {
            c->started_ = true;  // nothing to start and nothing to call every frame
        }
    }
}

void EngineAccess::DisableComponent(Component* c) {
    if (!c->enableCalled_) return;
    World& w = TheWorld();
    const TypeInfo& t = c->GetType();
    c->enableCalled_ = false;
    for (int i = 0; i < 3; ++i) w.lists[i].Remove(c, t.executionOrder, c->slot_[i]);
    Call(c, &Component::OnDisable, "OnDisable");
}

void EngineAccess::AwakeAndEnable(Component* c) {
    GameObject* g = c->go_;
    if (c->destroyed_ || g->destroyed_) return;
    if (!c->awoken_) {
        c->awoken_ = true;
        Call(c, &Component::Awake, "Awake");
    }
    // An object destroyed during its own creation stops there.
    if (c->destroyPending_ || g->destroyPending_ || g->destroyed_ || c->destroyed_) return;
    if (!g->activeInHierarchy_) return;
    if (c->IsEnabledSelf()) EnableComponent(c);
}

void EngineAccess::ActivateTree(const std::vector<GameObject*>& roots) {
    DestroyDeferral defer;
    std::vector<Component*> comps;
    std::vector<Ref<Component>> refs;
    for (GameObject* r : roots) {
        r->VisitHierarchy(false, [&](GameObject* g) {
            for (Component* c : g->components_)
                if (!c->destroyed_) comps.push_back(c);
            return true;
        });
    }
    std::stable_sort(comps.begin(), comps.end(), [](Component* a, Component* b) {
        return a->GetType().executionOrder < b->GetType().executionOrder;
    });
    refs.reserve(comps.size());
    for (Component* c : comps) refs.emplace_back(c);
    for (auto& r : refs) {
        Component* c = r.get();
        if (!c) continue;
        GameObject* g = c->go_;
        if (!g->activeInHierarchy_ || g->destroyPending_) continue;
        AwakeAndEnable(c);
    }
}

void EngineAccess::UpdateHierarchyActive(GameObject* go) {
    if (go->template_ || go->destroyed_) return;
    DestroyDeferral defer;
    std::vector<GameObject*> activated;
    std::vector<GameObject*> deactivated;
    std::function<void(GameObject*, bool)> walk = [&](GameObject* g, bool parentActive) {
        bool now = parentActive && g->activeSelf_;
        if (now != g->activeInHierarchy_) {
            g->activeInHierarchy_ = now;
            (now ? activated : deactivated).push_back(g);
        }
        for (Transform* c : g->transform_->children_) walk(c->gameObject(), now);
    };
    Transform* p = go->transform_->parent_;
    walk(go, p ? p->gameObject()->activeInHierarchy_ : true);
    for (GameObject* g : deactivated) {
        for (Component* c : g->components_) {
            DisableComponent(c);
            if (auto* b = dynamic_cast<Behaviour*>(c)) StopRoutinesOf(b);
        }
    }
    if (!activated.empty()) {
        std::vector<Component*> comps;
        for (GameObject* g : activated)
            for (Component* c : g->components_) comps.push_back(c);
        std::stable_sort(comps.begin(), comps.end(), [](Component* a, Component* b) {
            return a->GetType().executionOrder < b->GetType().executionOrder;
        });
        std::vector<Ref<Component>> refs(comps.begin(), comps.end());
        for (auto& r : refs) {
            Component* c = r.get();
            if (!c || !c->go_->activeInHierarchy_ || c->go_->destroyPending_) continue;
            AwakeAndEnable(c);
        }
    }
}

void EngineAccess::DestroyNow(Object* obj) {
    World& w = TheWorld();
    if (auto* g = dynamic_cast<GameObject*>(obj)) {
        if (g->destroyed_) return;
        std::vector<GameObject*> tree;
        std::function<void(GameObject*)> collect = [&](GameObject* x) {
            tree.push_back(x);
            for (Transform* c : x->transform_->children_) collect(c->gameObject());
        };
        collect(g);
        for (GameObject* x : tree) x->destroyed_ = true;
        for (GameObject* x : tree)
            for (Component* c : x->components_) DisableComponent(c);
        for (GameObject* x : tree) {
            for (Component* c : x->components_) {
                if (auto* b = dynamic_cast<Behaviour*>(c)) StopRoutinesOf(b);
                if (c->awoken_ && !c->destroyed_) Call(c, &Component::OnDestroy, "OnDestroy");
                c->destroyed_ = true;
            }
        }
        if (g->transform_->parent_) g->transform_->DetachFromParent();
        else RemoveFromRoots(g);
        ++Transform::hierarchyEpoch_;
        for (GameObject* x : tree) {
            for (Component* c : x->components_) c->MarkDead();
            x->MarkDead();
        }
        // The root holds its children's transforms; deleting the root deletes them through the
        // graveyard in order, children first.
        for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
            GameObject* x = *it;
            x->transform_->children_.clear();
            x->transform_->parent_ = nullptr;
            // remove from the owner list
            size_t i = x->ownerIndex_;
            if (i < w.objects.size() && w.objects[i] == x) {
                w.objects[i] = w.objects.back();
                w.objects[i]->ownerIndex_ = i;
                w.objects.pop_back();
            }
            w.graveyard.push_back(x);
        }
        return;
    }
    if (auto* c = dynamic_cast<Component*>(obj)) {
        if (c->destroyed_) return;
        DisableComponent(c);
        if (auto* b = dynamic_cast<Behaviour*>(c)) StopRoutinesOf(b);
        if (c->awoken_) Call(c, &Component::OnDestroy, "OnDestroy");
        c->destroyed_ = true;
        auto& v = c->go_->components_;
        v.erase(std::remove(v.begin(), v.end(), c), v.end());
        c->MarkDead();
        w.graveyard.push_back(c);
    }
}

void EngineAccess::ProcessPendingDestroys() {
    World& w = TheWorld();
    while (!w.pendingDestroy.empty()) {
        auto batch = std::move(w.pendingDestroy);
        w.pendingDestroy.clear();
        for (auto& r : batch)
            if (Object* o = r.get()) DestroyNow(o);
    }
}

void EngineAccess::FreeGraveyard() {
    if (!g_world) return;
    World& w = *g_world;
    while (!w.graveyard.empty()) {
        auto batch = std::move(w.graveyard);
        w.graveyard.clear();
        for (Object* o : batch) delete o;
    }
}

void EngineAccess::RunStarts() {
    World& w = TheWorld();
    for (size_t i = 0; i < w.startQueue.size(); ++i) {
        Component* c = w.startQueue[i].get();
        if (!c) continue;
        c->startQueued_ = false;
        if (c->started_ || !c->enableCalled_ || c->destroyPending_ || c->go_->destroyPending_) continue;
        c->started_ = true;
        Call(c, &Component::Start, "Start");
    }
    w.startQueue.clear();
}

void EngineAccess::UnloadActiveScene() {
    World& w = TheWorld();
    for (auto& s : Engine::Get().systems_) s->OnSceneUnloading();
    std::vector<GameObject*> roots = w.activeScene->roots_;
    for (GameObject* g : roots) DestroyNow(g);
    w.activeScene->loaded_ = false;
}

bool EngineAccess::LoadSceneNow(int buildIndex) {
    const auto& list = BuildList();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) {
        Debug::LogError(Format("Scene with build index {0} could not be loaded: the build list has {1} scenes.",
                               buildIndex, list.size()));
        return false;
    }
    return LoadSceneFile(Resources::ContentPath("scenes/" + list[buildIndex] + ".json"), list[buildIndex], buildIndex);
}

bool EngineAccess::LoadSceneFile(const std::string& file, const std::string& name, int buildIndex) {
    World& w = TheWorld();
    DestroyDeferral defer;
    UnloadActiveScene();
    w.activeScene = std::make_unique<Scene>();
    Scene* s = w.activeScene.get();
    s->name_ = name;
    s->buildIndex_ = buildIndex;
    std::vector<GameObject*> roots;
    try {
        roots = LoadSceneObjects(file, s);
    } catch (const std::exception& e) {
        Debug::LogError(std::string("Scene '") + name + "' could not be loaded: " + e.what());
        s->loaded_ = true;
        return false;
    }
    s->loaded_ = true;
    for (GameObject* r : roots) r->activeInHierarchy_ = false;
    // Compute active flags without running callbacks, then create and enable in file order.
    std::function<void(GameObject*, bool)> mark = [&](GameObject* g, bool parentActive) {
        g->activeInHierarchy_ = parentActive && g->activeSelf_;
        for (Transform* c : g->transform_->children_) mark(c->gameObject(), g->activeInHierarchy_);
    };
    for (GameObject* r : roots) mark(r, true);
    ActivateTree(roots);
    w.sceneLoaded.Raise(s, LoadSceneMode::Single);
    return true;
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
        std::vector<GameObject*> roots = s->roots_;
        for (GameObject* g : roots) DestroyNow(g);
    }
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
        if (!c->started() || c->destroyPending()) return;
        EngineAccess::Call(c, m, what);
    });
}
void ResumeRoutines(World& w, detail::WaitKind phase);
void RunInvokes(World& w);
void RunTimedDestroys(World& w);
void CompactRoutines(World& w);
}  // namespace

void Engine::Frame(double realDt) {
    World& w = TheWorld();
    if (realDt < 0) realDt = 0;
    inFrame_ = true;
    ++w.frameCount;
    w.unscaledDeltaTime = realDt;
    w.unscaledTime += realDt;
    w.deltaTime = std::min(realDt, w.maximumDeltaTime) * w.timeScale;
    w.time += w.deltaTime;

    // 1. platform events
    for (auto& s : systems_) s->PollEvents();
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
    const int maxSteps = static_cast<int>(w.maximumDeltaTime / w.fixedDeltaTime) + 1;
    while (w.fixedTime + w.fixedDeltaTime <= w.time + 1e-7 && steps < maxSteps) {
        w.fixedTime += w.fixedDeltaTime;
        w.inFixed = true;
        DispatchList(w, 2, &Component::FixedUpdate, "FixedUpdate");
        ResumeRoutines(w, detail::WaitKind::FixedStep);
        for (auto& s : systems_) s->PhysicsStep();
        w.inFixed = false;
        ++steps;
    }
    if (steps == maxSteps) w.fixedTime = std::max(w.fixedTime, w.time - w.fixedDeltaTime);

    // 4. pointer callbacks, late starts, update
    for (auto& s : systems_) s->PointerCallbacks();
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
        w.requestedScene = -1;
        EngineAccess::LoadSceneNow(idx);
        EngineAccess::ProcessPendingDestroys();
    }
    for (int i = 0; i < 3; ++i) w.lists[i].Compact(i);
    CompactRoutines(w);
    EngineAccess::FreeGraveyard();
    inFrame_ = false;
}

// ---- routines ----

namespace detail {
void SetWait(Routine::Handle h, WaitKind kind, double amount) {
    RoutineState* s = h.promise().state;
    if (!s) return;
    World& w = TheWorld();
    s->kind = kind;
    s->suspendFrame = w.frameCount;
    if (kind == WaitKind::GameTime) s->until = w.time + amount;
    else if (kind == WaitKind::RealTime) s->until = RealSinceStart(w) + amount;
}
void SetWaitPredicate(Routine::Handle h, std::function<bool()> pred) {
    RoutineState* s = h.promise().state;
    if (!s) return;
    s->kind = WaitKind::Until;
    s->pred = std::move(pred);
    s->suspendFrame = TheWorld().frameCount;
}
}  // namespace detail

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    if (p.parent) {
        if (p.state) p.state->current = p.parent;
        return p.parent;
    }
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
    child.promise().parent = parent;
    child.promise().state = parent.promise().state;
    if (parent.promise().state) parent.promise().state->current = child;
    return child;
}

namespace {
void FinishRoutine(detail::RoutineState* s) {
    if (s->finished) return;
    s->finished = true;
    auto h = s->root;
    s->root = {};
    s->current = {};
    if (h) h.destroy();
}

// Resumes a routine's innermost frame; afterwards ends it when it returned, failed or was stopped.
void Step(detail::RoutineState* s) {
    if (s->finished || !s->root) return;
    s->running = true;
    s->kind = detail::WaitKind::None;
    s->pred = nullptr;
    s->current.resume();
    s->running = false;
    if (s->root.done()) {
        if (s->root.promise().error) {
            try {
                std::rethrow_exception(s->root.promise().error);
            } catch (const std::exception& e) {
                Engine::ReportException(&e, "routine");
            } catch (...) {
                Engine::ReportException(nullptr, "routine");
            }
        }
        FinishRoutine(s);
        return;
    }
    if (s->stopRequested || !s->ownerRef) FinishRoutine(s);
}

bool Due(World& w, detail::RoutineState* s, detail::WaitKind phase) {
    using K = detail::WaitKind;
    switch (s->kind) {
        case K::FixedStep: return phase == K::FixedStep;
        case K::EndOfFrame: return phase == K::EndOfFrame;
        case K::NextFrame: return phase == K::NextFrame && s->suspendFrame < w.frameCount;
        case K::GameTime: return phase == K::NextFrame && s->suspendFrame < w.frameCount && w.time >= s->until - 1e-9;
        case K::RealTime:
            return phase == K::NextFrame && s->suspendFrame < w.frameCount && RealSinceStart(w) >= s->until - 1e-9;
        case K::Until:
            if (phase != K::NextFrame || s->suspendFrame >= w.frameCount) return false;
            try {
                return !s->pred || s->pred();
            } catch (const std::exception& e) {
                Engine::ReportException(&e, "routine wait");
                return true;
            }
        default: return false;
    }
}

void ResumeRoutines(World& w, detail::WaitKind phase) {
    size_t n = w.routines.size();
    for (size_t i = 0; i < n; ++i) {
        detail::RoutineState* s = w.routines[i].get();
        if (!s || s->finished || s->running) continue;
        if (!s->ownerRef) { FinishRoutine(s); continue; }
        if (Due(w, s, phase)) Step(s);
    }
}

void CompactRoutines(World& w) {
    auto& v = w.routines;
    v.erase(std::remove_if(v.begin(), v.end(), [](auto& s) { return !s || (s->finished && !s->running); }), v.end());
}

void RunInvokes(World& w) {
    size_t n = w.invokes.size();
    for (size_t i = 0; i < n; ++i) {
        if (i >= w.invokes.size()) break;
        InvokeEntry& e = w.invokes[i];
        if (e.cancelled) continue;
        if (!e.target) { e.cancelled = true; continue; }
        if (w.time + 1e-9 < e.due) continue;
        std::string method = e.method;
        Behaviour* b = e.target.get();
        if (e.period > 0) e.due += e.period;
        else e.cancelled = true;
        InvokeMethod(b, method);
    }
    auto& v = w.invokes;
    v.erase(std::remove_if(v.begin(), v.end(), [](const InvokeEntry& e) { return e.cancelled; }), v.end());
}

void RunTimedDestroys(World& w) {
    auto list = std::move(w.timedDestroys);
    w.timedDestroys.clear();
    for (auto& t : list) {
        if (!t.target) continue;
        if (w.time + 1e-9 >= t.due) Destroy(t.target.get());
        else w.timedDestroys.push_back(std::move(t));
    }
}
}  // namespace

void EngineAccess::StopRoutinesOf(Behaviour* b) {
    World& w = TheWorld();
    for (auto& s : w.routines) {
        if (!s || s->finished || s->owner != b) continue;
        if (s->running) s->stopRequested = true;
        else FinishRoutine(s.get());
    }
}

Coroutine Behaviour::StartCoroutine(Routine routine) {
    if (!routine.valid()) return {};
    GameObject* g = gameObject();
    if (!g || !g->activeInHierarchy() || destroyed()) {
        Debug::LogError("Coroutine couldn't be started because the the game object '" + (g ? g->name() : "") +
                        "' is inactive!");
        return {};
    }
    World& w = TheWorld();
    auto st = std::make_unique<detail::RoutineState>();
    st->id = w.nextRoutineId++;
    st->owner = this;
    st->ownerRef = this;
    st->root = routine.release();
    st->current = st->root;
    st->root.promise().state = st.get();
    detail::RoutineState* s = st.get();
    w.routines.push_back(std::move(st));
    Coroutine c{s->id};
    Step(s);
    return c;
}

void Behaviour::StopCoroutine(Coroutine& c) {
    if (!c) return;
    World& w = TheWorld();
    for (auto& s : w.routines) {
        if (!s || s->id != c.id || s->finished) continue;
        if (s->running) s->stopRequested = true;
        else FinishRoutine(s.get());
    }
    c = {};
}

void Behaviour::StopAllCoroutines() { EngineAccess::StopRoutinesOf(this); }

void Behaviour::Invoke(std::string_view method, float seconds) {
    const MethodInfo* mi = GetType().FindMethod(method);
    if (!mi || mi->argKind != MethodArg::Kind::None) {
        Debug::LogError("Trying to Invoke method: " + GetType().name + "." + std::string(method) + " couldn't be called.");
        return;
    }
    World& w = TheWorld();
    w.invokes.push_back({Ref<Behaviour>(this), std::string(method), w.time + std::max(0.0f, seconds), -1, false});
}
void Behaviour::InvokeRepeating(std::string_view method, float first, float period) {
    const MethodInfo* mi = GetType().FindMethod(method);
    if (!mi || mi->argKind != MethodArg::Kind::None) {
        Debug::LogError("Trying to Invoke method: " + GetType().name + "." + std::string(method) + " couldn't be called.");
        return;
    }
    if (period <= 0) {
        Invoke(method, first);
        return;
    }
    World& w = TheWorld();
    w.invokes.push_back({Ref<Behaviour>(this), std::string(method), w.time + std::max(0.0f, first), period, false});
}
void Behaviour::CancelInvoke(std::string_view method) {
    for (auto& e : TheWorld().invokes)
        if (e.target.get() == this && e.method == method) e.cancelled = true;
}
void Behaviour::CancelInvoke() {
    for (auto& e : TheWorld().invokes)
        if (e.target.get() == this) e.cancelled = true;
}
bool Behaviour::IsInvoking(std::string_view method) const {
    for (auto& e : TheWorld().invokes)
        if (!e.cancelled && e.target.get() == this && e.method == method) return true;
    return false;
}
bool Behaviour::IsInvoking() const {
    for (auto& e : TheWorld().invokes)
        if (!e.cancelled && e.target.get() == this) return true;
    return false;
}

// ---- time ----

namespace Time {
float time() { World& w = TheWorld(); return static_cast<float>(w.inFixed ? w.fixedTime : w.time); }
double timeAsDouble() { World& w = TheWorld(); return w.inFixed ? w.fixedTime : w.time; }
float deltaTime() {
    World& w = TheWorld();
    return static_cast<float>(w.inFixed ? w.fixedDeltaTime : w.deltaTime);
}
float unscaledTime() { return static_cast<float>(TheWorld().unscaledTime); }
float unscaledDeltaTime() { return static_cast<float>(TheWorld().unscaledDeltaTime); }
float realtimeSinceStartup() { return static_cast<float>(RealSinceStart(TheWorld())); }
float fixedTime() { return static_cast<float>(TheWorld().fixedTime); }
float fixedDeltaTime() { return static_cast<float>(TheWorld().fixedDeltaTime); }
void set_fixedDeltaTime(float dt) { if (dt > 0.0001f) TheWorld().fixedDeltaTime = dt; }
float timeScale() { return static_cast<float>(TheWorld().timeScale); }
void set_timeScale(float s) { TheWorld().timeScale = s < 0 ? 0 : s; }
float maximumDeltaTime() { return static_cast<float>(TheWorld().maximumDeltaTime); }
int frameCount() { return TheWorld().frameCount; }
bool inFixedTimeStep() { return TheWorld().inFixed; }
}  // namespace Time

// ---- scenes ----

namespace SceneManager {
Scene* GetActiveScene() { return WorldExists() ? TheWorld().activeScene.get() : nullptr; }
Scene* GetPersistentScene() { return WorldExists() ? TheWorld().persistentScene.get() : nullptr; }
int sceneCountInBuildSettings() { return static_cast<int>(BuildList().size()); }
std::string GetSceneNameByBuildIndex(int index) {
    const auto& l = BuildList();
    return index >= 0 && index < static_cast<int>(l.size()) ? l[index] : std::string();
}
int GetBuildIndexByName(std::string_view name) {
    const auto& l = BuildList();
    for (size_t i = 0; i < l.size(); ++i)
        if (l[i] == name) return static_cast<int>(i);
    return -1;
}
bool LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        Debug::LogError(Format("Scene with build index {0} couldn't be loaded because it is not in the build list.",
                               buildIndex));
        return false;
    }
    World& w = TheWorld();
    if (Engine::Get().inFrame()) {
        w.requestedScene = buildIndex;
        return true;
    }
    return EngineAccess::LoadSceneNow(buildIndex);
}
bool LoadScene(std::string_view name) {
    int idx = GetBuildIndexByName(name);
    if (idx < 0) {
        Debug::LogError("Scene '" + std::string(name) + "' couldn't be loaded because it is not in the build list.");
        return false;
    }
    return LoadScene(idx);
}
Event<Scene*, LoadSceneMode>& sceneLoaded() {
    static Event<Scene*, LoadSceneMode> fallback;
    return WorldExists() ? TheWorld().sceneLoaded : fallback;
}
void ForEachObject(bool includeInactive, const std::function<void(GameObject*)>& f) {
    if (!WorldExists()) return;
    World& w = TheWorld();
    for (Scene* s : {w.activeScene.get(), w.persistentScene.get()}) {
        std::vector<GameObject*> roots = s->rootObjects();
        for (GameObject* r : roots) {
            r->VisitHierarchy(includeInactive, [&](GameObject* g) {
                f(g);
                return true;
            });
        }
    }
}
}  // namespace SceneManager

}  // namespace vb
