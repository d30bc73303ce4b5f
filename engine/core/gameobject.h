// GameObject: a named node of the scene with a transform, a tag, a layer and components.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace vb {

class Scene;

class GameObject final : public Object {
public:
    using Self = GameObject;
    using Super = Object;
    static const TypeInfo& StaticType();
    const TypeInfo& GetType() const override { return StaticType(); }

    // A new active object at the root of the active scene, as "new GameObject(name)".
    static GameObject* Create(std::string name = "New Game Object");
    ~GameObject() override;

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }
    // Objects of the template store never receive lifecycle callbacks and are not found by scene queries.
    bool isTemplate() const { return template_; }

    const std::string& tag() const;
    void set_tag(std::string_view t);  // must be in the project's tag list
    bool CompareTag(std::string_view t) const { return tag() == t; }
    int layer() const { return layer_; }
    void set_layer(int l);

    // Destroy was called and the object goes at the end of the frame.
    bool destroyPending() const { return destroyPending_; }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool a);

    // Creation runs inside the call (Awake, then OnEnable), when the object is active.
    template <class T> T* AddComponent() { return static_cast<T*>(AddComponent(T::StaticType())); }
    Component* AddComponent(const TypeInfo& type);

    template <class T> T* GetComponent() const {
        for (Component* c : components_)
            if (auto* t = TypeCast<T>(c); t && !c->destroyed_) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (Component* c : components_)
            if (auto* t = TypeCast<T>(c); t && !c->destroyed_) out.push_back(t);
        return out;
    }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitHierarchy(includeInactive, [&](GameObject* g) {
            if (!found) found = g->GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitHierarchy(includeInactive, [&](GameObject* g) {
            for (T* t : g->GetComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    // This object, then its ancestors.
    template <class T> T* GetComponentInParent(bool includeInactive = false) const {
        for (const Transform* t = transform_; t; t = t->parent()) {
            GameObject* g = t->gameObject();
            if (!includeInactive && !g->activeInHierarchy() && !g->template_) continue;
            if (T* c = g->GetComponent<T>()) return c;
        }
        return nullptr;
    }
    const std::vector<Component*>& components() const { return components_; }
    // The callbacks (CallbackFlags) that its components' classes implement, so that dispatch can pass
    // over objects without a receiver at once.
    uint32_t componentCallbacks() const { return componentCallbacks_; }
    Component* GetComponentByTypeName(std::string_view typeName) const;

    // Scene queries (loaded scenes and persistent objects; never templates).
    // A path "a/b/c" starts at a root object; a single name finds any active object with it.
    static GameObject* Find(std::string_view nameOrPath);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    static GameObject* FindWithTag(std::string_view tag);

    // Depth-first walk of this object and its descendants; f returns false to stop.
    template <class F>
    bool VisitHierarchy(bool includeInactive, F&& f) const {
        GameObject* self = const_cast<GameObject*>(this);
        if (!includeInactive && !activeInHierarchy_ && !HierarchyActiveIgnoringLifecycle()) return true;
        if (!f(self)) return false;
        for (Transform* c : transform_->children())
            if (!c->gameObject()->VisitHierarchy(includeInactive, f)) return false;
        return true;
    }

    // Path from the root, "Root/Child/Grandchild".
    std::string GetPath() const;

private:
    friend class Engine;
    friend class Transform;
    friend struct EngineAccess;
    friend class Scene;
    GameObject() = default;
    bool HierarchyActiveIgnoringLifecycle() const;  // for templates: every activeSelf up the chain
    void ReplaceTransform(Transform* t);

    Transform* transform_ = nullptr;
    std::vector<Component*> components_;
    uint32_t componentCallbacks_ = 0;
    Scene* scene_ = nullptr;
    int tag_ = 0;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool template_ = false;
    bool destroyPending_ = false;
    bool destroyed_ = false;
    size_t ownerIndex_ = 0;
};

// ---- Component helpers that need GameObject ----
inline Transform* Component::transform() const { return go_->transform(); }
template <class T> T* Component::GetComponent() const { return go_->GetComponent<T>(); }
template <class T> std::vector<T*> Component::GetComponents() const { return go_->GetComponents<T>(); }
template <class T> T* Component::GetComponentInChildren(bool inc) const { return go_->GetComponentInChildren<T>(inc); }
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool inc) const {
    return go_->GetComponentsInChildren<T>(inc);
}
template <class T> T* Component::GetComponentInParent(bool inc) const { return go_->GetComponentInParent<T>(inc); }

// ---- creation and destruction ----

// Copies a template or a live object: designer fields and scene settings are copied, run-time state
// starts from the class defaults, references inside the copied tree point into the copy, and the
// copy is named "Name(Clone)". Creation (Awake, OnEnable) runs inside the call.
GameObject* Instantiate(GameObject* original);
GameObject* Instantiate(GameObject* original, Transform* parent, bool worldPositionStays = false);
GameObject* Instantiate(GameObject* original, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
template <class T>
T* Instantiate(T* original, Vector3 position, Quaternion rotation, Transform* parent = nullptr) {
    if (!original) return nullptr;
    GameObject* g = Instantiate(original->gameObject(), position, rotation, parent);
    return g ? g->template GetComponent<T>() : nullptr;
}

// Deferred to the end of the frame, or after `seconds` of game time.
void Destroy(Object* obj, float seconds = 0.0f);
// At once; memory is still released only at the end of the frame.
void DestroyImmediate(Object* obj);
// Moves a root object to the scene that survives scene loads.
void DontDestroyOnLoad(GameObject* obj);

// Every component of type T on the active objects of the loaded scenes, enabled or not (on inactive
// objects too with includeInactive); templates are never found.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);
template <class T>
T* FindObjectOfType(bool includeInactive = false);

}  // namespace vb

#include "engine/core/scene.h"

namespace vb {
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    SceneManager::ForEachObject(includeInactive, [&](GameObject* g) {
        for (T* c : g->GetComponents<T>()) out.push_back(c);
    });
    return out;
}
template <class T>
T* FindObjectOfType(bool includeInactive) {
    T* found = nullptr;
    SceneManager::ForEachObject(includeInactive, [&](GameObject* g) {
        if (found) return;
        if (T* c = g->GetComponent<T>()) found = c;
    });
    return found;
}
}  // namespace vb
