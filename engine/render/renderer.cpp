#include "engine/render/renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/core/gameobject.h"
#include "engine/core/project.h"
#include "engine/core/registration.h"
#include "engine/render/render_fields.h"
#include "engine/render/render_system_internal.h"
#include "engine/render/texture.h"

namespace vb {

// ---- RenderContext ----

float RenderContext::pixelsPerUnit() const { return std::sqrt(std::fabs(m[0] * m[5] - m[1] * m[4])); }

SDL_Color RenderContext::ToSdl(Color c) {
    auto q = [](float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255.0f)); };
    return SDL_Color{q(c.r), q(c.g), q(c.b), q(c.a)};
}

SDL_BlendMode RenderContext::ToSdl(BlendKind b) {
    switch (b) {
        case BlendKind::Additive: return SDL_BLENDMODE_ADD;
        case BlendKind::Multiply: return SDL_BLENDMODE_MOD;
        default: return SDL_BLENDMODE_BLEND;
    }
}

namespace {
// SDL 2.26's software rasteriser (headless runs) computes in int without checks, and rasterises every
// quad of ours (it copies a quad as a rectangle only when its first corner is the top-left one, and
// ours start at the bottom-left):
// - Cross products of corners some 23,000 pixels apart overflow, so triangles reaching more than this
//   margin past the target are cut to it first.
// - The texel lookup multiplies a texel coordinate by the triangle's doubled area: past about 2^29 a
//   triangle is drawn from the wrong texels or read from outside its texture (a full-screen quad of a
//   2048-pixel atlas page does; the sandbox's hills did). Larger triangles are halved along their
//   longest edge until they fit, with a factor of two to spare; upright quads are cut into tiles along
//   whole texels instead (DrawQuad), as the rasteriser rounds texture coordinates down to whole texels.
// - Triangles with a corner that is not a finite number are left out.
// Texture coordinates and colours are interpolated along the cuts, so the picture stays the same.
constexpr float kClipMargin = 64;
constexpr double kMaxTexelArea = static_cast<double>(1 << 28);
constexpr float kTexelBias = 1e-3f;

SDL_Vertex Mix(const SDL_Vertex& a, const SDL_Vertex& b, float t) {
    auto ch = [t](Uint8 x, Uint8 y) { return static_cast<Uint8>(std::lround(x + (y - x) * t)); };
    SDL_Vertex o;
    o.position = {a.position.x + (b.position.x - a.position.x) * t, a.position.y + (b.position.y - a.position.y) * t};
    // Kept between the ends: SDL refuses a whole batch over a coordinate a rounding put past 1.
    auto lerp = [t](float p, float q) { return std::clamp(p + (q - p) * t, std::min(p, q), std::max(p, q)); };
    o.tex_coord = {lerp(a.tex_coord.x, b.tex_coord.x), lerp(a.tex_coord.y, b.tex_coord.y)};
    o.color = {ch(a.color.r, b.color.r), ch(a.color.g, b.color.g), ch(a.color.b, b.color.b), ch(a.color.a, b.color.a)};
    return o;
}

// The triangle cut to the rectangle [x0, x1] x [y0, y1] (Sutherland-Hodgman): a convex polygon.
std::vector<SDL_Vertex> ClipToRect(const SDL_Vertex tri[3], float x0, float y0, float x1, float y1) {
    std::vector<SDL_Vertex> poly(tri, tri + 3), next;
    for (int edge = 0; edge < 4 && !poly.empty(); ++edge) {
        auto inside = [&](const SDL_Vertex& p) {
            switch (edge) {
                case 0: return p.position.x >= x0;
                case 1: return p.position.x <= x1;
                case 2: return p.position.y >= y0;
                default: return p.position.y <= y1;
            }
        };
        auto cut = [&](const SDL_Vertex& a, const SDL_Vertex& b) {
            float t = edge < 2 ? ((edge == 0 ? x0 : x1) - a.position.x) / (b.position.x - a.position.x)
                               : ((edge == 2 ? y0 : y1) - a.position.y) / (b.position.y - a.position.y);
            return Mix(a, b, t);
        };
        next.clear();
        for (size_t i = 0; i < poly.size(); ++i) {
            const SDL_Vertex& a = poly[i];
            const SDL_Vertex& b = poly[(i + 1) % poly.size()];
            if (inside(a)) {
                next.push_back(a);
                if (!inside(b)) next.push_back(cut(a, b));
            } else if (inside(b)) {
                next.push_back(cut(a, b));
            }
        }
        poly.swap(next);
    }
    return poly;
}

bool Finite(const SDL_Vertex& v) { return std::isfinite(v.position.x) && std::isfinite(v.position.y); }

double BoxArea(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
    auto span = [](float p, float q, float r) { return static_cast<double>(std::max({p, q, r}) - std::min({p, q, r})); };
    return span(a.position.x, b.position.x, c.position.x) * span(a.position.y, b.position.y, c.position.y);
}

// Cuts along one axis of an upright textured rectangle whose edge at screen coordinate a shows texel
// coordinate ta and whose edge at b shows tb: the texel coordinates (ascending) of pieces that cover
// what lies on the screen within [lo, hi], each at most `side` pixels long. The cuts fall on whole
// texels (the software renderer rounds a corner's texture coordinate to a whole texel) and never past
// the rectangle's own edges. Empty when nothing of it lies within [lo, hi].
std::vector<float> WholeTexelCuts(float a, float b, float ta, float tb, float lo, float hi, float side) {
    float sLo = std::max(std::min(a, b), lo), sHi = std::min(std::max(a, b), hi);
    if (!(sLo < sHi)) return {};
    auto texel = [&](float x) { return ta + (tb - ta) * (x - a) / (b - a); };
    const float tMin = std::min(ta, tb), tMax = std::max(ta, tb);
    const float t0 = std::max(tMin, std::floor(std::min(texel(sLo), texel(sHi))));
    const float t1 = std::min(tMax, std::ceil(std::max(texel(sLo), texel(sHi))));
    const float pixelsPerTexel = std::fabs((b - a) / (tb - ta));
    const int n = std::clamp(static_cast<int>(std::ceil((t1 - t0) * pixelsPerTexel / side)), 1, 4096);
    std::vector<float> cuts;
    for (int i = 0; i <= n; ++i) {
        float t = i == n ? t1 : (i == 0 ? t0 : std::round(t0 + (t1 - t0) * static_cast<float>(i) / static_cast<float>(n)));
        if (cuts.empty() || t > cuts.back()) cuts.push_back(t);
    }
    return cuts;
}
}  // namespace

