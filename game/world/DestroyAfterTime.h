// A timed remover objects carry: `DestroyObject` removes its object `delay` seconds of game time later.
#pragma once
#include "engine/core/engine.h"

namespace game {

class DestroyAfterTime : public vb::Behaviour {
    VB_COMPONENT(DestroyAfterTime, vb::Behaviour)
public:
    float delay = 2;
    VB_FIELDS(delay)
    void DestroyObject();
    VB_METHODS(DestroyObject)
};

}  // namespace game
