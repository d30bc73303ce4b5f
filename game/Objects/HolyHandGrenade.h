// The holy hand grenade: a long fuse and a large blast that pushes every object in reach exactly once,
// on every physics layer, however many colliders it has; its effect grows with the blast's radius.
#pragma once
#include "game/Objects/Grenade.h"

namespace game {

class HolyHandGrenade : public Grenade {
    VB_COMPONENT(HolyHandGrenade, Grenade)
public:
    // Pushes each object with a collider within `radius` of `position` once, away from it in the plane
    // (straight up at the centre); the grenade itself is left out.
    void HolyExplode(vb::Vector3 position, float radius, float forceValue);

protected:
    vb::Routine StartExplosion() override;
};

}  // namespace game
