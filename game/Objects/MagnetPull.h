// The pull of a magnet: every metal sandbox object within a unit of the magnet is drawn toward it
// through its ExternalForce (so a weak one breaks), and the magnet recoils with the opposite force.
#pragma once
#include "engine/physics/rigidbody2d.h"

namespace game {

class ObjectA;

struct MagnetPull {
    static constexpr float Radius = 1;
    static void Apply(ObjectA& magnet, vb::Rigidbody2D* magnetBody, float force);
};

}  // namespace game
