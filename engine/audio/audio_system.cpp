/*
 * Connects the voices of audio sources to OpenAL. Init opens the device and context; without them
 * context_ stays null, device calls are skipped and play time still advances. StartVoice gives a
 * voice a buffer and a pooled OpenAL source, ApplyVoice brings that source in line with the
 * engine's state, and ReleaseVoice returns it to the pool. In each frame PollEvents moves
 * positions on and PostLateUpdate applies the current settings. Shutdown clears the OpenAL names
 * held by sources and clips, as both may live longer than the module.
 */
#include "engine/audio/audio_system.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace vb {

namespace {
// Set by Init even when no device opens, so a non-null instance doesn't mean that sound is heard;
// context_ tells that.
AudioSystem* g_instance = nullptr;
}

AudioSystem* AudioSystem::Get() { return g_instance; }

std::vector<AudioSource*>& detail::AllAudioSources() {
    // A function-local static is built on first use, so a source created early finds the list
    // ready.
    static std::vector<AudioSource*> all;
    return all;
}

std::vector<AudioSource*>& detail::SoundingAudioSources() {
    static std::vector<AudioSource*> sounding;
    return sounding;
}

void detail::ReleaseClipBuffer(AudioClip& clip) {
    // With no instance, Shutdown has already deleted the buffers, and only the field needs
    // clearing.
    if (clip.alBuffer && g_instance) g_instance->DeleteBuffer(clip);
    clip.alBuffer = 0;
}

void AudioSystem::Init() {
    g_instance = this;
    detail::Listener() = detail::ListenerState{};
    // A headless run never makes a sound: unless told otherwise, OpenAL Soft uses its null output.
    if (Engine::Exists() && Engine::Get().headless()) setenv("ALSOFT_DRIVERS", "null", 0);
    ALCdevice* dev = alcOpenDevice(nullptr);
    if (!dev) {
        Debug::LogWarning(std::string_view("Audio: no output device could be opened; sounds play unheard."));
        return;
    }
    ALCcontext* ctx = alcCreateContext(dev, nullptr);
    if (!ctx || !alcMakeContextCurrent(ctx)) {
        if (ctx) alcDestroyContext(ctx);
        alcCloseDevice(dev);
        Debug::LogWarning(std::string_view("Audio: the output device has no usable context; sounds play unheard."));
        return;
    }
    device_ = dev;
    context_ = ctx;
    const ALCchar* n = alcGetString(dev, ALC_DEVICE_SPECIFIER);
    deviceName_ = n ? n : "";
    ALCint mono = 0;
    // 256 offered sources give a limit of 248, and 20 give 16 because of the lower bound. If the
    // query writes nothing, mono stays 0 and the limit is 16 as well.
    alcGetIntegerv(dev, ALC_MONO_SOURCES, 1, &mono);
    // Leave a few sources for anything else that opens one on this context.
    maxSources_ = static_cast<size_t>(std::clamp(mono - 8, 16, 248));
    alDistanceModel(AL_NONE);
    ApplyListener();
}

void AudioSystem::Shutdown() {
    // Every source forgets its OpenAL names; the sources themselves may outlive the module.
    for (AudioSource* s : detail::AllAudioSources()) {
        // With al at 0, a later ReleaseVoice returns at once instead of using a deleted name.
        s->main_.al = 0;
        s->main_.alStarted = s->main_.alPaused = false;
        for (auto& v : s->shots_) {
            v.al = 0;
            v.alStarted = v.alPaused = false;
        }
    }
    if (context_) {
        // The order matters: sources let go of their buffers and are deleted first, then the
        // buffers, which can't be deleted while attached, and last the context that owns both.
        for (ALuint src : allSources_) {
            alSourceStop(src);
            alSourcei(src, AL_BUFFER, 0);
        }
        if (!allSources_.empty()) alDeleteSources(static_cast<ALsizei>(allSources_.size()), allSources_.data());
        for (AudioClip* c : buffered_) {
            ALuint b = c->alBuffer;
            alDeleteBuffers(1, &b);
            c->alBuffer = 0;
        }
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(static_cast<ALCcontext*>(context_));
        alcCloseDevice(static_cast<ALCdevice*>(device_));
    }
    allSources_.clear();
    freeSources_.clear();
    buffered_.clear();
    context_ = device_ = nullptr;
    if (g_instance == this) g_instance = nullptr;
}

