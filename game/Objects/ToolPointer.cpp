/*
 * Wraps input, camera and interface queries in static calls that keep no state, so each answer
 * reflects the moment of the call.
 */
#include "game/Objects/ToolPointer.h"

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"
#include "game/world/GameManager.h"

namespace game {
using namespace vb;

bool ToolPointer::Pressed() { return Input::GetMouseButtonDown(0); }
bool ToolPointer::Held() { return Input::GetMouseButton(0); }
bool ToolPointer::Released() { return Input::GetMouseButtonUp(0); }

Vector3 ToolPointer::WorldPoint(const Camera* cam) {
    if (!cam) cam = Camera::main();
    if (!cam) return {};
    Vector3 p = cam->ScreenToWorldPoint(Input::mousePosition());
    // Drops the camera's depth so that the point lies in the plane of the 2D world.
    p.z = 0;
    return p;
}

bool ToolPointer::OverInterface() {
    Vector3 m = Input::mousePosition();
    Vector2 screen{m.x, m.y};
    // The game manager knows the zones that block placing besides the interface's own elements.
    if (GameManager* gm = GameManager::Instance()) return gm->IsPointerOverUI(screen, -1);
    // Used only without a game manager. With no event system either, nothing counts as interface
    // and the press goes to the tools.
    EventSystem* es = EventSystem::current();
    if (!es) return false;
    return es->IsPointerOverGameObject(-1) || !es->RaycastAll(screen).empty();
}

}  // namespace game
