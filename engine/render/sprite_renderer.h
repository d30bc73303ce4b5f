// SpriteRenderer: draws a sprite at its object's transform, tinted by its colour.
#pragma once
#include <memory>

#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace vb {

class SpriteRenderer : public Renderer {
    VB_COMPONENT(SpriteRenderer, Renderer)
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::white();  // multiplies the sprite's pixels
    bool flipX = false, flipY = false;

    Bounds bounds() const override;
    void Draw(RenderContext& ctx) override;

    VB_FIELDS(sprite, color, flipX, flipY)
};

}  // namespace vb
