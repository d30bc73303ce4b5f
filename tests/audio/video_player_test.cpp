// The video player on a small video the test encodes itself with FFmpeg's libraries.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <fstream>

#include "engine/audio/audio_listener.h"
#include "engine/core/gameobject.h"
#include "engine/core/time.h"
#include "engine/video/video_player.h"
#include "support/fixture.h"

namespace {

using Rgb = std::array<int, 3>;
// Both sizes are even, so the half-size colour planes come out whole. Five pictures at 10 per
// second make a video of 0.5 s, and the step counts in the tests below are worked out from that.
constexpr int kW = 64, kH = 48, kFps = 10;
const Rgb kColors[] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}, {0, 0, 0}};  // 0.1 s each

// Writes one solid-coloured frame per colour, MPEG-4 in an MP4 file.
bool EncodeVideo(const std::string& path) {
    AVFormatContext* oc = nullptr;
    // The container format is chosen from the path's extension. Nothing else is allocated yet, so
    // this is the one early return; later failures clear ok and fall through to the cleanup at the
    // end.
    if (avformat_alloc_output_context2(&oc, nullptr, nullptr, path.c_str()) < 0) return false;
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    AVStream* st = avformat_new_stream(oc, nullptr);
    AVCodecContext* c = codec ? avcodec_alloc_context3(codec) : nullptr;
    bool ok = codec && st && c;
    if (ok) {
        c->width = kW;
        c->height = kH;
        c->time_base = {1, kFps};
        c->framerate = {kFps, 1};
        c->pix_fmt = AV_PIX_FMT_YUV420P;
        // Each picture is a key frame, and the fixed low quantiser below keeps the decoded colours
        // close to the ones put in.
        c->gop_size = 1;
        c->flags |= AV_CODEC_FLAG_QSCALE;
        c->global_quality = FF_QP2LAMBDA * 2;
        // Containers such as MP4 store the codec header once for the whole file. The flag must be
        // set before the codec is opened, and the stream parameters copied after it, since opening
        // is what produces that header.
        if (oc->oformat->flags & AVFMT_GLOBALHEADER) c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        ok = avcodec_open2(c, codec, nullptr) >= 0 && avcodec_parameters_from_context(st->codecpar, c) >= 0;
    }
    if (ok) {
        // This is a request: writing the header may replace the stream's time base. Packets are
        // therefore rescaled in drain; if the stream ended up with 1/1000, pts 3 in tenths of a
        // second would become 300.
        st->time_base = c->time_base;
        ok = avio_open(&oc->pb, path.c_str(), AVIO_FLAG_WRITE) >= 0 && avformat_write_header(oc, nullptr) >= 0;
    }
    AVFrame* f = av_frame_alloc();
    AVPacket* pkt = av_packet_alloc();
    auto drain = [&] {
        // The loop ends when the encoder wants more input or, after the flush, has nothing left.
        // Writing takes over the packet's data and leaves pkt blank for the next round.
        while (avcodec_receive_packet(c, pkt) == 0) {
            pkt->duration = 1;  // one frame; without it the file's edit list drops the last picture
            av_packet_rescale_ts(pkt, c->time_base, st->time_base);
            pkt->stream_index = st->index;
            ok = ok && av_interleaved_write_frame(oc, pkt) >= 0;
        }
    };
    if (ok) {
        f->format = AV_PIX_FMT_YUV420P;
        f->width = kW;
        f->height = kH;
        ok = av_frame_get_buffer(f, 0) >= 0;
    }
    for (int i = 0; ok && i < static_cast<int>(std::size(kColors)); ++i) {
        // The encoder may still hold a reference to the last picture's buffer; this gives the
        // frame its own copy in that case.
        ok = av_frame_make_writable(f) >= 0;
        auto [r, g, b] = kColors[i];
        // Integer RGB to limited-range YUV. Red (255, 0, 0) gives y = 16958 / 256 + 16 = 82, u =
        // 91 and v = 240; white gives y = 235.
        const int y = (66 * r + 129 * g + 25 * b + 128) / 256 + 16;
        const int u = (-38 * r - 74 * g + 112 * b + 128) / 256 + 128;
        const int v = (112 * r - 94 * g - 18 * b + 128) / 256 + 128;
        // Rows are filled one by one because linesize can be larger than the picture width.
        for (int row = 0; row < kH; ++row) memset(f->data[0] + row * f->linesize[0], y, kW);
        for (int row = 0; row < kH / 2; ++row) {
            memset(f->data[1] + row * f->linesize[1], u, kW / 2);
            memset(f->data[2] + row * f->linesize[2], v, kW / 2);
        }
        f->pts = i;
        ok = ok && avcodec_send_frame(c, f) >= 0;
        drain();
    }
    if (ok) {
        // A null frame tells the encoder to give up the packets it still holds. They have to be
        // written before the trailer, which completes the file.
        avcodec_send_frame(c, nullptr);
        drain();
        ok = av_write_trailer(oc) >= 0;
    }
    av_packet_free(&pkt);
    av_frame_free(&f);
    avcodec_free_context(&c);
    // The context holds the pointer to the open file, so the file is closed before the context is
    // freed.
    if (oc && oc->pb) avio_closep(&oc->pb);
    avformat_free_context(oc);
    return ok;
}

