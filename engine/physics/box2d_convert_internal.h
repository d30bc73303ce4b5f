// Small conversions between the engine's vectors and Box2D's, and the live physics world, shared by
// the physics module's own sources.
#pragma once
#include <box2d/b2_math.h>

#include "engine/core/math.h"
#include "engine/physics/physics_world_internal.h"

namespace vb::physics_detail {
inline PhysicsWorld* W() { return PhysicsWorld::Get(); }
inline b2Vec2 B(Vector2 v) { return b2Vec2(v.x, v.y); }
inline Vector2 V(const b2Vec2& v) { return {v.x, v.y}; }
}  // namespace vb::physics_detail
