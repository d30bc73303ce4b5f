// The one-instance services of the game: the game manager, the pause service, the ad service, the
// connectivity watch, the map store, the blood pools, the camera shake, the tips and the rest.
//
//     class PauseController : public vb::Behaviour, public PersistentSingleton<PauseController> { ... };
//     class GameManager : public vb::Behaviour, public SceneSingleton<GameManager> { ... };
//
//     void GameManager::Awake() {
//         if (!ClaimInstance()) return;  // a second copy: it is being destroyed, stop here
//         ...
//     }
//
// - `Instance()` is the live copy or none. It is a handle: a destroyed copy reads as none from the
//   moment it is destroyed, so a scene service is cleared when its scene goes and nothing needs to
//   clear it by hand.
// - `ClaimInstance` at the creation step: when another live copy exists this copy destroys itself (its
//   whole scene object, or only the component with `Duplicate::DestroyComponent`) and answers false;
//   otherwise it becomes `Instance`. A persistent service also moves its object to the scene root and
//   keeps it across scene loads.
// - `EnsureInstance(name)` answers the live copy or makes one on demand, in a new scene object of that
//   name (the class name by default), as the pause service is made.
// - The handle is on the reset list, so every engine start in one process begins without an instance.
//
// Services that the Parts reach through another name (`AdsManager._instance`) add an accessor of that
// name that returns `Instance()`. Plain objects that are not components keep a static of their own.
#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/gameobject.h"
#include "engine/core/reset_list.h"
#include "engine/core/transform.h"

namespace game {

enum class Lifetime { Scene, Persistent };

template <class T, Lifetime L>
class Singleton {
public:
    enum class Duplicate { DestroyObject, DestroyComponent };

    static T* Instance() {
        static_cast<void>(&resetEntry_);  // uses the entry, so every class using the helper registers it
        return instance_.get();
    }

    static T* EnsureInstance(const std::string& objectName = T::StaticType().name) {
        if (T* live = Instance()) return live;
        // The component's creation step claims the instance.
        return vb::GameObject::Create(objectName)->template AddComponent<T>();
    }

protected:
    bool ClaimInstance(Duplicate duplicate = Duplicate::DestroyObject) {
        T* self = static_cast<T*>(this);
        if (T* live = Instance(); live && live != self) {
            if (duplicate == Duplicate::DestroyObject) vb::Destroy(self->gameObject());
            else vb::Destroy(self);
            return false;
        }
        instance_ = self;
        if constexpr (L == Lifetime::Persistent) {
            self->transform()->SetParent(nullptr);
            vb::DontDestroyOnLoad(self->gameObject());
        }
        return true;
    }

private:
    static inline vb::Ref<T> instance_;
    // Written out rather than VB_RESETTABLE: the handle of a class template has no start value to copy
    // before main, so it goes back to none.
    static inline const vb::ResetEntry resetEntry_{[] { instance_ = nullptr; }};
};

template <class T>
using SceneSingleton = Singleton<T, Lifetime::Scene>;
template <class T>
using PersistentSingleton = Singleton<T, Lifetime::Persistent>;

}  // namespace game
