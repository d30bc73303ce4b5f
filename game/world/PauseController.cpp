/*
 * Turns a set of held sources into one paused state. RequestPause and ReleasePause call
 * ApplyPauseState only when the given source was newly added or actually removed; ApplyPauseState
 * writes the time scale and the audio pause, and raises the event only when the state flips.
 */
#include "game/world/PauseController.h"

#include "engine/audio/audio_listener.h"
#include "engine/core/log.h"
#include "engine/core/registration.h"
#include "engine/core/time.h"

namespace game {
using namespace vb;

VB_REGISTER(PauseController);

void PauseController::Awake() { ClaimInstance(); }

void PauseController::RequestPause(PauseSource source) {
    if (source != PauseSource::Manual) _activeSources.erase(PauseSource::Manual);
    if (_activeSources.insert(source).second) ApplyPauseState(true);
}

void PauseController::ReleasePause(PauseSource source) {
    if (_activeSources.erase(source) > 0) ApplyPauseState(!_activeSources.empty());
}

std::string PauseController::SourceNames() const {
    std::string s;
    for (PauseSource p : _activeSources) {
        if (!s.empty()) s += ", ";
        s += EnumName(p);
    }
    return s;
}

void PauseController::ToggleManualPause() {
    Debug::Log("[PauseController] ToggleManualPause. IsPaused: {0}, TimeScale: {1}, Sources: {2}", _isPaused,
               Time::timeScale(), SourceNames());
    // A nearly stopped clock counts as paused too, so the toggle also resumes a game whose time
    // scale was set to 0 elsewhere.
    if (_isPaused || Time::timeScale() < 0.1f) {
        _activeSources.erase(PauseSource::Manual);
        if (!_activeSources.empty()) {
            Debug::LogWarning("[PauseController] Force unpausing by user request. Cleared sources: " + SourceNames());
            _activeSources.clear();
            AudioListener::set_pause(false);
        }
        ApplyPauseState(false);
        return;
    }
    RequestPause(PauseSource::Manual);
}

void PauseController::ApplyPauseState(bool pause) {
    if (pause) {
        // Saved only on entering the pause: slow motion at 0.4 is stored once, and a second
        // source, finding the scale at 0, cannot overwrite it.
        if (!_isPaused && Time::timeScale() > TimeScaleEpsilon) _timeScaleBeforePause = Time::timeScale();
        Time::set_timeScale(0);
    } else {
        Time::set_timeScale(_timeScaleBeforePause > TimeScaleEpsilon ? _timeScaleBeforePause : 1.0f);
    }
    AudioListener::set_pause(pause);
    if (pause != _isPaused) {
        // Set before raising, so listeners that read IsPaused see the new state.
        _isPaused = pause;
        OnPauseStateChanged.Raise(pause);
    }
}

}  // namespace game
