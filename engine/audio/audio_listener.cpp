/*
 * Keeps the global volume and pause in one static state, which can be set before an AudioSystem
 * exists; each setter stores first, then has a running system apply the new value.
 */
#include "engine/audio/audio_listener.h"

#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/core/registration.h"

namespace vb {

detail::ListenerState& detail::Listener() {
    static ListenerState state;
    return state;
}

float AudioListener::volume() { return detail::Listener().volume; }

void AudioListener::set_volume(float v) {
    // NaN becomes 0, so the stored gain is a real number.
    detail::Listener().volume = std::isnan(v) ? 0.0f : Mathf::Clamp01(v);
    if (AudioSystem* a = AudioSystem::Get()) a->ApplyListener();
}

bool AudioListener::pause() { return detail::Listener().paused; }

void AudioListener::set_pause(bool p) {
    if (detail::Listener().paused == p) return;
    detail::Listener().paused = p;
    if (AudioSystem* a = AudioSystem::Get()) a->ApplyPauseToAll();
}

VB_REGISTER(AudioListener);

}  // namespace vb
