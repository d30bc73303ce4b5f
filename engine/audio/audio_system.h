// The audio module: owns the OpenAL device and context, a pool of OpenAL sources shared by every
// AudioSource, and the buffers of the clips that have been played.
//
// Play time is the engine's own: each frame every playing sound advances by the frame's unscaled
// time times its pitch (not while paused), and a sound ends when it reaches its clip's length.
// OpenAL only makes the sound heard. This keeps isPlaying exact on the null output used by CI and
// headless runs, whose mixer runs on the wall clock and not on the frames the tests drive.
//
// Without any device (none present, or the null output disabled) everything works the same, unheard.
#pragma once
#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace vb {

class AudioClip;
class AudioSource;
namespace detail {
struct AudioVoice;
void ReleaseClipBuffer(AudioClip& clip);
std::vector<AudioSource*>& AllAudioSources();
// The sources that have a sound (started and not yet found ended), in creation order: each frame
// visits these, not every source of the scene.
std::vector<AudioSource*>& SoundingAudioSources();
}  // namespace detail

class AudioSystem : public EngineSystem {
public:
    static AudioSystem* Get();  // null outside Engine::Init .. Shutdown

    void Init() override;
    void Shutdown() override;
    void PollEvents() override;      // advances play time (frame step 1, after the clock moved)
    void PostLateUpdate() override;  // hands volumes, pitches and loops to OpenAL

    bool hasDevice() const { return device_ != nullptr; }
    const std::string& deviceName() const { return deviceName_; }
    // OpenAL source names of a source's sounds, clip first then one-shots (0: inaudible), for tests
    // and diagnostics.
    std::vector<unsigned> SourceNamesOf(const AudioSource& s) const;

    // Used by AudioSource and AudioListener.
    void StartVoice(const AudioSource& s, detail::AudioVoice& v);
    void ApplyVoice(const AudioSource& s, detail::AudioVoice& v);
    void ReleaseVoice(detail::AudioVoice& v);
    void ApplyListener();
    void ApplyPauseToAll();
    void DeleteBuffer(AudioClip& clip);

private:
    unsigned AcquireSource();
    unsigned BufferOf(AudioClip& clip);

    void* device_ = nullptr;   // ALCdevice*
    void* context_ = nullptr;  // ALCcontext*
    std::string deviceName_;
    std::vector<unsigned> freeSources_;
    std::vector<unsigned> allSources_;
    size_t maxSources_ = 0;
    bool warnedFull_ = false;
    std::vector<AudioClip*> buffered_;
};

}  // namespace vb
