// The one-shot sound object: plays a clip from where a broken object was, then removes itself after
// 6 s of game time.
#pragma once
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"

namespace game {

class SoundEffect : public vb::Behaviour {
    VB_COMPONENT(SoundEffect, vb::Behaviour)
public:
    vb::Ref<vb::AudioSource> audioSource;
    std::shared_ptr<vb::AudioClip> sound;
    VB_FIELDS(sound)

    void Awake() override;
    void PlaySound(std::shared_ptr<vb::AudioClip> clip);
};

}  // namespace game
