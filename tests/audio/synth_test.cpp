// Sound synthesis: parameter files, determinism, the shape of what the synthesiser makes, and the
// game's sound set judged by measurement.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <numeric>

#include "audio/analysis.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/synth.h"
#include "engine/core/registration.h"
#include "support/fixture.h"

namespace {

using vb::Json;
using vbtest::sound::Signal;

// The file name set here is what a parse error quotes. The first case of the test below looks for
// "inline.json: /:" in the message, so a new name here needs a new string there.
vb::synth::Params ParseText(const std::string& text) {
    vb::LoadContext c;
    c.file = "inline.json";
    return vb::synth::Parse(Json::parse(text), c);
}

// Bad text throws out of this helper and fails the calling test. The result is a bare vector with
// no sample rate, which is why callers state 44100 again when they build a Signal.
std::vector<float> RenderText(const std::string& text) { return vb::synth::Render(ParseText(text)); }

// Each case holds a single mistake, so the reported path can be tied to it. The colon closing each
// path matters: "/layers/0:" must not be satisfied by a message about "/layers/0/wave:". A missing
// member is reported at the object that lacks it, an unknown or out-of-range one at the member
// itself.
TEST(SynthParse, BadFilesNameTheFileThePathAndTheFault) {
    struct Case {
        const char* json;
        const char* path;
        const char* says;
    };
    const Case cases[] = {
        {R"({"layers": [{"wave": "sine"}]})", "inline.json: /:", "duration"},
        {R"({"duration": 1, "layers": []})", "/layers:", "non-empty"},
        {R"({"duration": 1, "layers": [{"freq": 100}]})", "/layers/0:", "'wave'"},
        {R"({"duration": 1, "layers": [{"wave": "sinus"}]})", "/layers/0/wave:", "one of sine"},
        {R"({"duration": 1, "layers": [{"wave": "sine", "frq": 100}]})", "/layers/0/frq:", "unknown member"},
        {R"({"duration": 1, "layers": [{"wave": "sine"}, {"wave": "noise", "filter": {"cutoff": 9}}]})", "/layers/1/filter:", "'type'"},
        {R"({"duration": 1, "layers": [{"wave": "sine", "envelope": {"sustain": 2}}]})", "/layers/0/envelope/sustain:", "outside"},
        {R"({"duration": -1, "layers": [{"wave": "sine"}]})", "/duration:", "outside"},
        {R"({"duration": 1, "seed": 1.5, "layers": [{"wave": "sine"}]})", "/seed:", "whole number"},
        {R"({"duration": 1, "layers": [{"wave": "noise", "repeat": {"count": 0}}]})", "/layers/0/repeat/count:", "outside"},
        {R"({"duration": 1, "loud": true, "layers": [{"wave": "sine"}]})", "/loud:", "unknown member"},
    };
    // Text that parses is recorded as a failure and the loop goes on, so one run shows all wrongly
    // accepted cases. An exception of another type is not caught here and ends the test as a
    // failure.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            ParseText(c.json);
            ADD_FAILURE() << "accepted";
        } catch (const vb::ContentError& e) {
            std::string m = e.what();
            EXPECT_NE(m.find(c.path), std::string::npos) << m;
            EXPECT_NE(m.find(c.says), std::string::npos) << m;
        }
    }
}

// The layers are picked for their randomness: noise, crackle, and a repeat with jitter in both
// time and pitch. Equal seeds must give exactly equal samples, with no tolerance.
TEST(SynthRender, IsDeterministicAndFollowsTheSeed) {
    const std::string text = R"({"duration": 0.3, "seed": 5, "layers": [
        {"wave": "noise", "filter": {"type": "bandpass", "cutoff": 900, "q": 2}},
        {"wave": "crackle", "density": 200},
        {"wave": "sine", "freq": 300, "length": 0.02, "repeat": {"count": 6, "interval": 0.04, "jitter": 0.02, "pitchJitter": 0.5}}]})";
    std::vector<float> a = RenderText(text);
    EXPECT_EQ(a, RenderText(text));
    std::string other = text;
    // The 9 is the length of the searched text, quotes and space included. If the spacing in the
    // JSON above changes, find returns npos and replace throws.
    other.replace(other.find("\"seed\": 5"), 9, "\"seed\": 6");
    std::vector<float> b = RenderText(other);
    // Vectors of different lengths are unequal anyway, so the sizes are matched first. The next
    // check then speaks for the sample values alone.
    ASSERT_EQ(a.size(), b.size());
    EXPECT_NE(a, b);
    EXPECT_EQ(a.size(), 13230u);  // 0.3 s at 44100 Hz
}

