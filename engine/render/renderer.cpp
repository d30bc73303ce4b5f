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

void RenderContext::DrawTriangles(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Vertex* v, int nv,
                                  const int* idx, int ni) {
    if (nv <= 0 || ni <= 0) return;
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
