// Renderer: the base of everything a camera draws (sprites, particles, lines, meshes, world-space
// canvases).
//
// Draw order inside a camera: sorting layer rank (SortingLayers::GetLayerValueFromID), then
// sortingOrder, then distance from the camera (farther first), then creation order.
#pragma once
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

// What a renderer draws through: the target and the world-to-pixel transform (renderer_internal.h,
// for the engine's own renderers).
class RenderContext;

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
