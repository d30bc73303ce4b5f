// A permanent magnet: always pulls the metal objects within a unit of it.
#pragma once
#include "game/world/ObjectA.h"

namespace game {

class Magnet : public ObjectA {
    VB_COMPONENT(Magnet, ObjectA)
public:
    float force = 200;
    VB_FIELDS(force)

    void FixedUpdate() override;
};

}  // namespace game
