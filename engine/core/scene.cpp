/*
 * Runs registered start hooks, replaces the active scene with one from the build list, and answers
 * queries over loaded objects. A load request is checked against the build list, then noted in the
 * world while a frame runs or carried out at once otherwise. Loading tears down the active scene,
 * reads the new objects, settles their active flags, activates them and finally raises
 * sceneLoaded. The persistent scene is not unloaded along the way.
 */
#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/engine_internal.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace vb {

namespace {
struct HookEntry {
    InitHookTime when;
    void (*fn)();
    int order;
};
// A function-local static is built on first use, so static InitHook objects in other source files
// can register whatever their initialization order.
std::vector<HookEntry>& HookRegistry() {
    static std::vector<HookEntry> r;
    return r;
}
}  // namespace

InitHook::InitHook(InitHookTime when, void (*fn)(), int order) { HookRegistry().push_back({when, fn, order}); }

void RunInitHooks(InitHookTime when) {
    std::vector<HookEntry> hooks;
    // Collecting a copy keeps the loop valid if a hook registers another; the newcomer is not run
    // by this call.
    for (auto& h : HookRegistry()) if (h.when == when) hooks.push_back(h);
    // Equal orders keep their registration order: A, B and C with orders 5, 0 and 0 run as B, C,
    // A.
    std::stable_sort(hooks.begin(), hooks.end(), [](auto& a, auto& b) { return a.order < b.order; });
    for (auto& h : hooks) {
        try {
            h.fn();
        } catch (const std::exception& e) {
            // The loop goes on, so one failing hook does not hold back the later ones.
            Engine::ReportException(&e, "start hook");
        }
    }
}

void EngineAccess::UnloadActiveScene() {
    World& w = TheWorld();
    // Systems are told first, while the scene's objects still exist.
    for (auto& s : Engine::Get().systems_) s->OnSceneUnloading();
    // Iterates over a copy, so destroying an object may change roots_.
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
    // This frees the old Scene, so its objects must be gone by now, and a Scene pointer kept from
    // before the load is no longer valid.
    w.activeScene = std::make_unique<Scene>();
    Scene* s = w.activeScene.get();
    s->name_ = name;
    s->buildIndex_ = buildIndex;
    std::vector<GameObject*> roots;
    try {
        roots = LoadSceneObjects(file, s);
    } catch (const std::exception& e) {
        Debug::LogError(std::string("Scene '") + name + "' could not be loaded: " + e.what());
        // The previous scene is already unloaded at this point. The new one stays active and
        // counts as loaded, but sceneLoaded is not raised.
        s->loaded_ = true;
        return false;
    }
    s->loaded_ = true;
    for (GameObject* r : roots) r->activeInHierarchy_ = false;
    // Compute active flags without running callbacks, then create and enable in file order.
    std::function<void(GameObject*, bool)> mark = [&](GameObject* g, bool parentActive) {
        // An object is active only if its whole chain is: a child with activeSelf_ set under an
        // inactive parent gets false.
        g->activeInHierarchy_ = parentActive && g->activeSelf_;
        for (Transform* c : g->transform_->children_) mark(c->gameObject(), g->activeInHierarchy_);
    };
    for (GameObject* r : roots) mark(r, true);
    // Every flag is final before this call, so callbacks of the first tree see correct flags in
    // the last one too.
    ActivateTree(roots);
    w.sceneLoaded.Raise(s, LoadSceneMode::Single);
    return true;
}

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
    // With duplicate names the lowest index wins.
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
        // True here means accepted, not loaded. A later request in the same frame replaces this
        // one: asking for 1 and then 2 leaves 2.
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
    // Subscribe once the world exists: the fallback is a separate event from the one LoadSceneFile
    // raises.
    return WorldExists() ? TheWorld().sceneLoaded : fallback;
}
void ForEachObject(bool includeInactive, const std::function<void(GameObject*)>& f) {
    if (!WorldExists()) return;
    World& w = TheWorld();
    for (Scene* s : {w.activeScene.get(), w.persistentScene.get()}) {
        // The copy lets the callback add or remove root objects without upsetting this loop.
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
