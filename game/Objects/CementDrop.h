// A drop of cement from the spray. How long it lives depends on its state: 0 lives 3 s, 1 lives 8 s,
// any other state lives in steps of 8 s for as long as a fixed joint holds it.
#pragma once
#include "engine/core/engine.h"
#include "engine/core/routine.h"

namespace game {

class CementDrop : public vb::Behaviour {
    VB_COMPONENT(CementDrop, vb::Behaviour)
public:
    int stateActive = 0;
    VB_FIELDS(stateActive)

    void Start() override;

private:
    // The lifetime routine (game time).
    vb::Routine DestroyDrop();
};

}  // namespace game
