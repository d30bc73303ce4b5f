// A water gun: while on it shoots water drops from its muzzle along its facing, one per 0.01 s.
#pragma once
#include "engine/core/transform.h"
#include "game/world/ObjectA.h"

namespace game {

class WaterGun : public ObjectA {
    VB_COMPONENT(WaterGun, ObjectA)
public:
    static constexpr float Interval = 0.01f;
    static constexpr float Spread = 0.2f;

    vb::Ref<vb::GameObject> dropPrefab;
    vb::Ref<vb::Transform> dropPoint;  // the muzzle
    float cooldown = 0;                // the running timer
    bool launch = false;
    float force = 20;                  // drop speed
    VB_FIELDS(dropPrefab, dropPoint, launch, force)

    void ActivateEngine();
    VB_METHODS(ActivateEngine)

    void Start() override;
    void FixedUpdate() override;

private:
    bool warnedNoMuzzle_ = false;
};

}  // namespace game