void RenderContext::DrawTriangles(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Vertex* v, int nv,
                                  const int* idx, int ni) {
    if (nv <= 0 || ni <= 0) return;
    // The largest bounding box a triangle of this texture may have.
    double maxArea = std::numeric_limits<double>::infinity();
    if (texture) {
        int tw = 0, th = 0;
        if (SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) == 0) maxArea = kMaxTexelArea / std::max({tw, th, 1});
    }
    const float x0 = -kClipMargin, y0 = -kClipMargin;
    const float x1 = static_cast<float>(width) + kClipMargin, y1 = static_cast<float>(height) + kClipMargin;
    const bool clip = width > 0 && height > 0;
    auto within = [&](const SDL_Vertex& p) {
        return !clip || (p.position.x >= x0 && p.position.x <= x1 && p.position.y >= y0 && p.position.y <= y1);
    };
    auto fits = [&](int a, int b, int c) { return BoxArea(v[a], v[b], v[c]) <= maxArea; };
    bool plain = std::all_of(v, v + nv, within);
    for (int i = 0; plain && i + 2 < ni; i += 3) plain = fits(idx[i], idx[i + 1], idx[i + 2]);
    if (plain) {
        AppendTriangles(texture, blend, v, nv, idx, ni);
        return;
    }
    if (texture != batchTexture_ || blend != batchBlend_) {
        Flush();
        batchTexture_ = texture;
        batchBlend_ = blend;
    }
    std::vector<std::array<SDL_Vertex, 3>> pending;
    for (int i = 0; i + 2 < ni; i += 3) {
        if (idx[i] < 0 || idx[i] >= nv || idx[i + 1] < 0 || idx[i + 1] >= nv || idx[i + 2] < 0 || idx[i + 2] >= nv)
            continue;
        const SDL_Vertex tri[3] = {v[idx[i]], v[idx[i + 1]], v[idx[i + 2]]};
        if (!Finite(tri[0]) || !Finite(tri[1]) || !Finite(tri[2])) continue;
        if (within(tri[0]) && within(tri[1]) && within(tri[2])) {
            pending.push_back({tri[0], tri[1], tri[2]});
        } else {
            std::vector<SDL_Vertex> poly = ClipToRect(tri, x0, y0, x1, y1);
            for (size_t k = 1; k + 1 < poly.size(); ++k) pending.push_back({poly[0], poly[k], poly[k + 1]});
        }
        while (!pending.empty()) {
            std::array<SDL_Vertex, 3> t = pending.back();
            pending.pop_back();
            double area = BoxArea(t[0], t[1], t[2]);
            if (!(area <= maxArea) && area > 1) {
                // Halve along the longest edge.
                auto len2 = [&](int a, int b) {
                    float dx = t[b].position.x - t[a].position.x, dy = t[b].position.y - t[a].position.y;
                    return dx * dx + dy * dy;
                };
                int e = 0;
                if (len2(1, 2) > len2(e, (e + 1) % 3)) e = 1;
                if (len2(2, 0) > len2(e, (e + 1) % 3)) e = 2;
                SDL_Vertex a = t[e], b = t[(e + 1) % 3], c = t[(e + 2) % 3];
                SDL_Vertex m = Mix(a, b, 0.5f);
                pending.push_back({a, m, c});
                pending.push_back({m, b, c});
                continue;
            }
            int base = static_cast<int>(vertices_.size());
            vertices_.insert(vertices_.end(), t.begin(), t.end());
            for (int k = 0; k < 3; ++k) indices_.push_back(base + k);
        }
    }
}

