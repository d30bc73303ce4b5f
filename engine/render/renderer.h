// Renderer: the base of everything a camera draws (sprites, particles, lines, meshes, world-space
// canvases), and RenderContext, what a renderer draws through.
//
// Draw order inside a camera: sorting layer rank (SortingLayers::GetLayerValueFromID), then
// sortingOrder, then distance from the camera (farther first), then creation order.
#pragma once
#include <SDL.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/material.h"

namespace vb {

class Camera;
class Texture;

// A sorting layer chosen in content by name ("Effects") or id; holds the id.
struct SortingLayerRef {
    int id = -1;  // -1: "Default"
    bool operator==(const SortingLayerRef&) const = default;
};

// What a renderer draws into: the SDL renderer with the current target, and the transform from world
// space (or, in overlay passes, screen pixels with the origin bottom-left) to target pixels (top-left).
// Triangles are batched; consecutive draws with the same texture and blend become one SDL call.
class RenderContext {
public:
    SDL_Renderer* sdl = nullptr;
    const Camera* camera = nullptr;  // null in overlay passes
    int width = 0, height = 0;       // target size in pixels

    // px = m[0] x + m[1] y + m[2] z + m[3];  py = m[4] x + m[5] y + m[6] z + m[7]
    float m[8] = {1, 0, 0, 0, 0, -1, 0, 0};
    Vector2 ToPixel(Vector3 p) const {
        return {m[0] * p.x + m[1] * p.y + m[2] * p.z + m[3], m[4] * p.x + m[5] * p.y + m[6] * p.z + m[7]};
    }
    // Target pixels per world unit (per screen pixel in overlay passes).
    float pixelsPerUnit() const;

    // Textured (or, with a null texture, flat) triangles in target pixels.
    void DrawTriangles(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Vertex* vertices, int vertexCount,
                       const int* indices, int indexCount);
    // A quad from four world (or screen) points in the order bottom-left, bottom-right, top-right,
    // top-left, with texture coordinates uv = {u0, v0, u1, v1} (v0 at the top edge) and one colour.
    void DrawQuad(SDL_Texture* texture, SDL_BlendMode blend, const Vector3 corners[4], const float uv[4], Color color);
    // Draws a texture through a material's blend and colour rules.
    void DrawQuad(const Texture* texture, const Material* material, const MaterialPropertyBlock* block,
                  const Vector3 corners[4], const float uv[4], Color color);
    // Sends the batched triangles to SDL; call before drawing with SDL directly.
    void Flush();

    // How a material draws a colour: the SDL blend, the vertex colour and how many times to draw
    // (an additive light brighter than 1 adds up over several passes; 0: nothing to draw).
    static int Shade(const Material* material, const MaterialPropertyBlock* block, Color color, Color& out,
                     SDL_BlendMode& blend);

    // Converts colours and maps a material's blend to SDL's.
    static SDL_Color ToSdl(Color c);
    static SDL_BlendMode ToSdl(BlendKind b);

    int drawCalls = 0;
    int trianglesDrawn = 0;

private:
    // Adds triangles to the batch as they are.
    void AppendTriangles(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Vertex* vertices, int vertexCount,
                         const int* indices, int indexCount);
    SDL_Texture* batchTexture_ = nullptr;
    SDL_BlendMode batchBlend_ = SDL_BLENDMODE_BLEND;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

class Renderer : public Behaviour {
    VB_COMPONENT(Renderer, Behaviour)
public:
    Renderer();
    ~Renderer() override;

    int sortingLayerID() const { return sortingLayer.id; }
    void set_sortingLayerID(int id) { sortingLayer.id = id; }
    std::string sortingLayerName() const;
    void set_sortingLayerName(std::string_view name);  // unknown names select "Default"
    int sortingOrder = 0;
    SortingLayerRef sortingLayer;  // the designer field behind sortingLayerID / sortingLayerName

    // The material shared with other renderers; null draws with the renderer kind's default.
    std::shared_ptr<Material> sharedMaterial;
    // This renderer's own copy of its material, made on first use.
    std::shared_ptr<Material> material();
    void set_material(std::shared_ptr<Material> m) { sharedMaterial = std::move(m); ownsMaterial_ = true; }

    // Per-renderer "_Color" / "_Intensity" and other values, on top of the material's.
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
    void SetPropertyBlock(const MaterialPropertyBlock& b) { block_ = b; }
    bool HasPropertyBlock() const { return !block_.isEmpty(); }
    const MaterialPropertyBlock& propertyBlock() const { return block_; }

    // World-space bounds of what the renderer draws.
    virtual Bounds bounds() const;
    // Draws into the current target. Called only for enabled renderers on active objects in the
    // cameras that see their layer.
    virtual void Draw(RenderContext& ctx) = 0;

    // Every renderer that exists (templates included); the render system filters.
    static const std::vector<Renderer*>& all();
    uint64_t creationIndex() const { return creation_; }

    VB_FIELDS(sortingLayer, sortingOrder, sharedMaterial)

private:
    MaterialPropertyBlock block_;
    bool ownsMaterial_ = false;
    size_t registryIndex_ = 0;
    uint64_t creation_ = 0;
};

}  // namespace vb
