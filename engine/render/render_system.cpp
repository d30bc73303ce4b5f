#include "engine/render/render_system.h"

#include <SDL_image.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/project.h"
#include "engine/core/time.h"
#include "engine/platform/screen.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/particles.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"

namespace vb {

namespace {
RenderSystem* g_instance = nullptr;
uint64_t g_generation = 0;

template <class C>
bool LiveBehaviour(const C* c) {
    const GameObject* g = c->gameObject();
    return g && c->alive() && !c->destroyPending() && !g->isTemplate() && c->enabled() && g->activeInHierarchy();
}

SDL_ScaleMode ScaleOf(FilterMode f) { return f == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear; }
}  // namespace

VB_ENGINE_SYSTEM(RenderSystem, 40);

RenderSystem::RenderSystem() = default;

RenderSystem::~RenderSystem() {
    if (renderer_) Shutdown();
    if (g_instance == this) g_instance = nullptr;
}

RenderSystem* RenderSystem::Get() { return g_instance; }

void RenderSystem::Init() {
    g_instance = this;
    generation_ = ++g_generation;
    EngineConfig cfg;
    if (Engine::Exists()) cfg = Engine::Get().config();
    int w = std::max(1, cfg.width), h = std::max(1, cfg.height);
    Screen::SetSize(w, h);

    if (!cfg.headless) {
        if (!SDL_WasInit(SDL_INIT_VIDEO)) {
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) ownsVideo_ = true;
            else Debug::LogError(std::string("Video start failed: ") + SDL_GetError());
        }
        if (SDL_WasInit(SDL_INIT_VIDEO)) {
            // A window larger than the display would hang off it: shrink it, keeping its shape, to
            // fit the display's usable area with a margin.
            SDL_Rect usable{};
            if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
                double fit = std::min(0.9 * usable.w / w, 0.9 * usable.h / h);
                if (fit < 1) {
                    w = std::max(1, static_cast<int>(w * fit));
                    h = std::max(1, static_cast<int>(h * fit));
                    Screen::SetSize(w, h);
                }
            }
            std::string title;
            const Json& app = ProjectSettings::Section("application");
            if (app.is_object() && app.contains("title") && app["title"].is_string()) title = app["title"].get<std::string>();
            window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
            if (!window_) Debug::LogError(std::string("Window creation failed: ") + SDL_GetError());
        }
        if (window_) {
            Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
            if (vSyncCount_ > 0) flags |= SDL_RENDERER_PRESENTVSYNC;
            renderer_ = SDL_CreateRenderer(window_, -1, flags);
            if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
            if (!renderer_) {
                Debug::LogError(std::string("Renderer creation failed: ") + SDL_GetError());
                SDL_DestroyWindow(window_);
                window_ = nullptr;
            }
        }
        if (window_) {
            int display = SDL_GetWindowDisplayIndex(window_);
            SDL_DisplayMode mode;
            if (SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) refreshRate_ = mode.refresh_rate;
            float ddpi = 0;
            if (SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) Screen::SetDpi(ddpi);
            ReadVSync();
        }
    }
    if (!renderer_) {
        // Headless: a software renderer; frames are drawn into an off-screen target texture.
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
        if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
        if (!renderer_) Debug::LogError(std::string("Software renderer creation failed: ") + SDL_GetError());
    }
    lastPaceTicks_ = SDL_GetPerformanceCounter();
    UpdateScreenSize();
}

void RenderSystem::Shutdown() {
    overlays_.clear();
    if (frameTexture_) SDL_DestroyTexture(frameTexture_);
    frameTexture_ = nullptr;
    frameW_ = frameH_ = 0;
    if (renderer_) SDL_DestroyRenderer(renderer_);  // also frees every texture made on it
    renderer_ = nullptr;
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    ownsVideo_ = false;
    generation_ = ++g_generation;  // whatever was made on the old renderer is stale now
    if (g_instance == this) g_instance = nullptr;
}

