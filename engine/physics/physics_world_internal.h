// The physics world behind the components: the Box2D world, the body records, transform sync, the
// layer matrix and ignored pairs, buffered contacts and the step. Internal to engine/physics.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/physics/body_state_internal.h"
#include "engine/physics/collider2d_internal.h"
#include "engine/physics/joint2d_internal.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"

namespace vb {

namespace physics_detail {

// Open-addressing map from a 64-bit key to a 32-bit value; no allocation per insert once grown.
class KeyMap {
public:
    static constexpr uint32_t kNone = 0xffffffffu;
    uint32_t Find(uint64_t key) const;
    void Insert(uint64_t key, uint32_t value);  // key must be absent
    void Set(uint64_t key, uint32_t value);     // key must be present
    void Erase(uint64_t key);
    size_t size() const { return count_; }
    void Clear();

private:
    struct Slot {
        uint64_t key;
        uint32_t value;
        bool used;
    };
    size_t Index(uint64_t key) const;
    void Grow();
    std::vector<Slot> slots_;
    size_t count_ = 0;
};

inline uint64_t PairKey(uint32_t a, uint32_t b) {
    return a < b ? (uint64_t(a) << 32) | b : (uint64_t(b) << 32) | a;
}

}  // namespace physics_detail

class PhysicsWorld : public b2ContactFilter, public b2ContactListener, public b2DestructionListener {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    static PhysicsWorld* Get() { return current_; }

    void LoadSettings();
    b2World& world() { return *world_; }
    b2Body* ground() const { return ground_; }
    static uint32_t NextSerial() { return ++serial_; }

    // ---- the step ----
    void Step(float dt);
    void SyncTransforms();
    uint64_t stepCount() const { return stepCount_; }

    // ---- bodies ----
    void CreateBody(Rigidbody2D* rb);
    void DestroyBody(Rigidbody2D* rb);
    void ApplyBodyType(Rigidbody2D* rb);
    void ApplyConstraints(Rigidbody2D* rb);
    void MarkMassDirty(physics_detail::BodyState& s);
    void FlushMass(physics_detail::BodyState& s);
    void TeleportBody(Rigidbody2D* rb, Vector2 position, float angleDeg, bool setPos, bool setAngle);
    // After a body was placed or reshaped outside the step: wakes it, or, for a static body (which
    // wakes nothing itself), the bodies it touched and those it overlaps now.
    void WakeAround(b2Body* body);
    void RequestMove(Rigidbody2D* rb);
    // Brings one body and its colliders up to date with their transforms.
    void SyncBody(physics_detail::BodyState& s);
    void FlushEpochChanges();

    // ---- colliders ----
    void AddCollider(Collider2D* c);
    void RemoveCollider(Collider2D* c);
    void ForgetCollider(Collider2D* c);  // destroyed: drops its ignored pairs
    void RebuildShapes(Collider2D* c);
    void RecreateShapes(Collider2D* c);
    void RefreshFixtureProps(Collider2D* c);
    void SyncCollider(const Collider2D* c);
    const std::vector<Collider2D*>& colliders() const { return colliders_; }

    // ---- joints ----
    void AddPendingJoint(Joint2D* j);
    void RemovePendingJoint(Joint2D* j);
    void RetryPendingJoints();
    void AddActing(Joint2D* j);
    void RemoveActing(Joint2D* j);

    // ---- layers and pairs ----
    bool LayersCollide(int a, int b) const { return (layerMask_[a & 31] >> (b & 31)) & 1u; }
    void SetLayersCollide(int a, int b, bool collide);
    uint32_t LayerMaskOf(int layer) const { return layerMask_[layer & 31]; }
    void SetLayerMaskOf(int layer, uint32_t mask);
    void IgnorePair(Collider2D* a, Collider2D* b, bool ignore);
    bool PairIgnored(const Collider2D* a, const Collider2D* b) const;
    void RefilterAll();

    Vector2 gravity() const;
    void set_gravity(Vector2 g);
    int velocityIterations() const { return velocityIterations_; }
    int positionIterations() const { return positionIterations_; }

    // ---- queries ----
    uint32_t NextQueryStamp() { return ++queryStamp_; }
    // Marks a collider as seen by the query with this stamp; false when it was already.
    static bool MarkQueried(Collider2D* c, uint32_t stamp) {
        if (c->queryStamp_ == stamp) return false;
        c->queryStamp_ = stamp;
        return true;
    }
    static bool WasQueried(const Collider2D* c, uint32_t stamp) { return c->queryStamp_ == stamp; }

