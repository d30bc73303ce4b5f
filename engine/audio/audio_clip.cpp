#include "engine/audio/audio_clip.h"

#include <fstream>
#include <sstream>

#include "engine/audio/audio_system.h"
#include "engine/audio/synth.h"
#include "engine/core/json_parse.h"
#include "engine/core/registration.h"

namespace vb {

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int channels, int frequency) {
    if (channels < 1 || channels > 2 || frequency < 1000 || frequency > 192000) return nullptr;
    if (samples.size() % static_cast<size_t>(channels) != 0) return nullptr;
    std::shared_ptr<AudioClip> c(new AudioClip());
    c->name = std::move(name);
    c->data_ = std::move(samples);
    c->channels_ = channels;
    c->frequency_ = frequency;
    return c;
}

std::shared_ptr<AudioClip> AudioClip::Synthesize(std::string name, const synth::Params& params) {
    return Create(std::move(name), synth::Render(params), 1, params.sampleRate);
}

std::shared_ptr<AudioClip> AudioClip::LoadFromContent(const std::string& name) {
    LoadContext ctx;
    ctx.file = Resources::ContentPath("sounds/" + name + ".json");
    std::ifstream in(ctx.file, std::ios::binary);
    if (!in) throw ContentError(ctx.file + ": no such sound file");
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
