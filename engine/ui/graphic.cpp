/*
 * Builds the vertices, texture coordinates and colours with which interface elements are drawn,
 * and computes their fading tint. Each PopulateMesh override reads the element's rectangle and
 * appends to the given mesh, mostly through AddQuad; without a RectTransform it adds nothing.
 * Image covers sliced, filled and plain sprites, using one pixels-per-unit ratio for borders,
 * layout sizes and native size. The fades only store start, target and time, and currentTint works
 * out the value when asked, so nothing needs a per-frame update.
 */
#include "engine/ui/graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/gameobject.h"
#include "engine/core/registration.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"

namespace vb {

VB_REGISTER(Graphic);
VB_REGISTER(Image);
VB_REGISTER(RawImage);
VB_REGISTER(RectMask2D);
VB_REGISTER(Mask);

void UIMesh::AddQuad(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color c) {
    // Indices are offset by the vertices already present, so quads can be appended freely: a
    // second quad uses 4, 5, 6 and 4, 6, 7.
    int base = static_cast<int>(vertices.size());
    // uvMin is the texture coordinate at `min` (lower-left), uvMax at `max`.
    vertices.push_back({{min.x, min.y}, {uvMin.x, uvMin.y}, c});
    vertices.push_back({{max.x, min.y}, {uvMax.x, uvMin.y}, c});
    vertices.push_back({{max.x, max.y}, {uvMax.x, uvMax.y}, c});
    vertices.push_back({{min.x, max.y}, {uvMin.x, uvMax.y}, c});
    for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
}

// ---- Graphic ----

RectTransform* Graphic::rectTransform() const { return TypeCast<RectTransform>(transform()); }

// Searches from this object upward on each call, so reparenting or disabling a canvas takes effect
// at once.
Canvas* Graphic::canvas() const {
    for (Transform* t = transform(); t; t = t->parent())
        for (Canvas* c : t->gameObject()->GetComponents<Canvas>())
            if (c->enabled()) return c;
    return nullptr;
}

void Graphic::Awake() {
    if (!rectTransform()) gameObject()->AddComponent<RectTransform>();
}

void Graphic::CrossFadeColor(Color target, float duration, bool /*ignoreTimeScale*/, bool useAlpha) {
    Color cur = currentTint();
    // The alpha from currentTint already contains the separate alpha fade, which is multiplied in
    // again later, so the tint's own target alpha replaces it.
    cur.a = tintTo_.a;
    tintFrom_ = Color(cur.r, cur.g, cur.b, useAlpha ? cur.a : tintTo_.a);
    tintTo_ = Color(target.r, target.g, target.b, useAlpha ? target.a : tintTo_.a);
    tintStart_ = Time::unscaledTime();
    tintDuration_ = std::max(0.0f, duration);
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool /*ignoreTimeScale*/) {
    float now = Time::unscaledTime();
    float t = alphaDuration_ > 0 ? Mathf::Clamp01((now - alphaStart_) / alphaDuration_) : 1;
    // Starts from the alpha reached so far, so an interrupted fade does not jump: going from 1 to
    // 0 and stopped at a quarter of the time, it continues from 0.75.
    alphaFrom_ = Mathf::LerpUnclamped(alphaFrom_, alphaTo_, t);
    alphaTo_ = alpha;
    alphaStart_ = now;
    alphaDuration_ = std::max(0.0f, duration);
}

// Multiplies the alphas of the two independent fades: 0.5 from the tint and 0.5 from the alpha
// fade give 0.25. A duration of zero means the target applies immediately and also avoids dividing
// by zero.
Color Graphic::currentTint() const {
    float now = Time::unscaledTime();
    float t = tintDuration_ > 0 ? Mathf::Clamp01((now - tintStart_) / tintDuration_) : 1;
    Color c = Color::Lerp(tintFrom_, tintTo_, t);
    float ta = alphaDuration_ > 0 ? Mathf::Clamp01((now - alphaStart_) / alphaDuration_) : 1;
    c.a *= Mathf::LerpUnclamped(alphaFrom_, alphaTo_, ta);
    return c;
}

void Graphic::PopulateMesh(UIMesh& mesh, float /*pixelScale*/) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    // The lower edge gets v = 1 because v runs downward from the top of the texture. Only the base
    // colour goes into the vertices, not the current tint.
    mesh.AddQuad({r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}, {0, 1}, {1, 0}, color);
}

// ---- RawImage ----

