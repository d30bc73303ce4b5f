// A clip player objects carry; its operations are called by name from animations and interface
// controls authored with the object.
#pragma once
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"

namespace game {

class AudioEffect : public vb::Behaviour {
    VB_COMPONENT(AudioEffect, vb::Behaviour)
public:
    vb::Ref<vb::AudioSource> audioSource;
    std::vector<std::shared_ptr<vb::AudioClip>> sounds;
    VB_FIELDS(sounds)

    void Start() override;
    void PlaySound(int num);
    void PlaySoundInstantly(int num);
    void StopSound();
    VB_METHODS(PlaySound, PlaySoundInstantly, StopSound)
};

}  // namespace game
