// The base of everything that launches a projectile (guns, the bazooka, throwing weapons). Releasing
// the trigger re-arms the first-shot delay; the kinds start their shot routines after this base's
// physics step, one at a time (`shootCor` is empty while none runs).
#pragma once
#include "game/Objects/Weapon.h"

namespace game {

class ShootWeapon : public Weapon {
    VB_COMPONENT(ShootWeapon, Weapon)
public:
    vb::Ref<vb::GameObject> bullet;    // the projectile template
    vb::Ref<vb::Transform> bulletPos;  // the muzzle
    vb::Coroutine shootCor;            // the running shot routine, or none
    float force = 100;                 // launch strength of the projectile
    float firstShotDelay = 1;          // seconds from pulling the trigger to the first shot
    bool isFirstShot = true;
    VB_FIELDS(bullet, bulletPos, force, firstShotDelay, isFirstShot)

    // Inverts the trigger and tells the inspector (OnActivateStateObject).
    void ActivateEngine();
    VB_METHODS(ActivateEngine)

    void FixedUpdate() override;
};

}  // namespace game
