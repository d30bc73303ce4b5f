// The render module: the window (or, headless, an off-screen software surface), the SDL renderer,
// the per-frame camera passes, overlay passes, animators and particles.
//
// Frame points: Animate() evaluates animators (before LateUpdate); PostLateUpdate() advances
// particles on game time; Render() draws every camera by depth, then the overlay passes by order,
// then presents.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/renderer.h"

namespace vb {

class Texture;
class Texture2D;
class RenderTexture;

class RenderSystem : public EngineSystem {
public:
    RenderSystem();
    ~RenderSystem() override;

    static RenderSystem* Get();

    // The SDL side: the window, the renderer, the frame targets and renderer-side textures
    // (render_system_internal.h, for the engine's own drawing code).
    struct Native;
    Native& native() const { return *native_; }
    bool headless() const;

    // Creates the target of a render texture now; false without a renderer.
    bool CreateTarget(const RenderTexture& rt);
    void ReleaseTarget(const Texture& t);

    // Draw passes after every camera (interface overlays), ascending order; returns an id for removal.
    // Inside a pass the target is the screen and screenContext() maps screen pixels (origin
    // bottom-left) to it.
    int AddOverlayPass(int order, std::function<void()> draw);
    void RemoveOverlayPass(int id);
    RenderContext& screenContext();

    // With a window every frame is drawn. Headless nothing would show a frame, so only the frames
    // asked for are drawn: RequestCapture() has the next frame drawn (its cameras, their render
    // textures and the overlays), and ReadPixels and SaveScreenshot read it until another one is.
    void RequestCapture() { captureRequested_ = true; }
    // Whether the coming frame's render step draws.
    bool drawsNextFrame() const;
    // Frames drawn since the renderer started.
    uint64_t framesDrawn() const { return framesDrawn_; }

    // The last drawn frame; false with an error when none has been drawn yet.
    bool SaveScreenshot(const std::string& pngPath);
    // RGBA of the last drawn frame; x, y from the top-left corner, rows from the top. Empty when no
    // frame has been drawn yet.
    std::vector<uint8_t> ReadPixels(int x, int y, int w, int h);

    // Frame pacing for the application's loop. vSyncCount 1 waits for the display at Present
    // (window only); targetFrameRate > 0 caps the frame rate, -1 leaves it to vsync (or, without
    // vsync, to the display's refresh rate).
    int vSyncCount() const { return vSyncCount_; }
    void set_vSyncCount(int n);
    int targetFrameRate() const { return targetFrameRate_; }
    void set_targetFrameRate(int fps) { targetFrameRate_ = fps; }
    // Sleeps so that frames keep to the cap; the app calls it once per frame after Engine::Frame.
    // Headless it returns at once.
    void PaceFrame();
    double displayRefreshRate() const { return refreshRate_; }
    // Whether presenting really waits for the display (the driver may refuse vsync).
    bool vSyncActive() const { return vsyncActive_; }
    // Frames per second PaceFrame keeps to; 0 headless. With vsync in effect the display sets the
    // pace and this is only a guard for windows whose presents stop waiting (minimised, hidden).
    double frameRateCap() const;

    struct Stats {
        int cameras = 0;
        int renderers = 0;   // drawn, summed over cameras
        int drawCalls = 0;
        int triangles = 0;
        int particles = 0;   // alive
    };
    const Stats& lastFrameStats() const { return stats_; }

    // EngineSystem
    void Init() override;
    void Shutdown() override;
    void Animate() override;
    void PostLateUpdate() override;
    void Render() override;

    // Generation of the current SDL renderer (bumped at every Init); textures made for another
    // generation are stale.
    uint64_t generation() const { return generation_; }

private:
    void RenderCamera(Camera* cam, std::vector<Renderer*>& candidates);
    void UpdateScreenSize();

    std::unique_ptr<Native> native_;
    int frameW_ = 0, frameH_ = 0;
    bool frameBlank_ = false;  // the frame is black and nothing asked to draw
    bool captureRequested_ = false;
    uint64_t framesDrawn_ = 0;
    uint64_t generation_ = 0;
    bool ownsVideo_ = false;

    struct OverlayPass {
        int id;
        int order;
        std::function<void()> draw;
    };
    std::vector<OverlayPass> overlays_;
    int nextOverlayId_ = 1;

    void ReadVSync();

    int vSyncCount_ = 1;
    bool vsyncActive_ = false;
    int targetFrameRate_ = -1;
    double refreshRate_ = 60;
    uint64_t lastPaceTicks_ = 0;
    Stats stats_;
};

}  // namespace vb
