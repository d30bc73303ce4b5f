// AudioClip: sample data shared by the sources that play it. The clip named <name> is the recording
// content/sounds/<name>.wav or <name>.ogg when there is one, else it is synthesised from its parameter
// file content/sounds/<name>.json (see synth.h); either is read when first loaded.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/resources.h"

namespace vb {

namespace synth {
struct Params;
}

class AudioClip : public Asset {
public:
    // A clip from interleaved samples in [-1, 1]. Null when the arguments make no clip.
    static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> samples, int channels, int frequency);
    // Renders synthesis parameters into a mono clip.
    static std::shared_ptr<AudioClip> Synthesize(std::string name, const synth::Params& params);
    // Loads the recording or the recipe of <name>; throws ContentError naming the file (and the JSON path).
    static std::shared_ptr<AudioClip> LoadFromContent(const std::string& name);

    ~AudioClip() override;

    float length() const { return frequency_ > 0 ? static_cast<float>(samples()) / static_cast<float>(frequency_) : 0.0f; }
    double lengthSeconds() const { return frequency_ > 0 ? static_cast<double>(samples()) / frequency_ : 0.0; }
    int samples() const { return channels_ > 0 ? static_cast<int>(data_.size()) / channels_ : 0; }  // per channel
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // Interleaved samples in [-1, 1].
    const std::vector<float>& data() const { return data_; }

    // The OpenAL buffer; created by the audio system on first play.
    unsigned alBuffer = 0;

private:
    AudioClip() = default;
    std::vector<float> data_;
    int channels_ = 1;
    int frequency_ = 44100;
};

}  // namespace vb