void RenderContext::DrawQuad(SDL_Texture* texture, SDL_BlendMode blend, const Vector3 corners[4], const float uv[4],
                             Color color) {
    SDL_Color c = ToSdl(color);
    if (c.a == 0 && blend != SDL_BLENDMODE_MOD) return;
    SDL_Vertex v[4];
    // bottom-left, bottom-right, top-right, top-left; v0 is the top edge of the region
    const float us[4] = {uv[0], uv[2], uv[2], uv[0]};
    const float vs[4] = {uv[3], uv[3], uv[1], uv[1]};
    for (int i = 0; i < 4; ++i) {
        Vector2 p = ToPixel(corners[i]);
        v[i].position = SDL_FPoint{p.x, p.y};
        v[i].color = c;
        v[i].tex_coord = SDL_FPoint{us[i], vs[i]};
    }
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    // An upright rectangle that reaches far past the target, or is too large for two triangles, is cut
    // to the target and into tiles along whole texels, so that the software renderer draws it from the
    // same texels as a smaller one (see DrawTriangles for the faults this avoids).
    int tw = 0, th = 0;
    const bool upright = v[0].position.y == v[1].position.y && v[2].position.y == v[3].position.y &&
                         v[0].position.x == v[3].position.x && v[1].position.x == v[2].position.x;
    if (upright && texture && width > 0 && height > 0 && SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) == 0) {
        const float x0 = -kClipMargin, y0 = -kClipMargin;
        const float x1 = static_cast<float>(width) + kClipMargin, y1 = static_cast<float>(height) + kClipMargin;
        const double maxArea = kMaxTexelArea / std::max({tw, th, 1});
        const float ax = v[0].position.x, bx = v[1].position.x, ay = v[0].position.y, by = v[3].position.y;
        const float ua = uv[0] * tw, ub = uv[2] * tw, va = uv[3] * th, vb = uv[1] * th;
        const bool inside = std::min(ax, bx) >= x0 && std::max(ax, bx) <= x1 && std::min(ay, by) >= y0 &&
                            std::max(ay, by) <= y1;
        const double area = static_cast<double>(std::fabs(bx - ax)) * std::fabs(by - ay);
        const bool finite = std::isfinite(ax) && std::isfinite(bx) && std::isfinite(ay) && std::isfinite(by);
        if (finite && (!inside || area > maxArea) && ax != bx && ay != by && ua != ub && va != vb) {
            const float side = static_cast<float>(std::floor(std::sqrt(maxArea)));
            std::vector<float> xs = WholeTexelCuts(ax, bx, ua, ub, x0, x1, side);
            std::vector<float> ys = WholeTexelCuts(ay, by, va, vb, y0, y1, side);
            auto X = [&](float t) { return ax + (bx - ax) * (t - ua) / (ub - ua); };
            auto Y = [&](float t) { return ay + (by - ay) * (t - va) / (vb - va); };
            for (size_t i = 0; i + 1 < xs.size(); ++i)
                for (size_t j = 0; j + 1 < ys.size(); ++j) {
                    // Corners in the order of the whole quad's (the software renderer draws quads of other
                    // orders as copies, which round their edges to whole pixels and leave seams).
                    const float uA = ua <= ub ? xs[i] : xs[i + 1], uB = ua <= ub ? xs[i + 1] : xs[i];
                    const float vA = va <= vb ? ys[j] : ys[j + 1], vB = va <= vb ? ys[j + 1] : ys[j];
                    const float px[4] = {uA, uB, uB, uA};
                    const float py[4] = {vA, vA, vB, vB};
                    SDL_Vertex q[4];
                    for (int k = 0; k < 4; ++k) {
                        q[k].position = SDL_FPoint{X(px[k]), Y(py[k])};
                        q[k].color = c;
                        // A hair inside the texel, so that the renderer's rounding down finds this one (SDL
                        // refuses coordinates past 1).
                        q[k].tex_coord = SDL_FPoint{std::min(1.0f, (px[k] + kTexelBias) / static_cast<float>(tw)),
                                                    std::min(1.0f, (py[k] + kTexelBias) / static_cast<float>(th))};
                    }
                    // A tile reaches past the margin by less than a texel: it is drawn as it is unless a
                    // single texel is larger than a tile may be.
                    if (BoxArea(q[0], q[1], q[2]) <= maxArea) AppendTriangles(texture, blend, q, 4, idx, 6);
                    else DrawTriangles(texture, blend, q, 4, idx, 6);
                }
            return;
        }
    }
    DrawTriangles(texture, blend, v, 4, idx, 6);
}