class VideoPlayerTest : public vbtest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        file_ = dataDir_ + "/tip.mp4";
        ASSERT_TRUE(EncodeVideo(file_));
        player_ = vb::GameObject::Create("Tip")->AddComponent<vb::VideoPlayer>();
        player_->url = file_;
        // The handlers count and collect, so tests can check how often an event came as well as
        // that it came.
        player_->prepareCompleted.AddCallable([this](vb::VideoPlayer* p) {
            EXPECT_EQ(p, player_);
            ++prepared_;
        });
        player_->errorReceived.AddCallable([this](vb::VideoPlayer* p, const std::string& m) {
            EXPECT_EQ(p, player_);
            errors_.push_back(m);
        });
    }
    Rgb Pixel() const {
        if (!player_->texture()) return {-1, -1, -1};
        vb::Color32 c = player_->texture()->GetPixel32(kW / 2, kH / 2);
        return {c.r, c.g, c.b};
    }
    // The tolerance of 40 absorbs rounding and lossy coding. Any two colours in the table differ
    // by 255 in at least one channel, so a wrong picture still fails.
    void ExpectColor(const Rgb& want) {
        Rgb got = Pixel();
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], 40) << "channel " << i;
    }
    std::string file_;
    vb::VideoPlayer* player_ = nullptr;
    int prepared_ = 0;
    std::vector<std::string> errors_;
};

// Starts the player from inside its own event. Subscribed twice, it also calls Play on a player
// that is already playing.
struct Playing {
    int plays = 0;
    void Handler(vb::VideoPlayer* p) {
        ++plays;
        p->Play();
    }
};

TEST_F(VideoPlayerTest, PrepareCompletesLaterForEverySubscription) {
    player_->Prepare();
    // Subscribed after Prepare, and twice: each subscription is called.
    Playing h;
    player_->prepareCompleted.AddCallable([&](vb::VideoPlayer* p) { h.Handler(p); });
    player_->prepareCompleted.AddCallable([&](vb::VideoPlayer* p) { h.Handler(p); });
    EXPECT_FALSE(player_->isPrepared());
    EXPECT_EQ(prepared_, 0);
    // Preparation finishes during a frame, not inside Prepare, which is why handlers added after
    // the call are still reached.
    Step(1, 0.025);
    EXPECT_EQ(prepared_, 1);
    EXPECT_EQ(h.plays, 2);
    EXPECT_TRUE(player_->isPrepared());
    EXPECT_TRUE(player_->isPlaying());
    EXPECT_EQ(player_->width(), kW);
    EXPECT_EQ(player_->height(), kH);
    ASSERT_TRUE(player_->texture());
    EXPECT_EQ(player_->texture()->width(), kW);
    EXPECT_EQ(player_->texture()->height(), kH);
    ExpectColor(kColors[0]);
    EXPECT_TRUE(errors_.empty());
}

