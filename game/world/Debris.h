// The pieces a broken object bursts into, the one-shot sound object that outlives it, and small
// companions objects carry: a clip player, a timed remover and two markers.
#pragma once
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/routine.h"
#include "engine/render/sprite_renderer.h"

namespace game {

// A piece that flies, spins and fades out within one to two seconds of game time.
class DebrisFade : public vb::Behaviour {
    VB_COMPONENT(DebrisFade, vb::Behaviour)
public:
    vb::Ref<vb::SpriteRenderer> sr;
    float lifeTime = 0;
    float fadeSpeed = 0;
    vb::Vector3 velocity;
    float angularVelocity = 0;
    VB_FIELDS(velocity, angularVelocity)

    void Start() override;

private:
    vb::Routine Fade();
};

// Plays a clip from where a broken object was, then removes itself after 6 s.
class SoundEffect : public vb::Behaviour {
    VB_COMPONENT(SoundEffect, vb::Behaviour)
public:
    vb::Ref<vb::AudioSource> audioSource;
    std::shared_ptr<vb::AudioClip> sound;
    VB_FIELDS(sound)

    void Awake() override;
    void PlaySound(std::shared_ptr<vb::AudioClip> clip);
};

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

class DestroyAfterTime : public vb::Behaviour {
    VB_COMPONENT(DestroyAfterTime, vb::Behaviour)
public:
    float delay = 2;
    VB_FIELDS(delay)
    void DestroyObject();
    VB_METHODS(DestroyObject)
};

class PrefabCreator : public vb::Behaviour {
    VB_COMPONENT(PrefabCreator, vb::Behaviour)
public:
    vb::Ref<vb::GameObject> prefabTemplate;
    VB_FIELDS(prefabTemplate)
};

class Dashboard : public vb::Behaviour {
    VB_COMPONENT(Dashboard, vb::Behaviour)
};

}  // namespace game
