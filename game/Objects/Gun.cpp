/*
 * A physics step with the trigger held starts one Shoot routine, and the handle in shootCor keeps
 * a second from starting until the routine clears it at its end. Releasing the trigger does not
 * stop a running routine; it only makes the next one wait for firstShotDelay again. FireBullet
 * does the work of one round: flash, bullet, sound.
 */
#include "game/Objects/Gun.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/core/registration.h"
#include "engine/physics/rigidbody2d.h"
#include "game/Objects/Bullet.h"
#include "game/Objects/WeaponAudioHandler.h"

namespace game {
using namespace vb;

VB_REGISTER(Gun);

void Gun::Start() {
    audioSource = GetComponent<AudioSource>();
    weaponAudioHandler = GetComponent<WeaponAudioHandler>();
    if (GameObject* c = muzzleContainer.get()) {
        muzzleEffects.clear();
        for (ParticleSystem* ps : c->GetComponentsInChildren<ParticleSystem>(false)) {
            ps->Stop(false);
            muzzleEffects.emplace_back(ps);
        }
    }
    // With fewer than two sounds the handler keeps the shot sound it already has.
    if (sounds.size() >= 2)
        if (WeaponAudioHandler* h = weaponAudioHandler.get()) h->shootSound = sounds[1];
    PlaySound(0);
}

void Gun::FixedUpdate() {
    ShootWeapon::FixedUpdate();
    if (!launch) isFirstShot = true;
    else if (!shootCor) shootCor = StartCoroutine(Shoot());
}

void Gun::FireBullet() {
    for (auto& fx : muzzleEffects)
        if (ParticleSystem* ps = fx.get()) ps->Play(false);
    Transform* muzzle = bulletPos.get();
    GameObject* tmpl = bullet.get();
    // Without a muzzle or a bullet template the flash still plays, but nothing is fired or heard.
    if (!muzzle || !tmpl) return;
    GameObject* shot = Instantiate(tmpl, muzzle->position(), muzzle->rotation());
    if (!shot) return;
    if (auto* b = shot->GetComponent<Bullet>()) b->SetDamage(damage);
    // Forward is the muzzle's axis with its horizontal part turned to the facing, whatever the gun's
    // own mirror: a held gun drawn mirrored still shoots where its holder looks.
    Vector3 axis = muzzle->right();
    // An axis of (0.87, 0.5) becomes (-0.87, 0.5) when flipped: the bullet flies up and left and
    // is turned to 150 degrees.
    axis.x = flip ? -std::fabs(axis.x) : std::fabs(axis.x);
    if (auto* body = shot->GetComponent<Rigidbody2D>()) body->set_velocity(Vector2(axis) * force);
    float angle = std::atan2(axis.y, axis.x) * 57.2957795f;
    shot->transform()->set_rotation(Quaternion::Euler(0, 0, angle));
    shot->set_layer(gameObject()->layer());
    if (WeaponAudioHandler* h = weaponAudioHandler.get()) h->PlayShootSound();
}

Routine Gun::Shoot() {
    if (isFirstShot) {
        co_await WaitForSeconds(firstShotDelay);
        isFirstShot = false;
    }
    int shots = isAutomatic ? burstSize : 1;
    for (int i = 0; i < shots; ++i) {
        FireBullet();
        // The wait follows the last shot too: a burst of 3 at 0.05 s fires at 0, 0.05 and 0.10,
        // and the closing pause begins at 0.15.
        if (isAutomatic) co_await WaitForSeconds(burstDelay);
    }
    co_await WaitForSeconds(Random::Range(0.5f, 0.8f));
    for (auto& fx : muzzleEffects)
        if (ParticleSystem* ps = fx.get()) ps->Stop(false);
    shootCor = {};
}

}  // namespace game
