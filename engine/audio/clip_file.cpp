/*
 * Decodes a whole sound file through libsndfile and hands its samples to AudioClip::Create. The
 * format is checked before any samples are read, the samples are gathered chunk by chunk and
 * clamped, and every problem found on the way leaves as a ContentError naming the file.
 */
#include "engine/audio/clip_file.h"

#include <sndfile.h>

#include <algorithm>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/registration.h"

namespace vb {

std::shared_ptr<AudioClip> ClipFile::Read(const std::string& file, const std::string& name) {
    // Always throws; the return type only lets callers write `return fail(...)`.
    auto fail = [&](const std::string& message) -> std::shared_ptr<AudioClip> {
        throw ContentError(file + ": " + message);
    };
    SF_INFO info{};
    SNDFILE* f = sf_open(file.c_str(), SFM_READ, &info);
    if (!f) return fail(std::string("not a sound file that can be read (") + sf_strerror(nullptr) + ")");
    // Declared after the null check, so the file is closed on every later exit, including the
    // throws.
    struct Closer {
        SNDFILE* f;
        ~Closer() { sf_close(f); }
    } closer{f};
    if (info.channels < 1 || info.channels > 2)
        return fail("has " + std::to_string(info.channels) + " channels; a clip has 1 or 2");
    if (info.samplerate < 1000 || info.samplerate > 192000)
        return fail("its sample rate " + std::to_string(info.samplerate) + " Hz is not between 1000 and 192000");
    // Read to the end rather than trusting the frame count a damaged header may give.
    std::vector<float> samples;
    std::vector<float> chunk(4096 * static_cast<size_t>(info.channels));
    for (;;) {
        // Counts frames, not floats: 100 stereo frames fill 200 entries of the chunk.
        sf_count_t got = sf_readf_float(f, chunk.data(), 4096);
        if (got <= 0) break;
        samples.insert(samples.end(), chunk.begin(), chunk.begin() + got * info.channels);
    }
    // The loop ends alike at the end of the file and on a read error; only sf_error tells them
    // apart.
    if (sf_error(f) != SF_ERR_NO_ERROR) return fail(std::string("cannot be read: ") + sf_strerror(f));
    if (samples.empty()) return fail("holds no sound");
    // Floating-point files may go past full scale.
    for (float& s : samples) s = std::clamp(s, -1.0f, 1.0f);
    auto clip = AudioClip::Create(name, std::move(samples), info.channels, info.samplerate);
    if (!clip) return fail("no clip could be made of it");
    return clip;
}

}  // namespace vb