TEST(SynthRender, OscillatorsHaveTheirPitchAndSweep) {
    // Every periodic wave crosses zero twice per cycle.
    for (const char* wave : {"sine", "square", "triangle", "saw"}) {
        SCOPED_TRACE(wave);
        auto s = RenderText(std::string(R"({"duration": 1, "layers": [{"wave": ")") + wave + R"(", "freq": 500}]})");
        // The rate is in crossings per second, so 500 Hz gives 1000. The window leaves out the
        // first and last tenth of a second, away from the start and the closing fade.
        Signal sig{s, 44100};
        EXPECT_NEAR(sig.ZeroCrossingRate(0.1, 0.9), 1000, 30);
    }
    auto s = RenderText(R"({"duration": 1, "layers": [{"wave": "sine", "freq": 200, "freqEnd": 2000}]})");
    // The pitch follows 200 * 10^t over the one second. A window is judged by the pitch at its
    // middle: 0 to 0.05 s has its middle at 0.025 s, about 212 Hz or 424 crossings, and the last
    // window about 1888 Hz or 3776 crossings.
    Signal sweep{s, 44100};
    // Exponential: 200 Hz at the start, 2000 at the end, their geometric mean in the middle.
    EXPECT_NEAR(sweep.ZeroCrossingRate(0, 0.05), 2 * 200 * std::pow(10.0, 0.025), 40);
    EXPECT_NEAR(sweep.ZeroCrossingRate(0.475, 0.525), 2 * std::sqrt(200.0 * 2000.0), 60);
    EXPECT_NEAR(sweep.ZeroCrossingRate(0.95, 1.0), 2 * 2000 * std::pow(10.0, -0.025), 150);
    // Halfway through, a linear sweep is at the arithmetic mean, 1100 Hz or 2200 crossings, while
    // the exponential one is at about 632 Hz or 1265. The gap is far wider than the tolerance, so
    // the two kinds cannot pass for each other.
    auto lin = RenderText(R"({"duration": 1, "layers": [{"wave": "sine", "freq": 200, "freqEnd": 2000, "sweep": "linear"}]})");
    EXPECT_NEAR((Signal{lin, 44100}.ZeroCrossingRate(0.475, 0.525)), 2 * 1100, 60);
}

TEST(SynthRender, FiltersShapeTheSpectrum) {
    // The filter text is pasted inside the layer object straight after the wave member, so it has
    // to bring its own leading comma. An empty text leaves the noise unfiltered.
    auto noise = [](const char* filter) {
        return RenderText(std::string(R"({"duration": 0.5, "layers": [{"wave": "noise")") + filter + "}]}");
    };
    auto white = noise("");
    auto low = noise(R"(, "filter": {"type": "lowpass", "cutoff": 400})");
    auto high = noise(R"(, "filter": {"type": "highpass", "cutoff": 8000})");
    auto band = noise(R"(, "filter": {"type": "bandpass", "cutoff": 2000, "q": 8})");
    auto sweep = noise(R"(, "filter": {"type": "lowpass", "cutoff": 10000, "cutoffEnd": 200})");
    // The centroid is the average frequency weighted by energy. White noise spreads evenly up to
    // half the sample rate, 22050 Hz, so its centroid lies in the middle at 11025. The lowpass
    // must pull that down and the highpass push it up.
    double cw = Signal{white, 44100}.Centroid(0, 0.5);
    double cl = Signal{low, 44100}.Centroid(0, 0.5);
    double ch = Signal{high, 44100}.Centroid(0, 0.5);
    EXPECT_NEAR(cw, 11025, 800);  // flat up to 22 kHz
    EXPECT_LT(cl, 1500);
    EXPECT_GT(ch, 12000);
    EXPECT_NEAR((Signal{band, 44100}.Centroid(0, 0.5)), 2000, 600);
    Signal sw{sweep, 44100};
    // The cutoff falls from 10000 to 200 Hz, so the opening tenth of a second must be much
    // brighter than the closing one.
    EXPECT_GT(sw.Centroid(0, 0.1), 3 * sw.Centroid(0.4, 0.5));
}

TEST(SynthRender, EnvelopeRepeatGainAndFade) {
    vb::synth::Envelope e;
    e.attack = 0.1f;
    e.hold = 0.1f;
    e.decay = 0.2f;
    e.sustain = 0.5f;
    e.curve = 1;
    e.release = 0.2f;
    const float len = 1.0f;
    // With curve 1 the segments are straight lines, so midpoints are easy to work out. Attack is
    // at 0.5 halfway, hold stays at 1, and decay from 1 to 0.5 passes 0.75 at 0.3 s. Release
    // starts at length minus release, 0.8 s, so at 0.9 s half of the sustain level is left: 0.25.
    const std::pair<float, float> points[] = {{0, 0}, {0.05f, 0.5f}, {0.15f, 1}, {0.3f, 0.75f}, {0.5f, 0.5f}, {0.9f, 0.25f}, {1.0f, 0}};
    for (auto [t, want] : points) EXPECT_NEAR(e.At(t, len), want, 1e-4) << "t=" << t;

    // Five 20 ms bursts 100 ms apart, silence between them.
    auto s = RenderText(R"({"duration": 0.5, "fadeOut": 0, "layers": [{"wave": "sine", "freq": 1000, "length": 0.02,
        "envelope": {"attack": 0.001, "release": 0.001}, "repeat": {"count": 5, "interval": 0.1}}]})");
    Signal sig{s, 44100};
    for (int k = 0; k < 5; ++k) {
        // The loud window stays clear of the 1 ms attack and release. A sine with peak 0.9 has an
        // RMS of about 0.64, hence the bound of 0.5. The quiet window starts 1 ms after the burst
        // ends and must be exactly zero.
        EXPECT_GT(sig.Rms(k * 0.1 + 0.002, k * 0.1 + 0.018), 0.5) << k;
        EXPECT_EQ(sig.Rms(k * 0.1 + 0.021, k * 0.1 + 0.099), 0.0) << k;
    }
    EXPECT_NEAR(sig.Peak(), 0.9, 1e-6);  // normalised to the default gain

    auto plain = RenderText(R"({"duration": 0.2, "normalize": false, "gain": 0.25, "layers": [{"wave": "square", "freq": 100, "envelope": {"attack": 0}}]})");
    Signal p{plain, 44100};
    // A square wave's RMS equals its amplitude, so with normalising off the gain can be read
    // directly. The window avoids the fade at the end.
    EXPECT_NEAR(p.Rms(0.05, 0.15), 0.25, 0.01);
    EXPECT_LT(std::fabs(plain.back()), 1e-3);  // the default fade-out ends in silence
}

