// Audio sources, the listener and mixer routing on OpenAL's null output: the engine's play state
// and what OpenAL is told (source state, gain, pitch, looping, listener gain).
#include <AL/al.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/gameobject.h"
#include "engine/core/registration.h"
#include "support/fixture.h"

namespace {

using vb::AudioListener;
using vb::AudioSource;
using vb::AudioSystem;

constexpr double kDt = 1.0 / 64;  // exact in binary, so play time adds up exactly

class AudioSourceTest : public vbtest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(AudioSystem::Get());
        ASSERT_TRUE(AudioSystem::Get()->hasDevice()) << "the null output should open under ALSOFT_DRIVERS=null";
    }
    // A clip of `seconds` (a multiple of 1/64) at 8 kHz.
    static std::shared_ptr<vb::AudioClip> Clip(double seconds, const char* name = "tone") {
        std::vector<float> s(static_cast<size_t>(std::llround(seconds * 8000)));
        for (size_t i = 0; i < s.size(); ++i) s[i] = 0.5f * std::sin(static_cast<float>(i) * 0.3f);
        return vb::AudioClip::Create(name, std::move(s), 1, 8000);
    }
    AudioSource* Source(std::shared_ptr<vb::AudioClip> clip = nullptr) {
        auto* go = vb::GameObject::Create("Speaker");
        auto* src = go->AddComponent<AudioSource>();
        src->clip = std::move(clip);
        return src;
    }
    void Frames(int n) { Step(n, kDt); }
    std::vector<unsigned> Names(const AudioSource* s) { return AudioSystem::Get()->SourceNamesOf(*s); }
    static ALint State(unsigned al) {
        ALint st = 0;
        alGetSourcei(al, AL_SOURCE_STATE, &st);
        return st;
    }
    static float Gain(unsigned al) {
        ALfloat g = -1;
        alGetSourcef(al, AL_GAIN, &g);
        return g;
    }
};

TEST_F(AudioSourceTest, PlaysForTheClipsLengthTimesPitch) {
    auto clip = Clip(0.5);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    struct Case {
        float pitch;
        int frames;  // frames the clip is heard for
    };
    for (Case c : {Case{1, 32}, Case{2, 16}, Case{0.5f, 64}}) {
        SCOPED_TRACE(c.pitch);
        AudioSource* s = Source(clip);
        s->pitch = c.pitch;
        EXPECT_FALSE(s->isPlaying());
        s->Play();
        EXPECT_TRUE(s->isPlaying());
        ASSERT_EQ(Names(s).size(), 1u);
        unsigned al = Names(s)[0];
        ASSERT_NE(al, 0u);
        EXPECT_EQ(State(al), AL_PLAYING);
        Frames(1);
        ALfloat pitch = 0;
        alGetSourcef(al, AL_PITCH, &pitch);
        EXPECT_FLOAT_EQ(pitch, c.pitch);
        Frames(c.frames - 2);
        EXPECT_TRUE(s->isPlaying());
        Frames(1);
        EXPECT_FALSE(s->isPlaying());
        EXPECT_NE(State(al), AL_PLAYING);  // the device is told, though its own clock lags the frames
        vb::Destroy(s->gameObject());
    }
    // Play restarts from the beginning.
    AudioSource* s = Source(clip);
    s->Play();
    Frames(20);
    s->Play();
    Frames(31);
    EXPECT_TRUE(s->isPlaying());
    Frames(1);
    EXPECT_FALSE(s->isPlaying());
    // Nothing to play: nothing plays.
    AudioSource* empty = Source();
    empty->Play();
    EXPECT_FALSE(empty->isPlaying());
}

