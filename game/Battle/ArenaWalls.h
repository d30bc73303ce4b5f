// The battle arena's side walls stand just outside the camera's view whatever the screen's shape, so
// nobody walks out of sight on a narrow screen and nobody can be placed behind a wall on a wide one
// (where he would wait there for ever and the battle would never end).
#pragma once
#include "engine/core/engine.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"

namespace game {

class ArenaWalls : public vb::Behaviour {
    VB_COMPONENT(ArenaWalls, vb::Behaviour)
public:
    vb::Ref<vb::Camera> view;           // null: the main camera
    vb::Ref<vb::Rigidbody2D> leftWall;  // static bodies, each with a collider of `thickness` across
    vb::Ref<vb::Rigidbody2D> rightWall;
    float thickness = 1;

    void Start() override { Place(); }
    void LateUpdate() override { Place(); }

    VB_FIELDS(view, leftWall, rightWall, thickness)

private:
    void Place();
    float placedHalfWidth_ = -1;
};

}  // namespace game
