// A weapon that hurts by touch: every contact that begins with a part of a unit deals `makeDamage`
// to that unit, whoever holds the weapon, also while it lies free.
#pragma once
#include "game/Objects/Weapon.h"

namespace game {

class MeleeWeapon : public Weapon {
    VB_COMPONENT(MeleeWeapon, Weapon)
public:
    float makeDamage = 10;
    VB_FIELDS(makeDamage)

    void OnCollisionEnter2D(vb::Collision2D& collision) override;
};

}  // namespace game
