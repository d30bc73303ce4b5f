// Textures and sprites. A Texture2D holds RGBA pixels in memory and is uploaded to the renderer on
// first use (and again after Apply); a RenderTexture is an off-screen target that cameras draw into;
// a Sprite is a region of a Texture2D with a pivot and a pixels-per-unit scale.
//
// Pixel coordinates of textures and sprite rectangles have their origin at the bottom-left corner
// (y up, like the world); the stored rows run from the top row down, as the renderer wants them.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/reflection.h"
#include "engine/core/resources.h"

namespace vb {

VB_ENUM(FilterMode, Point, Bilinear, Trilinear)
VB_ENUM(TextureWrapMode, Repeat, Clamp)
VB_ENUM(RenderTextureFormat, ARGB32)

// Base of everything a material or a renderer can sample.
class Texture : public Asset {
public:
    Texture();
    ~Texture() override;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    virtual int width() const = 0;
    virtual int height() const = 0;
    Vector2 texelSize() const { return {1.0f / std::max(1, width()), 1.0f / std::max(1, height())}; }
    FilterMode filterMode() const { return filterMode_; }
    void set_filterMode(FilterMode f);
    TextureWrapMode wrapMode = TextureWrapMode::Clamp;

    // For the render system: the renderer-side texture and the generation of the renderer it lives in
    // (texture_internal.h).
    struct GpuSlot;
    GpuSlot& gpu() const { return *gpu_; }

protected:
    FilterMode filterMode_ = FilterMode::Bilinear;

private:
    std::unique_ptr<GpuSlot> gpu_;
};

class Texture2D : public Texture {
public:
    // Starts transparent black.
    Texture2D(int width, int height);
    int width() const override { return width_; }
    int height() const override { return height_; }

    // x, y from the bottom-left corner; out-of-range writes are ignored, reads give clear.
    void SetPixel(int x, int y, Color c);
    Color GetPixel(int x, int y) const;
    Color32 GetPixel32(int x, int y) const;
    void SetPixel32(int x, int y, Color32 c);
    // Every pixel, rows from the bottom up (width * height entries; other sizes are ignored).
    void SetPixels32(const std::vector<Color32>& pixels);
    std::vector<Color32> GetPixels32() const;
    void Fill(Color32 c);
    // Marks the pixels changed: the renderer uploads them before the next draw.
    void Apply() { ++version_; }
    // Changes the size and clears the pixels.
    void Reinitialize(int width, int height);

    // RGBA bytes, top row first (width * 4 bytes per row).
    const uint8_t* data() const { return pixels_.data(); }
    uint8_t* mutableData() { return pixels_.data(); }
    uint32_t version() const { return version_; }

    // A shared 4 x 4 opaque white texture.
    static std::shared_ptr<Texture2D> whiteTexture();

private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
    uint32_t version_ = 1;
};

// An off-screen colour target. Created on the renderer by Create(), or by the first camera that draws
// into it; Release() frees the renderer-side texture (the object stays usable and can be created again).
class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height, int depth = 0, RenderTextureFormat format = RenderTextureFormat::ARGB32);
    ~RenderTexture() override;
    int width() const override { return width_; }
    int height() const override { return height_; }
    int depth() const { return depth_; }
    RenderTextureFormat format() const { return format_; }

    bool Create();
    void Release();
    bool IsCreated() const;

    // RGBA bytes of the current contents, top row first (empty when not created). For tests and tools.
    std::vector<uint8_t> ReadPixels() const;

private:
    int width_, height_, depth_;
    RenderTextureFormat format_;
};

// A region of a texture with a pivot. Sprites from content/sprites/ are SVG files drawn once
// at load time into shared atlas pages.
class Sprite : public Asset {
public:
    std::shared_ptr<Texture2D> texture;
    Rect rect;                       // in texture pixels, origin bottom-left
    Vector2 pivot{0.5f, 0.5f};       // normalized, within rect
    float pixelsPerUnit = 100;
    float border[4] = {0, 0, 0, 0};  // left, bottom, right, top in pixels, for 9-slicing

    // Returns null when the texture is missing or ppu is not positive; the rect is clamped to the texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                          float pixelsPerUnit = 100);
    // Size in world units.
    Vector2 size() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
    // Bounds in local units (the pivot at the origin).
    Bounds bounds() const;
    // Texture coordinates of the rect: u0, v0 (top-left of the rect in the stored rows), u1, v1.
    void uv(float out[4]) const;
};

}  // namespace vb