// ---- the game's sounds ----

class GameSounds : public vbtest::EngineTest {};

// One row of expectations for a sound, with times in seconds. The check is a plain function
// pointer, so the lambdas in the table cannot capture anything.
struct Look {
    const char* name;
    double minDur, maxDur;
    double maxAttack;  // time to the peak
    void (*check)(const Signal&);
};

// Fewer than 2000 crossings a second means a dominant pitch below about 1000 Hz. The minimum keeps
// the window inside clips shorter than 0.2 s, such as the pops.
void Tonal(const Signal& s) {
    EXPECT_LT(s.ZeroCrossingRate(0, std::min(0.2, s.duration())), 2000);
}

// The checks measure frequency or compare one part of a clip with another, so none of them depends
// on how loud the clip is overall.
const Look kLooks[] = {
    {"click", 0.01, 0.06, 0.002, [](const Signal&) {}},
    {"place_pop_1", 0.08, 0.25, 0.005, [](const Signal& s) { Tonal(s); EXPECT_LT(s.Centroid(0, s.duration()), 1200); }},
    {"place_pop_2", 0.08, 0.25, 0.005, [](const Signal& s) { Tonal(s); EXPECT_LT(s.Centroid(0, s.duration()), 1200); }},
    {"place_pop_3", 0.08, 0.25, 0.005, [](const Signal& s) { Tonal(s); EXPECT_LT(s.Centroid(0, s.duration()), 1200); }},
    {"wood_break", 0.3, 1.0, 0.005, [](const Signal& s) {
         EXPECT_LT(s.Rms(0.25, 0.5), 0.2 * s.Rms(0, 0.1));  // a crack that dies away
         EXPECT_GT(s.ZeroCrossingRate(0.05, 0.3), 4000);      // splinters are noisy
     }},
    {"stone_break", 0.4, 1.2, 0.01, [](const Signal& s) {
         EXPECT_LT(s.Centroid(0, s.duration()), 600);  // heavy and low
         EXPECT_LT(s.Rms(0.5, 0.9), 0.2 * s.Rms(0, 0.1));
     }},
    {"metal_clank", 0.4, 1.5, 0.01, [](const Signal& s) {
         Tonal(s);
         // The same 0.2 ratio that caps the tail of wood_break is a floor here, a little later
         // than the strike.
         EXPECT_GT(s.Rms(0.1, 0.25), 0.2 * s.Rms(0, 0.1));  // it rings
     }},
    {"glass_shatter", 0.4, 1.5, 0.005, [](const Signal& s) {
         EXPECT_GT(s.Centroid(0, 0.2), 4000);  // bright
         EXPECT_GT(s.ZeroCrossingRate(0, 0.2), 8000);
     }},
    {"explosion", 1.5, 4.0, 0.08, [](const Signal& s) {
         EXPECT_LT(s.Centroid(0, s.duration()), 600);        // a low boom
         EXPECT_GT(s.Rms(0.5, 1.0), 0.15 * s.Rms(0, 0.1));   // with a long rumble
     }},
    {"gunshot", 0.15, 0.6, 0.003, [](const Signal& s) {
         EXPECT_GT(s.ZeroCrossingRate(0, 0.02), 4000);       // a noise crack
         EXPECT_LT(s.Rms(0.1, 0.25), 0.15 * s.Rms(0, 0.1));  // and short
     }},
    {"fuse_hiss", 0.5, 3.0, 1.0, [](const Signal& s) {
         EXPECT_GT(s.ZeroCrossingRate(0, s.duration()), 10000);
         const double all = s.Rms(0, s.duration());
         // Each quarter must keep within 15 percent of the whole clip's level: for an overall RMS
         // of 0.2, between 0.17 and 0.23. A swell or a decay would be heard on each round of the
         // loop.
         for (int q = 0; q < 4; ++q) EXPECT_NEAR(s.Rms(q * s.duration() / 4, (q + 1) * s.duration() / 4), all, 0.15 * all);
         EXPECT_GT(s.Rms(s.duration() - 0.01, s.duration()), 0.5 * all);  // loops without a gap
     }},
};