void RawImage::PopulateMesh(UIMesh& mesh, float /*pixelScale*/) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    if (!texture) {
        mesh.AddQuad({r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}, {0, 1}, {1, 0}, color);
        return;
    }
    // A uvRect with y 0.5 and height 0.5 gives v = 0.5 at the lower edge and 0 at the upper one,
    // which shows the top half of the texture.
    mesh.texture = texture;
    // The mesh's v runs from the top of the texture; uvRect's from the bottom.
    mesh.AddQuad({r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}, {uvRect.xMin(), 1 - uvRect.yMin()},
                 {uvRect.xMax(), 1 - uvRect.yMax()}, color);
}

// ---- Image ----

float Image::SpritePixelsPerCanvasUnit() const {
    // Sprite pixels that fit in one canvas unit. A sprite with 200 pixels per unit on a canvas
    // with reference 100 gives 2, so 64 pixels become 32 units.
    float ref = 100;
    if (Canvas* c = canvas()) ref = c->referencePixelsPerUnit;
    float ppu = sprite ? sprite->pixelsPerUnit : 100;
    float mult = pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1;
    return (ppu / (ref > 0 ? ref : 100)) * mult;
}

float Image::LayoutPreferredWidth() {
    if (!sprite) return 0;
    // Borders are stored as left, bottom, right, top. A sliced image can stretch its middle, so it
    // asks only for room for its borders.
    if (type == ImageType::Sliced) return (sprite->border[0] + sprite->border[2]) / SpritePixelsPerCanvasUnit();
    return sprite->rect.width / SpritePixelsPerCanvasUnit();
}

float Image::LayoutPreferredHeight() {
    if (!sprite) return 0;
    if (type == ImageType::Sliced) return (sprite->border[1] + sprite->border[3]) / SpritePixelsPerCanvasUnit();
    return sprite->rect.height / SpritePixelsPerCanvasUnit();
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite) return;
    float k = SpritePixelsPerCanvasUnit();
    // With both anchors at one point the parent's size adds nothing, so sizeDelta alone is the
    // size.
    rt->anchorMax = rt->anchorMin;
    rt->sizeDelta = {sprite->rect.width / k, sprite->rect.height / k};
    rt->Sync();
}

namespace {

// Texture coordinate of a point given as fractions (fx, fy) of the sprite rect (fy = 0 at the bottom).
Vector2 SpriteUV(const float uv[4], float fx, float fy) {
    // uv[3] is the v of the bottom edge and uv[1] that of the top, so fy counts upward although v
    // counts downward.
    return {uv[0] + (uv[2] - uv[0]) * fx, uv[3] + (uv[1] - uv[3]) * fy};
}

// The point where a ray from the rect's centre at `angle` (radians, 0 = +x, counter-clockwise)
// leaves the rect.
Vector2 RectEdgePoint(const Rect& r, float angle) {
    Vector2 c = r.center();
    float dx = std::cos(angle), dy = std::sin(angle);
    float hx = r.width * 0.5f, hy = r.height * 0.5f;
    // Distances along the ray to the vertical and horizontal sides; the nearer one is where it
    // leaves. A ray almost parallel to a side gets a huge distance instead of a division by zero.
    // In a 200 by 100 rect at 45 degrees they are about 141 and 71, so the point is (50, 50) from
    // the centre.
    float tx = std::fabs(dx) > 1e-6f ? hx / std::fabs(dx) : 1e9f;
    float ty = std::fabs(dy) > 1e-6f ? hy / std::fabs(dy) : 1e9f;
    float t = std::min(tx, ty);
    return {c.x + dx * t, c.y + dy * t};
}

}  // namespace

