#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>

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
// SDL's software rasteriser (the one of headless runs) computes in int and does not check: the
// cross products of a triangle's corners overflow once they lie some 23,000 pixels apart, and the
// texel lookup overflows once a triangle's area times its texture's size passes 2^28. Either way
// it reads outside the texture and crashes, as a sprite scaled a million times or a particle ten
// thousand units wide made it do. So geometry reaching beyond a guard band around the target (a
// target's size on every side) is clipped to the band, and textured triangles too large for
// their texture are split in four until they fit. The band's edges are never seen, and drawing is
// affine, so the picture stays the same: texture coordinates and colours are interpolated along
// the cuts. Triangles with a corner that is not a finite number are left out.
// Axis-aligned rectangles are not rasterised: SDL copies them as rectangles, clipping them itself
// more exactly than texture coordinates of ours could (it rounds those to whole texels). They go
// on as they are unless their corners lie so far out that SDL's conversion to int would overflow;
// then they are cut to the band, staying rectangles.
constexpr float kMaxSpan = 16000;         // band size in pixels, within the rasteriser's int range
constexpr double kMaxAreaTexels = 1 << 27;  // triangle area in pixels times texture size, with room
constexpr float kMaxRectCoordinate = 1 << 24;

struct Band {
    float x0, y0, x1, y1;
    bool Holds(const SDL_FPoint& p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
};

Band BandAround(int width, int height) {
    float big = static_cast<float>(std::max({width, height, 1}));
    float margin = std::clamp((kMaxSpan - big) / 2, 0.0f, big);
    return {-margin, -margin, static_cast<float>(width) + margin, static_cast<float>(height) + margin};
}

struct ClipVertex {
    double x, y, u, v, r, g, b, a;
};

ClipVertex ToClip(const SDL_Vertex& s) {
    return {s.position.x, s.position.y, s.tex_coord.x, s.tex_coord.y,
            double(s.color.r), double(s.color.g), double(s.color.b), double(s.color.a)};
}

SDL_Vertex FromClip(const ClipVertex& c) {
    auto q = [](double v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0, 255.0))); };
    return SDL_Vertex{SDL_FPoint{float(c.x), float(c.y)}, SDL_Color{q(c.r), q(c.g), q(c.b), q(c.a)},
                      SDL_FPoint{float(c.u), float(c.v)}};
}

ClipVertex Lerp(const ClipVertex& a, const ClipVertex& b, double t) {
    auto l = [t](double p, double q) { return p + (q - p) * t; };
    return {l(a.x, b.x), l(a.y, b.y), l(a.u, b.u), l(a.v, b.v), l(a.r, b.r), l(a.g, b.g), l(a.b, b.b), l(a.a, b.a)};
}

double Area(double ax, double ay, double bx, double by, double cx, double cy) {
    return std::fabs((bx - ax) * (cy - ay) - (by - ay) * (cx - ax)) * 0.5;
}
double Area(const SDL_FPoint& a, const SDL_FPoint& b, const SDL_FPoint& c) { return Area(a.x, a.y, b.x, b.y, c.x, c.y); }

// Four corners on two x and two y values: SDL draws such a quad as a rectangle copy.
bool AxisAlignedRect(const SDL_Vertex* v, int nv) {
    if (nv != 4) return false;
    float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, v[i].position.x), x1 = std::max(x1, v[i].position.x);
        y0 = std::min(y0, v[i].position.y), y1 = std::max(y1, v[i].position.y);
    }
    for (int i = 0; i < 4; ++i) {
        const SDL_FPoint& p = v[i].position;
        if ((p.x != x0 && p.x != x1) || (p.y != y0 && p.y != y1)) return false;
    }
    return true;
}

int TextureSize(SDL_Texture* texture) {
    int w = 0, h = 0;
    if (!texture || SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0) return 0;
    return std::max(w, h);
}

// Sutherland-Hodgman against the band's four edges; a triangle becomes a convex polygon of at
// most seven corners (none when it lies outside).
std::vector<ClipVertex> ClipToBand(std::vector<ClipVertex> poly, const Band& band) {
    // (axis, limit, keep values above the limit)
    const struct {
        bool y;
        double limit;
        bool above;
    } edges[4] = {{false, band.x0, true}, {false, band.x1, false}, {true, band.y0, true}, {true, band.y1, false}};
    std::vector<ClipVertex> out;
    for (const auto& e : edges) {
        out.clear();
        auto coord = [&e](const ClipVertex& c) { return e.y ? c.y : c.x; };
        auto inside = [&](const ClipVertex& c) { return e.above ? coord(c) >= e.limit : coord(c) <= e.limit; };
        for (size_t i = 0; i < poly.size(); ++i) {
            const ClipVertex& a = poly[i];
            const ClipVertex& b = poly[(i + 1) % poly.size()];
            bool ina = inside(a), inb = inside(b);
            if (ina) out.push_back(a);
            if (ina != inb) out.push_back(Lerp(a, b, (e.limit - coord(a)) / (coord(b) - coord(a))));
        }
        poly.swap(out);
        if (poly.empty()) break;
    }
    return poly;
}

