/*
 * Draws each frame through SDL into an off-screen frame texture, then copies that to the window if
 * there is one. Init sets up the window and renderer, Render draws the cameras and then the
 * overlay passes, and PaceFrame waits until the next frame is due. GPU textures sit in slots on
 * the texture objects, stamped with a generation number that changes with the renderer, so a slot
 * from an earlier renderer is rebuilt instead of used. SDL's current render target is shared by
 * all of this: code that switches it either restores it or sets it again before more drawing.
 */
#include "engine/render/render_system.h"
#include "engine/render/quality_settings.h"
#include "engine/render/render_system_internal.h"

#include <SDL_image.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/project.h"
#include "engine/core/time.h"
#include "engine/platform/files.h"
#include "engine/platform/screen.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/particles.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"

namespace vb {

namespace {
RenderSystem* g_instance = nullptr;
// Lives outside the class so that a second RenderSystem goes on counting and cannot match slots
// stamped by the first. Init raises it before use, which leaves 0 free to mark a slot without a
// texture.
uint64_t g_generation = 0;

template <class C>
bool LiveBehaviour(const C* c) {
    const GameObject* g = c->gameObject();
    return g && c->alive() && !c->destroyPending() && !g->isTemplate() && c->enabled() && g->activeInHierarchy();
}

SDL_ScaleMode ScaleOf(FilterMode f) { return f == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear; }

// A PNG is encoded into memory first: SDL_image's file writer does not report a failing final
// write (a full disk), and the file itself is then written with a checked, atomic write.
std::optional<std::vector<uint8_t>> EncodePng(SDL_Surface* s) {
    // The stream callbacks below reach this local through data1, so the stream must not be used
    // after the function returns.
    struct Sink {
        std::vector<uint8_t> bytes;
        size_t pos = 0;
    } sink;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return std::nullopt;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &sink;
    rw->size = [](SDL_RWops* c) -> Sint64 { return static_cast<Sink*>(c->hidden.unknown.data1)->bytes.size(); };
    rw->seek = [](SDL_RWops* c, Sint64 offset, int whence) -> Sint64 {
        Sink& k = *static_cast<Sink*>(c->hidden.unknown.data1);
        Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? static_cast<Sint64>(k.pos)
                                                                          : static_cast<Sint64>(k.bytes.size());
        // A position before the start is refused, but one past the end is allowed; the next write
        // fills the gap with zeros.
        if (base + offset < 0) return -1;
        k.pos = static_cast<size_t>(base + offset);
        return static_cast<Sint64>(k.pos);
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* c, const void* p, size_t size, size_t n) -> size_t {
        Sink& k = *static_cast<Sink*>(c->hidden.unknown.data1);
        size_t len = size * n;
        // Grows just as far as needed: with 10 bytes held and the position at 8, writing 4 bytes
        // gives a size of 12. A write that lies within the data overwrites it, as happens after
        // seeking back.
        if (k.bytes.size() < k.pos + len) k.bytes.resize(k.pos + len);
        std::copy_n(static_cast<const uint8_t*>(p), len, k.bytes.begin() + static_cast<std::ptrdiff_t>(k.pos));
        k.pos += len;
        return n;
    };
    rw->close = [](SDL_RWops* c) -> int {
        SDL_FreeRW(c);
        return 0;
    };
    // The last argument hands the stream over: SDL_image closes it, and the close callback frees
    // it.
    bool ok = IMG_SavePNG_RW(s, rw, 1) == 0;
    if (!ok) return std::nullopt;
    // The explicit move is needed because a member of a local would otherwise be copied into the
    // result.
    return std::move(sink.bytes);
}
}  // namespace

VB_ENGINE_SYSTEM(RenderSystem, 40);

RenderSystem::RenderSystem() : native_(std::make_unique<Native>(*this)) {}

RenderSystem::~RenderSystem() {
    // Shutdown leaves the renderer null, so an earlier explicit call is not repeated here.
    if (native_->renderer) Shutdown();
    if (g_instance == this) g_instance = nullptr;
}

RenderSystem* RenderSystem::Get() { return g_instance; }

// Goes by the window, not the configuration, so a run whose window could not be created counts as
// headless too.
bool RenderSystem::headless() const { return native_->window == nullptr; }
RenderContext& RenderSystem::screenContext() { return native_->screenContext; }

void RenderSystem::Init() {
    // Set first, because QualitySettings::Reset at the end reaches this object through Get().
    g_instance = this;
    generation_ = ++g_generation;
    EngineConfig cfg;
    if (Engine::Exists()) cfg = Engine::Get().config();
    int w = std::max(1, cfg.width), h = std::max(1, cfg.height);
    Screen::SetSize(w, h);

    if (!cfg.headless) {
        if (!SDL_WasInit(SDL_INIT_VIDEO)) {
            // Ownership is noted only when this call started video, so Shutdown leaves alone a
            // subsystem that was already running.
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) ownsVideo_ = true;
            else Debug::LogError(std::string("Video start failed: ") + SDL_GetError());
        }
        if (SDL_WasInit(SDL_INIT_VIDEO)) {
            // A window larger than the display would hang off it: shrink it, keeping its shape, to
            // fit the display's usable area with a margin.
            SDL_Rect usable{};
            if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
                // The smaller ratio keeps the shape. A 1920x1080 window on a 1600x900 usable area
                // gets 0.75 and becomes 1440x810. Ratios of 1 or more are ignored, so a small
                // window is not enlarged.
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
            native_->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
            if (!native_->window) Debug::LogError(std::string("Window creation failed: ") + SDL_GetError());
        }
        if (native_->window) {
            Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
            if (vSyncCount_ > 0) flags |= SDL_RENDERER_PRESENTVSYNC;
            native_->renderer = SDL_CreateRenderer(native_->window, -1, flags);
            // Second try, in software and without vsync. If this fails as well, the window is
            // destroyed and the headless branch below takes over.
            if (!native_->renderer) native_->renderer = SDL_CreateRenderer(native_->window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
            if (!native_->renderer) {
                Debug::LogError(std::string("Renderer creation failed: ") + SDL_GetError());
                SDL_DestroyWindow(native_->window);
                native_->window = nullptr;
            }
        }
        if (native_->window) {
            int display = SDL_GetWindowDisplayIndex(native_->window);
            SDL_DisplayMode mode;
            if (SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) refreshRate_ = mode.refresh_rate;
            float ddpi = 0;
            if (SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) Screen::SetDpi(ddpi);
            // The vsync flag was only a request; this asks the renderer what it really got.
            ReadVSync();
        }
    }
    if (!native_->renderer) {
        // Headless: a software renderer; frames are drawn into an off-screen target texture.
        native_->surface = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
        // The renderer draws on this surface and does not own it, so the surface has to outlive
        // it; Shutdown frees them in that order.
        if (native_->surface) native_->renderer = SDL_CreateSoftwareRenderer(native_->surface);
        if (!native_->renderer) Debug::LogError(std::string("Software renderer creation failed: ") + SDL_GetError());
    }
    lastPaceTicks_ = SDL_GetPerformanceCounter();
    UpdateScreenSize();
    // Comes after the renderer exists, because a changed vsync count is applied to it at once.
    QualitySettings::Reset();
}

// The order matters: the frame texture goes before the renderer, which would free it too, and the
// renderer goes before the surface or window it draws on. Each pointer is nulled, so a second call
// finds nothing left to free.
void RenderSystem::Shutdown() {
    overlays_.clear();
    if (native_->frameTexture) SDL_DestroyTexture(native_->frameTexture);
    native_->frameTexture = nullptr;
    frameW_ = frameH_ = 0;
    if (native_->renderer) SDL_DestroyRenderer(native_->renderer);  // also frees every texture made on it
    native_->renderer = nullptr;
    if (native_->surface) SDL_FreeSurface(native_->surface);
    native_->surface = nullptr;
    if (native_->window) SDL_DestroyWindow(native_->window);
    native_->window = nullptr;
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    ownsVideo_ = false;
    // Texture slots may still hold pointers that died with the renderer. Raising the number
    // invalidates them all without visiting any texture.
    generation_ = ++g_generation;  // whatever was made on the old renderer is stale now
    if (g_instance == this) g_instance = nullptr;
}

void RenderSystem::UpdateScreenSize() {
    // Runs at start and before each drawn frame. With a window the size comes from the renderer
    // and is passed on to Screen; headless, Screen decides the size.
    if (!native_->renderer) return;
    int w = Screen::width(), h = Screen::height();
    if (native_->window) {
        // This is a size in pixels, which on a high-DPI display can be larger than the window size
        // that was asked for.
        if (SDL_GetRendererOutputSize(native_->renderer, &w, &h) != 0) return;
        w = std::max(1, w);
        h = std::max(1, h);
        if (w != Screen::width() || h != Screen::height()) Screen::SetSize(w, h);
    }
    if (native_->frameTexture && w == frameW_ && h == frameH_) return;
    if (native_->frameTexture) SDL_DestroyTexture(native_->frameTexture);
    native_->frameTexture = SDL_CreateTexture(native_->renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!native_->frameTexture) {
        Debug::LogError(std::string("Frame texture creation failed: ") + SDL_GetError());
        frameW_ = frameH_ = 0;
        return;
    }
    frameW_ = w;
    frameH_ = h;
    // Keeps Render from taking its blank-frame shortcut on the strength of the previous texture.
    frameBlank_ = false;
    // A new target texture has undefined content, so it is cleared to opaque black. It also stays
    // the current target.
    SDL_SetRenderTarget(native_->renderer, native_->frameTexture);
    SDL_SetRenderDrawColor(native_->renderer, 0, 0, 0, 255);
    SDL_RenderClear(native_->renderer);
}

// ---- textures ----

SDL_Texture* RenderSystem::Native::TextureOf(const Texture2D& t) {
    if (!renderer) return nullptr;
    Texture::GpuSlot& g = t.gpu();
    // A slot from another generation is simply overwritten below: its texture was freed with its
    // renderer, and destroying it again would be an error.
    bool stale = g.generation != system.generation_ || !g.tex;
    if (!stale && (g.w != t.width() || g.h != t.height())) {
        // Here the texture belongs to the current renderer, so it must be destroyed before one of
        // the new size replaces it.
        SDL_DestroyTexture(g.tex);
        stale = true;
    }
    if (stale) {
        g.tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, t.width(), t.height());
        if (!g.tex) {
            g.generation = 0;
            return nullptr;
        }
        g.generation = system.generation_;
        g.w = t.width();
        g.h = t.height();
        // A new texture has no pixels yet; 0 makes any other version number trigger the upload
        // below.
        g.uploadedVersion = 0;
        g.filter = t.filterMode();
        SDL_SetTextureScaleMode(g.tex, ScaleOf(g.filter));
    }
    if (g.uploadedVersion != t.version()) {
        // The last argument is the length of a row in bytes, at 4 per pixel: 400 for a width of
        // 100.
        SDL_UpdateTexture(g.tex, nullptr, t.data(), t.width() * 4);
        g.uploadedVersion = t.version();
    }
    if (g.filter != t.filterMode()) {
        g.filter = t.filterMode();
        SDL_SetTextureScaleMode(g.tex, ScaleOf(g.filter));
    }
    return g.tex;
}

