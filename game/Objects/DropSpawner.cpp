#include "game/Objects/DropSpawner.h"

#include "engine/core/random.h"
#include "engine/core/registration.h"
#include "engine/core/time.h"
#include "game/Objects/ToolPointer.h"
#include "game/world/GameManager.h"

namespace game {
using namespace vb;

VB_REGISTER(DropSpawner);

void DropSpawner::Start() { mainCamera = Camera::main(); }

void DropSpawner::Update() {
    if (GameManager::instrNum != Instrument || !ToolPointer::Held()) return;
    // Holding over the interface (choosing another tool, say) sprays nothing under it.
    if (ToolPointer::OverInterface()) return;
    cooldown -= Time::deltaTime();
    if (!(cooldown < 0)) return;
    Camera* cam = mainCamera.get();
    GameObject* drop = dropPrefab.get();
    Vector3 p = cam ? ToolPointer::WorldPoint(cam) : Vector3{};
    for (int i = 0; i < MaxPerFrame && cooldown < 0; ++i) {
        cooldown += Interval;
        if (!drop || !cam) continue;
        Vector2 r = Random::insideUnitCircle() * Spread;
        Instantiate(drop, Vector3{p.x + r.x, p.y + r.y, 0}, Quaternion::identity());
    }
    // Time beyond five drops a frame is dropped, not owed.
    if (cooldown < 0) cooldown = 0;
}

}  // namespace game
