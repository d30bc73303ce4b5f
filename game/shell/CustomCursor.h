// Makes its object follow the pointer in the world (at z 0), through the main camera.
#pragma once
#include "engine/core/engine.h"

namespace game {

class CustomCursor : public vb::Behaviour {
    VB_COMPONENT(CustomCursor, vb::Behaviour)
public:
    void Update() override;
};

}  // namespace game
