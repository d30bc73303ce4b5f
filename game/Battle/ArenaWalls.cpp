#include "game/Battle/ArenaWalls.h"

#include "engine/core/registration.h"

namespace game {
using namespace vb;

VB_REGISTER(ArenaWalls);

void ArenaWalls::Place() {
    Camera* cam = view ? view.get() : Camera::main();
    if (!cam) return;
    const float halfWidth = cam->orthographicSize * cam->aspect();
    // Moved only when the view's shape changed (a rotation, a resized window).
    if (halfWidth == placedHalfWidth_) return;
    placedHalfWidth_ = halfWidth;
    const Vector3 c = cam->transform()->position();
    const float x = halfWidth + thickness * 0.5f;
    for (auto [wall, side] : {std::pair{leftWall.get(), -1.0f}, {rightWall.get(), 1.0f}}) {
        if (!wall) continue;
        wall->set_position({c.x + side * x, wall->position().y});
    }
}

}  // namespace game
