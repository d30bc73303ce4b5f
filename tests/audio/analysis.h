// Measurements of rendered sound, so tests can judge clips they cannot listen to.
#pragma once
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace vbtest::sound {

// A view of one channel's samples. It holds a reference, so the vector must outlive it, and rate
// must be above zero.
struct Signal {
    const std::vector<float>& s;
    int rate;

    // Rounds to the nearest sample and stops at the end, so a window may reach past the clip. At
    // 22050 Hz, 0.02 s is sample 441.
    size_t At(double t) const { return std::min(s.size(), static_cast<size_t>(std::llround(t * rate))); }
    double duration() const { return static_cast<double>(s.size()) / rate; }
    double Peak() const {
        double p = 0;
        for (float v : s) p = std::max(p, static_cast<double>(std::fabs(v)));
        return p;
    }
    // The strict comparison keeps the first of several equal peaks; an empty signal gives 0.
    double PeakTime() const {
        size_t best = 0;
        for (size_t i = 0; i < s.size(); ++i)
            if (std::fabs(s[i]) > std::fabs(s[best])) best = i;
        return static_cast<double>(best) / rate;
    }
    double Rms(double t0, double t1) const {
        size_t a = At(t0), b = At(t1);
        // An empty or reversed window would otherwise divide by zero or wrap around.
        if (b <= a) return 0;
        double e = 0;
        for (size_t i = a; i < b; ++i) e += static_cast<double>(s[i]) * s[i];
        return std::sqrt(e / static_cast<double>(b - a));
    }
    // Sign changes per second.
    double ZeroCrossingRate(double t0, double t1) const {
        size_t a = At(t0), b = At(t1);
        size_t n = 0;
        // Zero counts as positive, so a sample of exactly 0 cannot add a crossing of its own
        // between two positive ones. A 440 Hz sine gives about 880 a second.
        for (size_t i = a + 1; i < b; ++i) n += (s[i] >= 0) != (s[i - 1] >= 0);
        return b > a ? static_cast<double>(n) * rate / static_cast<double>(b - a) : 0;
    }
    // Energy-weighted mean frequency (Hz) of Hann-windowed 2048-sample blocks between t0 and t1.
    double Centroid(double t0, double t1) const {
        // Fft needs a power of two.
        const size_t n = 2048;
        double num = 0, den = 0;
        for (size_t a = At(t0); a < At(t1); a += n) {
            std::vector<std::complex<double>> x(n);
            for (size_t i = 0; i < n; ++i) {
                double w = 0.5 - 0.5 * std::cos(2 * M_PI * static_cast<double>(i) / (n - 1));
                // The last block is filled up with zeros when the window ends inside it.
                x[i] = a + i < At(t1) ? w * s[a + i] : 0.0;
            }
            Fft(x);
            // Skips bin 0, the constant offset, and stops below half the sample rate, where a real
            // signal's spectrum mirrors itself. Bin k stands for k * rate / n Hz: at 44100 Hz, bin
            // 1 is about 21.5 Hz.
            for (size_t k = 1; k < n / 2; ++k) {
                double p = std::norm(x[k]);
                num += p * static_cast<double>(k) * rate / n;
                den += p;
            }
        }
        return den > 0 ? num / den : 0;
    }
    // In-place radix-2 transform without scaling; the size must be a power of two.
    static void Fft(std::vector<std::complex<double>>& x) {
        const size_t n = x.size();
        // Puts the samples in bit-reversed order. j counts with its bits mirrored, the carry
        // running down from the top bit: for n = 8 it goes 4, 2, 6, 1 as i goes 1 to 4. Testing i
        // < j swaps each pair once, not back again.
        for (size_t i = 1, j = 0; i < n; ++i) {
            size_t bit = n >> 1;
            for (; j & bit; bit >>= 1) j ^= bit;
            j ^= bit;
            if (i < j) std::swap(x[i], x[j]);
        }
        // Each pass joins neighbouring transforms of len / 2 points into one of len, with w
        // turning one step per k.
        for (size_t len = 2; len <= n; len <<= 1) {
            std::complex<double> wl = std::polar(1.0, -2 * M_PI / static_cast<double>(len));
            for (size_t i = 0; i < n; i += len) {
                std::complex<double> w = 1;
                for (size_t k = 0; k < len / 2; ++k) {
                    auto u = x[i + k], v = x[i + k + len / 2] * w;
                    x[i + k] = u + v;
                    x[i + k + len / 2] = u - v;
                    w *= wl;
                }
            }
        }
    }
};

// 16-bit mono PCM WAV.
inline bool WriteWav(const std::string& file, const std::vector<float>& s, int rate) {
    std::ofstream o(file, std::ios::binary);
    // Bytes go out as they lie in memory; WAV is little-endian, so this relies on a little-endian
    // machine.
    auto u32 = [&](uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t bytes = static_cast<uint32_t>(s.size() * 2);
    o.write("RIFF", 4);
    // The size excludes the first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8 for the
    // data header make 36.
    u32(36 + bytes);
    o.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    o.write("data", 4);
    u32(bytes);
    for (float v : s) {
        // Clamping first keeps louder samples from overflowing 16 bits; 1.0 becomes 32767 and -1.0
        // becomes -32767.
        auto x = static_cast<int16_t>(std::lrint(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
        o.write(reinterpret_cast<const char*>(&x), 2);
    }
    return static_cast<bool>(o);
}

}  // namespace vbtest::sound