TEST_F(GameSounds, SoundLikeWhatTheyAre) {
    for (const Look& l : kLooks) {
        SCOPED_TRACE(l.name);
        auto clip = vb::AudioClip::LoadFromContent(l.name);
        ASSERT_TRUE(clip);
        Signal s{clip->data(), clip->frequency()};
        EXPECT_GE(s.duration(), l.minDur);
        EXPECT_LE(s.duration(), l.maxDur);
        EXPECT_LE(s.PeakTime(), l.maxAttack);
        l.check(s);
    }
    // Noise bursts and tones are told apart by their zero-crossing rate.
    auto zcr = [](const char* n, double t1) {
        auto c = vb::AudioClip::LoadFromContent(n);
        return Signal{c->data(), c->frequency()}.ZeroCrossingRate(0, t1);
    };
    // The table bounds each sound alone; these two lines check that noisy and tonal sounds stay at
    // least a factor of five apart.
    EXPECT_GT(zcr("fuse_hiss", 0.2), 5 * zcr("metal_clank", 0.2));
    EXPECT_GT(zcr("glass_shatter", 0.1), 5 * zcr("place_pop_1", 0.1));
}

// Every sound file: loads, is normalised, has no offset, ends quietly unless made to loop.
// With VB_SOUND_WAV_DIR set, the clips are also written there as WAV files for listening.
TEST_F(GameSounds, EverySoundFileRendersCleanly) {
    const char* wavDir = std::getenv("VB_SOUND_WAV_DIR");
    int count = 0;
    // Reading the folder means a newly added sound is checked without being listed here.
    for (const auto& entry : std::filesystem::directory_iterator(std::string(VB_SOURCE_CONTENT_DIR) + "/sounds")) {
        if (entry.path().extension() != ".json") continue;
        std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        ++count;
        auto clip = vb::AudioClip::LoadFromContent(name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_NEAR(clip->length(), static_cast<double>(clip->samples()) / clip->frequency(), 1e-6);
        Signal s{clip->data(), clip->frequency()};
        EXPECT_GE(s.Peak(), 0.3);
        EXPECT_LE(s.Peak(), 1.0);
        // The start value 0.0 makes the sum a double; an integer 0 would cut each partial sum to a
        // whole number.
        double mean = std::accumulate(clip->data().begin(), clip->data().end(), 0.0) / static_cast<double>(clip->data().size());
        EXPECT_LT(std::fabs(mean), 0.01);
        // Looping sounds are recognised by "hiss" in the file name alone. A looping sound named
        // otherwise is held to the quiet ending.
        const bool loops = name.find("hiss") != std::string::npos;
        if (!loops) {
            EXPECT_LT(s.Rms(s.duration() - 0.005, s.duration()), 0.01);
        }
        if (wavDir) {
            EXPECT_TRUE(vbtest::sound::WriteWav(std::string(wavDir) + "/" + name + ".wav", clip->data(), clip->frequency()));
        }
    }
    // Without this, an empty or wrong folder would pass with nothing checked.
    EXPECT_GE(count, static_cast<int>(std::size(kLooks)));
}

TEST_F(GameSounds, ClipsLoadAsAssetsAndBrokenOnesAreReported) {
    auto a = vb::Resources::Load<vb::AudioClip>("explosion");
    ASSERT_TRUE(a);
    EXPECT_EQ(a, vb::Resources::Load<vb::AudioClip>("explosion"));  // one shared clip
    EXPECT_NEAR(a->length(), 2.2, 1e-4);
    EXPECT_EQ(a->name, "explosion");

    // A missing asset gives an empty result and a logged error, not an exception.
    EXPECT_FALSE(vb::Resources::Load<vb::AudioClip>("no_such_sound"));
    EXPECT_TRUE(Logged("no_such_sound", vb::LogType::Error));
}

}  // namespace
