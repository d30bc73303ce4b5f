// Component and Behaviour: the parts attached to game objects, with the engine's lifecycle callbacks.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/reflection.h"

namespace vb {

class GameObject;
class Transform;
class Routine;
class Collision2D;
class Collider2D;
class Joint2D;

// Handle of a running routine, returned by StartCoroutine.
struct Coroutine {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const Coroutine&) const = default;
};

class Component : public Object {
public:
    using Self = Component;
    using Super = Object;
    static const TypeInfo& StaticType();
    const TypeInfo& GetType() const override { return StaticType(); }

    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return go_; }
    Transform* transform() const;
    const std::string& name() const override;
    void set_name(std::string n) override;
    const std::string& tag() const;
    bool CompareTag(std::string_view t) const;

    // Whether the component counts as enabled (always for non-behaviours).
    virtual bool IsEnabledSelf() const { return true; }
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;

    // ---- callbacks the engine calls; override the ones a class needs ----
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnCollisionEnter2D(Collision2D& /*c*/) {}
    virtual void OnCollisionStay2D(Collision2D& /*c*/) {}
    virtual void OnCollisionExit2D(Collision2D& /*c*/) {}
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D* /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
    virtual void OnJointBreak2D(Joint2D* /*joint*/) {}
    // Pointer on one of the object's colliders: press, every frame while that press lasts, release.
    virtual void OnMouseDown() {}
    virtual void OnMouseDrag() {}
    virtual void OnMouseUp() {}

    // Lifecycle state, for the engine and tests.
    bool awoken() const { return awoken_; }
    bool started() const { return started_; }
    bool destroyPending() const { return destroyPending_; }
    bool destroyed() const { return destroyed_; }

private:
    friend class GameObject;
    friend class Engine;
    friend struct EngineAccess;
    friend struct CallList;
    GameObject* go_ = nullptr;
    bool awoken_ = false;        // Awake ran
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyPending_ = false;
    bool destroyed_ = false;     // OnDestroy ran
    int slot_[3] = {-1, -1, -1};  // positions in the update, late update and fixed update lists
};

class Behaviour : public Component {
public:
    using Self = Behaviour;
    using Super = Component;
    static const TypeInfo& StaticType();
    const TypeInfo& GetType() const override { return StaticType(); }
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void set_enabled(bool e);
    bool IsEnabledSelf() const override { return enabled_; }

    // Routines (run by engine/core/routine.cpp): the first step runs inside the call, up to the first wait.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(Coroutine& c);
    void StopAllCoroutines();

    // Calls a method listed in the class's methods after `seconds` of game time.
    void Invoke(std::string_view method, float seconds);
    void InvokeRepeating(std::string_view method, float first, float period);
    void CancelInvoke(std::string_view method);
    void CancelInvoke();
    bool IsInvoking(std::string_view method) const;
    bool IsInvoking() const;

private:
    bool enabled_ = true;
};

// Game behaviours derive from this name, as designers know it.
using MonoBehaviour = Behaviour;

}  // namespace vb
