// The engine: owns every object, runs the frame loop and the modules plugged into it.
//
// Frame order:
//  1. platform events (input, focus, background/return -> OnApplicationPause), SDK callbacks
//  2. Start for every behaviour created since the last frame
//  3. for each physics step due: FixedUpdate, routines waiting for the step, the simulation,
//     joint breaks, buffered contact and trigger callbacks
//  4. pointer callbacks on colliders, Start for behaviours created since step 2, Update
//  5. routines and invokes, animators
//  6. LateUpdate
//  7. render
//  8. end-of-frame routines, deferred destruction, a requested scene load
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/gameobject.h"

namespace vb {

struct EngineConfig {
    std::string contentDir;      // the game's resources; empty: the built-in default
    std::string dataDir;         // writable data folder; empty: the XDG data folder
    bool headless = true;        // no window, no audio device
    std::optional<uint64_t> seed;  // none: seeded from the clock
    int width = 1280, height = 720;  // window or off-screen size in pixels
    bool quiet = false;          // Log-level lines are not written to stderr
};

// A module of the engine (physics, rendering, audio, input, interface). Every registered module is
// created by Engine::Init in ascending order and called at its points of the frame.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void Init() {}
    virtual void Shutdown() {}
    virtual void PollEvents() {}         // 1
    virtual void PhysicsStep() {}        // 3, after FixedUpdate and the routines waiting for the step
    virtual void PointerCallbacks() {}   // 4, before Update
    virtual void PreUpdate() {}          // 4, after the Starts, before Update
    virtual void Animate() {}            // 5, after routines and invokes
    virtual void PostLateUpdate() {}     // 6, after LateUpdate
    virtual void Render() {}             // 7
    virtual void EndOfFrame() {}         // 8, before deferred destruction
    virtual void OnSceneUnloading() {}   // before the objects of a replaced scene are destroyed
};

struct SystemRegistrar {
    SystemRegistrar(int order, std::unique_ptr<EngineSystem> (*make)());
};
#define VB_ENGINE_SYSTEM(Type, order)                                                   \
    static ::vb::SystemRegistrar VB_PP_CAT(vb_system_, __LINE__)(                        \
        order, []() -> std::unique_ptr<::vb::EngineSystem> { return std::make_unique<Type>(); })

class Engine {
public:
    static void Init(const EngineConfig& config);
    static void Shutdown();
    static bool Exists();
    static Engine& Get();

    const EngineConfig& config() const { return config_; }
    const std::string& contentDir() const { return config_.contentDir; }
    const std::string& dataDir() const { return config_.dataDir; }
    bool headless() const { return config_.headless; }

    // Loads the first scene: runs the before-load hooks, loads `buildIndex`, runs the after-load hooks.
    bool StartFirstScene(int buildIndex);
    bool StartFirstScene(const std::string& name);
    // The same with a scene file outside the build list (tests and tools load the engine's demo scenes
    // so): the scene is named after the file and has build index -1.
    bool StartFirstSceneFile(const std::string& path);

    // Runs one frame of the given real duration.
    void Frame(double realDeltaSeconds);
    bool inFrame() const { return inFrame_; }

    // The application went to the background (true) or came back (false); delivered at step 1.
    void QueueApplicationPause(bool paused);
    void QueueApplicationFocus(bool focused);
    // Ask the main loop to stop after this frame.
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    template <class T> T* GetSystem() const {
        for (auto& s : systems_) if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // Called from anywhere inside the engine to keep a callback's failure from escaping.
    static void ReportException(const std::exception* e, const char* where);

private:
    friend struct EngineAccess;
    Engine() = default;
    EngineConfig config_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    bool inFrame_ = false;
    bool quitRequested_ = false;
    std::vector<std::pair<bool, bool>> pendingAppEvents_;  // (isPause, value)
};

}  // namespace vb
