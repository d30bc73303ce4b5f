// A gun: bullets in single shots or in bursts while its trigger is held, muzzle flashes, and a shot
// sound per bullet under the game-wide cap of its WeaponAudioHandler. The first shot comes
// `firstShotDelay` after the trigger is pulled, then a pause of 0.5 to 0.8 s after each shot or burst.
// Bullets fly forward along the muzzle's axis (to the left when the gun is flipped) and take the gun's
// physics layer, so a held gun's bullets pass the holder's own side.
//
// Template: tag "Weapon", a body and a collider, `holdPos`, `bulletPos`, `bullet` (a template with a
// body, a collider and a Bullet), a WeaponAudioHandler, sounds 0 the ready sound and 1 the shot,
// optionally `muzzleContainer` holding the flash particles.
#pragma once
#include <vector>

#include "engine/render/particles.h"
#include "game/Objects/ShootWeapon.h"

namespace game {

class WeaponAudioHandler;

class Gun : public ShootWeapon {
    VB_COMPONENT(Gun, ShootWeapon)
public:
    vb::Ref<WeaponAudioHandler> weaponAudioHandler;  // found on its own object at the first frame
    vb::Ref<vb::GameObject> muzzleContainer;
    std::vector<vb::Ref<vb::ParticleSystem>> muzzleEffects;  // found under muzzleContainer at the first frame
    bool isAutomatic = false;
    int burstSize = 1;
    float burstDelay = 0.05f;  // seconds after each shot of an automatic gun
    float damage = 10;         // given to each bullet
    VB_FIELDS(muzzleContainer, isAutomatic, burstSize, burstDelay, damage)

    void Start() override;
    void FixedUpdate() override;

private:
    vb::Routine Shoot();
    void FireBullet();
};

}  // namespace game
