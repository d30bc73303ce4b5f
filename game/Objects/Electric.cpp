/*
 * When a joint node collides with another one, it checks the tag, the component, the flag and the
 * bodies in turn, and welds the two with a fixed joint if all of them fit.
 */
#include "game/Objects/Electric.h"

#include "engine/core/log.h"
#include "engine/core/registration.h"
#include "engine/physics/joint2d.h"
#include "game/ProjectNames.h"

namespace game {
using namespace vb;

VB_REGISTER(Electric);

void Electric::Start() { rb = GetComponent<Rigidbody2D>(); }

void Electric::OnCollisionEnter2D(Collision2D& collision) {
    // The base class handles the collision first, whether or not a weld follows.
    ObjectA::OnCollisionEnter2D(collision);
    GameObject* other = collision.gameObject;
    if (!jointNode || !other || !other->CompareTag(Tag::Electric)) return;
    auto* node = other->GetComponent<Electric>();
    if (!node) {
        Debug::LogWarning("Electric: {0} is tagged as a node but has no Electric component", other->name());
        return;
    }
    // Both sides must be joint nodes; a plain node is passed over without a warning, as that is a
    // valid setup.
    if (!node->jointNode) return;
    Rigidbody2D* own = rb.get();
    if (!own || !other->GetComponent<Rigidbody2D>()) {
        Debug::LogWarning("Electric: {0} cannot join {1} without a rigid body on both", name(), other->name());
        return;
    }
    // The joint sits on the touched object and this node's body is its connected end, so code
    // looking for the bond has to search the other object.
    auto* joint = other->AddComponent<FixedJoint2D>();
    joint->set_connectedBody(own);
    joint->breakForce = JointStrength;
    joint->breakTorque = JointStrength;
    joint->set_autoConfigureConnectedAnchor(false);
    joint->set_dampingRatio(0.9f);
}

}  // namespace game
