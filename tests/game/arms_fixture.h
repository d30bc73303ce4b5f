// Weapons, explosives and fire on the real sandbox scene, with the game's own templates: spawning them,
// water drops as the spray makes them, explosions counted, and screenshots of scripted runs.
#pragma once
#include <string>

#include "engine/core/resources.h"
#include "game/world/ObjectA.h"
#include "tests/game/unit_fixture.h"

namespace vbtest {

// A sandbox object that counts the pushes it gets (and is pushed and broken as any other).
class PushCounter : public game::ObjectA {
    VB_COMPONENT(PushCounter, game::ObjectA)
public:
    int pushes = 0;
    float lastForce = 0;
    vb::Vector2 lastDir;
    void ExternalForce(vb::Vector2 dir, float force) override {
        ++pushes;
        lastForce = force;
        lastDir = dir;
        ObjectA::ExternalForce(dir, force);
    }
};

class ArmsTest : public UnitTest {
protected:
    void SetUp() override;

    // An instance of the game's template `name` at `at`, turned by `degrees`; its component T.
    template <class T>
    T* Spawn(const char* name, vb::Vector3 at, float degrees = 0) {
        vb::GameObject* g = SpawnObject(name, at, degrees);
        return g ? g->GetComponent<T>() : nullptr;
    }
    vb::GameObject* SpawnObject(const char* name, vb::Vector3 at, float degrees = 0);
    // A drop of water, as the spray pours them.
    vb::GameObject* MakeWaterDrop(vb::Vector3 at);
    // A prop-like target tagged "Object": a box with a body (static when `fixed`).
    game::ObjectA* MakeBox(vb::Vector3 at, vb::Vector2 size, bool fixed = false, float breakForce = 1000);
    // The same with a push counter, `colliders` boxes side by side on the object itself.
    PushCounter* MakeCounter(vb::Vector3 at, int colliders = 1, float breakForce = 1e9f, bool fixed = true);
    // Objects whose name starts with `prefix` and that are not being destroyed.
    int CountLive(const std::string& prefix) const;
    // Every scene object, except those being destroyed.
    int CountObjects() const;
    // With VB_SCREENSHOT_DIR set, draws a frame and writes it there as <name>.png.
    void Screenshot(const std::string& name);
    // The ground's top.
    static constexpr float groundY = -0.5f;
};

}  // namespace vbtest
