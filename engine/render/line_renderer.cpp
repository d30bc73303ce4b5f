/*
 * Turns a list of points into a textured, coloured triangle strip and measures its bounds. Both
 * bounds() and Draw() start from WorldPoints(), so they agree on space and loop closing. Draw()
 * picks a texture, measures the distance along the line, emits two vertices per point and submits
 * the mesh once per material pass.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/gameobject.h"
#include "engine/core/registration.h"
#include "engine/render/render_fields.h"
#include "engine/render/render_system_internal.h"

namespace vb {

void LineRenderer::SetPosition(int i, Vector3 p) {
    // An index outside the list is ignored here and reads as a default vector in GetPosition();
    // neither grows the list.
    if (i >= 0 && i < positionCount()) positions[static_cast<size_t>(i)] = p;
}
Vector3 LineRenderer::GetPosition(int i) const {
    return (i >= 0 && i < positionCount()) ? positions[static_cast<size_t>(i)] : Vector3();
}

namespace {
std::vector<Vector3> WorldPoints(const LineRenderer& lr) {
    std::vector<Vector3> pts = lr.positions;
    if (!lr.useWorldSpace) {
        const Matrix4x4& m = lr.transform()->localToWorldMatrix();
        for (auto& p : pts) p = m.MultiplyPoint(p);
    }
    // The closing point goes into the copy only, so positions stays as set. Two points are left
    // open, since closing them would just retrace the segment.
    if (lr.loop && pts.size() > 2) pts.push_back(pts.front());
    return pts;
}
}  // namespace

Bounds LineRenderer::bounds() const {
    std::vector<Vector3> pts = WorldPoints(*this);
    // Without points the bounds shrink to the object's position, which also keeps pts[0] below
    // valid.
    if (pts.empty()) return Bounds(transform()->position(), Vector3());
    Bounds b(pts[0], Vector3());
    for (const auto& p : pts) b.Encapsulate(p);
    float w = std::max(startWidth, endWidth) * 0.5f;
    b.extents = b.extents + Vector3(w, w, 0);
    return b;
}

void LineRenderer::Draw(RenderContext& ctx) {
    std::vector<Vector3> pts = WorldPoints(*this);
    if (pts.size() < 2) return;
    const Material* mat = sharedMaterial ? sharedMaterial.get() : Material::defaultSprite().get();
    // The sprite's texture wins over the material's, and plain white is the last resort so that
    // the vertex colours show unchanged.
    const Texture* tex = sprite && sprite->texture ? static_cast<const Texture*>(sprite->texture.get())
                                                   : mat->mainTexture.get();
    if (!tex) tex = Texture2D::whiteTexture().get();
    RenderSystem* rs = RenderSystem::Get();
    SDL_Texture* st = rs ? rs->native().TextureOf(*tex) : nullptr;
    if (!st) return;
    float uv[4] = {0, 0, 1, 1};
    if (sprite && sprite->texture) sprite->uv(uv);

    // Cumulative length for width, colour and texture coordinates along the line.
    std::vector<float> along(pts.size(), 0.0f);
    // Distances ignore z, as the strip is laid out in the xy plane.
    for (size_t i = 1; i < pts.size(); ++i) along[i] = along[i - 1] + Vector2::Distance(pts[i - 1], pts[i]);
    // If all points coincide in xy, dividing by 1 keeps t at 0 instead of dividing by zero.
    float total = along.back() > 0 ? along.back() : 1.0f;

    std::vector<SDL_Vertex> verts;
    std::vector<int> idx;
    const MaterialPropertyBlock* block = HasPropertyBlock() ? &propertyBlock() : nullptr;
    int passes = 1;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    for (size_t i = 0; i < pts.size(); ++i) {
        Vector2 dPrev = i > 0 ? (Vector2(pts[i]) - Vector2(pts[i - 1])).normalized() : Vector2();
        Vector2 dNext = i + 1 < pts.size() ? (Vector2(pts[i + 1]) - Vector2(pts[i])).normalized() : Vector2();
        Vector2 dir = (dPrev + dNext).normalized();
        // On a line that doubles straight back the two directions cancel out, so the outgoing one
        // sets the normal.
        if (dir.sqrMagnitude() < 1e-8f) dir = dNext.sqrMagnitude() > 0 ? dNext : dPrev;
        Vector2 n(-dir.y, dir.x);
        // Miter: keep the strip's width across corners, up to twice the width.
        Vector2 segN = dNext.sqrMagnitude() > 0 ? Vector2(-dNext.y, dNext.x) : Vector2(-dPrev.y, dPrev.x);
        // At a right-angle corner the averaged normal is 45 degrees off the segment's, so cosA is
        // about 0.71 and the half width grows by about 1.41. From 0.5 down the factor stays at 2,
        // which stops spikes at sharp corners.
        float cosA = std::fabs(Vector2::Dot(n, segN));
        float miter = cosA > 0.5f ? 1.0f / cosA : 2.0f;
        float t = along[i] / total;
        float hw = Mathf::LerpUnclamped(startWidth, endWidth, t) * 0.5f * miter;
        Color col = Color::Lerp(startColor, endColor, t);
        Color shaded;
        passes = RenderContext::Shade(mat, block, col, shaded, blend);
        SDL_Color sc = RenderContext::ToSdl(shaded);
        // Runs through the sprite's own part of the texture: with u from 0.25 to 0.5, the midpoint
        // gets 0.375.
        float u = uv[0] + (uv[2] - uv[0]) * t;
        Vector3 a = pts[i] + Vector3(n.x, n.y, 0) * hw;
        Vector3 b = pts[i] - Vector3(n.x, n.y, 0) * hw;
        Vector2 pa = ctx.ToPixel(a), pb = ctx.ToPixel(b);
        verts.push_back(SDL_Vertex{SDL_FPoint{pa.x, pa.y}, sc, SDL_FPoint{u, uv[1]}});
        verts.push_back(SDL_Vertex{SDL_FPoint{pb.x, pb.y}, sc, SDL_FPoint{u, uv[3]}});
        if (i > 0) {
            int k = static_cast<int>(i) * 2;
            // Two triangles join this point's vertex pair to the previous one. At i = 1, k is 2
            // and they are 0, 1, 2 and 1, 3, 2.
            int q[6] = {k - 2, k - 1, k, k - 1, k + 1, k};
            idx.insert(idx.end(), q, q + 6);
        }
    }
    if (passes <= 0) return;
    // The pass count and blend mode are those the last point's Shade() call left; each pass draws
    // the same mesh again.
    for (int p = 0; p < passes; ++p)
        ctx.DrawTriangles(st, blend, verts.data(), static_cast<int>(verts.size()), idx.data(), static_cast<int>(idx.size()));
}

VB_REGISTER(LineRenderer);

}  // namespace vb
