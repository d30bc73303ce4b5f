// A weapon that lobs its projectile in a fixed cycle while its trigger is held: the first throw 0.7 s
// after the trigger is pulled, then one every 1.9 s; a begun cycle always finishes.
#pragma once
#include "engine/core/routine.h"
#include "game/Objects/ShootWeapon.h"

namespace game {

class ThrowingWeapon : public ShootWeapon {
    VB_COMPONENT(ThrowingWeapon, ShootWeapon)
public:
    bool onSafety = false;  // while set it never throws
    VB_FIELDS(onSafety)

    static constexpr float throwDelay = 0.7f;  // from the cycle's start to the throw
    static constexpr float throwRest = 1.2f;   // from the throw to the cycle's end

    void FixedUpdate() override;

private:
    vb::Routine Throw();
};

}  // namespace game
