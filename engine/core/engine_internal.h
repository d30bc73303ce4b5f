// Engine internals shared by the core's own .cpp files (not for modules or game code): the world every
// object lives in and the lifecycle entry points. Each is defined in the file of its concept
// (engine.cpp, component.cpp, gameobject.cpp, scene.cpp, routine.cpp, time.cpp, content.cpp).
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/routine.h"

namespace vb {

namespace detail {
struct RoutineState {
    uint64_t id = 0;
    Behaviour* owner = nullptr;
    Ref<Behaviour> ownerRef;
    Routine::Handle root;
    Routine::Handle current;
    WaitKind kind = WaitKind::None;
    double until = 0;
    std::function<bool()> pred;
    int suspendFrame = 0;
    bool running = false;
    bool stopRequested = false;
    bool finished = false;  // removed from the list at the next compaction
};
}  // namespace detail

// A list of components called every frame (or step), grouped by execution order. Removal leaves a
// hole that is compacted at the end of the frame, so dispatch never sees a shifted list.
struct CallList {
    std::map<int, std::vector<Component*>> buckets;
    bool holes = false;  // a removal left a hole since the last compaction
    void Add(Component* c, int order, int& slot);
    void Remove(Component* c, int order, int& slot);
    void Compact(int listIndex);
    template <class F>
    void ForEach(F&& f) {
        for (auto& [order, items] : buckets) {
            size_t n = items.size();
            for (size_t i = 0; i < n; ++i) {
                Component* c = items[i];
                if (c) f(c);
            }
        }
    }
};

struct InvokeEntry {
    Ref<Behaviour> target;
    std::string method;
    double due = 0;
    double period = -1;  // < 0: once
    bool cancelled = false;
};

struct TimedDestroy {
    Ref<Object> target;
    double due = 0;
};

struct World {
    std::vector<GameObject*> objects;           // every live GameObject (templates included)
    std::vector<Object*> graveyard;             // destroyed, freed at the end of the frame
    std::unique_ptr<Scene> activeScene;
    std::unique_ptr<Scene> persistentScene;
    CallList lists[3];                          // update, late update, fixed update
    std::vector<Ref<Component>> startQueue;
    std::vector<Ref<Object>> pendingDestroy;
    std::vector<TimedDestroy> timedDestroys;
    std::vector<std::unique_ptr<detail::RoutineState>> routines;
    uint64_t nextRoutineId = 1;
    std::vector<InvokeEntry> invokes;
    int requestedScene = -1;
    bool firstSceneLoaded = false;
    int destroyDeferral = 0;  // > 0 while a creation or load step runs (see DestroyDeferral)
    Event<Scene*, LoadSceneMode> sceneLoaded;

    // time
    double time = 0, unscaledTime = 0, fixedTime = 0;
    double deltaTime = 0, unscaledDeltaTime = 0;
    double timeScale = 1, fixedDeltaTime = 0.02, maximumDeltaTime = 1.0 / 3.0;
    bool inFixed = false;
    int frameCount = 0;
    double startRealtime = 0;
};

World& TheWorld();
bool WorldExists();

// Steps of the frame that live with their concept.
// routine.cpp: resumes the routines whose wait ends at `phase`; drops the ended ones.
void ResumeRoutines(World& w, detail::WaitKind phase);
void CompactRoutines(World& w);
// component.cpp: calls the invokes that are due.
void RunInvokes(World& w);
// gameobject.cpp: destroys the objects whose Destroy(obj, seconds) delay has run out.
void RunTimedDestroys(World& w);
// time.cpp: the steady clock in seconds, and real time since start-up as Time reports it.
double RealNow();
double RealSinceStart(const World& w);

// Outside a frame, Destroy takes effect at once, except while creation or load steps run: then it
// waits until the outermost of them has returned, so a callback that destroys its own object still
// finishes on a live object and the remaining steps are skipped, as they are inside a frame.
struct DestroyDeferral {
    DestroyDeferral();
    ~DestroyDeferral();
    DestroyDeferral(const DestroyDeferral&) = delete;
    DestroyDeferral& operator=(const DestroyDeferral&) = delete;
};

struct EngineAccess {
    static GameObject* NewGameObject(std::string name, Scene* scene, bool isTemplate, Transform* parent);
    static Component* NewComponent(GameObject* go, const TypeInfo& type);  // no lifecycle
    // Runs Awake and OnEnable for every component of the tree that is active, sorted by execution
    // order then tree order; objects destroyed meanwhile are skipped.
    static void ActivateTree(const std::vector<GameObject*>& roots);
    static void AwakeAndEnable(Component* c);
    static void EnableComponent(Component* c);
    static void DisableComponent(Component* c);
    static void DestroyNow(Object* obj);
    static void RequestDestroy(Object* obj, float seconds);
    static void StopRoutinesOf(Behaviour* b);
    static void SetActiveState(GameObject* go, bool a);
    static void UpdateHierarchyActive(GameObject* go);
    static void Call(Component* c, void (Component::*m)(), const char* what);
    static void ProcessPendingDestroys();
    static void FreeGraveyard();
    static void RunStarts();
    static bool LoadSceneNow(int buildIndex);
    static bool LoadSceneFile(const std::string& file, const std::string& name, int buildIndex);
    static void UnloadActiveScene();
    static void ShutdownWorld();
    static void SetScene(GameObject* root, Scene* s);
    static void RemoveFromRoots(GameObject* go);
    static void Kill(Object* o) { o->MarkDead(); }
    static void AddToRoots(GameObject* go, Scene* s);
};

// Clones `src` and its children under `parent` (no lifecycle). Fills `ctx` with the object map.
GameObject* CloneTree(GameObject* src, Transform* parent, Scene* scene, bool asTemplate, CloneContext& ctx);

// The scene build list from content/scenes/build.json.
const std::vector<std::string>& BuildList();
void LoadBuildList();
// Builds the objects of a scene file into `scene` and returns its root objects in file order.
std::vector<GameObject*> LoadSceneObjects(const std::string& file, Scene* scene);

void RunInitHooks(InitHookTime when);

}  // namespace vb
