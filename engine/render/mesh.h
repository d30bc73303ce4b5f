// Meshes built in code, the component that holds one, and the renderer that draws it with a material.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/renderer.h"

namespace vb {

class Mesh : public Asset {
public:
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;        // per vertex; (0, 0) is the bottom-left of the texture
    std::vector<int> triangles;     // three vertex indices per triangle
    std::vector<Vector3> normals;
    std::vector<Color> colors;      // per vertex; empty: white

    void Clear();
    // Face normals averaged per vertex.
    void RecalculateNormals();
    void RecalculateBounds();
    Bounds bounds() const { return bounds_; }

private:
    Bounds bounds_;
};

// The mesh holder of an object.
class MeshFilter : public Component {
    VB_COMPONENT(MeshFilter, Component)
public:
    std::shared_ptr<Mesh> mesh;
};

VB_ENUM(ShadowCastingMode, Off, On, TwoSided, ShadowsOnly)

// Draws the object's MeshFilter mesh with sharedMaterial's texture, blend and colour.
class MeshRenderer : public Renderer {
    VB_COMPONENT(MeshRenderer, Renderer)
public:
    // Kept for code that sets them; a 2D renderer draws no shadows.
    ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
    bool receiveShadows = true;

    Bounds bounds() const override;
    void Draw(RenderContext& ctx) override;

    VB_FIELDS(shadowCastingMode, receiveShadows)
};

}  // namespace vb
