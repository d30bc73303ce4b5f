// The bazooka: while its trigger is held it fires a rocket (a Missile2 template) from its muzzle every
// 3 to 5 s, the first `firstShotDelay` after the trigger is pulled. The rocket points forward (left when
// the bazooka is flipped, whatever its own turn), takes the bazooka's physics layer and is launched.
#pragma once
#include "game/Objects/ShootWeapon.h"

namespace game {

class Bazooka : public ShootWeapon {
    VB_COMPONENT(Bazooka, ShootWeapon)
public:
    vb::Ref<vb::GameObject> missilePfb;  // a Missile2 template
    VB_FIELDS(missilePfb)

    void FixedUpdate() override;

private:
    vb::Routine Shoot();
};

}  // namespace game
