// Procedural sound synthesis: the parameter files of content/sounds/ describe a clip as a sum of
// layers (oscillators, noise, crackle), each with a pitch sweep, an envelope, a sweeping filter and
// optional repetition with random jitter. Rendering is deterministic: the same parameters and seed
// give the same samples on every machine (the random source is our own, not <random>'s
// distributions, whose results differ between standard libraries).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/reflection.h"

namespace vb {
struct LoadContext;

namespace synth {

enum class Wave { Sine, Square, Triangle, Saw, Noise, Crackle };

// Attack (linear 0 -> 1), hold at 1, decay (1 -> sustain, shaped by `curve`: 1 linear, higher values
// fall faster at first), sustain until the release, release (linear to 0) at the end of the layer.
struct Envelope {
    float attack = 0.002f;
    float hold = 0;
    float decay = 0;
    float sustain = 1;
    float release = 0.005f;
    float curve = 2;
    float At(float t, float length) const;
};

// A state-variable filter whose cutoff sweeps exponentially from `cutoff` to `cutoffEnd` over the layer.
struct Filter {
    enum class Type { None, Lowpass, Highpass, Bandpass };
    Type type = Type::None;
    float cutoff = 1000;
    float cutoffEnd = -1;  // < 0: no sweep
    float q = 0.707f;
};

// The layer played `count` times: instance i starts at start + i * interval + a random part of
// `jitter`, pitched by a random factor of up to ±`pitchJitter` octaves, quieter by a random part of
// `volumeJitter`.
struct Repeat {
    int count = 1;
    float interval = 0;
    float jitter = 0;
    float pitchJitter = 0;
    float volumeJitter = 0;
};

struct Layer {
    Wave wave = Wave::Sine;
    float start = 0;
    float length = -1;       // < 0: to the end of the clip
    float freq = 440;        // Hz; for noise it only scales the filter under pitch jitter
    float freqEnd = -1;      // < 0: no sweep
    float sweepTime = -1;    // < 0: the layer's length
    bool linearSweep = false;  // default exponential
    float duty = 0.5f;       // square
    float density = 100;     // crackle: clicks per second
    float volume = 1;
    Envelope envelope;
    Filter filter;
    Repeat repeat;
};

struct Params {
    int sampleRate = 44100;
    float duration = 0;
    uint64_t seed = 1;
    float gain = 0.9f;       // peak after normalising; the plain factor when normalize is false
    bool normalize = true;
    float drive = 0;         // tanh saturation of the mix, 0 = clean
    float fadeOut = 0.003f;  // linear fade over the last seconds (0 for clips meant to loop)
    std::vector<Layer> layers;
};

// Reads a parameter file; errors go through ctx.Fail (file and JSON path in the message).
Params Parse(const Json& j, LoadContext& ctx);
// Mono samples in [-1, 1], duration * sampleRate of them.
std::vector<float> Render(const Params& p);

}  // namespace synth
}  // namespace vb
