// The Box2D side of joints, private to the physics module.
#pragma once
#include "engine/physics/joint2d.h"

class b2Joint;

namespace vb {

struct Joint2D::Native {
    b2Joint* joint = nullptr;  // while the joint acts
};

}  // namespace vb
