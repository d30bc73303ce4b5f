/*
 * Keeps the sounds of a source as voices, one for the clip and a list for one-shots, and counts
 * their play time without asking the device. Starting a sound fills a voice, puts the source on
 * the sounding list and lets the AudioSystem, if there is one, attach an OpenAL source. The system
 * then calls Advance, which ends finished voices. EndVoice is the common way out, so that the
 * OpenAL source goes back to the pool.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_system.h"
#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/registration.h"

namespace vb {

AudioSource::AudioSource() {
    static uint64_t made = 0;
    // Serials grow with each construction and are not reused, which gives MarkSounding a fixed
    // order to sort by.
    serial_ = ++made;
    detail::AllAudioSources().push_back(this);
}

AudioSource::~AudioSource() {
    StopAll();
    auto& all = detail::AllAudioSources();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    // StopAll leaves the source on the sounding list, which PollEvents tidies later, so the
    // pointer must be removed here before it dangles.
    if (sounding_) std::erase(detail::SoundingAudioSources(), this);
}

void AudioSource::MarkSounding() {
    if (sounding_) return;
    sounding_ = true;
    auto& v = detail::SoundingAudioSources();
    // Keeps the list in creation order whatever order sounds start in: with serials 2, 5 and 9
    // listed, 7 goes in before 9.
    auto at = std::upper_bound(v.begin(), v.end(), serial_, [](uint64_t n, const AudioSource* s) { return n < s->serial_; });
    v.insert(at, this);
}

float AudioSource::EffectiveGain(const detail::AudioVoice& v) const {
    float g = std::isnan(volume) ? 0.0f : Mathf::Clamp01(volume);
    g *= std::max(0.0f, v.volumeScale);
    if (outputAudioMixerGroup) g *= outputAudioMixerGroup->linearGain();
    return g;
}

void AudioSource::EndVoice(detail::AudioVoice& v) {
    if (AudioSystem* a = AudioSystem::Get()) a->ReleaseVoice(v);
    // Must follow ReleaseVoice: dropping the last reference destroys the clip and its buffer, and
    // OpenAL won't delete a buffer still attached to a source.
    v = detail::AudioVoice{};
}

void AudioSource::StopAll() {
    EndVoice(main_);
    for (auto& s : shots_) EndVoice(s);
    shots_.clear();
}

void AudioSource::StartMain() {
    EndVoice(main_);
    if (!clip || clip->samples() == 0) return;
    main_.clip = clip;
    MarkSounding();
    if (AudioSystem* a = AudioSystem::Get()) a->StartVoice(*this, main_);
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Debug::LogWarning(std::string_view("Can not play a disabled audio source"));
        return;
    }
    StartMain();
}

void AudioSource::Stop() { StopAll(); }

void AudioSource::Pause() {
    AudioSystem* a = AudioSystem::Get();
    auto hold = [&](detail::AudioVoice& v) {
        if (!v.clip || v.paused) return;
        // The flag is set even without a device, since Advance and isPlaying go by it.
        v.paused = true;
        if (a) a->ApplyVoice(*this, v);
    };
    hold(main_);
    for (auto& s : shots_) hold(s);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!oneShot) {
        Debug::LogWarning(std::string_view("PlayOneShot was called with a null audio clip"));
        return;
    }
    if (!isActiveAndEnabled()) {
        Debug::LogWarning(std::string_view("Can not play a disabled audio source"));
        return;
    }
    if (oneShot->samples() == 0) return;
    // The reference stays valid to the end of the method because nothing below adds to shots_.
    detail::AudioVoice& v = shots_.emplace_back();
    v.clip = std::move(oneShot);
    v.oneShot = true;
    v.volumeScale = std::isnan(volumeScale) ? 0.0f : volumeScale;
    MarkSounding();
    if (AudioSystem* a = AudioSystem::Get()) a->StartVoice(*this, v);
}

bool AudioSource::isPlaying() const {
    if (main_.clip && !main_.paused) return true;
    for (const auto& s : shots_)
        if (!s.paused) return true;
    return false;
}

void AudioSource::Advance(double dt) {
    // NaN and negative pitch count as 0, so the voice stays where it is and still counts as
    // playing.
    const double rate = std::isnan(pitch) ? 0.0 : std::max(0.0f, pitch);
    auto step = [&](detail::AudioVoice& v, bool loops) {
        if (v.paused) return true;
        const double len = v.clip->lengthSeconds();
        v.position += dt * rate;
        if (v.position < len) return true;
        if (loops && len > 0) {
            // Keeps the overshoot so loops don't drift: in a 2 s clip, 1.9 s plus 0.1 s at pitch 2
            // is 2.1 s and wraps to 0.1 s.
            v.position = std::fmod(v.position, len);
            return true;
        }
        return false;
    };
    if (main_.clip && !step(main_, loop)) EndVoice(main_);
    for (auto& s : shots_)
        if (!step(s, false)) EndVoice(s);
    // EndVoice leaves an ended one-shot with a null clip; removal waits until the loop over shots_
    // is done.
    std::erase_if(shots_, [](const detail::AudioVoice& v) { return !v.clip; });
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) StartMain();
}

void AudioSource::OnDisable() { StopAll(); }

void AudioSource::OnDestroy() { StopAll(); }

VB_REGISTER(AudioSource);

}  // namespace vb
