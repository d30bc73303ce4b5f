// A tentacle raised under an enemy: it grows upward from a fixed foot at the spawn point, hurts each
// unit it touches at most once per `damageCooldown` (however many of its parts touch it), and is gone
// after `lifetime`. Its collider may be a trigger or not.
#pragma once
#include <map>

#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"

namespace game {

class BattleUnit;

class Weapon_TentacleStrike : public vb::Behaviour {
    VB_COMPONENT(Weapon_TentacleStrike, vb::Behaviour)
public:
    float lifetime = 3;
    float scaleSpeed = 5;  // growth of the vertical scale per second
    float maxScaleY = 5;
    float damage = 15;
    float damageCooldown = 0.5f;
    VB_FIELDS(lifetime, scaleSpeed, maxScaleY, damage, damageCooldown)

    std::map<const BattleUnit*, float> lastDamageTime;
    vb::Ref<vb::SpriteRenderer> _sr;
    vb::Ref<vb::Collider2D> _col;

    void Start() override;
    void Update() override;
    void OnCollisionStay2D(vb::Collision2D& collision) override;
    void OnTriggerStay2D(vb::Collider2D* other) override;

private:
    // The lowest y of the sprite's bounds, else of the collider's, else its own y.
    float Bottom() const;
    void SetScaleY(float y);
    // Whether `collider`'s unit may be hurt now; records the hit when so.
    BattleUnit* HurtUnit(vb::Collider2D* collider);
};

}  // namespace game
