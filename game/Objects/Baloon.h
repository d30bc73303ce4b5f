// A balloon: pulls straight up, always.
#pragma once
#include "game/world/ObjectA.h"

namespace game {

class Baloon : public ObjectA {
    VB_COMPONENT(Baloon, ObjectA)
public:
    float force = 50;
    VB_FIELDS(force)

    void Start() override;
    void FixedUpdate() override;

private:
    bool warnedNoBody_ = false;
};

}  // namespace game