void AudioSystem::PollEvents() {
    // Positions stand still during the global pause, so no sound can finish in it.
    if (AudioListener::pause()) return;
    const double dt = Time::unscaledDeltaTime();
    if (!(dt > 0)) return;
    // Advancing only hands finished sounds back to the pool; no game code runs here.
    auto& sounding = detail::SoundingAudioSources();
    for (AudioSource* s : sounding)
        if (s->hasVoices()) s->Advance(dt);
    // A separate pass, so the list doesn't change while it is walked. Clearing sounding_ lets
    // MarkSounding add the source again with its next sound.
    std::erase_if(sounding, [](AudioSource* s) {
        if (s->hasVoices()) return false;
        s->sounding_ = false;
        return true;
    });
}

void AudioSystem::PostLateUpdate() {
    if (!context_) return;
    // Volume, pitch, loop and mixer levels are plain values without change notices, so they are
    // sent again each frame.
    for (AudioSource* s : detail::SoundingAudioSources()) {
        if (!s->hasVoices()) continue;
        if (s->main_.clip) ApplyVoice(*s, s->main_);
        for (auto& v : s->shots_) ApplyVoice(*s, v);
    }
}

std::vector<unsigned> AudioSystem::SourceNamesOf(const AudioSource& s) const {
    std::vector<unsigned> out;
    // The clip's voice comes first, then the one-shots in start order; a voice without an OpenAL
    // source is listed as 0.
    if (s.main_.clip) out.push_back(s.main_.al);
    for (const auto& v : s.shots_) out.push_back(v.al);
    return out;
}

unsigned AudioSystem::AcquireSource() {
    if (!context_) return 0;
    // Released sources are reused before new ones are made; allSources_ keeps every name for
    // Shutdown.
    if (!freeSources_.empty()) {
        ALuint s = freeSources_.back();
        freeSources_.pop_back();
        return s;
    }
    if (allSources_.size() >= maxSources_) {
        if (!warnedFull_)
            Debug::LogWarning("Audio: all {0} sources are in use; further sounds play unheard.", static_cast<int>(maxSources_));
        warnedFull_ = true;
        return 0;
    }
    // Clears any older error, so the check below sees only what alGenSources did.
    alGetError();
    ALuint s = 0;
    alGenSources(1, &s);
    if (alGetError() != AL_NO_ERROR || s == 0) {
        // The device gave out early, so the limit drops to what exists: if the 31st source fails,
        // it becomes 30 and later calls don't try to make more.
        maxSources_ = allSources_.size();
        return 0;
    }
    allSources_.push_back(s);
    // 2D sound: at the listener, no attenuation.
    alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(s, AL_POSITION, 0, 0, 0);
    alSourcef(s, AL_ROLLOFF_FACTOR, 0);
    return s;
}

unsigned AudioSystem::BufferOf(AudioClip& clip) {
    // Samples are converted once per clip; all voices that play it share the buffer.
    if (clip.alBuffer) return clip.alBuffer;
    const std::vector<float>& d = clip.data();
    std::vector<ALshort> pcm(d.size());
    for (size_t i = 0; i < d.size(); ++i) {
        // Out-of-range samples would overflow 16 bits: 1.2 is held at 1 and becomes 32767, and -1
        // becomes -32767.
        float v = std::clamp(d[i], -1.0f, 1.0f);
        pcm[i] = static_cast<ALshort>(std::lrint(v * 32767.0f));
    }
    alGetError();
    ALuint b = 0;
    alGenBuffers(1, &b);
    alBufferData(b, clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(ALshort)), clip.frequency());
    if (alGetError() != AL_NO_ERROR) {
        if (b) alDeleteBuffers(1, &b);
        Debug::LogWarning("Audio: the clip '{0}' could not be handed to the output device.", clip.name);
        return 0;
    }
    clip.alBuffer = b;
    // This is a raw pointer, so DeleteBuffer must take it out before the clip is gone, or Shutdown
    // would follow a dangling one.
    buffered_.push_back(&clip);
    return b;
}

