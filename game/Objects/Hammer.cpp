/*
 * A press off the interface, with this instrument selected, removes at most one thing.
 * DeleteObject first tries the colliders near the pointer, then the cells of the blocks in the
 * scene, and stops at the first success. TryDeleteAt decides how much goes with the object that
 * was hit.
 */
#include "game/Objects/Hammer.h"

#include <cmath>

#include "engine/core/registration.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "game/Battle/BattleUnit.h"
#include "game/Objects/ToolPointer.h"
#include "game/world/Block.h"
#include "game/world/GameManager.h"
#include "game/world/ObjectA.h"

namespace game {
using namespace vb;

VB_REGISTER(Hammer);

void Hammer::Update() {
    if (GameManager::instrNum != Instrument || !ToolPointer::Pressed()) return;
    if (ToolPointer::OverInterface()) return;
    DeleteObject();
}

void Hammer::DeleteObject() {
    Vector3 p = ToolPointer::WorldPoint();
    Vector2 point{p.x, p.y};
    // Handles: a collider met later may belong to an object deleted by an earlier one.
    std::vector<Ref<Collider2D>> hits;
    for (Collider2D* c : Physics2D::OverlapCircleAll(point, Reach)) hits.emplace_back(c);
    // A hit that belongs to neither a unit nor a sandbox object is passed over and the search goes
    // on.
    for (auto& ref : hits)
        if (Collider2D* c = ref.get(); c && TryDeleteAt(c->gameObject())) return;
    GameManager* gm = GameManager::Instance();
    // Without a game manager the cells count as 1 unit wide.
    float size = gm ? gm->gridSize : 1.0f;
    for (Block* b : FindObjectsOfType<Block>())
        if (IsPointInsideBlock(point, b, size) && TryDeleteAt(b->gameObject())) return;
}

bool Hammer::TryDeleteAt(GameObject* hit) {
    if (!hit) return false;
    // Units come before sandbox objects: a unit's parts are sandbox objects of their own.
    if (auto* unit = hit->GetComponentInParent<BattleUnit>()) {
        Destroy(unit->gameObject());
        return true;
    }
    if (auto* obj = hit->GetComponentInParent<ObjectA>()) {
        Destroy(ObjectA::FindLogicalRoot(obj->gameObject()));
        return true;
    }
    return false;
}

bool Hammer::IsPointInsideBlock(Vector2 point, const Block* block, float size) {
    if (!block) return false;
    Transform* t = block->transform();
    Vector3 origin = t->position();
    Quaternion rot = t->rotation();
    float half = size / 2;
    for (Vector2Int cell : block->occupiedOffsets) {
        // Centres turn with the block: for size 1, a block at (5, 3) turned by 90 degrees has its
        // cell (2, 0) centred on (5, 5), which takes points from 4.5 to 5.5 on both axes.
        Vector3 centre = origin + rot * Vector3{cell.x * size, cell.y * size, 0};
        if (std::fabs(point.x - centre.x) <= half && std::fabs(point.y - centre.y) <= half) return true;
    }
    return false;
}

}  // namespace game
