/*
 * Update follows one pointer drag: a press records the first object and start point and creates
 * the strip, holding redraws it, and a release hands the object under the pointer to Bind. A set
 * firstObj marks a tape in progress. Bind clears it once the joint exists, so a release that joins
 * nothing leaves the tape pending for a later one.
 */
#include "game/Objects/FixTape.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/registration.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/joint2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "game/Objects/ToolPointer.h"
#include "game/world/GameManager.h"

namespace game {
using namespace vb;

VB_REGISTER(FixTape);

ObjectA* FixTape::ObjectUnderPointer(Vector3 p) {
    auto hits = Physics2D::OverlapCircleAll({p.x, p.y}, Reach);
    if (hits.empty()) return nullptr;
    // Just the first collider found counts, and the ObjectA must be on that collider's own object,
    // not on a parent.
    return hits.front()->gameObject()->GetComponent<ObjectA>();
}

void FixTape::Update() {
    // With another instrument chosen or the game paused, input is ignored but a pending tape is
    // kept.
    if (GameManager::instrNum != Instrument || Time::timeScale() == 0) return;
    if (!Camera::main()) return;
    Vector3 p = ToolPointer::WorldPoint();
    if (ToolPointer::Pressed()) {
        if (!tapePfb || ToolPointer::OverInterface()) return;
        ObjectA* first = ObjectUnderPointer(p);
        if (!first) return;
        initPos = {p.x, p.y, 0};
        firstObj = first;
        fixTape = Instantiate(tapePfb.get(), initPos, Quaternion::identity());
        if (GameObject* tape = fixTape.get()) tape->transform()->SetParent(first->transform(), true);
        return;
    }
    if (ToolPointer::Released() && firstObj) {
        // A release over the interface or over empty space leaves the tape pending.
        if (ToolPointer::OverInterface()) return;
        ObjectA* second = ObjectUnderPointer(p);
        if (!second) return;
        Bind(second);
        return;
    }
    if (ToolPointer::Held() && firstObj && fixTape) {
        Vector3 d = initPos - p;
        d.z = 0;
        Transform* t = fixTape->transform();
        // The strip is centred between the two points, with its local y stretched to their
        // distance. From (0, 0) to a pointer at (4, 0), d is (-4, 0), the centre (2, 0), the
        // length 4 and the angle 180 + 90 = 270 degrees, which lays the strip's y axis along x.
        t->set_position(initPos - d / 2);
        t->set_localScale({0.1f, d.magnitude(), 0});
        t->set_rotation(Quaternion::Euler(0, 0, std::atan2(d.y, d.x) * Mathf::Rad2Deg + 90));
        return;
    }
    if (ToolPointer::Released()) firstObj = nullptr;
}

// Needs a live firstObj, which Update has tested just before the call.
void FixTape::Bind(ObjectA* second) {
    ObjectA* first = firstObj.get();
    Rigidbody2D* own = first->GetComponent<Rigidbody2D>();
    Rigidbody2D* other = second->GetComponent<Rigidbody2D>();
    // A tape from an object back onto itself would join a body to itself; it stays pending like a
    // release over empty space.
    if (second == first || (own && own == other)) return;
    // The warning names the first object if it lacks a body, otherwise the second. firstObj stays
    // set, so the tape is still pending afterwards.
    if (!own || !other) {
        Debug::LogWarning("FixTape: {0} has no rigid body to tape", (own ? second : first)->gameObject()->name());
        return;
    }
    // The joint goes on the first object, the one that also carries the strip.
    auto* joint = first->gameObject()->AddComponent<FixedJoint2D>();
    joint->set_connectedBody(other);
    joint->breakForce = 10000;
    joint->breakTorque = 10000;
    joint->set_autoConfigureConnectedAnchor(false);
    joint->set_dampingRatio(0.9f);
    // Ends the drag: holding no longer redraws the strip, which keeps its last shape.
    firstObj = nullptr;
}

}  // namespace game
