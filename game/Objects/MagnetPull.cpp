/*
 * Finds the colliders around the magnet and pushes the objects of the tagged ones inward, with an
 * equal recoil on the magnet when it has a body. The strength does not fall with distance.
 */
#include "game/Objects/MagnetPull.h"

#include <vector>

#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "game/ProjectNames.h"
#include "game/world/ObjectA.h"

namespace game {
using namespace vb;

void MagnetPull::Apply(ObjectA& magnet, Rigidbody2D* magnetBody, float force) {
    Vector3 centre = magnet.transform()->position();
    // Handles: a pull may break (and so remove) an object met again through a later collider.
    std::vector<Ref<Collider2D>> hits;
    for (Collider2D* c : Physics2D::OverlapCircleAll(Vector2(centre), Radius)) hits.emplace_back(c);
    for (auto& ref : hits) {
        Collider2D* c = ref.get();
        if (!c || !c->gameObject()->CompareTag(Tag::Metall)) continue;
        // Only the collider's own object is asked, not its parents.
        auto* obj = c->gameObject()->GetComponent<ObjectA>();
        if (!obj) continue;
        Vector3 d = centre - obj->transform()->position();
        float dist = d.magnitude();
        // An object at the very centre, or the magnet itself if it carries the tag, gets a zero
        // direction instead of a division by zero.
        Vector3 dir = dist > 1e-5f ? d / dist : Vector3{};
        obj->ExternalForce(Vector2(dir), force);
        if (magnetBody) magnetBody->AddForce(-Vector2(dir) * force);
    }
}

}  // namespace game