void RenderContext::AppendTriangles(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Vertex* v, int nv,
                                    const int* idx, int ni) {
    if (texture != batchTexture_ || blend != batchBlend_) {
        Flush();
        batchTexture_ = texture;
        batchBlend_ = blend;
    }
    int base = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), v, v + nv);
    indices_.reserve(indices_.size() + ni);
    for (int i = 0; i < ni; ++i) indices_.push_back(base + idx[i]);
}

int RenderContext::Shade(const Material* material, const MaterialPropertyBlock* block, Color color, Color& out,
                         SDL_BlendMode& blend) {
    if (!material) material = Material::defaultSprite().get();
    blend = ToSdl(material->blend());
    bool hasBlockColor = block && block->HasColor("_Color");
    if (material->usesIntensity()) {
        Color c = (hasBlockColor ? block->GetColor("_Color") : material->color) * color;
        float intensity = (block && block->HasFloat("_Intensity")) ? block->GetFloat("_Intensity")
                                                                     : material->GetFloat("_Intensity");
        if (!(intensity > 0)) return 0;
        float r = c.r * intensity, g = c.g * intensity, b = c.b * intensity;
        float peak = std::max({r, g, b});
        int passes = std::clamp(static_cast<int>(std::ceil(peak - 1e-4f)), 1, 8);
        out = Color(r / passes, g / passes, b / passes, c.a);
        return passes;
    }
    out = color * material->color;
    if (hasBlockColor) out = out * block->GetColor("_Color");
    return 1;
}

void RenderContext::DrawQuad(const Texture* texture, const Material* material, const MaterialPropertyBlock* block,
                             const Vector3 corners[4], const float uv[4], Color color) {
    if (!material) material = Material::defaultSprite().get();
    if (!texture) texture = material->mainTexture.get();
    if (!texture) texture = Texture2D::whiteTexture().get();
    RenderSystem* rs = RenderSystem::Get();
    SDL_Texture* tex = rs ? rs->native().TextureOf(*texture) : nullptr;
    if (!tex) return;
    Color c;
    SDL_BlendMode blend;
    int passes = Shade(material, block, color, c, blend);
    for (int i = 0; i < passes; ++i) DrawQuad(tex, blend, corners, uv, c);
}

void RenderContext::Flush() {
    if (indices_.empty()) return;
    if (batchTexture_) {
        SDL_SetTextureBlendMode(batchTexture_, batchBlend_);
    } else {
        SDL_SetRenderDrawBlendMode(sdl, batchBlend_);
    }
    SDL_RenderGeometry(sdl, batchTexture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
    ++drawCalls;
    trianglesDrawn += static_cast<int>(indices_.size() / 3);
    vertices_.clear();
    indices_.clear();
}

// ---- Renderer ----

namespace {
std::vector<Renderer*>& Registry() {
    static std::vector<Renderer*> r;
    return r;
}
uint64_t g_rendererCreation = 0;
}  // namespace

Renderer::Renderer() {
    sortingLayer.id = SortingLayers::NameToID("Default");
    auto& reg = Registry();
    registryIndex_ = reg.size();
    reg.push_back(this);
    creation_ = ++g_rendererCreation;
}

Renderer::~Renderer() {
    auto& reg = Registry();
    if (registryIndex_ < reg.size() && reg[registryIndex_] == this) {
        reg[registryIndex_] = reg.back();
        reg[registryIndex_]->registryIndex_ = registryIndex_;
        reg.pop_back();
    }
}

const std::vector<Renderer*>& Renderer::all() { return Registry(); }

std::string Renderer::sortingLayerName() const {
    std::string n = SortingLayers::IDToName(sortingLayer.id);
    return n.empty() ? std::string("Default") : n;
}

void Renderer::set_sortingLayerName(std::string_view n) {
    int id = SortingLayers::NameToID(n);
    sortingLayer.id = id >= 0 ? id : SortingLayers::NameToID("Default");
}

std::shared_ptr<Material> Renderer::material() {
    if (!ownsMaterial_ || !sharedMaterial) {
        const Material& src = sharedMaterial ? *sharedMaterial : *Material::defaultSprite();
        sharedMaterial = std::make_shared<Material>(src);
        sharedMaterial->name = src.name + " (Instance)";
        ownsMaterial_ = true;
    }
    return sharedMaterial;
}

Bounds Renderer::bounds() const {
    return Bounds(gameObject() ? transform()->position() : Vector3(), Vector3());
}

VB_REGISTER(Renderer);

}  // namespace vb