TEST_F(AudioSourceTest, StopPauseAndLoop) {
    AudioSource* s = Source(Clip(0.5));
    s->loop = true;
    s->Play();
    unsigned al = Names(s)[0];
    Frames(1);
    ALint looping = 0;
    alGetSourcei(al, AL_LOOPING, &looping);
    EXPECT_EQ(looping, AL_TRUE);
    Frames(200);  // six and a quarter times round
    EXPECT_TRUE(s->isPlaying());
    s->loop = false;
    Frames(22);  // 201 frames in: the lap under way has 23 frames left, and finishes
    EXPECT_TRUE(s->isPlaying());
    Frames(1);
    EXPECT_FALSE(s->isPlaying());

    s->Play();
    s->PlayOneShot(Clip(1.0), 0.5f);
    auto names = Names(s);
    ASSERT_EQ(names.size(), 2u);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    for (unsigned n : names) EXPECT_EQ(State(n), AL_PAUSED);
    Frames(100);
    EXPECT_FALSE(s->isPlaying());
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(Names(s).empty());
    for (unsigned n : names) EXPECT_NE(State(n), AL_PLAYING);

    // Pause keeps the position; Play after it starts over.
    s->Play();
    Frames(10);
    s->Pause();
    Frames(10);
    s->Play();
    Frames(31);
    EXPECT_TRUE(s->isPlaying());
    Frames(1);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapEachOtherAndTheClip) {
    auto shot = Clip(0.25);
    AudioSource* s = Source(Clip(0.5));
    s->Play();
    s->PlayOneShot(shot);
    Frames(8);
    s->PlayOneShot(shot, 0.5f);
    auto names = Names(s);
    ASSERT_EQ(names.size(), 3u);
    EXPECT_NE(names[1], names[2]);
    for (unsigned n : names) EXPECT_EQ(State(n), AL_PLAYING);
    Frames(1);
    EXPECT_FLOAT_EQ(Gain(names[1]), 1.0f);
    EXPECT_FLOAT_EQ(Gain(names[2]), 0.5f);
    // Each sound ends at its own time: the first shot at 16 frames, the second at 24, the clip at 32.
    Frames(6);
    EXPECT_EQ(Names(s).size(), 3u);
    Frames(1);
    EXPECT_EQ(Names(s).size(), 2u);
    Frames(7);
    EXPECT_EQ(Names(s).size(), 2u);
    Frames(1);
    EXPECT_EQ(Names(s).size(), 1u);
    Frames(7);
    EXPECT_TRUE(s->isPlaying());
    Frames(1);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(Names(s).empty());

    // Pitch makes a one-shot shorter too; a null clip is refused with a warning.
    s->pitch = 2;
    s->PlayOneShot(shot);
    Frames(8);
    EXPECT_FALSE(s->isPlaying());
    s->PlayOneShot(nullptr);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(Logged("null audio clip", vb::LogType::Warning));
}

TEST_F(AudioSourceTest, ListenerPauseHoldsEverySoundAndSoundsStartedMeanwhileWait) {
    auto clip = Clip(0.5);
    AudioSource* early = Source(Clip(2.0));  // 128 frames; long enough that the device has not finished it
    early->Play();
    // A source paused on its own stays paused through the global pause and after it.
    AudioSource* held = Source(clip);
    held->Play();
    held->Pause();
    Frames(10);
    AudioListener::set_pause(true);
    EXPECT_TRUE(AudioListener::pause());
    unsigned alEarly = Names(early)[0];
    EXPECT_EQ(State(alEarly), AL_PAUSED);

    AudioSource* late = Source(clip);
    late->Play();
    late->PlayOneShot(clip);
    for (unsigned n : Names(late)) EXPECT_EQ(State(n), AL_INITIAL);  // waiting, not started
    Frames(500);
    // Still playing: held sounds count as playing, and no time passes for them.
    EXPECT_TRUE(early->isPlaying());
    EXPECT_TRUE(late->isPlaying());
    EXPECT_EQ(State(alEarly), AL_PAUSED);
    for (unsigned n : Names(late)) EXPECT_EQ(State(n), AL_INITIAL);

    AudioListener::set_pause(false);
    EXPECT_EQ(State(alEarly), AL_PLAYING);
    for (unsigned n : Names(late)) EXPECT_EQ(State(n), AL_PLAYING);
    EXPECT_EQ(State(Names(held)[0]), AL_PAUSED);
    EXPECT_FALSE(held->isPlaying());
    Frames(31);
    EXPECT_TRUE(late->isPlaying());
    Frames(1);
    EXPECT_FALSE(late->isPlaying());  // a whole clip after the pause ended
    Frames(85);
    EXPECT_TRUE(early->isPlaying());
    Frames(1);
    EXPECT_FALSE(early->isPlaying());  // 10 + 118 frames of play
}

