// The damage carrier on every bullet: the first thing it hits ends it, and a unit it hits takes its
// damage and bleeds where it was struck. A bullet of a side (`team` other than -1) passes through that
// side's units: its collisions with them are switched off and it flies on.
#pragma once
#include "engine/core/engine.h"

namespace game {

class Bullet : public vb::Behaviour {
    VB_COMPONENT(Bullet, vb::Behaviour)
public:
    int team = -1;  // -1: no side, every unit is hurt
    VB_FIELDS(team)

    void SetDamage(float newDamage) { damage_ = newDamage; }
    float damage() const { return damage_; }

    void OnCollisionEnter2D(vb::Collision2D& collision) override;
    void OnTriggerEnter2D(vb::Collider2D* other) override;

private:
    void Hit(vb::GameObject* hit, vb::Collider2D* hitCollider, vb::Vector2 point);
    float damage_ = 10;
    bool spent_ = false;  // hit something this frame; later contacts of the same step do nothing
};

}  // namespace game
