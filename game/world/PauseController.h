// The one authority that stops and restarts game time. Parts of the game hold named pause sources;
// the game stands still (time scale 0, audio paused) while any source is held, and the time scale in
// force before the pause (slow motion included) comes back when the last one is released. A request
// from any other source drops a manual pause.
#pragma once
#include <set>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "game/Singleton.h"

namespace game {

class PauseController : public vb::Behaviour, public PersistentSingleton<PauseController> {
    VB_COMPONENT(PauseController, vb::Behaviour)
public:
    VB_NESTED_ENUM(PauseSource, Manual, Menu, Ads, Tips, DailyReward, Map)

    static constexpr float TimeScaleEpsilon = 0.001f;

    // Instance(): the live service or none. EnsureInstance(): the live service, made on demand in a
    // scene object of its own named "PauseController". It persists across scene loads.

    vb::Event<bool> OnPauseStateChanged;

    bool IsPaused() const { return _isPaused; }
    void RequestPause(PauseSource source);
    void ReleasePause(PauseSource source);
    bool IsSourceActive(PauseSource source) const { return _activeSources.count(source) > 0; }
    void ToggleManualPause();
    const std::set<PauseSource>& activeSources() const { return _activeSources; }

    void Awake() override;

private:
    void ApplyPauseState(bool pause);
    std::string SourceNames() const;

    std::set<PauseSource> _activeSources;
    float _timeScaleBeforePause = 1.0f;
    bool _isPaused = false;
};

}  // namespace game