// Appends one triangle, split in four at its edges' middles while it is too large for its texture.
void AddTriangle(std::vector<SDL_Vertex>& vertices, std::vector<int>& indices, int textureSize, const ClipVertex& a,
                 const ClipVertex& b, const ClipVertex& c, int depth = 0) {
    if (textureSize > 0 && depth < 12 && Area(a.x, a.y, b.x, b.y, c.x, c.y) * textureSize >= kMaxAreaTexels) {
        ClipVertex ab = Lerp(a, b, 0.5), bc = Lerp(b, c, 0.5), ca = Lerp(c, a, 0.5);
        AddTriangle(vertices, indices, textureSize, a, ab, ca, depth + 1);
        AddTriangle(vertices, indices, textureSize, ab, b, bc, depth + 1);
        AddTriangle(vertices, indices, textureSize, ca, bc, c, depth + 1);
        AddTriangle(vertices, indices, textureSize, ab, bc, ca, depth + 1);
        return;
    }
    int base = static_cast<int>(vertices.size());
    for (const ClipVertex* p : {&a, &b, &c}) vertices.push_back(FromClip(*p));
    for (int k = 0; k < 3; ++k) indices.push_back(base + k);
}

bool Finite(const SDL_Vertex& v) { return std::isfinite(v.position.x) && std::isfinite(v.position.y); }

// An axis-aligned rectangle cut to the band: each corner moved into it, its texture coordinates
// and colour taken from the rectangle's affine map (exact, as the rectangle is drawn affinely).
bool CutRectToBand(const SDL_Vertex* v, const Band& band, SDL_Vertex out[4]) {
    // The map from (x, y) to each attribute through corners 0, 1 and 2.
    const ClipVertex c0 = ToClip(v[0]), c1 = ToClip(v[1]), c2 = ToClip(v[2]);
    double det = (c1.x - c0.x) * (c2.y - c0.y) - (c2.x - c0.x) * (c1.y - c0.y);
    if (det == 0) return false;
    for (int i = 0; i < 4; ++i) {
        ClipVertex p = ToClip(v[i]);
        double x = std::clamp(p.x, double(band.x0), double(band.x1)), y = std::clamp(p.y, double(band.y0), double(band.y1));
        // Barycentric weights of (x, y) against corners 0, 1, 2.
        double b1 = ((x - c0.x) * (c2.y - c0.y) - (c2.x - c0.x) * (y - c0.y)) / det;
        double b2 = ((c1.x - c0.x) * (y - c0.y) - (x - c0.x) * (c1.y - c0.y)) / det;
        auto at = [&](double a0, double a1, double a2) { return a0 + (a1 - a0) * b1 + (a2 - a0) * b2; };
        ClipVertex q{x, y, at(c0.u, c1.u, c2.u), at(c0.v, c1.v, c2.v), at(c0.r, c1.r, c2.r),
                     at(c0.g, c1.g, c2.g), at(c0.b, c1.b, c2.b), at(c0.a, c1.a, c2.a)};
        out[i] = FromClip(q);
    }
    return true;
}
}  // namespace

void RenderContext::DrawTriangles(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Vertex* v, int nv,
                                  const int* idx, int ni) {
    if (nv <= 0 || ni <= 0) return;
    if (texture != batchTexture_ || blend != batchBlend_) {
        Flush();
        batchTexture_ = texture;
        batchBlend_ = blend;
    }
    const Band band = BandAround(width, height);
    bool direct = true;
    for (int i = 0; i < nv && direct; ++i) direct = band.Holds(v[i].position);
    const bool rect = (!direct || texture) && AxisAlignedRect(v, nv);
    if (!direct && rect) {
        bool near = true, finite = true;
        for (int i = 0; i < 4; ++i) {
            near = near && std::fabs(v[i].position.x) <= kMaxRectCoordinate && std::fabs(v[i].position.y) <= kMaxRectCoordinate;
            finite = finite && Finite(v[i]);
        }
        if (near) {
            direct = true;
        } else if (finite) {
            SDL_Vertex cut[4];
            if (!CutRectToBand(v, band, cut)) return;  // no area: nothing to draw
            int base = static_cast<int>(vertices_.size());
            vertices_.insert(vertices_.end(), cut, cut + 4);
            for (int i = 0; i < ni; ++i) indices_.push_back(base + idx[i]);
            return;
        }
    }
    int textureSize = 0;
    if (direct && texture && !rect) {
        double largest = 0;
        for (int t = 0; t + 2 < ni; t += 3) largest = std::max(largest, Area(v[idx[t]].position, v[idx[t + 1]].position, v[idx[t + 2]].position));
        // Most triangles are far too small for any texture to matter; only then is its size asked.
        if (largest * 16384 >= kMaxAreaTexels) {
            textureSize = TextureSize(texture);
            direct = largest * textureSize < kMaxAreaTexels;
        }
    }
    if (direct) {
        int base = static_cast<int>(vertices_.size());
        vertices_.insert(vertices_.end(), v, v + nv);
        indices_.reserve(indices_.size() + ni);
        for (int i = 0; i < ni; ++i) indices_.push_back(base + idx[i]);
        return;
    }
    if (texture && textureSize == 0) textureSize = TextureSize(texture);
    for (int t = 0; t + 2 < ni; t += 3) {
        const SDL_Vertex* tri[3] = {&v[idx[t]], &v[idx[t + 1]], &v[idx[t + 2]]};
        if (!Finite(*tri[0]) || !Finite(*tri[1]) || !Finite(*tri[2])) continue;
        std::vector<ClipVertex> poly = {ToClip(*tri[0]), ToClip(*tri[1]), ToClip(*tri[2])};
        if (!band.Holds(tri[0]->position) || !band.Holds(tri[1]->position) || !band.Holds(tri[2]->position))
            poly = ClipToBand(std::move(poly), band);
        for (size_t k = 1; k + 1 < poly.size(); ++k) AddTriangle(vertices_, indices_, textureSize, poly[0], poly[k], poly[k + 1]);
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
    DrawTriangles(texture, blend, v, 4, idx, 6);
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
