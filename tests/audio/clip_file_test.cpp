// Recorded clips: WAV and Ogg files in content/sounds/ beside (and instead of) the synthesised recipes.
// The files in tests/data/audio/sounds/ were written with libsndfile: tone.wav a 440 Hz sine at half
// scale, 0.2 s, mono, 22050 Hz (beside a recipe of the same name that must not be used); chord.ogg
// (Vorbis) 440 Hz left and 660 Hz right at 0.4, 0.25 s, 44100 Hz; twice.wav (8000 Hz) and twice.ogg
// (16000 Hz) one name twice; broken.ogg is text.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/gameobject.h"
#include "engine/core/resources.h"
#include "support/fixture.h"
#include "tests/audio/analysis.h"

namespace {

using vb::AudioClip;

class RecordedClips : public vbtest::EngineTest {
protected:
    std::string ContentDir() const override { return vbtest::TestDataDir() + "/audio"; }
    static std::vector<float> Channel(const AudioClip& c, int ch) {
        std::vector<float> out;
        for (size_t i = static_cast<size_t>(ch); i < c.data().size(); i += static_cast<size_t>(c.channels()))
            out.push_back(c.data()[i]);
        return out;
    }
};

TEST_F(RecordedClips, WavAndOggLoadAsRecordedAndPlayForTheirLength) {
    struct Case {
        const char* name;
        int channels, rate;
        double seconds;
        double hz[2];
        double peak, peakTolerance;
    };
    const Case cases[] = {
        {"tone", 1, 22050, 0.2, {440, 0}, 0.5, 0.01},
        {"chord", 2, 44100, 0.25, {440, 660}, 0.4, 0.1},  // lossy
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto clip = vb::Resources::Load<AudioClip>(c.name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->frequency(), c.rate);
        EXPECT_NEAR(clip->lengthSeconds(), c.seconds, 0.01);
        for (int ch = 0; ch < c.channels; ++ch) {
            std::vector<float> s = Channel(*clip, ch);
            vbtest::sound::Signal sig{s, c.rate};
            EXPECT_NEAR(sig.Peak(), c.peak, c.peakTolerance) << "channel " << ch;
            // A sine crosses zero twice a period.
            EXPECT_NEAR(sig.ZeroCrossingRate(0.02, c.seconds - 0.02), 2 * c.hz[ch], 0.05 * 2 * c.hz[ch]) << "channel " << ch;
        }
        // It plays (on OpenAL's null output or unheard) for its own length.
        auto* src = vb::GameObject::Create("Speaker")->AddComponent<vb::AudioSource>();
        src->clip = clip;
        src->Play();
        const double dt = 1.0 / 64;
        Step(static_cast<int>(std::floor(clip->lengthSeconds() / dt)) - 1, dt);
        EXPECT_TRUE(src->isPlaying());
        Step(2, dt);
        EXPECT_FALSE(src->isPlaying());
    }
    EXPECT_FALSE(Logged("", vb::LogType::Error));
}

TEST_F(RecordedClips, TwoRecordingsOfOneNameAndFilesThatDoNotRead) {
    auto twice = vb::Resources::Load<AudioClip>("twice");
    ASSERT_TRUE(twice);
    EXPECT_EQ(twice->frequency(), 8000) << "the WAV file is played";
    EXPECT_TRUE(Logged("twice.wav and ", vb::LogType::Warning));
    EXPECT_TRUE(Logged("twice.ogg exist; the WAV file is played", vb::LogType::Warning));

    EXPECT_EQ(vb::Resources::Load<AudioClip>("broken"), nullptr);
    EXPECT_TRUE(Logged("broken.ogg: not a sound file that can be read", vb::LogType::Error));
    EXPECT_EQ(vb::Resources::Load<AudioClip>("nothing"), nullptr);
    EXPECT_TRUE(Logged("nothing.json: no such sound file (nor nothing.wav or nothing.ogg)", vb::LogType::Error));
}

}  // namespace
