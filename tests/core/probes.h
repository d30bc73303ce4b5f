// Components that record their callbacks, for the core tests.
#pragma once
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/routine.h"

namespace vbtest {

// Supplies components that write the callbacks they receive to one shared string log, so that
// tests can compare exact sequences. Rec appends to the log that Trace returns, and each entry
// starts with the component's label, which tells instances apart. Flags on OrderProbe make it
// spawn or destroy objects from inside its own callbacks.
std::vector<std::string>& Trace();
inline void Rec(const std::string& s) { Trace().push_back(s); }

class OrderProbe : public vb::Behaviour {
    VB_COMPONENT(OrderProbe, vb::Behaviour)
public:
    std::string label = "probe";
    vb::Ref<vb::GameObject> target;
    vb::Ref<vb::GameObject> peer;
    int count = 0;
    bool destroySelfInAwake = false;
    bool spawnInUpdate = false;
    bool destroyInUpdate = false;
    int runtimeCounter = 0;  // not a designer field: copies start from 0
    VB_FIELDS(label, target, peer, count, destroySelfInAwake, spawnInUpdate, destroyInUpdate)

    void Awake() override {
        Rec(label + ":Awake");
        if (destroySelfInAwake) {
            vb::Destroy(gameObject());
            // The rest of the callback still runs on a live object.
            Rec(label + (gameObject()->alive() && !destroyed() ? ":alive" : ":dead"));
        }
    }
    void OnEnable() override { Rec(label + ":OnEnable"); }
    void OnDisable() override { Rec(label + ":OnDisable"); }
    void Start() override { Rec(label + ":Start"); }
    void FixedUpdate() override { Rec(label + ":FixedUpdate"); }
    void Update() override {
        Rec(label + ":Update");
        if (spawnInUpdate) {
            // Cleared before the new object is made, so one request spawns one object, not one per
            // frame.
            spawnInUpdate = false;
            auto* g = vb::GameObject::Create("spawned");
            auto* p = g->AddComponent<OrderProbe>();
            // Awake and OnEnable have already run inside AddComponent when the object is active,
            // so those two entries read probe and only later ones read spawned.
            p->label = "spawned";
        }
        // Destruction waits for the end of the frame, so LateUpdate is still recorded.
        if (destroyInUpdate) vb::Destroy(gameObject());
    }
    void LateUpdate() override { Rec(label + ":LateUpdate"); }
    void OnDestroy() override { Rec(label + ":OnDestroy"); }
    void Ping() { Rec(label + ":Ping"); }
    void Add(int n) { count += n; }
    VB_METHODS(Ping, Add)
};

class FirstInOrder : public vb::Behaviour {
    VB_COMPONENT(FirstInOrder, vb::Behaviour)
    VB_EXECUTION_ORDER(-100)
public:
    std::string label;
    VB_FIELDS(label)
    void Awake() override { Rec(label + ":Awake"); }
};

}  // namespace vbtest
