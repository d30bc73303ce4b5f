/*
 * Packs sprite images into shared square pages and hands back sprites that point at their part of
 * a page. Add drops dead pages, then looks for a page with the same filter that has room on its
 * last shelf or below it, and starts a new page when none has. It then copies the pixels in and
 * converts the slot's position from a top-left to a bottom-left origin for the sprite's rect.
 * Images over the size limit bypass the pages.
 */
#include "engine/render/sprite_atlas.h"

#include <algorithm>

namespace vb {

SpriteAtlas& SpriteAtlas::Shared() {
    static SpriteAtlas a;
    return a;
}

std::shared_ptr<Sprite> SpriteAtlas::Add(const Texture2D& img, Vector2 pivot, float ppu, FilterMode filter) {
    const int w = img.width(), h = img.height(), pad = kPadding;
    const int sw = w + 2 * pad, sh = h + 2 * pad;
    if (sw > kPageSize / 2 || sh > kPageSize / 2) {
        auto own = std::make_shared<Texture2D>(w, h);
        std::copy(img.data(), img.data() + static_cast<size_t>(w) * h * 4, own->mutableData());
        own->set_filterMode(filter);
        own->Apply();
        return Sprite::Create(own, Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), pivot, ppu);
    }
    // Pages are held weakly, so the sprites keep them alive. A page whose texture is gone must
    // leave the list before the search, or it could be picked although its lock gives null.
    pages_.erase(std::remove_if(pages_.begin(), pages_.end(), [](const Page& p) { return p.texture.expired(); }),
                 pages_.end());
    std::shared_ptr<Texture2D> tex;
    int px = 0, py = 0;  // slot position, top-left origin
    for (Page& p : pages_) {
        if (p.filter != filter) continue;
        if (p.cursorX + sw <= kPageSize && sh <= p.shelfH) {
            px = p.cursorX;
            py = p.shelfY;
        } else if (p.shelfY + p.shelfH + sh <= kPageSize) {
            p.shelfY += p.shelfH;
            p.shelfH = sh;
            p.cursorX = 0;
            px = 0;
            py = p.shelfY;
        } else {
            continue;
        }
        p.cursorX = px + sw;
        tex = p.texture.lock();
        break;
    }
    if (!tex) {
        tex = std::make_shared<Texture2D>(kPageSize, kPageSize);
        tex->name = "SpriteAtlas" + std::to_string(++pagesMade_);
        tex->set_filterMode(filter);
        Page p;
        p.texture = tex;
        p.filter = filter;
        p.shelfY = 0;
        p.shelfH = sh;
        p.cursorX = sw;
        pages_.push_back(p);
    }
    // Copy with the outer ring of the image repeated into the first padding pixel.
    uint8_t* dst = tex->mutableData();
    const uint8_t* src = img.data();
    for (int y = -1; y <= h; ++y) {
        int sy = std::clamp(y, 0, h - 1);
        for (int x = -1; x <= w; ++x) {
            int sx = std::clamp(x, 0, w - 1);
            const uint8_t* s = src + (static_cast<size_t>(sy) * w + sx) * 4;
            uint8_t* d = dst + (static_cast<size_t>(py + pad + y) * kPageSize + (px + pad + x)) * 4;
            std::copy(s, s + 4, d);
        }
    }
    tex->Apply();
    // Rect origin is bottom-left.
    float rx = static_cast<float>(px + pad);
    // An image 60 high in a slot at py 0 covers rows 2 to 61 from the top, so ry is 2048 - 62 =
    // 1986.
    float ry = static_cast<float>(kPageSize - (py + pad + h));
    return Sprite::Create(tex, Rect(rx, ry, static_cast<float>(w), static_cast<float>(h)), pivot, ppu);
}

}  // namespace vb
