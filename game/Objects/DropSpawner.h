// The drop spray (instrument 5): while the pointer is held it pours drops (water, or cement) around
// it, one per 0.01 s of frame time and at most five a frame.
#pragma once
#include "engine/core/engine.h"
#include "engine/render/camera.h"

namespace game {

class DropSpawner : public vb::Behaviour {
    VB_COMPONENT(DropSpawner, vb::Behaviour)
public:
    static constexpr int Instrument = 5;
    static constexpr float Interval = 0.01f;  // seconds of frame time per drop
    static constexpr int MaxPerFrame = 5;
    static constexpr float Spread = 0.2f;     // radius of the spray around the pointer

    vb::Ref<vb::GameObject> dropPrefab;
    float cooldown = 0;  // the running timer
    VB_FIELDS(dropPrefab)

    vb::Ref<vb::Camera> mainCamera;  // taken at the first frame

    void Start() override;
    void Update() override;
};

}  // namespace game