void Image::PopulateMesh(UIMesh& mesh, float /*pixelScale*/) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    if (!sprite || !sprite->texture) {
        mesh.AddQuad({r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}, {0, 1}, {1, 0}, color);
        return;
    }
    mesh.texture = sprite->texture;
    float uv[4];
    sprite->uv(uv);

    // Sliced images are finished in this branch and so ignore preserveAspect.
    if (type == ImageType::Sliced) {
        float k = SpritePixelsPerCanvasUnit();
        float bl = sprite->border[0] / k, bb = sprite->border[1] / k, br = sprite->border[2] / k, bt = sprite->border[3] / k;
        // Shrink the borders when the rectangle is smaller than they are.
        if (bl + br > r.width && bl + br > 0) { float s = r.width / (bl + br); bl *= s; br *= s; }
        // Both borders shrink by the same factor and then just meet: 30 and 10 in a height of 20
        // become 15 and 5.
        if (bb + bt > r.height && bb + bt > 0) { float s = r.height / (bb + bt); bb *= s; bt *= s; }
        float sw = sprite->rect.width, sh = sprite->rect.height;
        float xs[4] = {r.xMin(), r.xMin() + bl, r.xMax() - br, r.xMax()};
        float ys[4] = {r.yMin(), r.yMin() + bb, r.yMax() - bt, r.yMax()};
        // Texture fractions use the full borders in sprite pixels, not the shrunk ones, so a small
        // image squeezes its corners instead of cropping them.
        float fx[4] = {0, sw > 0 ? sprite->border[0] / sw : 0, sw > 0 ? 1 - sprite->border[2] / sw : 1, 1};
        float fy[4] = {0, sh > 0 ? sprite->border[1] / sh : 0, sh > 0 ? 1 - sprite->border[3] / sh : 1, 1};
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x) {
                if (x == 1 && y == 1 && !fillCenter) continue;
                // Columns or rows without size are dropped, as with a zero border or a middle
                // closed up by shrinking.
                if (xs[x + 1] - xs[x] <= 0 || ys[y + 1] - ys[y] <= 0) continue;
                mesh.AddQuad({xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, SpriteUV(uv, fx[x], fy[y]),
                             SpriteUV(uv, fx[x + 1], fy[y + 1]), color);
            }
        return;
    }

    if (preserveAspect && sprite->rect.height > 0 && r.height > 0) {
        float spriteRatio = sprite->rect.width / sprite->rect.height;
        float rectRatio = r.width / r.height;
        // A sprite wider than the rect keeps the width and loses height, otherwise the reverse.
        // The pivot shares out the spare room: ratio 2 in a 100 by 100 rect gives height 50, moved
        // up 25 with pivot 0.5.
        if (spriteRatio > rectRatio) {
            float h = r.width / spriteRatio;
            r.y += (r.height - h) * rt->pivot.y;
            r.height = h;
        } else {
            float w = r.height * spriteRatio;
            r.x += (r.width - w) * rt->pivot.x;
            r.width = w;
        }
    }

    if (type == ImageType::Filled) {
        float amount = Mathf::Clamp01(fillAmount);
        if (amount <= 0) return;
        if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
            // The same fractions cut both the quad and the texture, so filling uncovers the sprite
            // rather than stretching it. Amount 0.25 with origin 1 covers 0.75 to 1.
            float f0x = 0, f1x = 1, f0y = 0, f1y = 1;
            if (fillMethod == FillMethod::Horizontal) {
                if (fillOrigin == 1) f0x = 1 - amount; else f1x = amount;
            } else {
                if (fillOrigin == 1) f0y = 1 - amount; else f1y = amount;
            }
            mesh.AddQuad({r.x + r.width * f0x, r.y + r.height * f0y}, {r.x + r.width * f1x, r.y + r.height * f1y},
                         SpriteUV(uv, f0x, f0y), SpriteUV(uv, f1x, f1y), color);
            return;
        }
        // Radial: a fan from the centre, starting at the origin side and sweeping the filled share.
        float startAngle = Mathf::PI * (-0.5f + 0.5f * static_cast<float>(((fillOrigin % 4) + 4) % 4));
        // Angles grow counter-clockwise, so a clockwise fill sweeps negatively. Origins 0 to 3
        // start at the bottom, right, top and left, and the double modulo wraps -1 to 3.
        float sweep = amount * 2.0f * Mathf::PI * (fillClockwise ? -1.0f : 1.0f);
        // A full turn has 72 steps of 5 degrees and a quarter has 18; tiny amounts still get 4.
        int steps = std::max(4, static_cast<int>(std::ceil(amount * 72)));
        auto addVertex = [&](Vector2 p) {
            float fx = r.width > 0 ? (p.x - r.x) / r.width : 0;
            float fy = r.height > 0 ? (p.y - r.y) / r.height : 0;
            mesh.vertices.push_back({p, SpriteUV(uv, fx, fy), color});
        };
        addVertex(r.center());
        for (int i = 0; i <= steps; ++i) addVertex(RectEdgePoint(r, startAngle + sweep * i / steps));
        for (int i = 0; i < steps; ++i) {
            // Indices count from zero here, without AddQuad's offset, so the mesh must arrive
            // without vertices, making the centre vertex 0 and the rim points 1 to steps + 1.
            mesh.indices.push_back(0);
            mesh.indices.push_back(1 + i);
            mesh.indices.push_back(2 + i);
        }
        return;
    }

    mesh.AddQuad({r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}, SpriteUV(uv, 0, 0), SpriteUV(uv, 1, 1), color);
}

// ---- masks ----

RectTransform* RectMask2D::rectTransform() const { return TypeCast<RectTransform>(transform()); }
RectTransform* Mask::rectTransform() const { return TypeCast<RectTransform>(transform()); }

}  // namespace vb
