// A piece of clothing lying in the sandbox (tag "Outfit"): a ragdoll part of the limb it fits puts
// it on when they touch, and the piece adds its defence to that part's strength for good.
#pragma once
#include "engine/core/engine.h"
#include "game/Battle/PartType.h"

namespace game {

class Outfit : public vb::Behaviour {
    VB_COMPONENT(Outfit, vb::Behaviour)
public:
    vb::Vector2 offset;                 // where it sits from the part's body, in world axes
    PartType partType = PartType::None; // the limb it fits
    bool isActive = false;              // it is worn
    float defense = 10;
    VB_FIELDS(offset, partType, isActive, defense)
};

}  // namespace game
