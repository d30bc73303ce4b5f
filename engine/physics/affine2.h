// Affine2: the map the physics module takes shapes with from an object's local space to its body's frame.
#pragma once
#include "engine/core/math.h"

namespace vb {
namespace physics_detail {

// A 2D affine map: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vector2 ApplyLinear(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    float det() const { return a * d - b * c; }
    bool Near(const Affine2& o, float eps) const;
};

}  // namespace physics_detail
}  // namespace vb
