/*
 * Turns samples, synthesis parameters or content files into clips. LoadFromContent prefers a
 * recording, which ClipFile reads, and otherwise parses the JSON recipe and goes through
 * Synthesize to Create, where format and sample count are checked. On destruction a clip hands its
 * OpenAL buffer back to the audio system.
 */
#include "engine/audio/audio_clip.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/audio/audio_system.h"
#include "engine/audio/clip_file.h"
#include "engine/audio/synth.h"
#include "engine/core/json_parse.h"
#include "engine/core/log.h"
#include "engine/core/registration.h"

namespace vb {

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int channels, int frequency) {
    if (channels < 1 || channels > 2 || frequency < 1000 || frequency > 192000) return nullptr;
    // The data must hold whole frames: 5 samples in 2 channels leave 1 over and give null. An
    // empty vector passes and makes a clip of length 0.
    if (samples.size() % static_cast<size_t>(channels) != 0) return nullptr;
    std::shared_ptr<AudioClip> c(new AudioClip());
    c->name = std::move(name);
    c->data_ = std::move(samples);
    c->channels_ = channels;
    c->frequency_ = frequency;
    return c;
}

std::shared_ptr<AudioClip> AudioClip::Synthesize(std::string name, const synth::Params& params) {
    // A sampleRate outside 1000..192000 is refused by Create, so the result can be null.
    return Create(std::move(name), synth::Render(params), 1, params.sampleRate);
}

std::shared_ptr<AudioClip> AudioClip::LoadFromContent(const std::string& name) {
    // A recording beside the recipe replaces it: dropping a file in swaps a synthesised sound.
    std::vector<std::string> recordings;
    // WAV is tried first, so recordings[0] is the WAV whenever both files exist.
    for (const char* ext : {".wav", ".ogg"}) {
        std::string f = Resources::ContentPath("sounds/" + name + ext);
        // With an error_code, a path that can't be examined counts as absent instead of throwing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(f, ec)) recordings.push_back(f);
    }
    if (!recordings.empty()) {
        if (recordings.size() > 1)
            Debug::LogWarning("Sound '" + name + "': both " + recordings[0] + " and " + recordings[1] +
                              " exist; the WAV file is played.");
        return ClipFile::Read(recordings[0], name);
    }
    LoadContext ctx;
    ctx.file = Resources::ContentPath("sounds/" + name + ".json");
    std::ifstream in(ctx.file, std::ios::binary);
    if (!in) throw ContentError(ctx.file + ": no such sound file (nor " + name + ".wav or " + name + ".ogg)");
    std::stringstream text;
    text << in.rdbuf();
    Json j;
    std::string error;
    if (!ParseJson(text.str(), j, error)) throw ContentError(ctx.file + ": " + error);
    return Synthesize(name, synth::Parse(j, ctx));
}

AudioClip::~AudioClip() { detail::ReleaseClipBuffer(*this); }

namespace {
// Failures throw; the resource store logs them with the asset's name.
std::shared_ptr<Asset> LoadClipAsset(const std::string& name) { return AudioClip::LoadFromContent(name); }
}  // namespace
VB_ASSET_LOADER(AudioClip, LoadClipAsset);

}  // namespace vb
