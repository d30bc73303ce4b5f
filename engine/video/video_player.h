// VideoPlayer: plays a video file into an RGBA frame buffer (FFmpeg decoding, no sound track).
//
//  - url is a file path. Prepare opens it at the next frame's update and raises prepareCompleted
//    (every subscription is called, so a handler added twice runs twice), or errorReceived with a
//    message when the file cannot be played. Prepare while preparing does nothing; otherwise it
//    reopens the file from its start.
//  - Play starts playback (preparing first when needed); Stop ends it, rewinds and releases the
//    file (the next Play prepares again). isPlaying is true from Play until the last frame's time has
//    passed or Stop.
//  - Playback follows unscaled time: it goes on while the game is paused (time scale 0) or the
//    listener's pause holds the sounds.
//  - isLooping starts the video again from its first picture when its end is reached.
//  - texture() holds the current picture (null before the first one); a new picture bumps its
//    version, so the renderer uploads it again. A UI image or sprite can show it; targetImage, when
//    set, is given the picture as soon as the video is prepared.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"

namespace vb {

class VideoPlayer : public Behaviour {
    VB_COMPONENT(VideoPlayer, Behaviour)
public:
    VideoPlayer();
    ~VideoPlayer() override;

    std::string url;
    bool isLooping = false;
    Ref<RawImage> targetImage;
    VB_FIELDS(url, isLooping, targetImage)

    Event<VideoPlayer*> prepareCompleted;
    Event<VideoPlayer*, const std::string&> errorReceived;

    void Prepare();
    void Play();
    void Stop();
    VB_METHODS(Prepare, Play, Stop)

    bool isPrepared() const { return state_ == State::Prepared; }
    bool isPreparing() const { return state_ == State::Preparing; }
    bool isPlaying() const { return playing_; }
    double time() const { return time_; }  // seconds from the video's start
    int width() const { return width_; }
    int height() const { return height_; }
    const std::shared_ptr<Texture2D>& texture() const { return texture_; }

    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    struct Decoder;

private:
    enum class State { Idle, Preparing, Prepared };
    void Open();
    void Fail(const std::string& message);
    void ShowDueFrames();

    std::unique_ptr<Decoder> dec_;
    State state_ = State::Idle;
    bool playing_ = false;
    bool playWhenPrepared_ = false;
    double time_ = 0;
    int width_ = 0, height_ = 0;
    std::shared_ptr<Texture2D> texture_;
};

}  // namespace vb
