// 2D physics on Box2D: the shared types (body kinds, force modes, contact and ray results, filters)
// and Physics2D, the world-wide settings and queries.
//
// Units: metres, kilograms, seconds; angles and angular speeds in degrees (per second) in the API.
// Queries see the transforms as they are when called: pending transform writes are applied first.
#pragma once
#include <limits>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/project.h"
#include "engine/core/reflection.h"

namespace vb {

class GameObject;
class Transform;
class Rigidbody2D;
class Collider2D;
class Joint2D;

VB_ENUM(RigidbodyType2D, Dynamic, Kinematic, Static)
VB_ENUM(ForceMode2D, Force, Impulse)
VB_ENUM(CollisionDetectionMode2D, Discrete, Continuous)
// Flags; combine with |.
VB_ENUM(RigidbodyConstraints2D, None = 0, FreezePositionX = 1, FreezePositionY = 2, FreezePosition = 3,
        FreezeRotation = 4, FreezeAll = 7)
inline RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
    return static_cast<RigidbodyConstraints2D>(static_cast<int>(a) | static_cast<int>(b));
}
inline RigidbodyConstraints2D operator&(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
    return static_cast<RigidbodyConstraints2D>(static_cast<int>(a) & static_cast<int>(b));
}
inline RigidbodyConstraints2D operator~(RigidbodyConstraints2D a) {
    return static_cast<RigidbodyConstraints2D>(~static_cast<int>(a) & 7);
}
inline bool HasFlag(RigidbodyConstraints2D v, RigidbodyConstraints2D f) {
    return (static_cast<int>(v) & static_cast<int>(f)) == static_cast<int>(f) && static_cast<int>(f) != 0;
}

// One point of a contact between two colliders, seen from the receiving collider (otherCollider):
// the normal points from the touching collider (collider) toward the receiver.
struct ContactPoint2D {
    Vector2 point;
    Vector2 normal;
    float separation = 0;      // negative while penetrating
    float normalImpulse = 0;   // of the last step
    float tangentImpulse = 0;
    Collider2D* collider = nullptr;       // the other collider
    Collider2D* otherCollider = nullptr;  // the receiving collider
};

// What a collision callback receives. Seen from the receiver: `collider`, `rigidbody`, `gameObject`
// and `transform` are the other side's; `otherCollider` and `otherRigidbody` the receiver's own.
// `gameObject` and `transform` are those of the other side's body, or of its collider without one.
// `relativeVelocity` is the other body's velocity minus the own body's (zero for a missing body), taken
// when the two began touching; the bodies' own velocities read in the callback are those after the step.
// Valid only during the callback.
class Collision2D {
public:
    Collider2D* collider = nullptr;
    Collider2D* otherCollider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Rigidbody2D* otherRigidbody = nullptr;
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    Vector2 relativeVelocity;
    int contactCount = 0;

    ContactPoint2D GetContact(int i) const { return contacts_.at(static_cast<size_t>(i)); }
    const std::vector<ContactPoint2D>& contacts() const { return contacts_; }

private:
    friend class PhysicsWorld;
    std::vector<ContactPoint2D> contacts_;
};

// Which colliders a query or an overlap test reports. The default filter reports every layer and
// leaves triggers out; NoFilter() reports everything.
struct ContactFilter2D {
    bool useTriggers = false;
    bool useLayerMask = false;
    LayerMask layerMask = -1;

    static ContactFilter2D NoFilter() {
        ContactFilter2D f;
        f.useTriggers = true;
        return f;
    }
    void SetLayerMask(LayerMask m) { layerMask = m; useLayerMask = true; }
    void ClearLayerMask() { useLayerMask = false; }
    bool IsFilteringTrigger(const Collider2D* c) const;
    bool IsFilteringLayerMask(int layer) const { return useLayerMask && !layerMask.Contains(layer); }
};

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Transform* transform = nullptr;  // of the body's object, or of the collider's without a body
    Vector2 point;
    Vector2 normal;
    float distance = 0;
    float fraction = 0;  // of the cast's length (0 for an infinite cast)
    explicit operator bool() const { return collider != nullptr; }
};

namespace Physics2D {
inline constexpr int IgnoreRaycastLayer = 1 << 2;
inline constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
inline constexpr int AllLayers = -1;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

Vector2 gravity();
void set_gravity(Vector2 g);
int velocityIterations();
int positionIterations();

// ---- layers and pairs ----
// Whether colliders on these layers collide; a change re-filters touching contacts at once.
void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
bool GetIgnoreLayerCollision(int layer1, int layer2);
int GetLayerCollisionMask(int layer);
void SetLayerCollisionMask(int layer, int mask);
// Per collider pair, reversible; a pair already touching stops colliding from the next step on
// (its exit callbacks follow that step).
void IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore = true);
bool GetIgnoreCollision(const Collider2D* a, const Collider2D* b);

// Applies transform writes made since the last step to the bodies and colliders (queries do this).
void SyncTransforms();

// ---- queries ----
// Layer-mask forms report triggers too; results are in creation order of the colliders (ray casts:
// by distance, then creation order). A query that starts inside a collider reports it (a ray at
// distance 0, with the normal against the ray).
Collider2D* OverlapPoint(Vector2 point, int layerMask = DefaultRaycastLayers);
std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = DefaultRaycastLayers);
int OverlapPoint(Vector2 point, const ContactFilter2D& filter, std::vector<Collider2D*>& results);

Collider2D* OverlapCircle(Vector2 centre, float radius, int layerMask = DefaultRaycastLayers);
std::vector<Collider2D*> OverlapCircleAll(Vector2 centre, float radius, int layerMask = DefaultRaycastLayers);
int OverlapCircle(Vector2 centre, float radius, const ContactFilter2D& filter, std::vector<Collider2D*>& results);

// `angle` in degrees.
Collider2D* OverlapBox(Vector2 centre, Vector2 size, float angle, int layerMask = DefaultRaycastLayers);
std::vector<Collider2D*> OverlapBoxAll(Vector2 centre, Vector2 size, float angle,
                                       int layerMask = DefaultRaycastLayers);
int OverlapBox(Vector2 centre, Vector2 size, float angle, const ContactFilter2D& filter,
               std::vector<Collider2D*>& results);

// Every collider overlapping `collider`'s shape, except those on the same body.
int OverlapCollider(const Collider2D* collider, const ContactFilter2D& filter, std::vector<Collider2D*>& results);

RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = Infinity,
                     int layerMask = DefaultRaycastLayers);
std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = Infinity,
                                     int layerMask = DefaultRaycastLayers);
// The nearest hits, at most results.size(); returns how many were written.
int Raycast(Vector2 origin, Vector2 direction, const ContactFilter2D& filter, std::span<RaycastHit2D> results,
            float distance = Infinity);
// Every hit, nearest first.
int Raycast(Vector2 origin, Vector2 direction, const ContactFilter2D& filter, std::vector<RaycastHit2D>& results,
            float distance = Infinity);
}  // namespace Physics2D

}  // namespace vb