void RenderSystem::UpdateScreenSize() {
    if (!renderer_) return;
    int w = Screen::width(), h = Screen::height();
    if (window_) {
        if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return;
        w = std::max(1, w);
        h = std::max(1, h);
        if (w != Screen::width() || h != Screen::height()) Screen::SetSize(w, h);
    }
    if (frameTexture_ && w == frameW_ && h == frameH_) return;
    if (frameTexture_) SDL_DestroyTexture(frameTexture_);
    frameTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!frameTexture_) {
        Debug::LogError(std::string("Frame texture creation failed: ") + SDL_GetError());
        frameW_ = frameH_ = 0;
        return;
    }
    frameW_ = w;
    frameH_ = h;
    frameBlank_ = false;
    SDL_SetRenderTarget(renderer_, frameTexture_);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
}

// ---- textures ----

SDL_Texture* RenderSystem::TextureOf(const Texture2D& t) {
    if (!renderer_) return nullptr;
    Texture::GpuSlot& g = t.gpu();
    bool stale = g.generation != generation_ || !g.tex;
    if (!stale && (g.w != t.width() || g.h != t.height())) {
        SDL_DestroyTexture(g.tex);
        stale = true;
    }
    if (stale) {
        g.tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, t.width(), t.height());
        if (!g.tex) {
            g.generation = 0;
            return nullptr;
        }
        g.generation = generation_;
        g.w = t.width();
        g.h = t.height();
        g.uploadedVersion = 0;
        g.filter = t.filterMode();
        SDL_SetTextureScaleMode(g.tex, ScaleOf(g.filter));
    }
    if (g.uploadedVersion != t.version()) {
        SDL_UpdateTexture(g.tex, nullptr, t.data(), t.width() * 4);
        g.uploadedVersion = t.version();
    }
    if (g.filter != t.filterMode()) {
        g.filter = t.filterMode();
        SDL_SetTextureScaleMode(g.tex, ScaleOf(g.filter));
    }
    return g.tex;
}

SDL_Texture* RenderSystem::TextureOf(const Texture& t) {
    if (auto* t2 = dynamic_cast<const Texture2D*>(&t)) return TextureOf(*t2);
    if (auto* rt = dynamic_cast<const RenderTexture*>(&t)) {
        if (!CreateTarget(*rt)) return nullptr;
        Texture::GpuSlot& g = t.gpu();
        if (g.filter != t.filterMode()) {
            g.filter = t.filterMode();
            SDL_SetTextureScaleMode(g.tex, ScaleOf(g.filter));
        }
        return g.tex;
    }
    return nullptr;
}

bool RenderSystem::CreateTarget(const RenderTexture& rt) {
    if (!renderer_) return false;
    Texture::GpuSlot& g = rt.gpu();
    if (g.tex && g.generation == generation_ && g.w == rt.width() && g.h == rt.height()) return true;
    if (g.tex && g.generation == generation_) SDL_DestroyTexture(g.tex);
    g.tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, rt.width(), rt.height());
    if (!g.tex) {
        g.generation = 0;
        Debug::LogError(std::string("Render texture creation failed: ") + SDL_GetError());
        return false;
    }
    g.generation = generation_;
    g.w = rt.width();
    g.h = rt.height();
    g.filter = rt.filterMode();
    SDL_SetTextureScaleMode(g.tex, ScaleOf(g.filter));
    SDL_Texture* prev = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, g.tex);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_SetRenderTarget(renderer_, prev);
    return true;
}

void RenderSystem::ReleaseTarget(const Texture& t) {
    Texture::GpuSlot& g = t.gpu();
    if (renderer_ && g.tex && g.generation == generation_) {
        if (SDL_GetRenderTarget(renderer_) == g.tex) SDL_SetRenderTarget(renderer_, frameTexture_);
        SDL_DestroyTexture(g.tex);
    }
    g.tex = nullptr;
    g.generation = 0;
}

// ---- overlay passes ----

int RenderSystem::AddOverlayPass(int order, std::function<void()> draw) {
    int id = nextOverlayId_++;
    overlays_.push_back({id, order, std::move(draw)});
    std::stable_sort(overlays_.begin(), overlays_.end(),
                     [](const OverlayPass& a, const OverlayPass& b) { return a.order < b.order; });
    return id;
}