    // ---- pointer ----
    void PointerCallbacks();

    // Box2D callbacks.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* fixture) override;

    static Collider2D* ColliderOf(const b2Fixture* f);

private:
    using BodyState = physics_detail::BodyState;

    struct ContactRecord {
        uint64_t key;
        Collider2D* a;
        Collider2D* b;
        Vector2 velA, velB;  // body velocities when the contact began
        uint64_t beganStep;
        int touching;        // Box2D contacts between the pair that touch
        bool trigger;
    };
    struct ContactEvent {
        bool enter;
        bool trigger;
        uint64_t key;
        Ref<Collider2D> a, b;
        Vector2 velA, velB;
        bool early = false;  // an exit sent before the enters: the pair touches again in this batch
    };

    void ListBody(BodyState* s);
    void UnlistBody(BodyState* s);
    void SortBodies();
    void CreateStaticBody(Collider2D* c);
    void DestroyStaticBody(Collider2D* c);
    BodyState* ResolveBodyFor(Collider2D* c, const Rigidbody2D* excluding);
    void AttachCollider(Collider2D* c, BodyState* s);
    void DetachCollider(Collider2D* c);
    void ResolveAttachments();
    void ProcessOrphans();
    void PlaceBodyFromTransform(BodyState& s, bool keepAngleNear);
    void CheckColliders(BodyState& s, bool bodyMoved);
    void UpdateColliderPlacement(Collider2D* c, BodyState& s);
    void ReleaseJointsOf(BodyState& s);
    void RebuildJointsIfNeeded(BodyState& s);
    void RebuildFreezeJoint(BodyState& s);
    void ApplyMoves(float dt);
    void EndMoves();
    void WriteBack();
    static void Prefetch(const BodyState& s);
    void WriteBackBody(BodyState& s, bool force);
    void CheckJointBreaks(float dt);
    void DispatchContacts();
    void MarkEarlyExits();
    void Dispatch(const ContactEvent& ev, int phase);
    void DispatchSide(Collider2D* self, Collider2D* other, Vector2 selfVel, Vector2 otherVel, bool trigger, int phase);
    void GatherContacts(Collider2D* self, Collider2D* other, Collision2D& out);
    bool WantsCallbacks(const Collider2D* c, bool trigger) const;
    // Whether a component on the collider's object or its body's object implements one of `flags`.
    static bool MayReceive(const Collider2D* c, uint32_t flags);
    void RemoveRecord(uint32_t index);
    Collider2D* PickCollider(Vector2 worldPoint);

    static PhysicsWorld* current_;
    std::unique_ptr<b2World> world_;
    b2Body* ground_ = nullptr;
    static inline uint32_t serial_ = 0;
    uint32_t queryStamp_ = 0;
    uint64_t stepCount_ = 0;
    int velocityIterations_ = 8;
    int positionIterations_ = 3;
    std::array<uint32_t, 32> layerMask_;

    std::vector<BodyState*> bodies_;    // parents before children
    bool orderDirty_ = false;
    uint64_t hierarchyEpoch_ = 0;
    std::vector<BodyState*> massDirty_;
    std::vector<BodyState*> moves_;
    std::vector<BodyState*> moving_;
    std::vector<BodyState*> epochChanged_;
    std::vector<Collider2D*> colliders_;  // every registered collider
    std::vector<Collider2D*> orphans_;    // registered, waiting for a body
    std::vector<Joint2D*> pendingJoints_;
    std::vector<Joint2D*> acting_;        // joints with a Box2D joint
    std::vector<Joint2D*> broken_;

    // Ignored collider pairs by their serials.
    std::unordered_map<uint64_t, std::pair<Collider2D*, Collider2D*>> ignoredPairs_;

    std::vector<ContactRecord> records_;
    physics_detail::KeyMap recordIndex_;
    std::vector<ContactEvent> events_, dispatching_;
    std::vector<uint64_t> stayKeys_;
    physics_detail::KeyMap firstEnter_;  // per dispatch: pair -> index of its first enter
    Collision2D collision_;
    std::vector<Component*> receivers_;
    std::vector<Ref<Component>> targets_;

    Ref<GameObject> pressed_;
    bool inStep_ = false;
};

// The engine module: creates the world and runs it at the frame's physics points.
class PhysicsSystem : public EngineSystem {
public:
    void Init() override;
    void Shutdown() override;
    void PhysicsStep() override;
    void PointerCallbacks() override;

private:
    std::unique_ptr<PhysicsWorld> world_;
};

}  // namespace vb
