// Night for as long as its object is active. A map's look that is a night scene carries it: the map
// list switches a map's look on with the map and off when another map's replaces it, so the night
// overlay comes on with the night map and goes off when the player leaves it.
#pragma once
#include "engine/core/engine.h"

namespace game {

class NightLook : public vb::Behaviour {
    VB_COMPONENT(NightLook, vb::Behaviour)
public:
    void OnEnable() override;
    // Again at the first frame: an overlay made after this look started it by day.
    void Start() override;
    void OnDisable() override;
};

}  // namespace game
