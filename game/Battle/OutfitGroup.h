// The parent of a clothing set: the pieces lying together do not push each other apart.
#pragma once
#include "engine/core/engine.h"

namespace game {

class OutfitGroup : public vb::Behaviour {
    VB_COMPONENT(OutfitGroup, vb::Behaviour)
public:
    void Start() override;
};

}  // namespace game
