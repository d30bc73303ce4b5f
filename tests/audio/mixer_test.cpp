// Audio mixers: the file format, exposed dB parameters and the gains they give.
#include <gtest/gtest.h>

#include "engine/audio/audio_mixer.h"
#include "engine/core/registration.h"
#include "support/fixture.h"

namespace {

using vb::AudioMixer;
using vb::Json;

// Parses straight from text, without the engine or an asset; "M.json" is the file name that errors
// should quote.
std::shared_ptr<AudioMixer> Mixer(const std::string& text) { return AudioMixer::FromJson("M", Json::parse(text), "M.json"); }

// A chain of three groups. Effects gives no volume, so the test also covers the default of 0 dB.
const char* kTree = R"({
  "groups": [
    {"name": "Master", "volume": -6},
    {"name": "Effects", "parent": "Master"},
    {"name": "Voices", "parent": "Effects", "volume": 6}
  ],
  "exposed": [{"name": "SoundVolume", "group": "Effects"}, {"name": "MasterVolume", "group": "Master"}]
})";

// Gains multiply from the root down, which is the same as adding decibels before converting: gain
// = 10^(dB / 20), so -6 dB gives 0.501187.
TEST(AudioMixer, DecibelsBecomeGainsDownTheTree) {
    auto m = Mixer(kTree);
    auto master = m->FindGroup("Master"), fx = m->FindGroup("Effects"), voices = m->FindGroup("Voices");
    ASSERT_TRUE(master && fx && voices);
    EXPECT_EQ(m->masterGroup(), master);
    EXPECT_EQ(voices->parent(), fx);
    EXPECT_EQ(fx->audioMixer(), m);
    EXPECT_NEAR(master->linearGain(), 0.501187, 1e-5);        // -6 dB
    EXPECT_NEAR(fx->linearGain(), 0.501187, 1e-5);            // inherits the master's
    EXPECT_NEAR(voices->linearGain(), 1.0, 1e-5);             // +6 -6

    // A value the mixer would not return, so the check below proves that GetFloat wrote to it. It
    // reads the group's own 0 dB, not the -6 dB inherited from Master.
    float v = 123;
    EXPECT_TRUE(m->GetFloat("SoundVolume", v));
    EXPECT_EQ(v, 0.0f);
    // Pairs of the value set and the value read back: levels are held between -80 and 20 dB, so
    // -200 reads as -80 and 35 as 20.
    const std::pair<float, float> table[] = {{-80, -80}, {-200, -80}, {-20, -20}, {0, 0}, {20, 20}, {35, 20}};
    for (auto [set, read] : table) {
        EXPECT_TRUE(m->SetFloat("SoundVolume", set));
        EXPECT_TRUE(m->GetFloat("SoundVolume", v));
        EXPECT_EQ(v, read) << set;
    }
    m->SetFloat("SoundVolume", -20);
    // Voices +6, Effects -20 and Master -6 add up to -20 dB, a gain of 0.1.
    EXPECT_NEAR(voices->linearGain(), 0.1, 1e-5);
    m->SetFloat("SoundVolume", -80);  // silent: exactly nothing, not 1/10000
    EXPECT_EQ(fx->linearGain(), 0.0f);
    EXPECT_EQ(voices->linearGain(), 0.0f);
    // Muting a group leaves its parent audible.
    EXPECT_GT(master->linearGain(), 0.0f);
    m->SetFloat("MasterVolume", -80);
    // Effects goes back to 0 dB so that only the master can be what silences Voices.
    m->SetFloat("SoundVolume", 0);
    EXPECT_EQ(voices->linearGain(), 0.0f);  // a muted ancestor mutes the group
    // Only the bottom of the range is cut to zero; just above it a small gain remains.
    EXPECT_EQ(AudioMixer::DbToGain(-79.9f) > 0, true);

    // An unknown parameter is refused, and the caller's variable keeps its value.
    v = 7;
    EXPECT_FALSE(m->SetFloat("Nope", 0));
    EXPECT_FALSE(m->GetFloat("Nope", v));
    EXPECT_EQ(v, 7);
}

TEST(AudioMixer, BadFilesNameTheFileAndPath) {
    struct Case {
        const char* json;
        const char* where;
    };
    // Each text breaks one rule, beside the path its error must name: for example, a second group
    // without a parent is reported at /groups/1, while an unknown parent is reported at the parent
    // key itself.
    const Case cases[] = {
        {R"({"groups": []})", "M.json: /groups:"},
        {R"({"groups": [{"name": "A", "parent": "A"}]})", "/groups/0:"},
        {R"({"groups": [{"name": "A"}, {"name": "B"}]})", "/groups/1:"},
        {R"({"groups": [{"name": "A"}, {"name": "B", "parent": "C"}]})", "/groups/1/parent:"},
        {R"({"groups": [{"name": "A"}, {"name": "A", "parent": "A"}]})", "/groups/1:"},
        {R"({"groups": [{"name": "A", "volume": "loud"}]})", "/groups/0/volume:"},
        {R"({"groups": [{"name": "A", "gain": 1}]})", "/groups/0/gain:"},
        {R"({"groups": [{"name": "A"}], "exposed": [{"name": "X", "group": "B"}]})", "/exposed/0/group:"},
        {R"({"groups": [{"name": "A"}], "exposed": [{"name": "X", "group": "A"}, {"name": "X", "group": "A"}]})", "/exposed/1:"},
        {R"({"groups": [{"name": "A"}], "snapshots": []})", "/snapshots:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            Mixer(c.json);
            // Reached only when the bad text did not throw. An exception of another type is not
            // caught here and fails the test too.
            ADD_FAILURE() << "accepted";
        } catch (const vb::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.where), std::string::npos) << e.what();
        }
    }
}

// Loading by name and checking the log need the engine fixture, unlike the tests above.
class MixerAssets : public vbtest::EngineTest {};

TEST_F(MixerAssets, TheGameMixerAndItsGroupsAreSharedAssets) {
    auto mixer = vb::Resources::Load<AudioMixer>("MainMixer");
    ASSERT_TRUE(mixer);
    auto fx = vb::Resources::Load<vb::AudioMixerGroup>("MainMixer/Effects");
    ASSERT_TRUE(fx);
    // Compares pointers: both routes must give one object, or a volume set through the mixer would
    // miss sources that hold the group.
    EXPECT_EQ(fx, mixer->FindGroup("Effects"));  // the same group a source routed by name gets
    // A mixer's name without a group part stands for its master group.
    EXPECT_EQ(vb::Resources::Load<vb::AudioMixerGroup>("MainMixer"), mixer->masterGroup());

    // The game mutes its effects with "SoundVolume".
    float v = 1;
    ASSERT_TRUE(mixer->GetFloat("SoundVolume", v));
    EXPECT_EQ(v, 0.0f);
    // A gain of exactly 1 needs 0 dB on Effects and on the groups above it.
    EXPECT_EQ(fx->linearGain(), 1.0f);
    mixer->SetFloat("SoundVolume", -80);
    EXPECT_EQ(fx->linearGain(), 0.0f);

    // A missing group or mixer gives null and a logged error, not an exception.
    EXPECT_FALSE(vb::Resources::Load<vb::AudioMixerGroup>("MainMixer/Music"));
    EXPECT_TRUE(Logged("has no group 'Music'", vb::LogType::Error));
    EXPECT_FALSE(vb::Resources::Load<AudioMixer>("NoMixer"));
    EXPECT_TRUE(Logged("NoMixer", vb::LogType::Error));
}

}  // namespace
