// Scenes: the build list, loading by index or name, persistent objects, queries over loaded objects.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"

namespace vb {

class GameObject;

class Scene {
public:
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool isLoaded() const { return loaded_; }
    const std::vector<GameObject*>& rootObjects() const { return roots_; }

private:
    friend class Engine;
    friend class GameObject;
    friend class Transform;
    friend struct EngineAccess;
    std::string name_;
    int buildIndex_ = -1;
    bool loaded_ = false;
    std::vector<GameObject*> roots_;
};

enum class LoadSceneMode { Single, Additive };

namespace SceneManager {
// The scene objects are created in (and the one scene loads replace).
Scene* GetActiveScene();
// The scene of objects that survive loads.
Scene* GetPersistentScene();
int sceneCountInBuildSettings();
std::string GetSceneNameByBuildIndex(int index);  // "" when out of range
int GetBuildIndexByName(std::string_view name);   // -1 when not in the build list
// Loads at the end of the current frame (or at once when no frame is running).
// False with an error log when the scene is not in the build list.
bool LoadScene(int buildIndex);
bool LoadScene(std::string_view name);
// Raised after the new scene's objects ran their creation and enable steps, before any Start.
Event<Scene*, LoadSceneMode>& sceneLoaded();
// Every object of the loaded scenes (active scene first, then persistent), depth-first in order.
void ForEachObject(bool includeInactive, const std::function<void(GameObject*)>& f);
}  // namespace SceneManager

// Hooks run once per process run: before the first scene loads, and after it loaded (after its
// creation and enable steps, before its Starts).
enum class InitHookTime { BeforeSceneLoad, AfterSceneLoad };
struct InitHook {
    InitHook(InitHookTime when, void (*fn)(), int order = 0);
};
#define VB_INIT_HOOK(when, fn) \
    static ::vb::InitHook VB_PP_CAT(vb_init_hook_, __LINE__)(::vb::InitHookTime::when, fn)

}  // namespace vb
