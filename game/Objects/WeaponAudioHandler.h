// A gun's shot sounds: each shot plays the clip once, a little late and at a slightly varied pitch,
// with at most five sounds of one clip pending or playing across every gun of the game. A sound's place
// under the cap is given back when it ends however it ends, also when its gun is destroyed first.
#pragma once
#include <map>
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/reset_list.h"
#include "engine/core/routine.h"

namespace game {

class WeaponAudioHandler : public vb::Behaviour {
    VB_COMPONENT(WeaponAudioHandler, vb::Behaviour)
public:
    std::shared_ptr<vb::AudioClip> shootSound;
    vb::Ref<vb::AudioSource> audioSource;
    VB_FIELDS(shootSound)

    // Sounds of each clip now pending or playing, shared by every handler.
    static inline std::map<std::shared_ptr<vb::AudioClip>, int> soundsPerClip;
    VB_RESETTABLE(soundsPerClip)
    static constexpr int maxSoundInstancesPerClip = 5;

    // Starts one limited shot sound.
    void PlayShootSound();
    VB_METHODS(PlayShootSound)

    void Awake() override;  // takes the object's audio source, adding one when there is none

private:
    vb::Routine LimitedShot();
};

}  // namespace game
