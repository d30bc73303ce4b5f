// The fire bottle: it shatters on its first impact beyond its break force, leaving its fire template
// where it broke; the empty bottle is gone 2 s later.
#pragma once
#include "game/world/ObjectA.h"

namespace game {

class Coctail : public ObjectA {
    VB_COMPONENT(Coctail, ObjectA)
public:
    vb::Ref<vb::GameObject> fire;
    VB_FIELDS(fire)

    bool isBroken = false;

    void OnCollisionEnter2D(vb::Collision2D& collision) override;
};

}  // namespace game
