/*
 * Decodes a video file picture by picture with FFmpeg and copies each picture into a texture when
 * its time comes. Prepare only marks the player; the next Update opens the file, shows the first
 * picture and raises the event. From then on Update advances time_ and ShowDueFrames pulls
 * pictures from the Decoder until one lies in the future. That picture waits in the decoder as
 * pending, so it must be shown or discarded before the next one is decoded.
 */
#include "engine/video/video_player.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/registration.h"
#include "engine/core/time.h"

namespace vb {

namespace {
std::string AvError(int code) {
    char buf[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, buf, sizeof buf);
    return buf;
}
}  // namespace

// Owns the FFmpeg state of one open file. Times are in seconds from the first picture.
struct VideoPlayer::Decoder {
    AVFormatContext* fmt = nullptr;
    AVCodecContext* codec = nullptr;
    AVPacket* pkt = nullptr;
    AVFrame* frame = nullptr;
    SwsContext* sws = nullptr;
    int stream = -1;
    double timeBase = 0;
    double frameDuration = 0;   // seconds of one frame
    // Timestamp of the first picture, subtracted from all others so playback starts at 0 even if
    // the file's stamps do not. Rewind keeps it.
    int64_t firstPts = AV_NOPTS_VALUE;
    bool pending = false;       // `frame` holds a decoded picture not shown yet
    double pendingTime = 0;
    double pendingDuration = 0;
    bool ended = false;         // no more pictures
    double endTime = 0;         // when the last shown picture's time is over

    // These calls accept null, so a decoder that failed halfway through Open is destroyed the same
    // way.
    ~Decoder() {
        sws_freeContext(sws);
        av_frame_free(&frame);
        av_packet_free(&pkt);
        avcodec_free_context(&codec);
        avformat_close_input(&fmt);
    }

    // Opens the file; an error text on failure.
    std::string Open(const std::string& path) {
        if (path.empty()) return "The video player has no url to play.";
        int r = avformat_open_input(&fmt, path.c_str(), nullptr, nullptr);
        if (r < 0) return "Cannot read the video file " + path + ": " + AvError(r);
        if ((r = avformat_find_stream_info(fmt, nullptr)) < 0) return "Cannot read the video file " + path + ": " + AvError(r);
        const AVCodec* dec = nullptr;
        stream = av_find_best_stream(fmt, AVMEDIA_TYPE_VIDEO, -1, -1, &dec, 0);
        if (stream < 0 || !dec) return "The file " + path + " holds no playable video stream.";
        AVStream* st = fmt->streams[stream];
        codec = avcodec_alloc_context3(dec);
        if (!codec) return "Out of memory opening " + path;
        if ((r = avcodec_parameters_to_context(codec, st->codecpar)) < 0 || (r = avcodec_open2(codec, dec, nullptr)) < 0)
            return "Cannot decode the video in " + path + ": " + AvError(r);
        if (codec->width <= 0 || codec->height <= 0) return "The video in " + path + " has no picture size.";
        timeBase = av_q2d(st->time_base);
        // Pictures carry their own duration in most files; this is the fallback.
        AVRational rate = st->r_frame_rate.num > 0 ? st->r_frame_rate : st->avg_frame_rate;
        // The inverse of the rate: 30000/1001 pictures a second gives about 0.0334 s. With no
        // known rate, 0.04 s is used.
        frameDuration = rate.num > 0 ? av_q2d(av_inv_q(rate)) : 1.0 / 25.0;
        pkt = av_packet_alloc();
        frame = av_frame_alloc();
        if (!pkt || !frame) return "Out of memory opening " + path;
        return {};
    }

    // Decodes the next picture into `frame`; false at the end of the stream (or on a broken packet
    // run, which ends playback the same way).
    bool DecodeNext() {
        // Alternates between taking a picture out and feeding packets in, since one packet need
        // not yield one picture. Each call overwrites frame.
        for (;;) {
            int r = avcodec_receive_frame(codec, frame);
            if (r == 0) {
                int64_t pts = frame->best_effort_timestamp;
                if (pts == AV_NOPTS_VALUE) pts = frame->pts;
                double t;
                if (pts == AV_NOPTS_VALUE) {
                    // Without a timestamp the picture follows directly on the previous one; for
                    // the first picture that is 0 + 0.
                    t = pendingTime + pendingDuration;
                } else {
                    if (firstPts == AV_NOPTS_VALUE) firstPts = pts;
                    // With a time base of 1/90000, a stamp 3003 after the first gives about 0.0334
                    // s.
                    t = static_cast<double>(pts - firstPts) * timeBase;
                }
#if LIBAVUTIL_VERSION_MAJOR < 58
                const int64_t dur = frame->pkt_duration;
#else
                const int64_t dur = frame->duration;
#endif
                pendingTime = t;
                pendingDuration = dur > 0 ? static_cast<double>(dur) * timeBase : frameDuration;
                pending = true;
                return true;
            }
            if (r == AVERROR_EOF) return false;
            if (r != AVERROR(EAGAIN)) return false;
            // The decoder wants input.
            for (;;) {
                r = av_read_frame(fmt, pkt);
                if (r < 0) {
                    // A null packet makes the codec hand out the pictures it still holds, and then
                    // report the end of the stream.
                    avcodec_send_packet(codec, nullptr);  // drain
                    break;
                }
                // Packets of other streams, such as sound, are released and skipped until one of
                // ours has been sent.
                bool ours = pkt->stream_index == stream;
                if (ours) avcodec_send_packet(codec, pkt);
                av_packet_unref(pkt);
                if (ours) break;
            }
        }
    }

