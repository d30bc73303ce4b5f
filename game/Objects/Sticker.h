// A sticky pad: while it touches the ground it presses itself against it.
#pragma once
#include "game/world/ObjectA.h"

namespace game {

class Sticker : public ObjectA {
    VB_COMPONENT(Sticker, ObjectA)
public:
    float force = 200;
    VB_FIELDS(force)

    void OnCollisionStay2D(vb::Collision2D& collision) override;

private:
    bool warnedNoBody_ = false;
};

}  // namespace game