TEST_F(VideoPlayerTest, PlaysOnUnscaledTimeToTheEnd) {
    // The tips pause the game and its sounds while a video plays.
    vb::Time::set_timeScale(0);
    vb::AudioListener::set_pause(true);
    player_->Play();  // prepares first
    EXPECT_FALSE(player_->isPlaying());
    Step(1, 0.025);  // prepared, first picture, time 0
    ASSERT_TRUE(player_->isPlaying());
    EXPECT_EQ(prepared_, 1);
    uint32_t version = player_->texture()->version();
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        // The frame that prepares adds no play time, so two steps reach 0.05 s and four more reach
        // 0.15 s. Sampling mid-picture keeps clear of the moments when pictures change.
        Step(i == 0 ? 2 : 4, 0.025);  // the middle of picture i: 0.05, 0.15, ...
        EXPECT_NEAR(player_->time(), 0.05 + 0.1 * i, 1e-4);
        ExpectColor(kColors[i]);
        EXPECT_TRUE(player_->isPlaying());
        if (i > 0) {
            EXPECT_GT(player_->texture()->version(), version);  // uploaded again
        }
        version = player_->texture()->version();
    }
    Step(1, 0.025);
    EXPECT_TRUE(player_->isPlaying());  // 0.475 of 0.5 s
    Step(1, 0.025);
    EXPECT_FALSE(player_->isPlaying());
    ExpectColor(kColors[4]);  // the last picture stays
    Step(10, 0.025);
    EXPECT_FALSE(player_->isPlaying());
    EXPECT_TRUE(errors_.empty());
}

TEST_F(VideoPlayerTest, StopRewindsAndReleases) {
    player_->Play();
    // One step prepares and the other nine advance the time: 9 * 0.025 = 0.225 s.
    Step(10, 0.025);  // 0.225 s in: the third picture
    ExpectColor(kColors[2]);
    player_->Stop();
    EXPECT_FALSE(player_->isPlaying());
    EXPECT_FALSE(player_->isPrepared());
    EXPECT_EQ(player_->time(), 0.0);
    Step(4, 0.025);
    ExpectColor(kColors[2]);  // stopped: nothing moves
    player_->Play();
    Step(1, 0.025);
    EXPECT_TRUE(player_->isPlaying());
    ExpectColor(kColors[0]);  // from the start again
    EXPECT_EQ(prepared_, 2);

    // Prepare on a prepared player reopens it from the start.
    Step(9, 0.025);
    ExpectColor(kColors[2]);
    // The player was playing, but Prepare does not resume it: it ends up prepared, on the first
    // picture and standing still.
    player_->Prepare();
    EXPECT_FALSE(player_->isPlaying());
    Step(1, 0.025);
    EXPECT_EQ(prepared_, 3);
    ExpectColor(kColors[0]);
    EXPECT_FALSE(player_->isPlaying());
}

TEST_F(VideoPlayerTest, FilesThatCannotPlayReportAnError) {
    std::string junk = dataDir_ + "/junk.mp4";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // player opens the file.
    std::ofstream(junk) << "this is not a video";
    struct Case {
        std::string url;
        const char* says;
    };
    const Case cases[] = {{dataDir_ + "/missing.mp4", "missing.mp4"}, {junk, "junk.mp4"}, {"", "no url"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // One player goes through all the cases, so a failure must not keep it from trying the
        // next url.
        errors_.clear();
        player_->url = c.url;
        player_->Play();
        Step(1, 0.025);
        ASSERT_EQ(errors_.size(), 1u);
        EXPECT_NE(errors_[0].find(c.says), std::string::npos) << errors_[0];
        EXPECT_FALSE(player_->isPlaying());
        EXPECT_FALSE(player_->isPrepared());
        Step(3, 0.025);
        EXPECT_EQ(errors_.size(), 1u);  // reported once
    }
    EXPECT_EQ(prepared_, 0);

    // Nobody listening: the engine says it itself.
    player_->errorReceived.Clear();
    player_->Prepare();
    Step(1, 0.025);
    EXPECT_TRUE(Logged("VideoPlayer: The video player has no url", vb::LogType::Warning));
}

}  // namespace

namespace {

TEST_F(VideoPlayerTest, LoopsFromItsFirstPictureAndShowsInItsImage) {
    auto* image = vb::GameObject::Create("Picture")->AddComponent<vb::RawImage>();
    player_->targetImage = image;
    player_->isLooping = true;
    player_->Play();
    Step(1, 0.025);
    EXPECT_EQ(image->texture, player_->texture()) << "the image shows the player's picture once prepared";
    // The time past the end carries over into the next round: 22 * 0.025 = 0.55 s, less the 0.5 s
    // length, leaves 0.05 s. Eight more steps reach 0.25 s, the middle of the third picture.
    Step(22, 0.025);  // 0.55 s: the first picture of the second round
    EXPECT_TRUE(player_->isPlaying());
    EXPECT_NEAR(player_->time(), 0.05, 1e-4);
    ExpectColor(kColors[0]);
    Step(8, 0.025);
    ExpectColor(kColors[2]);
    EXPECT_EQ(prepared_, 1) << "a loop is no new preparation";
    EXPECT_TRUE(errors_.empty());
}

}  // namespace