SDL_Texture* RenderSystem::Native::TextureOf(const Texture& t) {
    if (auto* t2 = dynamic_cast<const Texture2D*>(&t)) return TextureOf(*t2);
    if (auto* rt = dynamic_cast<const RenderTexture*>(&t)) {
        // Makes the target on first use or after a size or renderer change. One that still fits is
        // returned with its content intact.
        if (!system.CreateTarget(*rt)) return nullptr;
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
    if (!native_->renderer) return false;
    Texture::GpuSlot& g = rt.gpu();
    if (g.tex && g.generation == generation_ && g.w == rt.width() && g.h == rt.height()) return true;
    // Only a texture of the current renderer is destroyed; an older one is already gone.
    if (g.tex && g.generation == generation_) SDL_DestroyTexture(g.tex);
    g.tex = SDL_CreateTexture(native_->renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, rt.width(), rt.height());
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
    // This can run while something else is being drawn, so the current target is remembered and
    // put back after the new texture has been cleared to transparent.
    SDL_Texture* prev = SDL_GetRenderTarget(native_->renderer);
    SDL_SetRenderTarget(native_->renderer, g.tex);
    SDL_SetRenderDrawColor(native_->renderer, 0, 0, 0, 0);
    SDL_RenderClear(native_->renderer);
    SDL_SetRenderTarget(native_->renderer, prev);
    return true;
}

void RenderSystem::ReleaseTarget(const Texture& t) {
    Texture::GpuSlot& g = t.gpu();
    if (native_->renderer && g.tex && g.generation == generation_) {
        // Destroying the current target would make SDL fall back to the renderer's default target,
        // so drawing is first sent back to the frame texture.
        if (SDL_GetRenderTarget(native_->renderer) == g.tex) SDL_SetRenderTarget(native_->renderer, native_->frameTexture);
        SDL_DestroyTexture(g.tex);
    }
    g.tex = nullptr;
    g.generation = 0;
}

// ---- overlay passes ----

int RenderSystem::AddOverlayPass(int order, std::function<void()> draw) {
    // Ids count up, so a removed pass's id is not handed to a later one.
    int id = nextOverlayId_++;
    overlays_.push_back({id, order, std::move(draw)});
    // Stable, so passes of equal order run as they were added: A (10), B (0), C (10) run as B, A,
    // C.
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
    // Works on a copy, so animators added or removed during Advance do not disturb the loop. The
    // check on each turn skips those disabled in the meantime.
    std::vector<Animator*> list = Animator::all();
    for (Animator* a : list) {
        if (!LiveBehaviour(a)) continue;
        try {
            a->Advance(dt);
        } catch (const std::exception& e) {
            // An exception costs one animator its step; the others still advance.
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
        // Counted even when Step threw, since the particles it holds still exist. Render carries
        // this total over when it resets the other counters.
        alive += ps->particleCount();
    }
    stats_.particles = alive;
}

namespace {
// One renderer with its sort keys, worked out once per camera so that the sort does not look them
// up at every comparison.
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
    SDL_Texture* target = native_->frameTexture;
    int W = frameW_, H = frameH_;
    if (cam->targetTexture) {
        target = native_->TextureOf(*cam->targetTexture);
        // Without a usable target the camera is skipped; drawing on would land in whatever target
        // was set before.
        if (!target) return;
        W = cam->targetTexture->width();
        H = cam->targetTexture->height();
    }
    if (W <= 0 || H <= 0) return;
    SDL_SetRenderTarget(native_->renderer, target);
    // With any other clear flag the target keeps its content, so this camera draws over earlier
    // ones.
    if (cam->clearFlags == CameraClearFlags::SolidColor) {
        SDL_Color c = RenderContext::ToSdl(cam->backgroundColor);
        SDL_SetRenderDrawColor(native_->renderer, c.r, c.g, c.b, c.a);
        SDL_RenderClear(native_->renderer);
    }

    // World -> target pixels (top-left origin).
    Transform* ct = cam->transform();
    Vector3 P = ct->position();
    Quaternion inv = ct->rotation().inverse();
    // The rotated unit axes are the columns of the inverse rotation. The rows r0, r1 and r2
    // further down pick out the camera's local x, y and depth.
    Vector3 ex = inv * Vector3(1, 0, 0), ey = inv * Vector3(0, 1, 0), ez = inv * Vector3(0, 0, 1);
    // Rows of the inverse rotation: local = (ex ey ez) * (world - P)
    float halfH = cam->orthographicSize != 0 ? cam->orthographicSize : 1e-6f;
    float halfW = halfH * static_cast<float>(W) / static_cast<float>(H);
    // Pixels per world unit, with y negative because rows count downwards. Size 5 on an 800x600
    // target gives halfW 6.67, sx 60 and sy -60, so a point one unit right of and above an
    // unrotated camera lands at (460, 240). A size of 0 was replaced by a tiny one to avoid
    // dividing by zero.
    float sx = static_cast<float>(W) / (2 * halfW), sy = -static_cast<float>(H) / (2 * halfH);
    RenderContext ctx;
    ctx.sdl = native_->renderer;
    ctx.camera = cam;
    ctx.width = W;
    ctx.height = H;
    float r0[3] = {ex.x, ey.x, ez.x}, r1[3] = {ex.y, ey.y, ez.y}, r2[3] = {ex.z, ey.z, ez.z};
    ctx.m[0] = r0[0] * sx;
    ctx.m[1] = r0[1] * sx;
    ctx.m[2] = r0[2] * sx;
    // Moves the camera's position to the centre of the target; m[7] does the same for y.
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
        // An axis-aligned box around the four corners. For a camera rolled about its view axis it
        // is larger than the view, so the test errs towards drawing.
        for (auto& c : corners) view.Encapsulate(c);
        view.extents.z = 1e9f;
    }

    std::vector<Candidate> cands;
    cands.reserve(list.size());
    for (Renderer* r : list) {
        GameObject* g = r->gameObject();
        // A renderer takes part if its layer's bit is set in the mask: layer 5 needs the bit worth
        // 32. The & 31 keeps the shift within the width of the mask.
        if (!(cam->cullingMask & (1 << (g->layer() & 31)))) continue;
        Vector3 pos = r->transform()->position();
        float depth = r2[0] * (pos.x - P.x) + r2[1] * (pos.y - P.y) + r2[2] * (pos.z - P.z);
        // Tests the renderer's position, not its extent, so an object is kept or dropped as a
        // whole.
        if (depth < cam->nearClipPlane || depth > cam->farClipPlane) continue;
        // Just sprites are tested against the view; other kinds of renderer go to Draw wherever
        // they are.
        bool cullable = dynamic_cast<SpriteRenderer*>(r) != nullptr;
        if (cullable) {
            Bounds b = r->bounds();
            Vector3 bmin = b.min(), bmax = b.max(), vmin = view.min(), vmax = view.max();
            if (bmax.x < vmin.x || bmin.x > vmax.x || bmax.y < vmin.y || bmin.y > vmax.y) continue;
        }
        cands.push_back({r, SortingLayers::GetLayerValueFromID(r->sortingLayerID()), r->sortingOrder, pos, depth,
                         r->creationIndex(), cullable});
    }
    // Later entries cover earlier ones. The creation index settles full ties, because std::sort
    // promises no order for equal elements and they could otherwise swap between frames.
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
            // Sends what was queued before the exception, so it keeps its place beneath the
            // renderers that follow.
            ctx.Flush();
            Engine::ReportException(&e, "Renderer.Draw");
        }
    }
    ctx.Flush();
    // Added up over the cameras, so a renderer drawn by two of them counts twice.
    stats_.renderers += static_cast<int>(cands.size());
    stats_.drawCalls += ctx.drawCalls;
    stats_.triangles += ctx.trianglesDrawn;
}

