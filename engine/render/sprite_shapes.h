// Sprites drawn from shape descriptions (content/sprites/<name>.json): rectangles, rounded
// rectangles, circles, ellipses, polygons and lines with fills (flat or gradient) and outlines,
// rasterised once with anti-aliased edges at the file's pixels per unit, then packed into shared
// atlas pages so that many sprites draw from one texture. The format is in docs/render.md.
#pragma once
#include <memory>
#include <string>

#include "engine/core/reflection.h"
#include "engine/render/texture.h"

namespace vb {

struct LoadContext;

namespace SpriteShapes {
// Rasterises a description into a texture of its own (RGBA, straight alpha). Fills ppu and pivot.
// Errors go through ctx.Fail (a ContentError naming the file and JSON path).
std::shared_ptr<Texture2D> Rasterize(const Json& desc, LoadContext& ctx, float& pixelsPerUnit, Vector2& pivot,
                                     float border[4], FilterMode& filter);
// Rasterises and packs into the shared atlas.
std::shared_ptr<Sprite> Build(const Json& desc, const std::string& name, LoadContext& ctx);
// Loads content/sprites/<name>.json (or the file of that name anywhere below content/sprites/);
// null with an error log naming the file and JSON path when it does not load.
std::shared_ptr<Sprite> Load(const std::string& name);
}  // namespace SpriteShapes

// Shelf-packed atlas pages shared by the sprites of content. A page lives as long as a sprite on it.
class SpriteAtlas {
public:
    static constexpr int kPageSize = 2048;
    static constexpr int kPadding = 2;  // one pixel of the image's own edge repeated, one empty
    static SpriteAtlas& Shared();
    // Copies the image into a page (or, when too large, keeps it as a texture of its own) and makes a
    // sprite of it.
    std::shared_ptr<Sprite> Add(const Texture2D& image, Vector2 pivot, float pixelsPerUnit, FilterMode filter);
    int pagesMade() const { return pagesMade_; }

private:
    struct Page {
        std::weak_ptr<Texture2D> texture;
        FilterMode filter = FilterMode::Bilinear;
        int shelfY = 0, shelfH = 0, cursorX = 0;
    };
    std::vector<Page> pages_;
    int pagesMade_ = 0;
};

}  // namespace vb
