// LineRenderer: a strip through a list of points with a width and colour running from start to end,
// optionally textured with a sprite stretched along its length (tapes, beams, ropes).
#pragma once
#include <memory>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace vb {

class LineRenderer : public Renderer {
    VB_COMPONENT(LineRenderer, Renderer)
public:
    std::vector<Vector3> positions;
    bool useWorldSpace = true;   // false: positions are in the object's local space
    bool loop = false;           // joins the last point to the first
    float startWidth = 0.1f, endWidth = 0.1f;  // world units
    Color startColor = Color::white(), endColor = Color::white();
    std::shared_ptr<Sprite> sprite;  // null: flat colour

    int positionCount() const { return static_cast<int>(positions.size()); }
    void set_positionCount(int n) { positions.resize(n < 0 ? 0 : static_cast<size_t>(n)); }
    void SetPosition(int index, Vector3 p);
    Vector3 GetPosition(int index) const;
    void SetPositions(const std::vector<Vector3>& ps) { positions = ps; }

    Bounds bounds() const override;
    void Draw(RenderContext& ctx) override;

    VB_FIELDS(positions, useWorldSpace, loop, startWidth, endWidth, startColor, endColor, sprite)
};

}  // namespace vb
