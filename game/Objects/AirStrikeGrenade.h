// A grenade that calls an air strike: when its fuse starts it plays a countdown, then the sound of the
// aircraft, and then the strike effect (the aircraft and its bombs) appears at a fixed spot of the
// world, wherever the grenade lies. It pushes nothing itself; the grenade is gone 5 s later.
#pragma once
#include "game/Objects/Grenade.h"

namespace game {

class AirStrikeGrenade : public Grenade {
    VB_COMPONENT(AirStrikeGrenade, Grenade)
public:
    vb::Ref<vb::GameObject> airStrikeEffectPrefab;
    vb::Vector3 strikeSpawnPosition;  // world position of the strike
    vb::Vector3 strikeSpawnRotation;  // its rotation, in degrees
    float countdownDuration = 3;
    float planesDuration = 2;
    VB_FIELDS(airStrikeEffectPrefab, strikeSpawnPosition, strikeSpawnRotation, countdownDuration, planesDuration)

protected:
    vb::Routine StartExplosion() override;
};

}  // namespace game
