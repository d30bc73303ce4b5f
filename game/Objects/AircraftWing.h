// A wing: lifts in proportion to its horizontal speed; flying left it pushes down.
#pragma once
#include "game/world/ObjectA.h"

namespace game {

class AircraftWing : public ObjectA {
    VB_COMPONENT(AircraftWing, ObjectA)
public:
    float force = 50;  // lift per unit of horizontal speed
    VB_FIELDS(force)

    void FixedUpdate() override;

private:
    bool warnedNoBody_ = false;
};

}  // namespace game
