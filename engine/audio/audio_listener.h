// The listener: the game's global volume and pause. The component marks the object that hears
// (usually the main camera); the global state lives in the static members.
//
// pause = true holds every sound where it is; sounds started while paused wait and begin when the
// pause ends. Neither changes isPlaying.
#pragma once
#include "engine/core/component.h"

namespace vb {

namespace detail {
struct ListenerState {
    float volume = 1;
    bool paused = false;
};
ListenerState& Listener();  // reset when the audio module starts
}  // namespace detail

class AudioListener : public Behaviour {
    VB_COMPONENT(AudioListener, Behaviour)
public:
    static float volume();
    static void set_volume(float v);  // clamped to 0..1
    static bool pause();
    static void set_pause(bool p);
};

}  // namespace vb
