/*
 * Welds metal bodies under the pointer and drives the sparks while its instrument is chosen. A
 * press starts the sparks and calls WeldDetails once, holding moves the sparks along, and a
 * release or a change of instrument stops them. WeldDetails searches a small circle for two
 * different bodies and ties them with a fixed joint.
 */
#include "game/Objects/Welder.h"

#include "engine/core/registration.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/joint2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/Objects/ToolPointer.h"
#include "game/ProjectNames.h"
#include "game/world/GameManager.h"

namespace game {
using namespace vb;

VB_REGISTER(Welder);

void Welder::Update() {
    bool chosen = GameManager::instrNum == Instrument;
    if (chosen && ToolPointer::Pressed()) {
        // A press on the interface neither welds nor starts the sparks.
        if (ToolPointer::OverInterface()) return;
        if (ParticleSystem* ps = particles.get()) ps->Play();
        WeldDetails();
    }
    if (chosen && ToolPointer::Held()) {
        if (ParticleSystem* ps = particles.get()) ps->transform()->set_position(ToolPointer::WorldPoint());
        return;
    }
    // Testing the instrument as well stops the sparks when the player switches tools without
    // releasing the pointer.
    if (!chosen || ToolPointer::Released())
        if (ParticleSystem* ps = particles.get()) ps->Stop();
}

void Welder::WeldDetails() {
    Vector3 p = ToolPointer::WorldPoint();
    Rigidbody2D* first = nullptr;
    Rigidbody2D* second = nullptr;
    Collider2D* firstCollider = nullptr;
    Collider2D* secondCollider = nullptr;
    // Bodies are taken in the order the query returns them, and the search ends at the second, so
    // a third one in reach stays unwelded.
    for (Collider2D* c : Physics2D::OverlapCircleAll({p.x, p.y}, Reach)) {
        if (!c->gameObject()->CompareTag(Tag::Metall)) continue;
        Rigidbody2D* body = c->attachedRigidbody();
        // A multi-part metal object meets the pointer with several colliders of one body: a body is
        // never welded to itself.
        if (!body || body == first) continue;
        if (!first) {
            first = body;
            firstCollider = c;
        } else {
            second = body;
            secondCollider = c;
            break;
        }
    }
    if (!second) return;
    // The one that lies higher carries the joint; on a tie the second.
    bool firstHigher = firstCollider->transform()->position().y > secondCollider->transform()->position().y;
    // Heights come from the transforms of the colliders that were met, not from the bodies. With
    // the first at 2.0 and the second at 1.5, the first gets the joint and the second becomes its
    // connected body.
    Rigidbody2D* carrier = firstHigher ? first : second;
    Rigidbody2D* other = firstHigher ? second : first;
    auto* joint = carrier->gameObject()->AddComponent<FixedJoint2D>();
    joint->set_connectedBody(other);
    // The weld can give way: the joint breaks when its load passes either limit.
    joint->breakForce = 10000;
    joint->breakTorque = 10000;
    joint->set_autoConfigureConnectedAnchor(false);
    joint->set_dampingRatio(0.9f);
}

}  // namespace game
