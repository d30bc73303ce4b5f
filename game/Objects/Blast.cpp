/*
 * Stateless helpers that the explosives call when they go off: one shoves the objects nearby, one
 * leaves a particle effect and one hides or shows the exploded object. They do not call each
 * other, so the caller picks the ones it needs and their order. A missing template, renderer or
 * collider is skipped quietly.
 */
#include "game/Objects/Blast.h"

#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/render/camera.h"
#include "engine/render/particles.h"
#include "engine/render/sprite_renderer.h"
#include "game/world/ObjectA.h"

namespace game {
using namespace vb;

void Blast::PushAround(Vector3 centre, float force, const std::function<void(ObjectA*)>& afterEach) {
    // Handles: a push may break, and so destroy, objects met later in the list.
    std::vector<Ref<Collider2D>> hits;
    for (Collider2D* c : Physics2D::OverlapCircleAll({centre.x, centre.y}, pushRadius)) hits.emplace_back(c);
    for (auto& ref : hits) {
        Collider2D* c = ref.get();
        if (!c) continue;
        Ref<ObjectA> obj = c->gameObject()->GetComponent<ObjectA>();
        if (!obj) continue;
        Vector3 d = obj->transform()->position() - centre;
        float len = d.magnitude();
        // The length test avoids dividing by almost zero. Depth counts in the length but is left
        // out of the push below: an offset of (3, 0, 4) has length 5 and gives the direction (0.6,
        // 0).
        Vector3 dir = len > 1e-5f ? d / len : Vector3{};
        obj->ExternalForce({dir.x, dir.y}, force);
        // The push may have destroyed the object, so its handle is tested again before the
        // callback gets a raw pointer.
        if (afterEach && obj) afterEach(obj.get());
    }
}

GameObject* Blast::SpawnEffect(GameObject* effectTemplate, Vector3 at, const std::string& sortingLayer, float scale) {
    if (!effectTemplate) return nullptr;
    Camera* cam = Camera::main();
    // Without a main camera the effect keeps the blast's own z.
    float z = cam ? cam->transform()->position().z + 1 : at.z;
    GameObject* fx = Instantiate(effectTemplate, Vector3{at.x, at.y, z}, Quaternion::identity());
    if (!fx) return nullptr;
    if (scale != 1) fx->transform()->set_localScale({scale, scale, scale});
    if (auto* r = fx->GetComponent<ParticleSystemRenderer>()) {
        r->set_sortingLayerName(sortingLayer);
        r->sortingOrder = 100;
    }
    // Activated last, so that a copy that starts out inactive is scaled and sorted before it
    // shows.
    fx->SetActive(true);
    return fx;
}

void Blast::SetShown(GameObject* g, bool shown, bool collider) {
    if (auto* r = g->GetComponent<SpriteRenderer>()) r->set_enabled(shown);
    if (!collider) return;
    if (auto* c = g->GetComponent<Collider2D>()) c->set_enabled(shown);
}

}  // namespace game
