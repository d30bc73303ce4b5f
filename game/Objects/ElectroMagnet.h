// An electromagnet: pulls the metal objects within a unit of it while switched on.
#pragma once
#include "game/world/ObjectA.h"

namespace game {

class ElectroMagnet : public ObjectA {
    VB_COMPONENT(ElectroMagnet, ObjectA)
public:
    float force = 200;
    bool launch = false;
    VB_FIELDS(force, launch)

    void ActivateEngine();
    VB_METHODS(ActivateEngine)

    void FixedUpdate() override;
};

}  // namespace game
