// Internal bookkeeping shared by the physics components and the world: one record per Box2D body.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/affine2.h"

class b2Body;
class b2Fixture;
class b2Joint;

namespace vb {

class Transform;
class GameObject;
class Rigidbody2D;
class Collider2D;
class Joint2D;

namespace physics_detail {

// One Box2D body: the body of a Rigidbody2D, or the hidden static body of a collider that has none.
struct BodyState {
    // Read every step (kept together at the front).
    b2Body* body = nullptr;
    Transform* tf = nullptr;
    GameObject* go = nullptr;            // tf's object
    uint32_t version = 0;                // tf->version() when body and transform last agreed
    int ownLayer = -1;                   // go's layer as last seen
    Rigidbody2D* rb = nullptr;           // null for a collider's own static body
    // The pose last read from or written to Box2D (radians for the angle).
    float lastX = 0, lastY = 0, lastA = 0;
    float parentSign = 1;                // sign of the parent's 2D determinant
    float baseZ = 0;                     // world z
    Quaternion unturnedLocalRot;         // the local rotation turned back by the body angle about z
    std::vector<Collider2D*> childColliders;  // those of `colliders` that sit on other objects

    Collider2D* staticOwner = nullptr;   // the collider owning a hidden static body
    const Transform* parent = nullptr;   // tf's parent when last placed
    uint32_t serial = 0;                 // creation order
    int depth = 0;                       // ancestors of tf
    bool listed = false;
    bool massDirty = false;
    bool constraintsDirty = false;
    // The transform's pose at the last agreement: body angle (degrees, unwrapped), local rotation.
    // Step results turn the local rotation about z.
    float baseAngle = 0;
    Quaternion baseLocalRot;
    // The object's own 2D linear map in the body frame (scale and mirror).
    Affine2 own;
    uint32_t shapeEpoch = 0;             // bumped when `own` changes (joints rebuild their anchors)
    std::vector<Collider2D*> colliders;  // whose fixtures are on this body
    std::vector<Joint2D*> joints;        // joints using this body (own or connected)
    // Freeze constraints are joints to the world.
    b2Joint* freezeJoint = nullptr;
    // A move requested for the next step.
    bool movePos = false, moveRot = false;
    Vector2 moveTarget;
    float moveAngle = 0;  // degrees
    // Saved while a move runs.
    Vector2 savedVelocity;
    float savedAngularVelocity = 0, savedGravityScale = 0, savedDamping = 0, savedAngularDamping = 0;
    bool moving = false;
};

}  // namespace physics_detail
}  // namespace vb