void RenderSystem::RemoveOverlayPass(int id) {
    overlays_.erase(std::remove_if(overlays_.begin(), overlays_.end(), [id](const OverlayPass& p) { return p.id == id; }),
                    overlays_.end());
}

// ---- frame points ----

void RenderSystem::Animate() {
    float dt = Time::deltaTime();
    std::vector<Animator*> list = Animator::all();
    for (Animator* a : list) {
        if (!LiveBehaviour(a)) continue;
        try {
            a->Advance(dt);
        } catch (const std::exception& e) {
            Engine::ReportException(&e, "Animator");
        }
    }
}

void RenderSystem::PostLateUpdate() {
    float dt = Time::deltaTime();
    std::vector<ParticleSystem*> list = ParticleSystem::all();
    int alive = 0;
    for (ParticleSystem* ps : list) {
        if (!LiveBehaviour(ps)) continue;
        try {
            ps->Step(dt);
        } catch (const std::exception& e) {
            Engine::ReportException(&e, "ParticleSystem");
        }
        alive += ps->particleCount();
    }
    stats_.particles = alive;
}

namespace {
struct Candidate {
    Renderer* r;
    int layerValue;
    int order;
    Vector3 pos;
    float depth;  // along the current camera's view
    uint64_t creation;
    bool cullable;
};
}  // namespace

void RenderSystem::RenderCamera(Camera* cam, std::vector<Renderer*>& list) {
    SDL_Texture* target = frameTexture_;
    int W = frameW_, H = frameH_;
    if (cam->targetTexture) {
        target = TextureOf(*cam->targetTexture);
        if (!target) return;
        W = cam->targetTexture->width();
        H = cam->targetTexture->height();
    }
    if (W <= 0 || H <= 0) return;
    SDL_SetRenderTarget(renderer_, target);
    if (cam->clearFlags == CameraClearFlags::SolidColor) {
        SDL_Color c = RenderContext::ToSdl(cam->backgroundColor);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderClear(renderer_);
    }

    // World -> target pixels (top-left origin).
    Transform* ct = cam->transform();
    Vector3 P = ct->position();
    Quaternion inv = ct->rotation().inverse();
    Vector3 ex = inv * Vector3(1, 0, 0), ey = inv * Vector3(0, 1, 0), ez = inv * Vector3(0, 0, 1);
    // Rows of the inverse rotation: local = (ex ey ez) * (world - P)
    float halfH = cam->orthographicSize != 0 ? cam->orthographicSize : 1e-6f;
    float halfW = halfH * static_cast<float>(W) / static_cast<float>(H);
    float sx = static_cast<float>(W) / (2 * halfW), sy = -static_cast<float>(H) / (2 * halfH);
    RenderContext ctx;
    ctx.sdl = renderer_;
    ctx.camera = cam;
    ctx.width = W;
    ctx.height = H;
    float r0[3] = {ex.x, ey.x, ez.x}, r1[3] = {ex.y, ey.y, ez.y}, r2[3] = {ex.z, ey.z, ez.z};
    ctx.m[0] = r0[0] * sx;
    ctx.m[1] = r0[1] * sx;
    ctx.m[2] = r0[2] * sx;
    ctx.m[3] = -(r0[0] * P.x + r0[1] * P.y + r0[2] * P.z) * sx + W * 0.5f;
    ctx.m[4] = r1[0] * sy;
    ctx.m[5] = r1[1] * sy;
    ctx.m[6] = r1[2] * sy;
    ctx.m[7] = -(r1[0] * P.x + r1[1] * P.y + r1[2] * P.z) * sy + H * 0.5f;

    // The view's world rectangle, for skipping sprites that are out of sight.
    Bounds view;
    {
        Vector3 corners[4] = {cam->ViewportToWorldPoint({0, 0, 0}), cam->ViewportToWorldPoint({1, 0, 0}),
                              cam->ViewportToWorldPoint({1, 1, 0}), cam->ViewportToWorldPoint({0, 1, 0})};
        // The aspect of the current target (the camera's own aspect uses the same size).
        view = Bounds(corners[0], Vector3());
        for (auto& c : corners) view.Encapsulate(c);
        view.extents.z = 1e9f;
    }

    std::vector<Candidate> cands;
    cands.reserve(list.size());
    for (Renderer* r : list) {
        GameObject* g = r->gameObject();
        if (!(cam->cullingMask & (1 << (g->layer() & 31)))) continue;
        Vector3 pos = r->transform()->position();
        float depth = r2[0] * (pos.x - P.x) + r2[1] * (pos.y - P.y) + r2[2] * (pos.z - P.z);
        if (depth < cam->nearClipPlane || depth > cam->farClipPlane) continue;
        bool cullable = dynamic_cast<SpriteRenderer*>(r) != nullptr;
        if (cullable) {
            Bounds b = r->bounds();
            Vector3 bmin = b.min(), bmax = b.max(), vmin = view.min(), vmax = view.max();
            if (bmax.x < vmin.x || bmin.x > vmax.x || bmax.y < vmin.y || bmin.y > vmax.y) continue;
        }
        cands.push_back({r, SortingLayers::GetLayerValueFromID(r->sortingLayerID()), r->sortingOrder, pos, depth,
                         r->creationIndex(), cullable});
    }
    std::sort(cands.begin(), cands.end(), [](const Candidate& a, const Candidate& b) {
        if (a.layerValue != b.layerValue) return a.layerValue < b.layerValue;
        if (a.order != b.order) return a.order < b.order;
        if (a.depth != b.depth) return a.depth > b.depth;  // farther first
        return a.creation < b.creation;
    });
    for (const Candidate& c : cands) {
        try {
            c.r->Draw(ctx);
        } catch (const std::exception& e) {
            ctx.Flush();
            Engine::ReportException(&e, "Renderer.Draw");
        }
    }
    ctx.Flush();
    stats_.renderers += static_cast<int>(cands.size());
    stats_.drawCalls += ctx.drawCalls;
    stats_.triangles += ctx.trianglesDrawn;
}

