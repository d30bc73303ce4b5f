// AudioSource: plays clips on an object. Every source is heard the same wherever it is (2D sound).
//
//  - Play starts the clip from its beginning (a playing clip restarts); PlayOneShot plays a clip once
//    beside whatever the source plays, so one-shots overlap each other and the clip.
//  - Stop ends the clip and every one-shot; Pause holds them (Play then starts from the beginning).
//  - isPlaying is true while the clip or any one-shot plays, including while the listener's global
//    pause holds them back. Play time is counted by the engine in unscaled frame time times pitch,
//    so it is exact and repeatable with or without an audio device.
//  - pitch scales speed and tone (0 holds the sound; negative values count as 0); volume is 0..1;
//    the heard gain is volume x one-shot scale x the mixer group's gain x the listener's volume.
//  - A source plays its clip on enable when playOnAwake is set, and stops when disabled or
//    deactivated.
#pragma once
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/component.h"

namespace vb {

namespace detail {
// One sound being played by a source (its clip or a one-shot).
struct AudioVoice {
    std::shared_ptr<AudioClip> clip;
    float volumeScale = 1;
    double position = 0;     // seconds into the clip
    bool oneShot = false;
    bool paused = false;     // by AudioSource::Pause
    unsigned al = 0;         // the OpenAL source; 0 while inaudible (no device, or all sources in use)
    bool alStarted = false;
    bool alPaused = false;
};
}  // namespace detail

class AudioSource : public Behaviour {
    VB_COMPONENT(AudioSource, Behaviour)
public:
    AudioSource();
    ~AudioSource() override;

    std::shared_ptr<AudioClip> clip;
    std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;
    bool playOnAwake = true;
    bool loop = false;
    float volume = 1;
    float pitch = 1;
    VB_FIELDS(clip, outputAudioMixerGroup, playOnAwake, loop, volume, pitch)

    void Play();
    void Stop();
    void Pause();
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1.0f);
    bool isPlaying() const;
    VB_METHODS(Play, Stop, Pause)

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The gain the source is heard at before the listener's volume.
    float EffectiveGain(const detail::AudioVoice& v) const;

private:
    friend class AudioSystem;
    void StartMain();
    void Advance(double dt);  // unscaled seconds; ends finished sounds
    void EndVoice(detail::AudioVoice& v);
    void StopAll();
    bool hasVoices() const { return main_.clip || !shots_.empty(); }
    void MarkSounding();  // a sound started: the module visits this source from now on

    detail::AudioVoice main_;  // clip null: the source's clip is not playing
    std::vector<detail::AudioVoice> shots_;
    uint64_t serial_ = 0;   // creation order
    bool sounding_ = false;  // in detail::SoundingAudioSources()
};

}  // namespace vb
