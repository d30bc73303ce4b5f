/*
 * Replaces the base grenade's fuse routine, which the inherited physics step starts, with one that
 * pushes through HolyExplode. The blast works in two passes, first gathering distinct objects and
 * then pushing them, so that objects broken on the way cannot disturb the search.
 */
#include "game/Objects/HolyHandGrenade.h"

#include <algorithm>

#include "engine/core/registration.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "game/Objects/Blast.h"
#include "game/world/EventManager.h"

namespace game {
using namespace vb;

VB_REGISTER(HolyHandGrenade);

Routine HolyHandGrenade::StartExplosion() {
    EventManager::SendActivationButtonInteractable(false);
    PlaySoundInstantly(0);
    co_await WaitForSeconds(delay);
    ++explosions_;
    Blast::SetShown(gameObject(), false);
    HolyExplode(transform()->position(), explosionRadius, explosionForce);
    PlaySoundInstantly(1);
    // A radius of 4 gives an effect scale of 2.
    SpawnExplosionEffect(explosionRadius * 0.5f);
    Destroy(gameObject(), 2.0f);
}

void HolyHandGrenade::HolyExplode(Vector3 position, float radius, float forceValue) {
    std::vector<Ref<ObjectA>> objects;
    for (Collider2D* c : Physics2D::OverlapCircleAll({position.x, position.y}, radius, Physics2D::AllLayers)) {
        ObjectA* o = c->GetComponentInParent<ObjectA>();
        if (!o || o == this) continue;
        // Several colliders may lead to the same object; without this search it would be pushed
        // once per collider.
        if (std::find_if(objects.begin(), objects.end(), [o](const Ref<ObjectA>& r) { return r.get() == o; }) !=
            objects.end())
            continue;
        objects.emplace_back(o);
    }
    for (auto& ref : objects) {
        ObjectA* o = ref.get();
        if (!o) continue;  // broken by an earlier push
        Vector2 d = Vector2(o->transform()->position()) - Vector2(position);
        float len = d.magnitude();
        Vector2 dir = len > 1e-5f ? d / len : Vector2{0, 1};
        // The force is the same at any distance; only the direction depends on where the object
        // stands.
        o->ExternalForce(dir, forceValue);
    }
}

}  // namespace game