void RenderSystem::Render() {
    if (!renderer_) return;
    // Headless, a frame nobody asked for is never seen: drawing it in software would only cost time.
    if (!drawsNextFrame()) return;
    captureRequested_ = false;
    UpdateScreenSize();
    if (!frameTexture_) return;
    int particles = stats_.particles;
    stats_ = Stats{};
    stats_.particles = particles;

    std::vector<Renderer*> live;
    live.reserve(Renderer::all().size());
    for (Renderer* r : Renderer::all())
        if (LiveBehaviour(r)) live.push_back(r);

    std::vector<Camera*> cams = Camera::allCameras();
    // A frame with nothing to draw stays black; clearing it again would only cost time.
    ++framesDrawn_;
    if (cams.empty() && overlays_.empty() && frameBlank_ && !window_) return;
    frameBlank_ = cams.empty() && overlays_.empty();
    SDL_SetRenderTarget(renderer_, frameTexture_);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    for (Camera* cam : cams) {
        RenderCamera(cam, live);
        ++stats_.cameras;
    }

    SDL_SetRenderTarget(renderer_, frameTexture_);
    screenCtx_ = RenderContext();
    screenCtx_.sdl = renderer_;
    screenCtx_.width = frameW_;
    screenCtx_.height = frameH_;
    screenCtx_.m[0] = 1;
    screenCtx_.m[1] = 0;
    screenCtx_.m[2] = 0;
    screenCtx_.m[3] = 0;
    screenCtx_.m[4] = 0;
    screenCtx_.m[5] = -1;
    screenCtx_.m[6] = 0;
    screenCtx_.m[7] = static_cast<float>(frameH_);
    std::vector<OverlayPass> passes = overlays_;
    for (const OverlayPass& p : passes) {
        if (std::none_of(overlays_.begin(), overlays_.end(), [&](const OverlayPass& o) { return o.id == p.id; }))
            continue;
        try {
            p.draw();
        } catch (const std::exception& e) {
            Engine::ReportException(&e, "overlay pass");
        }
        screenCtx_.Flush();
        SDL_SetRenderTarget(renderer_, frameTexture_);
    }
    stats_.drawCalls += screenCtx_.drawCalls;
    stats_.triangles += screenCtx_.trianglesDrawn;

    if (window_) {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_SetTextureBlendMode(frameTexture_, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer_, frameTexture_, nullptr, nullptr);
        SDL_RenderPresent(renderer_);
    } else {
        SDL_RenderFlush(renderer_);
    }
}

