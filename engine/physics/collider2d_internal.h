// The Box2D side of colliders, private to the physics module: the shapes a collider builds and the
// fixtures and static body it owns in the world.
#pragma once
#include <variant>
#include <vector>

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_polygon_shape.h>

#include "engine/physics/body_state_internal.h"
#include "engine/physics/collider2d.h"

class b2Fixture;

namespace vb {

namespace physics_detail {
using ShapeVariant = std::variant<b2PolygonShape, b2CircleShape, b2EdgeShape>;
// What BuildShapes fills: a plain list, named so that the public header need not know the shapes.
struct ShapeList : std::vector<ShapeVariant> {};

// False for a shape Box2D cannot compute with: coordinates that are not numbers or so far out that
// its mass sums overflow. Such shapes are left out, like ones too small.
bool UsableShape(const ShapeVariant& shape);
}  // namespace physics_detail

struct Collider2D::Native {
    physics_detail::BodyState ownBody;  // used when there is no Rigidbody2D
    std::vector<b2Fixture*> fixtures;
};

}  // namespace vb
