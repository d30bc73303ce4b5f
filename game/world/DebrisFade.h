// A piece a broken object bursts into: it flies, spins and fades out within one to two seconds of game
// time, then removes itself.
#pragma once
#include "engine/core/engine.h"
#include "engine/core/routine.h"
#include "engine/render/sprite_renderer.h"

namespace game {

class DebrisFade : public vb::Behaviour {
    VB_COMPONENT(DebrisFade, vb::Behaviour)
public:
    vb::Ref<vb::SpriteRenderer> sr;
    float lifeTime = 0;
    float fadeSpeed = 0;
    vb::Vector3 velocity;
    float angularVelocity = 0;
    VB_FIELDS(velocity, angularVelocity)

    void Start() override;

private:
    vb::Routine Fade();
};

}  // namespace game