bool RenderSystem::drawsNextFrame() const { return native_->window || captureRequested_; }

void RenderSystem::Render() {
    if (!native_->renderer) return;
    // Headless, a frame nobody asked for is never seen: drawing it in software would only cost time.
    if (!drawsNextFrame()) return;
    // Cleared before drawing, so a request made during this frame holds for the next one.
    captureRequested_ = false;
    UpdateScreenSize();
    if (!native_->frameTexture) return;
    int particles = stats_.particles;
    stats_ = Stats{};
    stats_.particles = particles;

    std::vector<Renderer*> live;
    // Filtered once and shared by all cameras of the frame.
    live.reserve(Renderer::all().size());
    for (Renderer* r : Renderer::all())
        if (LiveBehaviour(r)) live.push_back(r);

    std::vector<Camera*> cams = Camera::allCameras();
    // A frame with nothing to draw stays black; clearing it again would only cost time.
    ++framesDrawn_;
    // The shortcut needs no window and a last frame that was blank too. The frame has already been
    // counted, so ReadPixels can still return it.
    if (cams.empty() && overlays_.empty() && frameBlank_ && !native_->window) return;
    frameBlank_ = cams.empty() && overlays_.empty();
    SDL_SetRenderTarget(native_->renderer, native_->frameTexture);
    SDL_SetRenderDrawColor(native_->renderer, 0, 0, 0, 255);
    SDL_RenderClear(native_->renderer);
    for (Camera* cam : cams) {
        RenderCamera(cam, live);
        ++stats_.cameras;
    }

    // The last camera may have left its own texture as the target.
    SDL_SetRenderTarget(native_->renderer, native_->frameTexture);
    native_->screenContext = RenderContext();
    native_->screenContext.sdl = native_->renderer;
    native_->screenContext.width = frameW_;
    native_->screenContext.height = frameH_;
    // Overlays use pixels with the origin at the bottom left and y upwards: the matrix gives row =
    // frameH_ - y, so on a frame 600 high a y of 20 falls on row 580.
    native_->screenContext.m[0] = 1;
    native_->screenContext.m[1] = 0;
    native_->screenContext.m[2] = 0;
    native_->screenContext.m[3] = 0;
    native_->screenContext.m[4] = 0;
    native_->screenContext.m[5] = -1;
    native_->screenContext.m[6] = 0;
    native_->screenContext.m[7] = static_cast<float>(frameH_);
    // A copy, since a pass may add or remove passes while it runs. It also keeps a pass's function
    // alive if the pass removes itself. Removed passes are skipped by the check below, and added
    // ones wait for the next frame.
    std::vector<OverlayPass> passes = overlays_;
    for (const OverlayPass& p : passes) {
        if (std::none_of(overlays_.begin(), overlays_.end(), [&](const OverlayPass& o) { return o.id == p.id; }))
            continue;
        try {
            p.draw();
        } catch (const std::exception& e) {
            Engine::ReportException(&e, "overlay pass");
        }
        // Flushed after each pass so that passes cover one another in order; the target is then
        // set again in case the pass changed it.
        native_->screenContext.Flush();
        SDL_SetRenderTarget(native_->renderer, native_->frameTexture);
    }
    stats_.drawCalls += native_->screenContext.drawCalls;
    stats_.triangles += native_->screenContext.trianglesDrawn;

    if (native_->window) {
        // The window remains the target afterwards. SDL reports the size of a target texture as
        // the output size, so this is also what lets UpdateScreenSize notice a resize on the next
        // frame.
        SDL_SetRenderTarget(native_->renderer, nullptr);
        SDL_SetRenderDrawColor(native_->renderer, 0, 0, 0, 255);
        SDL_RenderClear(native_->renderer);
        // The frame's alpha must not blend it with the window, so its pixels are copied as they
        // are.
        SDL_SetTextureBlendMode(native_->frameTexture, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(native_->renderer, native_->frameTexture, nullptr, nullptr);
        SDL_RenderPresent(native_->renderer);
    } else {
        // SDL may queue drawing commands; with no present to push them out, they are run here.
        SDL_RenderFlush(native_->renderer);
    }
}

// ---- reading the frame ----

std::vector<uint8_t> RenderSystem::ReadPixels(int x, int y, int w, int h) {
    std::vector<uint8_t> out;
    if (!native_->renderer || !native_->frameTexture || framesDrawn_ == 0 || w <= 0 || h <= 0) return out;
    SDL_Rect r{x, y, w, h};
    SDL_Rect full{0, 0, frameW_, frameH_};
    SDL_Rect clip;
    if (!SDL_IntersectRect(&r, &full, &clip)) return out;
    // The rectangle must lie wholly inside the frame. On one 800 wide, x 790 with w 20 clips to 10
    // and gives an empty result, not a partial one.
    if (clip.w != w || clip.h != h) return out;
    // The cast comes first so that the product is computed as size_t and not as int.
    out.resize(static_cast<size_t>(w) * h * 4);
    SDL_Texture* prev = SDL_GetRenderTarget(native_->renderer);
    SDL_SetRenderTarget(native_->renderer, native_->frameTexture);
    if (SDL_RenderReadPixels(native_->renderer, &clip, SDL_PIXELFORMAT_RGBA32, out.data(), w * 4) != 0) out.clear();
    SDL_SetRenderTarget(native_->renderer, prev);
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
    // The surface uses px directly without copying it. So px must outlive it, and the alpha values
    // set below still reach the encoder.
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(px.data(), frameW_, frameH_, 32, frameW_ * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    // The frame is opaque; a PNG with the target's alpha would look washed out in viewers.
    for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
    std::optional<std::vector<uint8_t>> png = EncodePng(s);
    SDL_FreeSurface(s);
    if (!png) {
        Debug::LogError("Screenshot: cannot encode " + path + ": " + IMG_GetError());
        return false;
    }
    // Atomic: a failed write (full disk, no right to write there) leaves no partial file behind.
    std::string err;
    if (!Files::WriteFileAtomic(path, std::string_view(reinterpret_cast<const char*>(png->data()), png->size()), &err)) {
        Debug::LogError("Screenshot: cannot write " + path + ": " + err);
        return false;
    }
    return true;
}

// ---- pacing ----

void RenderSystem::ReadVSync() {
    SDL_RendererInfo info;
    // Without a window this is false and the renderer is not asked.
    vsyncActive_ = native_->window && native_->renderer && SDL_GetRendererInfo(native_->renderer, &info) == 0 &&
                   (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

void RenderSystem::set_vSyncCount(int n) {
    vSyncCount_ = std::max(0, n);
    if (native_->renderer && native_->window) {
        // The renderer just knows on and off, so a count of 2 is stored but acts like 1. The
        // driver may refuse, hence the reading back.
        SDL_RenderSetVSync(native_->renderer, vSyncCount_ > 0 ? 1 : 0);
        ReadVSync();
    }
}

double RenderSystem::frameRateCap() const {
    // 0 means no cap, so a headless run is not held back.
    if (!native_->window) return 0;
    if (targetFrameRate_ > 0) return targetFrameRate_;
    // Asked for vsync but the driver does not wait: keep to the display's rate ourselves.
    return vsyncActive_ ? 2 * refreshRate_ : refreshRate_;
}

void RenderSystem::PaceFrame() {
    if (!native_->window) return;
    double fps = frameRateCap();
    uint64_t freq = SDL_GetPerformanceFrequency();
    uint64_t now = SDL_GetPerformanceCounter();
    if (fps <= 0) {
        lastPaceTicks_ = now;
        return;
    }
    // Length of a frame in counter ticks: at 10,000,000 ticks a second and 60 frames, 166,666.
    uint64_t period = static_cast<uint64_t>(static_cast<double>(freq) / fps);
    uint64_t due = lastPaceTicks_ + period;
    if (now < due) {
        double ms = static_cast<double>(due - now) * 1000.0 / static_cast<double>(freq);
        // SDL_Delay may sleep too long, so it gets about a millisecond less than needed and the
        // loop below spins for the rest: 10.4 ms becomes a sleep of 9 and a spin of up to 1.4.
        if (ms > 1.5) SDL_Delay(static_cast<Uint32>(ms - 1.0));
        while (SDL_GetPerformanceCounter() < due) {
        }
        // Counts from the due time, not the actual one, so that small overshoots do not add up and
        // slow the rate.
        lastPaceTicks_ = due;
    } else {
        // Late: start counting again from now rather than trying to catch up.
        lastPaceTicks_ = now;
    }
}

}  // namespace vb
