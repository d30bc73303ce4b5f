// The shared atlas of content sprites: images packed onto large pages so that many sprites draw from
// one texture (and so in few batches).
#pragma once
#include <memory>
#include <vector>

#include "engine/render/texture.h"

namespace vb {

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