    // Back to the first picture, for looping.
    bool Rewind() {
        if (av_seek_frame(fmt, stream, 0, AVSEEK_FLAG_BACKWARD) < 0) return false;
        // Clears the drained state too; without this the codec would go on reporting the end of
        // the stream.
        avcodec_flush_buffers(codec);
        pending = false;
        ended = false;
        pendingTime = 0;
        pendingDuration = 0;
        return true;
    }

    // Converts `frame` into the texture's RGBA rows (top row first).
    void ToRgba(Texture2D& tex) {
        const int w = tex.width(), h = tex.height();
        // The context is reused while sizes and format stay the same. A picture whose size differs
        // from the texture's is scaled to fit it.
        sws = sws_getCachedContext(sws, frame->width, frame->height, static_cast<AVPixelFormat>(frame->format), w, h,
                                   AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!sws) return;
        uint8_t* dst[4] = {tex.mutableData(), nullptr, nullptr, nullptr};
        int stride[4] = {w * 4, 0, 0, 0};
        sws_scale(sws, frame->data, frame->linesize, 0, frame->height, dst, stride);
        tex.Apply();
    }
};

// Defined here because destroying the unique_ptr needs the complete Decoder type.
VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

// Closes the current file at once but leaves playWhenPrepared_ alone, so a Play already requested
// still takes effect.
void VideoPlayer::Prepare() {
    if (state_ == State::Preparing) return;
    dec_.reset();
    playing_ = false;
    time_ = 0;
    state_ = State::Preparing;
}

void VideoPlayer::Play() {
    if (state_ == State::Prepared) {
        playing_ = true;
        return;
    }
    playWhenPrepared_ = true;
    if (state_ == State::Idle) Prepare();
}

// The texture is not cleared, so it goes on showing the last picture.
void VideoPlayer::Stop() {
    dec_.reset();
    state_ = State::Idle;
    playing_ = false;
    playWhenPrepared_ = false;
    time_ = 0;
}

// The state is reset before the event is raised, so a handler may call Prepare or Play again. The
// log warning appears only when nobody listens.
void VideoPlayer::Fail(const std::string& message) {
    dec_.reset();
    state_ = State::Idle;
    playing_ = false;
    playWhenPrepared_ = false;
    if (errorReceived.empty()) Debug::LogWarning(std::string_view("VideoPlayer: " + message));
    errorReceived.Raise(this, message);
}

void VideoPlayer::Open() {
    auto d = std::make_unique<Decoder>();
    std::string err = d->Open(url);
    // The first picture is decoded here to prove that there is one; it stays pending for
    // ShowDueFrames.
    if (err.empty() && !d->DecodeNext()) err = "The video file " + url + " holds no pictures.";
    if (!err.empty()) {
        Fail(err);
        return;
    }
    dec_ = std::move(d);
    width_ = dec_->codec->width;
    height_ = dec_->codec->height;
    // An existing texture is resized in place, so those already holding it see the new video.
    if (!texture_) texture_ = std::make_shared<Texture2D>(width_, height_);
    else if (texture_->width() != width_ || texture_->height() != height_) texture_->Reinitialize(width_, height_);
    time_ = 0;
    if (RawImage* img = targetImage.get()) img->texture = texture_;
    ShowDueFrames();  // the first picture shows once prepared
    state_ = State::Prepared;
    if (playWhenPrepared_) {
        playWhenPrepared_ = false;
        playing_ = true;
    }
    // Raised last, when the state is complete, so a handler may call Stop or Prepare; Update
    // returns without touching the decoder again.
    prepareCompleted.Raise(this);
}

// Shows every picture whose time has come, leaving the newest in the texture. At 25 pictures a
// second and time_ = 0.1, those at 0, 0.04 and 0.08 are converted and the one at 0.12 stays
// pending. The small margin absorbs rounding.
void VideoPlayer::ShowDueFrames() {
    Decoder& d = *dec_;
    while (!d.ended) {
        if (!d.pending && !d.DecodeNext()) {
            d.ended = true;
            break;
        }
        if (d.pendingTime > time_ + 1e-6) break;
        d.ToRgba(*texture_);
        d.pending = false;
        d.endTime = d.pendingTime + d.pendingDuration;
    }
}

void VideoPlayer::Update() {
    if (state_ == State::Preparing) {
        Open();
        return;
    }
    if (!playing_ || !dec_) return;
    time_ += Time::unscaledDeltaTime();
    ShowDueFrames();
    // Running out of pictures is not yet the end: the last one stays up for its own duration, so
    // one at 0.96 lasting 0.04 ends at 1.0.
    if (dec_->ended && time_ >= dec_->endTime - 1e-6) {
        // A loop goes on with the time past the end, so its pace stays that of the video.
        if (isLooping && dec_->endTime > 0 && dec_->Rewind()) {
            // With an end at 1.0, a time of 1.013 goes on at 0.013. The check for endTime > 0
            // keeps fmod from dividing by zero.
            time_ = std::fmod(time_, dec_->endTime);
            ShowDueFrames();
            return;
        }
        // Reached without looping or when rewinding fails; the player stays prepared with the last
        // picture showing.
        playing_ = false;
        time_ = dec_->endTime;
    }
}

// A player that is prepared but not playing keeps its file open.
void VideoPlayer::OnDisable() {
    if (playing_ || state_ == State::Preparing) Stop();
}

void VideoPlayer::OnDestroy() { dec_.reset(); }

VB_REGISTER(VideoPlayer);

}  // namespace vb
