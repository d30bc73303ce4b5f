/*
 * Turns a sprite, its flips and the object's transform into a world-space quad, once for drawing
 * and once for a bounding box. Both paths take their corners from LocalCorners, so what is drawn
 * and what bounds reports agree.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/core/gameobject.h"
#include "engine/core/registration.h"
#include "engine/render/render_fields.h"
#include "engine/render/renderer_internal.h"

namespace vb {

namespace {
// Sprite corners in the object's space: bottom-left, bottom-right, top-right, top-left.
void LocalCorners(const Sprite& s, bool flipX, bool flipY, Vector3 out[4]) {
    Vector2 sz = s.size();
    float x0 = -s.pivot.x * sz.x, x1 = (1.0f - s.pivot.x) * sz.x;
    float y0 = -s.pivot.y * sz.y, y1 = (1.0f - s.pivot.y) * sz.y;
    // Negating the edges mirrors about the pivot, not the centre: with pivot.x 0 and width 2, x
    // runs from 0 to -2. The corner order is unchanged, so each corner keeps its uv.
    if (flipX) { x0 = -x0; x1 = -x1; }
    if (flipY) { y0 = -y0; y1 = -y1; }
    out[0] = {x0, y0, 0};
    out[1] = {x1, y0, 0};
    out[2] = {x1, y1, 0};
    out[3] = {x0, y1, 0};
}
}  // namespace

Bounds SpriteRenderer::bounds() const {
    Vector3 pos = transform()->position();
    // Without a sprite the box has no size but still sits at the object.
    if (!sprite) return Bounds(pos, Vector3());
    Vector3 c[4];
    LocalCorners(*sprite, flipX, flipY, c);
    const Matrix4x4& m = transform()->localToWorldMatrix();
    Bounds b(m.MultiplyPoint(c[0]), Vector3());
    for (int i = 1; i < 4; ++i) b.Encapsulate(m.MultiplyPoint(c[i]));
    return b;
}

void SpriteRenderer::Draw(RenderContext& ctx) {
    if (!sprite || !sprite->texture) return;
    Vector3 c[4];
    LocalCorners(*sprite, flipX, flipY, c);
    const Matrix4x4& m = transform()->localToWorldMatrix();
    for (auto& p : c) p = m.MultiplyPoint(p);
    float uv[4];
    sprite->uv(uv);
    ctx.DrawQuad(sprite->texture.get(), sharedMaterial.get(), HasPropertyBlock() ? &propertyBlock() : nullptr, c,
                 uv, color);
}

VB_REGISTER(SpriteRenderer);

}  // namespace vb
