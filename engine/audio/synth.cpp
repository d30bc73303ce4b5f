/*
 * Turns a JSON description of a sound into Params, and Params into mono samples. Parse checks
 * names, types and ranges and keeps the struct defaults for members left out. Render then adds
 * each repeat of each layer into one buffer of doubles through RenderInstance, and applies drive,
 * gain, fade and clamping to the finished mix. Every repeat has its own random generator, seeded
 * from the sound's seed and its layer and repeat numbers, so the order of draws from a generator
 * is part of the result.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string_view>

#include "engine/core/registration.h"

namespace vb::synth {

namespace {

constexpr double kTwoPi = 6.283185307179586476925;
constexpr double kPi = 3.141592653589793238463;

// splitmix64: small, fast and fully specified, so renders match everywhere.
struct Rng {
    uint64_t s;
    explicit Rng(uint64_t seed) : s(seed) {}
    uint64_t Next() {
        uint64_t z = (s += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Keeps the top 53 bits, as many as a double holds exactly, and scales them by 2^-53, so the
    // result cannot round up to 1.
    double Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }  // [0, 1)
    double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
};

// Derives a new seed from two numbers. They are treated differently, so swapping a and b gives
// another seed.
uint64_t Mix(uint64_t a, uint64_t b) {
    Rng r(a * 0x100000001B3ull ^ (b + 0x632BE59BD9B4E019ull));
    return r.Next();
}

// ---- parsing ----

float Num(const Json& j, const char* key, float def, LoadContext& c, float lo, float hi) {
    auto it = j.find(key);
    // The default is returned without a range check. That lets -1 stand for "not set" in members
    // such as freqEnd, although a file may not write -1 there.
    if (it == j.end()) return def;
    LoadContext::Scope s(c, key);
    if (!it->is_number()) c.Fail("expected a number");
    float v = it->get<float>();
    // Written as a negated test so that NaN fails too.
    if (!(v >= lo && v <= hi)) c.Fail("value " + std::to_string(v) + " outside " + std::to_string(lo) + " .. " + std::to_string(hi));
    return v;
}

bool Bool(const Json& j, const char* key, bool def, LoadContext& c) {
    auto it = j.find(key);
    if (it == j.end()) return def;
    LoadContext::Scope s(c, key);
    if (!it->is_boolean()) c.Fail("expected true or false");
    return it->get<bool>();
}

// Looks the text up in the list of names. The names passed over are collected on the way, so when
// none matches the error can list them all.
template <class E>
E Choice(const Json& j, const char* key, E def, LoadContext& c, std::initializer_list<std::pair<const char*, E>> names) {
    auto it = j.find(key);
    if (it == j.end()) return def;
    LoadContext::Scope s(c, key);
    if (!it->is_string()) c.Fail("expected a text");
    std::string v = it->get<std::string>();
    std::string list;
    for (auto& [n, e] : names) {
        if (v == n) return e;
        list += list.empty() ? n : std::string(", ") + n;
    }
    c.Fail("unknown value '" + v + "' (one of " + list + ")");
}

Envelope ParseEnvelope(const Json& j, LoadContext& c) {
    CheckMembers(j, c, {"attack", "hold", "decay", "sustain", "release", "curve"});
    Envelope e;
    e.attack = Num(j, "attack", e.attack, c, 0, 60);
    e.hold = Num(j, "hold", e.hold, c, 0, 60);
    e.decay = Num(j, "decay", e.decay, c, 0, 60);
    e.sustain = Num(j, "sustain", e.sustain, c, 0, 1);
    e.release = Num(j, "release", e.release, c, 0, 60);
    e.curve = Num(j, "curve", e.curve, c, 0.1f, 16);
    return e;
}

Filter ParseFilter(const Json& j, LoadContext& c) {
    CheckMembers(j, c, {"type", "cutoff", "cutoffEnd", "q"});
    Filter f;
    if (!j.contains("type")) c.Fail("a filter needs a 'type'");
    f.type = Choice(j, "type", Filter::Type::None, c,
                    {{"lowpass", Filter::Type::Lowpass}, {"highpass", Filter::Type::Highpass}, {"bandpass", Filter::Type::Bandpass}});
    f.cutoff = Num(j, "cutoff", f.cutoff, c, 1, 100000);
    f.cutoffEnd = Num(j, "cutoffEnd", f.cutoffEnd, c, 1, 100000);
    f.q = Num(j, "q", f.q, c, 0.05f, 50);
    return f;
}

Repeat ParseRepeat(const Json& j, LoadContext& c) {
    CheckMembers(j, c, {"count", "interval", "jitter", "pitchJitter", "volumeJitter"});
    Repeat r;
    // A fraction is cut off: 2.7 gives 2.
    r.count = static_cast<int>(Num(j, "count", 1, c, 1, 256));
    r.interval = Num(j, "interval", r.interval, c, 0, 60);
    r.jitter = Num(j, "jitter", r.jitter, c, 0, 60);
    r.pitchJitter = Num(j, "pitchJitter", r.pitchJitter, c, 0, 4);
    r.volumeJitter = Num(j, "volumeJitter", r.volumeJitter, c, 0, 1);
    return r;
}

Layer ParseLayer(const Json& j, LoadContext& c) {
    CheckMembers(j, c, {"wave", "start", "length", "freq", "freqEnd", "sweepTime", "sweep", "duty", "density",
                        "volume", "envelope", "filter", "repeat"});
    Layer l;
    if (!j.contains("wave")) c.Fail("a layer needs a 'wave'");
    l.wave = Choice(j, "wave", Wave::Sine, c,
                    {{"sine", Wave::Sine}, {"square", Wave::Square}, {"triangle", Wave::Triangle}, {"saw", Wave::Saw},
                     {"noise", Wave::Noise}, {"crackle", Wave::Crackle}});
    l.start = Num(j, "start", l.start, c, 0, 60);
    // Zero and negative lengths are refused; a layer runs to the end of the clip by leaving the
    // member out.
    l.length = Num(j, "length", l.length, c, 0.0001f, 60);
    l.freq = Num(j, "freq", l.freq, c, 1, 30000);
    l.freqEnd = Num(j, "freqEnd", l.freqEnd, c, 1, 30000);
    l.sweepTime = Num(j, "sweepTime", l.sweepTime, c, 0.0001f, 60);
    l.linearSweep = Choice(j, "sweep", false, c, {{"exp", false}, {"linear", true}});
    l.duty = Num(j, "duty", l.duty, c, 0.01f, 0.99f);
    l.density = Num(j, "density", l.density, c, 0, 20000);
    l.volume = Num(j, "volume", l.volume, c, 0, 16);
    if (auto it = j.find("envelope"); it != j.end()) {
        LoadContext::Scope s(c, "envelope");
        l.envelope = ParseEnvelope(*it, c);
    }
    if (auto it = j.find("filter"); it != j.end()) {
        LoadContext::Scope s(c, "filter");
        l.filter = ParseFilter(*it, c);
    }
    if (auto it = j.find("repeat"); it != j.end()) {
        LoadContext::Scope s(c, "repeat");
        l.repeat = ParseRepeat(*it, c);
    }
    return l;
}

// ---- rendering ----

double PolyBlep(double t, double dt) {
    // Smooths a unit phase's jump at the wrap over one sample on either side, which reduces
    // aliasing. With t the phase and dt its step per sample, the correction is -1 at t = 0, rises
    // to 0 at t = dt, and climbs from 0 to 1 as t goes from 1 - dt to 1.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Topology-preserving state-variable filter (stable under fast cutoff changes).
struct Svf {
    // The filter's memory. Set leaves it alone, so the cutoff can move in the middle of a sound
    // without restarting the filter.
    double ic1 = 0, ic2 = 0;
    double a1 = 0, a2 = 0, a3 = 0, k = 1;
    void Set(double fc, double q, double sr) {
        // Keeps the angle given to tan below a quarter turn, where it would blow up. At 44100 Hz
        // the highest cutoff is 19845 Hz.
        fc = std::clamp(fc, 5.0, sr * 0.45);
        double g = std::tan(kPi * fc / sr);
        k = 1.0 / q;
        a1 = 1.0 / (1.0 + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    double Run(double v0, Filter::Type type) {
        double v3 = v0 - ic2;
        double v1 = a1 * ic1 + a2 * v3;
        double v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        switch (type) {
            case Filter::Type::Lowpass: return v2;
            case Filter::Type::Highpass: return v0 - k * v1 - v2;
            case Filter::Type::Bandpass: return v1;
            case Filter::Type::None: break;
        }
        return v0;
    }
};

double Sweep(double from, double to, double u, bool linear) {
    // An end of zero or less means no sweep. It also keeps pow away from a ratio that is not
    // positive.
    if (to <= 0) return from;
    u = std::clamp(u, 0.0, 1.0);
    // From 1000 to 250, halfway gives 625 when linear and 500 when exponential, which moves by
    // equal musical intervals in equal times.
    return linear ? from + (to - from) * u : from * std::pow(to / from, u);
}

void RenderInstance(const Layer& l, const Params& p, Rng& rng, double t0, double pitchMul, double volMul,
                    std::vector<double>& out) {
    const double sr = p.sampleRate;
    double len = l.length > 0 ? l.length : p.duration - l.start;
    // Cuts the instance at the end of the clip, and its envelope then releases there. With
    // duration 2, start 0.5 and no length, a repeat at t0 = 1.25 gets 0.75 s instead of 1.5 s.
    len = std::min(len, static_cast<double>(p.duration) - t0);
    if (len <= 0) return;
    const size_t n0 = static_cast<size_t>(std::llround(t0 * sr));
    const size_t n = static_cast<size_t>(std::llround(len * sr));
    const double sweepTime = l.sweepTime > 0 ? l.sweepTime : len;
    const bool filterSweeps = l.filter.type != Filter::Type::None && l.filter.cutoffEnd > 0;
    Svf svf;
    if (l.filter.type != Filter::Type::None) svf.Set(l.filter.cutoff * pitchMul, l.filter.q, sr);
    const double clickDecay = std::exp(-1.0 / (0.0005 * sr));  // crackle clicks fade with a 0.5 ms time constant
    double crackle = 0;
    double phase = 0;
    // Start and length are rounded separately and can together pass the end by one sample, so the
    // buffer size is tested as well.
    for (size_t i = 0; i < n && n0 + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / sr;
        const double f = Sweep(l.freq, l.freqEnd, t / sweepTime, l.linearSweep) * pitchMul;
        // A step of half a cycle per sample is the highest pitch the rate can carry; 30000 Hz at
        // 44100 Hz would be 0.68 and is held at 0.5.
        const double dt = std::min(f / sr, 0.5);
        double s = 0;
        switch (l.wave) {
            case Wave::Sine: s = std::sin(kTwoPi * phase); break;
            case Wave::Square:
                s = phase < l.duty ? 1.0 : -1.0;
                // The square jumps up at phase 0 and down at phase `duty`. The second call shifts
                // the phase so that the downward jump also falls on the wrap PolyBlep expects.
                s += PolyBlep(phase, dt);
                s -= PolyBlep(std::fmod(phase + 1.0 - l.duty, 1.0), dt);
                break;
            // The quarter-cycle shift makes the wave begin at 0, so it starts without a click.
            case Wave::Triangle: s = 2.0 * std::fabs(2.0 * std::fmod(phase + 0.25, 1.0) - 1.0) - 1.0; break;
            case Wave::Saw: s = 2.0 * phase - 1.0 - PolyBlep(phase, dt); break;
            case Wave::Noise: s = rng.Range(-1.0, 1.0); break;
            case Wave::Crackle:
                // The chance per sample is density / sr, about 0.23 % for 100 clicks per second at
                // 44100 Hz. A new click replaces what is left of the last one.
                if (rng.Uniform() < l.density / sr) crackle = rng.Range(0.3, 1.0);
                s = crackle * rng.Range(-1.0, 1.0);
                crackle *= clickDecay;
                break;
        }
        phase += dt;
        // Keeps the phase in [0, 1), which the wave formulas and PolyBlep require.
        phase -= std::floor(phase);
        if (l.filter.type != Filter::Type::None) {
            // The coefficients need tan and pow, so they are renewed every 16 samples only. This
            // sweep spans the instance's length, not sweepTime.
            if (filterSweeps && (i & 15) == 0)
                svf.Set(Sweep(l.filter.cutoff, l.filter.cutoffEnd, t / len, false) * pitchMul, l.filter.q, sr);
            s = svf.Run(s, l.filter.type);
        }
        out[n0 + i] += s * l.envelope.At(static_cast<float>(t), static_cast<float>(len)) * l.volume * volMul;
    }
}

}  // namespace

// Each failed test takes its stage off u, so the order of the tests matters, and a stage of length
// 0 is skipped without a division by it. With attack 0.1, hold 0.1, decay 0.4, sustain 0.5 and
// curve 2, t = 0.4 leaves u = 0.2 in the decay: 0.5 + 0.5 * 0.5^2 = 0.625.
float Envelope::At(float t, float length) const {
    float e;
    float u = t;
    if (u < attack) {
        e = u / attack;
    } else if ((u -= attack) < hold) {
        e = 1;
    } else if ((u -= hold) < decay) {
        e = sustain + (1 - sustain) * std::pow(1 - u / decay, curve);
    } else {
        e = sustain;
    }
    // The release scales whatever stage is running. If it is longer than the layer it acts from
    // the start: length 0.1 with release 0.2 begins at half level.
    if (release > 0 && t > length - release) e *= std::max(0.0f, (length - t) / release);
    return e;
}

Params Parse(const Json& j, LoadContext& c) {
    CheckMembers(j, c, {"sampleRate", "duration", "seed", "gain", "normalize", "drive", "fadeOut", "layers"});
    Params p;
    // Going through float loses nothing, as whole numbers up to 96000 are exact in it.
    p.sampleRate = static_cast<int>(Num(j, "sampleRate", static_cast<float>(p.sampleRate), c, 8000, 96000));
    if (!j.contains("duration")) c.Fail("a sound needs a 'duration' in seconds");
    p.duration = Num(j, "duration", 0, c, 0.001f, 60);
    // Read as an integer and not through Num, since a float would merge large seeds that differ. A
    // negative seed wraps to a large unsigned one.
    if (auto it = j.find("seed"); it != j.end()) {
        LoadContext::Scope s(c, "seed");
        if (!it->is_number_integer()) c.Fail("expected a whole number");
        p.seed = static_cast<uint64_t>(it->get<long long>());
    }
    p.gain = Num(j, "gain", p.gain, c, 0, 1);
    p.normalize = Bool(j, "normalize", p.normalize, c);
    p.drive = Num(j, "drive", p.drive, c, 0, 50);
    p.fadeOut = Num(j, "fadeOut", p.fadeOut, c, 0, 60);
    auto it = j.find("layers");
    LoadContext::Scope s(c, "layers");
    if (it == j.end() || !it->is_array() || it->empty()) c.Fail("a sound needs a non-empty list of 'layers'");
    for (size_t i = 0; i < it->size(); ++i) {
        LoadContext::Scope si(c, std::to_string(i));
        p.layers.push_back(ParseLayer((*it)[i], c));
    }
    return p;
}

std::vector<float> Render(const Params& p) {
    const size_t total = static_cast<size_t>(std::llround(static_cast<double>(p.duration) * p.sampleRate));
    std::vector<double> mix(total, 0.0);
    for (size_t li = 0; li < p.layers.size(); ++li) {
        const Layer& l = p.layers[li];
        for (int k = 0; k < l.repeat.count; ++k) {
            // Seeding by layer and repeat number keeps the others unchanged when a layer is
            // appended or a count raised. Inserting a layer renumbers those after it and changes
            // their random parts.
            Rng rng(Mix(p.seed, (static_cast<uint64_t>(li) << 32) | static_cast<uint64_t>(k)));
            double t0 = l.start + k * static_cast<double>(l.repeat.interval) + rng.Uniform() * l.repeat.jitter;
            // The jitter is in octaves: 1 gives factors between 0.5 and 2.
            double pitchMul = std::exp2(rng.Range(-l.repeat.pitchJitter, l.repeat.pitchJitter));
            double volMul = 1.0 - rng.Uniform() * l.repeat.volumeJitter;
            RenderInstance(l, p, rng, t0, pitchMul, volMul, mix);
        }
    }
    double peak = 0;
    for (double v : mix) peak = std::max(peak, std::fabs(v));
    // The mix is first scaled to a peak of 1, so drive acts the same on loud and quiet mixes, and
    // dividing by tanh(drive) brings the peak back to 1. With drive 2, a sample at half the peak
    // becomes about 0.79. A silent mix is skipped, as it would divide by zero.
    if (p.drive > 0 && peak > 0) {
        const double norm = std::tanh(static_cast<double>(p.drive));
        for (double& v : mix) v = std::tanh(p.drive * v / peak) / norm;
        peak = 1;
    }
    const double scale = p.normalize ? (peak > 0 ? p.gain / peak : 0.0) : p.gain;
    const size_t fade = std::min(total, static_cast<size_t>(std::llround(static_cast<double>(p.fadeOut) * p.sampleRate)));
    std::vector<float> out(total);
    for (size_t i = 0; i < total; ++i) {
        double v = mix[i] * scale;
        // The fade stops one step short of zero: with 3 fading samples the factors are 3/4, 2/4
        // and 1/4.
        if (fade > 0 && i >= total - fade) v *= static_cast<double>(total - i) / static_cast<double>(fade + 1);
        out[i] = static_cast<float>(std::clamp(v, -1.0, 1.0));
    }
    return out;
}

}  // namespace vb::synth