// The null output's mixer (like a real device) runs on the wall clock, the play state on frames.
// A sound the device finished while the frames lagged behind is not started again by a pause.
TEST_F(AudioSourceTest, ASoundTheDeviceFinishedIsNotReplayedAfterAPause) {
    AudioSource* s = Source(Clip(0.125));
    s->Play();
    unsigned al = Names(s)[0];
    for (int i = 0; i < 100 && State(al) == AL_PLAYING; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(State(al), AL_STOPPED);
    EXPECT_TRUE(s->isPlaying());  // no frame has passed
    AudioListener::set_pause(true);
    AudioListener::set_pause(false);
    EXPECT_EQ(State(al), AL_STOPPED);
    Frames(7);
    EXPECT_TRUE(s->isPlaying());
    Frames(1);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, GainIsVolumeTimesMixerGroupAndListenerVolumeIsGlobal) {
    auto mixer = vb::Resources::Load<vb::AudioMixer>("MainMixer");
    auto fx = vb::Resources::Load<vb::AudioMixerGroup>("MainMixer/Effects");
    ASSERT_TRUE(mixer && fx);
    AudioSource* s = Source(Clip(0.5));
    s->loop = true;
    s->volume = 0.5f;
    s->outputAudioMixerGroup = fx;
    s->Play();
    s->PlayOneShot(Clip(1.0), 0.5f);
    auto names = Names(s);
    EXPECT_FLOAT_EQ(Gain(names[0]), 0.5f);
    struct Case {
        float db;
        float clipGain;
    };
    for (Case c : {Case{-80, 0}, Case{-6.0206f, 0.25f}, Case{-100, 0}, Case{0, 0.5f}}) {
        SCOPED_TRACE(c.db);
        ASSERT_TRUE(mixer->SetFloat("SoundVolume", c.db));
        Frames(1);
        EXPECT_NEAR(Gain(names[0]), c.clipGain, 1e-4);
        EXPECT_NEAR(Gain(names[1]), c.clipGain * 0.5f, 1e-4);
        EXPECT_TRUE(s->isPlaying());  // muting changes what is heard, not what plays
    }
    s->volume = 3;  // volume is 0..1
    s->outputAudioMixerGroup = nullptr;
    Frames(1);
    EXPECT_FLOAT_EQ(Gain(names[0]), 1.0f);

    for (auto [set, read] : {std::pair{0.3f, 0.3f}, {1.5f, 1.0f}, {-1.0f, 0.0f}, {1.0f, 1.0f}}) {
        AudioListener::set_volume(set);
        EXPECT_FLOAT_EQ(AudioListener::volume(), read);
        ALfloat g = -1;
        alGetListenerf(AL_GAIN, &g);
        EXPECT_FLOAT_EQ(g, read);
    }
}

TEST_F(AudioSourceTest, PlayOnAwakeEnableDisableAndDestroy) {
    auto clip = Clip(0.5);
    // Added in code: no clip yet, so nothing plays at creation.
    AudioSource* coded = Source(clip);
    EXPECT_FALSE(coded->isPlaying());

    // An inactive object whose source has a clip plays it when activated, and when copied.
    auto* go = vb::GameObject::Create("Speaker");
    go->SetActive(false);
    auto* s = go->AddComponent<AudioSource>();
    s->clip = clip;
    EXPECT_FALSE(s->isPlaying());
    go->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    auto* copy = vb::Instantiate(go)->GetComponent<AudioSource>();
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->isPlaying());
    EXPECT_EQ(copy->clip, clip);

    s->playOnAwake = false;
    go->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    go->SetActive(true);
    EXPECT_FALSE(s->isPlaying());

    // Disabled: stops, and refuses to play.
    s->Play();
    s->set_enabled(false);
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    s->PlayOneShot(clip);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(Logged("Can not play a disabled audio source", vb::LogType::Warning));

    // Destroyed mid-sound: its OpenAL source is stopped.
    unsigned al = Names(copy)[0];
    vb::Destroy(copy->gameObject());
    Frames(1);
    EXPECT_NE(State(al), AL_PLAYING);
}

