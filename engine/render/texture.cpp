/*
 * Keeps texture pixels on the CPU side and describes regions of them as sprites, while
 * renderer-side objects are left to RenderSystem. Pixel edits change only memory; Apply or
 * Reinitialize raises the version that marks them as changed. Callers count rows from the bottom
 * while storage starts at the top, so pixel access and Sprite::uv both turn y over. Whatever needs
 * the renderer first asks for RenderSystem::Get() and copes with there being none.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <cstring>

#include "engine/render/render_system_internal.h"
#include "engine/render/texture_internal.h"

namespace vb {

// ---- Texture ----

Texture::Texture() : gpu_(std::make_unique<GpuSlot>()) {}

// The derived object is already gone here, so ReleaseTarget may use Texture's own state such as
// gpu(), but not width() or height(). The render system may have ended before the texture, hence
// the test.
Texture::~Texture() {
    if (RenderSystem* rs = RenderSystem::Get()) rs->ReleaseTarget(*this);
}

void Texture::set_filterMode(FilterMode f) { filterMode_ = f; }

// ---- Texture2D ----

Texture2D::Texture2D(int w, int h) { Reinitialize(w, h); }

// Sizes below 1 become 1, so later divisions by the size are defined. Pointers obtained earlier
// from data() or mutableData() may no longer be valid.
void Texture2D::Reinitialize(int w, int h) {
    width_ = std::max(1, w);
    height_ = std::max(1, h);
    pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
    ++version_;
}

void Texture2D::SetPixel32(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // Turns the bottom-up y into a stored row. In a texture 4 wide and 3 high, pixel (1, 0) lies
    // in stored row 2, at byte (2 * 4 + 1) * 4 = 36.
    uint8_t* p = &pixels_[(static_cast<size_t>(height_ - 1 - y) * width_ + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

Color32 Texture2D::GetPixel32(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color32(0, 0, 0, 0);
    const uint8_t* p = &pixels_[(static_cast<size_t>(height_ - 1 - y) * width_ + x) * 4];
    return Color32(p[0], p[1], p[2], p[3]);
}

// Storage has 8 bits per channel, so a colour read back may differ slightly from the one written.
void Texture2D::SetPixel(int x, int y, Color c) { SetPixel32(x, y, Color32::From(c)); }
Color Texture2D::GetPixel(int x, int y) const { return GetPixel32(x, y); }

void Texture2D::SetPixels32(const std::vector<Color32>& px) {
    if (px.size() != static_cast<size_t>(width_) * height_) return;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) SetPixel32(x, y, px[static_cast<size_t>(y) * width_ + x]);
}

std::vector<Color32> Texture2D::GetPixels32() const {
    std::vector<Color32> out(static_cast<size_t>(width_) * height_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) out[static_cast<size_t>(y) * width_ + x] = GetPixel32(x, y);
    return out;
}

void Texture2D::Fill(Color32 c) {
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = c.r;
        pixels_[i + 1] = c.g;
        pixels_[i + 2] = c.b;
        pixels_[i + 3] = c.a;
    }
}

std::shared_ptr<Texture2D> Texture2D::whiteTexture() {
    // Made once, on first use, and shared by every caller, so changing its pixels changes them for
    // all.
    static std::shared_ptr<Texture2D> t = [] {
        auto w = std::make_shared<Texture2D>(4, 4);
        w->name = "white";
        w->Fill(Color32(255, 255, 255, 255));
        w->Apply();
        return w;
    }();
    return t;
}

// ---- RenderTexture ----

RenderTexture::RenderTexture(int w, int h, int depth, RenderTextureFormat format)
    : width_(std::max(1, w)), height_(std::max(1, h)), depth_(depth), format_(format) {}

RenderTexture::~RenderTexture() = default;

bool RenderTexture::Create() {
    RenderSystem* rs = RenderSystem::Get();
    return rs && rs->CreateTarget(*this);
}

void RenderTexture::Release() {
    if (RenderSystem* rs = RenderSystem::Get()) rs->ReleaseTarget(*this);
}

bool RenderTexture::IsCreated() const {
    RenderSystem* rs = RenderSystem::Get();
    // A handle counts only if the current renderer made it. A slot from generation 1 is not
    // created under generation 2, even though its pointer is still set.
    return rs && gpu().tex && gpu().generation == rs->generation();
}

std::vector<uint8_t> RenderTexture::ReadPixels() const {
    std::vector<uint8_t> out;
    RenderSystem* rs = RenderSystem::Get();
    if (!rs || !IsCreated()) return out;
    SDL_Renderer* r = rs->native().renderer;
    SDL_Texture* prev = SDL_GetRenderTarget(r);
    // SDL reads from the current target, so this texture is made the target for the read and the
    // previous one is put back afterwards, also when reading fails.
    SDL_SetRenderTarget(r, gpu().tex);
    out.resize(static_cast<size_t>(width_) * height_ * 4);
    if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), width_ * 4) != 0) out.clear();
    SDL_SetRenderTarget(r, prev);
    return out;
}

// ---- Sprite ----

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot, float ppu) {
    if (!texture || !(ppu > 0)) return nullptr;
    float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
    float x0 = std::clamp(rect.x, 0.0f, tw), y0 = std::clamp(rect.y, 0.0f, th);
    // Using x0 and y0 as lower bounds keeps the size from going negative. On a texture 64 wide, x
    // = -8 with width 24 becomes x = 0 with width 16.
    float x1 = std::clamp(rect.x + rect.width, x0, tw), y1 = std::clamp(rect.y + rect.height, y0, th);
    auto s = std::make_shared<Sprite>();
    s->texture = std::move(texture);
    s->rect = Rect(x0, y0, x1 - x0, y1 - y0);
    s->pivot = pivot;
    s->pixelsPerUnit = ppu;
    return s;
}

Bounds Sprite::bounds() const {
    Vector2 sz = size();
    // The centre as seen from the pivot: a sprite of 2 x 4 units with pivot (0.5, 0) has its
    // centre at (0, 2).
    Vector3 c((0.5f - pivot.x) * sz.x, (0.5f - pivot.y) * sz.y, 0);
    return Bounds(c, Vector3(sz.x, sz.y, 0));
}

void Sprite::uv(float out[4]) const {
    float tw = texture ? static_cast<float>(texture->width()) : 1.0f;
    float th = texture ? static_cast<float>(texture->height()) : 1.0f;
    // Flips v to match the stored rows. In a texture 64 high, a rect with y = 0 and height 16
    // gives v from 0.75 to 1.
    out[0] = rect.x / tw;
    out[1] = (th - (rect.y + rect.height)) / th;
    out[2] = (rect.x + rect.width) / tw;
    out[3] = (th - rect.y) / th;
}

}  // namespace vb
