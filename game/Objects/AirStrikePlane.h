// The aircraft of an air strike (the strike effect an AirStrikeGrenade calls): it flies along its
// right axis from where it appears, drops a row of bombs on its way and is gone when its flight ends.
#pragma once
#include "engine/core/engine.h"
#include "engine/core/routine.h"

namespace game {

class AirStrikePlane : public vb::Behaviour {
    VB_COMPONENT(AirStrikePlane, vb::Behaviour)
public:
    vb::Ref<vb::GameObject> bombPrefab;  // dropped unrotated from `dropPoint`
    vb::Ref<vb::Transform> dropPoint;    // the bomb bay; the plane's own position without one
    int bombCount = 6;
    float speed = 20;         // units per second
    float flightTime = 2.5f;  // seconds from appearing to leaving
    float firstDrop = 0.75f;  // seconds into the flight of the first bomb
    float dropInterval = 0.2f;
    VB_FIELDS(bombPrefab, dropPoint, bombCount, speed, flightTime, firstDrop, dropInterval)

    int bombsDropped() const { return dropped_; }

    void Start() override;
    void Update() override;

private:
    vb::Routine Drop();
    int dropped_ = 0;
};

}  // namespace game
