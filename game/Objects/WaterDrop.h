// A drop of water from the spray: it puts fire out and is gone after its lifetime.
#pragma once
#include "engine/core/engine.h"

namespace game {

class WaterDrop : public vb::Behaviour {
    VB_COMPONENT(WaterDrop, vb::Behaviour)
public:
    float lifetime = 2.5f;  // seconds of game time
    VB_FIELDS(lifetime)

    void Start() override;
};

}  // namespace game