TEST_F(AudioSourceTest, DesignerFieldsLoadFromContent) {
    AudioSource* s = Source();
    const vb::TypeInfo& t = AudioSource::StaticType();
    vb::LoadContext ctx;
    ctx.file = "inline";
    auto set = [&](const char* field, const vb::Json& j) {
        const vb::FieldInfo* f = t.FindField(field);
        ASSERT_TRUE(f) << field;
        f->ops->fromJson(f->address(s), j, ctx);
    };
    set("clip", "gunshot");
    set("outputAudioMixerGroup", "MainMixer/Effects");
    set("loop", true);
    set("volume", 0.25);
    set("pitch", 1.5);
    set("playOnAwake", false);
    ASSERT_TRUE(s->clip);
    EXPECT_EQ(s->clip->name, "gunshot");
    EXPECT_EQ(s->outputAudioMixerGroup, vb::Resources::Load<vb::AudioMixerGroup>("MainMixer/Effects"));
    EXPECT_TRUE(s->loop);
    EXPECT_FLOAT_EQ(s->volume, 0.25f);
    EXPECT_FLOAT_EQ(s->pitch, 1.5f);
    EXPECT_FALSE(s->playOnAwake);
    // Play and Stop are callable by name (animation events, bindings).
    EXPECT_TRUE(vb::InvokeMethod(s, "Play"));
    EXPECT_TRUE(s->isPlaying());
    EXPECT_TRUE(vb::InvokeMethod(s, "Stop"));
    EXPECT_FALSE(s->isPlaying());
    EXPECT_THROW(set("clip", "no_such_clip"), vb::ContentError);
}

TEST_F(AudioSourceTest, MoreSoundsThanDeviceSourcesStillKeepTime) {
    auto clip = Clip(0.25);
    AudioSource* s = Source(clip);
    for (int i = 0; i < 400; ++i) s->PlayOneShot(clip);
    auto names = Names(s);
    ASSERT_EQ(names.size(), 400u);
    EXPECT_EQ(names.back(), 0u);  // beyond the device's sources: unheard
    EXPECT_NE(names.front(), 0u);
    EXPECT_EQ(CountLogged("further sounds play unheard"), 1);
    Frames(15);
    EXPECT_TRUE(s->isPlaying());
    Frames(1);
    EXPECT_FALSE(s->isPlaying());
    // Every source went back to the pool.
    for (int i = 0; i < 100; ++i) s->PlayOneShot(clip);
    for (unsigned n : Names(s)) EXPECT_NE(n, 0u);
}

// No output device at all: nothing is heard, everything else behaves the same. OpenAL picks its
// output once per process, so this runs only when the test has its process to itself (as under ctest).
class AudioWithoutDevice : public AudioSourceTest {
protected:
    void SetUp() override {
        setenv("ALSOFT_DRIVERS", "none", 1);
        vbtest::EngineTest::SetUp();
    }
    void TearDown() override {
        vbtest::EngineTest::TearDown();
        setenv("ALSOFT_DRIVERS", "null", 1);
    }
};

TEST_F(AudioWithoutDevice, SoundsKeepTimeUnheard) {
    ASSERT_TRUE(AudioSystem::Get());
    if (AudioSystem::Get()->hasDevice()) GTEST_SKIP() << "OpenAL chose its output earlier in this process";
    AudioSource* s = Source(Clip(0.5));
    s->Play();
    s->PlayOneShot(Clip(0.25));
    for (unsigned n : Names(s)) EXPECT_EQ(n, 0u);
    Frames(10);
    AudioListener::set_pause(true);
    AudioListener::set_volume(0.5f);
    Frames(100);
    EXPECT_TRUE(s->isPlaying());
    AudioListener::set_pause(false);
    Frames(5);
    EXPECT_EQ(Names(s).size(), 2u);
    Frames(1);
    EXPECT_EQ(Names(s).size(), 1u);  // the one-shot after 16 frames of play
    Frames(15);
    EXPECT_TRUE(s->isPlaying());
    Frames(1);
    EXPECT_FALSE(s->isPlaying());
}

}  // namespace