void AudioSystem::DeleteBuffer(AudioClip& clip) {
    if (context_ && clip.alBuffer) {
        ALuint b = clip.alBuffer;
        alDeleteBuffers(1, &b);
    }
    clip.alBuffer = 0;
    buffered_.erase(std::remove(buffered_.begin(), buffered_.end(), &clip), buffered_.end());
}

void AudioSystem::StartVoice(const AudioSource& s, detail::AudioVoice& v) {
    if (!context_ || v.al) return;
    // The buffer comes first, so a clip the device refuses doesn't take a source from the pool. In
    // either failure v.al stays 0 and the voice runs on unheard.
    ALuint buf = BufferOf(*v.clip);
    if (!buf) return;
    v.al = AcquireSource();
    if (!v.al) return;
    alSourcei(v.al, AL_BUFFER, static_cast<ALint>(buf));
    v.alStarted = v.alPaused = false;
    ApplyVoice(s, v);
}

// Can be called at any time and repeatedly: alStarted and alPaused record what the device was last
// told, so play and pause are sent only on a change.
void AudioSystem::ApplyVoice(const AudioSource& s, detail::AudioVoice& v) {
    if (!context_ || !v.al) return;
    alSourcef(v.al, AL_GAIN, s.EffectiveGain(v));
    alSourcef(v.al, AL_PITCH, std::isnan(s.pitch) ? 0.0f : std::max(0.0f, s.pitch));
    alSourcei(v.al, AL_LOOPING, (!v.oneShot && s.loop) ? AL_TRUE : AL_FALSE);
    // Both pauses must be off. A voice started during the global pause isn't played yet; the first
    // call after the pause starts it.
    const bool run = !v.paused && !AudioListener::pause();
    if (run) {
        if (!v.alStarted) {
            if (v.position > 0) alSourcef(v.al, AL_SEC_OFFSET, static_cast<ALfloat>(v.position));
            alSourcePlay(v.al);
            v.alStarted = true;
            v.alPaused = false;
        } else if (v.alPaused) {
            // A sound the device already finished (its clock runs ahead of the frames) stays finished.
            ALint state = 0;
            alGetSourcei(v.al, AL_SOURCE_STATE, &state);
            // alSourcePlay on a stopped source would begin it again from the start.
            if (state == AL_PAUSED) alSourcePlay(v.al);
            v.alPaused = false;
        }
    } else if (v.alStarted && !v.alPaused) {
        alSourcePause(v.al);
        v.alPaused = true;
    }
}

void AudioSystem::ReleaseVoice(detail::AudioVoice& v) {
    if (!v.al) return;
    if (context_) {
        alSourceStop(v.al);
        alSourceRewind(v.al);
        // A source must be stopped or rewound before its buffer can be detached. Detaching frees
        // the clip's buffer for deletion and leaves nothing attached for the next voice.
        alSourcei(v.al, AL_BUFFER, 0);
        freeSources_.push_back(v.al);
    }
    v.al = 0;
    v.alStarted = v.alPaused = false;
}

void AudioSystem::ApplyListener() {
    if (!context_) return;
    alListenerf(AL_GAIN, AudioListener::volume());
}

void AudioSystem::ApplyPauseToAll() {
    if (!context_) return;
    for (AudioSource* s : detail::AllAudioSources()) {
        // ApplyVoice also looks at the voice's own flag, so a source held by Pause stays held when
        // the global pause ends.
        if (s->main_.clip) ApplyVoice(*s, s->main_);
        for (auto& v : s->shots_) ApplyVoice(*s, v);
    }
}

VB_ENGINE_SYSTEM(AudioSystem, 20);

}  // namespace vb