// ---- reading the frame ----

std::vector<uint8_t> RenderSystem::ReadPixels(int x, int y, int w, int h) {
    std::vector<uint8_t> out;
    if (!renderer_ || !frameTexture_ || framesDrawn_ == 0 || w <= 0 || h <= 0) return out;
    SDL_Rect r{x, y, w, h};
    SDL_Rect full{0, 0, frameW_, frameH_};
    SDL_Rect clip;
    if (!SDL_IntersectRect(&r, &full, &clip)) return out;
    if (clip.w != w || clip.h != h) return out;
    out.resize(static_cast<size_t>(w) * h * 4);
    SDL_Texture* prev = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, frameTexture_);
    if (SDL_RenderReadPixels(renderer_, &clip, SDL_PIXELFORMAT_RGBA32, out.data(), w * 4) != 0) out.clear();
    SDL_SetRenderTarget(renderer_, prev);
    return out;
}

bool RenderSystem::SaveScreenshot(const std::string& path) {
    if (framesDrawn_ == 0) {
        Debug::LogError("Screenshot: no frame has been drawn (headless, ask for one with RequestCapture)");
        return false;
    }
    std::vector<uint8_t> px = ReadPixels(0, 0, frameW_, frameH_);
    if (px.empty()) {
        Debug::LogError("Screenshot: no finished frame to save");
        return false;
    }
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(px.data(), frameW_, frameH_, 32, frameW_ * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    // The frame is opaque; a PNG with the target's alpha would look washed out in viewers.
    for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) Debug::LogError("Screenshot: cannot write " + path + ": " + IMG_GetError());
    SDL_FreeSurface(s);
    return ok;
}

// ---- pacing ----

void RenderSystem::ReadVSync() {
    SDL_RendererInfo info;
    vsyncActive_ = window_ && renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 &&
                   (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

void RenderSystem::set_vSyncCount(int n) {
    vSyncCount_ = std::max(0, n);
    if (renderer_ && window_) {
        SDL_RenderSetVSync(renderer_, vSyncCount_ > 0 ? 1 : 0);
        ReadVSync();
    }
}

double RenderSystem::frameRateCap() const {
    if (!window_) return 0;
    if (targetFrameRate_ > 0) return targetFrameRate_;
    // Asked for vsync but the driver does not wait: keep to the display's rate ourselves.
    return vsyncActive_ ? 2 * refreshRate_ : refreshRate_;
}

void RenderSystem::PaceFrame() {
    if (!window_) return;
    double fps = frameRateCap();
    uint64_t freq = SDL_GetPerformanceFrequency();
    uint64_t now = SDL_GetPerformanceCounter();
    if (fps <= 0) {
        lastPaceTicks_ = now;
        return;
    }
    uint64_t period = static_cast<uint64_t>(static_cast<double>(freq) / fps);
    uint64_t due = lastPaceTicks_ + period;
    if (now < due) {
        double ms = static_cast<double>(due - now) * 1000.0 / static_cast<double>(freq);
        if (ms > 1.5) SDL_Delay(static_cast<Uint32>(ms - 1.0));
        while (SDL_GetPerformanceCounter() < due) {
        }
        lastPaceTicks_ = due;
    } else {
        // Late: start counting again from now rather than trying to catch up.
        lastPaceTicks_ = now;
    }
}

}  // namespace vb
