/*
 * Places its object at the pointer's world position each frame, with z flattened so it does not
 * take the camera's depth.
 */
#include "game/shell/CustomCursor.h"

#include "engine/core/registration.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"

namespace game {
using namespace vb;

VB_REGISTER(CustomCursor);

void CustomCursor::Update() {
    Camera* cam = Camera::main();
    if (!cam) return;
    Vector3 p = cam->ScreenToWorldPoint(Input::mousePosition());
    p.z = 0;
    transform()->set_position(p);
}

}  // namespace game
