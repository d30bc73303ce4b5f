/*
 * Keeps a Box2D world in step with the scene's transforms and turns its contacts into component
 * callbacks. Step runs the cycle: transform writes are placed on the bodies, requested moves
 * become velocities, Box2D advances, poses are written back, overloaded joints break and the
 * queued contact events are delivered. BeginContact and EndContact merely record, so collision
 * callbacks run after the Box2D step. A version kept per body and per collider tells a user's
 * transform write from the world's own. Bodies are listed parents first, because a child's local
 * pose is computed through its parent.
 */
#include "engine/physics/physics_world_internal.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_revolute_joint.h>
#include <box2d/b2_wheel_joint.h>

#include "engine/core/engine_internal.h"
#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/project.h"
#include "engine/core/reflection.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"

namespace vb {

using physics_detail::Affine2;
using physics_detail::BodyState;
using physics_detail::KeyMap;
using physics_detail::PairKey;

// Set by the constructor; the destructor clears it only if it still points at the dying world, so
// a newer world stays current.
PhysicsWorld* PhysicsWorld::current_ = nullptr;

VB_ENGINE_SYSTEM(PhysicsSystem, 30);

// ---------------------------------------------------------------------------------------------
// small helpers

namespace {

// Tolerance for comparing shape maps. Turning an object changes the last digits of its matrix, and
// without some slack each such change would rebuild shapes and joints.
constexpr float kMapEps = 1e-5f;

// Counts the ancestors: a root gives 0, a child of a root's child gives 2. Ordering bodies by this
// number puts a parent before those below it.
int DepthOf(const Transform* t) {
    int d = 0;
    for (const Transform* p = t->parent(); p; p = p->parent()) ++d;
    return d;
}

// Removes the first match and keeps the order of the rest, so bodies_ stays sorted; a value that
// is not there is ignored.
template <class T>
void EraseValue(std::vector<T>& v, const T& x) {
    auto it = std::find(v.begin(), v.end(), x);
    if (it != v.end()) v.erase(it);
}

b2BodyType ToB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
        default: return b2_dynamicBody;
    }
}

// Reports whatever a callback throws and carries on, so one failing receiver does not keep the
// other receivers, or the rest of the step, from running.
void CallSafely(const char* where, auto&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Engine::ReportException(&e, where);
    } catch (...) {
        Engine::ReportException(nullptr, where);
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// KeyMap

size_t KeyMap::Index(uint64_t key) const {
    // Multiplying spreads neighbouring keys over the high bits, and the shift brings some of those
    // down. The mask works as a modulo because the table size is a power of two: 64, then doubled.
    uint64_t h = key * 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(h >> 20) & (slots_.size() - 1);
}

// Linear probing: the search starts at the key's home slot and stops at the first free one. Insert
// keeps at least half of the slots free, so the loop ends for missing keys too.
uint32_t KeyMap::Find(uint64_t key) const {
    if (slots_.empty()) return kNone;
    for (size_t i = Index(key);; i = (i + 1) & (slots_.size() - 1)) {
        const Slot& s = slots_[i];
        if (!s.used) return kNone;
        if (s.key == key) return s.value;
    }
}

// Entries must be inserted again, since their home slot depends on the table size. The count
// restarts at zero because Insert counts them afresh; the doubled table is a quarter full
// afterwards, so those calls do not grow it again.
void KeyMap::Grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{0, 0, false});
    count_ = 0;
    for (const Slot& s : old)
        if (s.used) Insert(s.key, s.value);
}

// Does not look for an existing entry, so the caller must know that the key is absent. The table
// doubles before it gets more than half full: with 64 slots, the 33rd entry gives 33 * 2 = 66 and
// moves everything to 128.
void KeyMap::Insert(uint64_t key, uint32_t value) {
    if ((count_ + 1) * 2 > slots_.size()) Grow();
    size_t i = Index(key);
    while (slots_[i].used) i = (i + 1) & (slots_.size() - 1);
    slots_[i] = Slot{key, value, true};
    ++count_;
}

// Changes the value of an existing key and does nothing for an absent one. The table must have
// slots, as it does when RemoveRecord calls this for a record still listed.
void KeyMap::Set(uint64_t key, uint32_t value) {
    for (size_t i = Index(key);; i = (i + 1) & (slots_.size() - 1)) {
        if (!slots_[i].used) return;
        if (slots_[i].key == key) { slots_[i].value = value; return; }
    }
}

void KeyMap::Erase(uint64_t key) {
    if (slots_.empty()) return;
    size_t mask = slots_.size() - 1;
    size_t i = Index(key);
    while (true) {
        if (!slots_[i].used) return;
        if (slots_[i].key == key) break;
        i = (i + 1) & mask;
    }
    // Backward-shift deletion keeps probe chains intact without tombstones.
    size_t j = i;
    // Slot i is the hole. The entries after it are scanned up to the first free slot; one that a
    // search could no longer reach across the hole is moved into it, which leaves a new hole at
    // its old place.
    while (true) {
        slots_[i].used = false;
        while (true) {
            j = (j + 1) & mask;
            if (!slots_[j].used) { --count_; return; }
            size_t k = Index(slots_[j].key);
            // True if the home slot k lies after the hole and up to j, counted round the end; such
            // an entry is found without crossing the hole and stays. With i = 5 and j = 7, home 6
            // stays and home 5 moves. With i = 62 and j = 1, home 63 or 0 stays.
            bool between = (i <= j) ? (i < k && k <= j) : (i < k || k <= j);
            if (!between) break;
        }
        slots_[i] = slots_[j];
        i = j;
    }
}

void KeyMap::Clear() {
    slots_.clear();
    count_ = 0;
}

// ---------------------------------------------------------------------------------------------
// world

PhysicsWorld::PhysicsWorld() {
    world_ = std::make_unique<b2World>(b2Vec2(0.0f, -9.81f));
    world_->SetContactFilter(this);
    world_->SetContactListener(this);
    world_->SetDestructionListener(this);
    // A static body without fixtures at the origin: the freeze joints need something fixed to hold
    // on to.
    b2BodyDef gd;
    ground_ = world_->CreateBody(&gd);
    layerMask_.fill(0xffffffffu);
    current_ = this;
    hierarchyEpoch_ = Transform::hierarchyEpoch();
}

PhysicsWorld::~PhysicsWorld() {
    // Components outlive the world only at shutdown; cut their links into Box2D's memory.
    for (BodyState* s : bodies_) {
        for (Joint2D* j : s->joints) {
            j->native_->joint = nullptr;
            j->own_ = j->conn_ = nullptr;
        }
        for (Collider2D* c : s->colliders) {
            c->native_->fixtures.clear();
            c->attached_ = nullptr;
        }
        s->joints.clear();
        s->colliders.clear();
        s->childColliders.clear();
        s->body = nullptr;
        s->freezeJoint = nullptr;
        s->listed = false;
        s->massDirty = false;
        s->movePos = s->moveRot = s->moving = false;
    }
    // Colliders are unregistered as well, so a later RemoveCollider on one of them returns at its
    // first test.
    for (Collider2D* c : colliders_) {
        c->registered_ = false;
        c->index_ = -1;
        c->native_->fixtures.clear();
        c->attached_ = nullptr;
    }
    for (Joint2D* j : pendingJoints_) j->pending_ = false;
    for (Joint2D* j : acting_) j->actingIndex_ = -1;
    world_.reset();
    if (current_ == this) current_ = nullptr;
}

// Applies the project's physics settings over the defaults. A bad value is logged with its path
// and skipped, so that setting keeps its former value and the rest of the section still takes
// effect.
void PhysicsWorld::LoadSettings() {
    const Json& sec = ProjectSettings::Section("physics");
    if (!sec.is_object()) return;
    // Accepts a layer by number (0 to 31) or by name. `out` is written even for a number out of
    // range, so it counts only if the result is true.
    auto layerOf = [](const Json& j, int& out) {
        if (j.is_number_integer()) {
            out = j.get<int>();
            return out >= 0 && out < 32;
        }
        if (j.is_string()) {
            out = LayerMask::NameToLayer(j.get<std::string>());
            return out >= 0;
        }
        return false;
    };
    for (auto it = sec.begin(); it != sec.end(); ++it) {
        const std::string& key = it.key();
        const Json& v = it.value();
        std::string where = "settings/project.json: physics." + key;
        if (key == "gravity") {
            if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number())
                world_->SetGravity(b2Vec2(v[0].get<float>(), v[1].get<float>()));
            else
                Debug::LogError(where + ": expected [x, y]");
        } else if (key == "velocityIterations" || key == "positionIterations") {
            if (v.is_number_integer() && v.get<int>() > 0)
                (key == "velocityIterations" ? velocityIterations_ : positionIterations_) = v.get<int>();
            else
                Debug::LogError(where + ": expected a positive whole number");
        } else if (key == "ignoreLayerCollisions") {
            if (!v.is_array()) {
                Debug::LogError(where + ": expected a list of layer pairs");
                continue;
            }
            for (size_t i = 0; i < v.size(); ++i) {
                int a, b;
                if (!v[i].is_array() || v[i].size() != 2 || !layerOf(v[i][0], a) || !layerOf(v[i][1], b)) {
                    Debug::LogError(where + "." + std::to_string(i) + ": expected [layer, layer] (names or 0-31)");
                    continue;
                }
                SetLayersCollide(a, b, false);
            }
        } else {
            Debug::LogError(where + ": unknown setting");
        }
    }
}

Vector2 PhysicsWorld::gravity() const {
    b2Vec2 g = world_->GetGravity();
    return {g.x, g.y};
}
void PhysicsWorld::set_gravity(Vector2 g) { world_->SetGravity(b2Vec2(g.x, g.y)); }

// RebuildShapes stores the collider in the user data of each fixture it makes. A fixture without
// one gives null, and the contact callbacks pass over it.
Collider2D* PhysicsWorld::ColliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

// ---------------------------------------------------------------------------------------------
// body list

void PhysicsWorld::ListBody(BodyState* s) {
    // Depth and parent are remembered so that ResolveAttachments can tell later whether the object
    // was moved in the hierarchy.
    s->depth = DepthOf(s->tf);
    s->parent = s->tf->parent();
    auto less = [](const BodyState* x, const BodyState* y) {
        return x->depth != y->depth ? x->depth < y->depth : x->serial < y->serial;
    };
    // The binary search below needs a sorted list. The serial breaks ties between equal depths, so
    // the order does not depend on addresses.
    if (orderDirty_) SortBodies();
    bodies_.insert(std::upper_bound(bodies_.begin(), bodies_.end(), s, less), s);
    s->listed = true;
}

// The work lists hold plain pointers, so the body leaves them together with bodies_; an entry left
// behind would be used by a later sync or move.
void PhysicsWorld::UnlistBody(BodyState* s) {
    if (!s->listed) return;
    EraseValue(bodies_, s);
    EraseValue(massDirty_, s);
    EraseValue(moves_, s);
    EraseValue(moving_, s);
    EraseValue(epochChanged_, s);
    s->listed = false;
    s->massDirty = false;
    s->movePos = s->moveRot = s->moving = false;
}

// WriteBack relies on parents coming before children: a child's local position is worked out
// through its parent's matrix, which must already show the new pose.
void PhysicsWorld::SortBodies() {
    std::stable_sort(bodies_.begin(), bodies_.end(), [](const BodyState* x, const BodyState* y) {
        return x->depth != y->depth ? x->depth < y->depth : x->serial < y->serial;
    });
    orderDirty_ = false;
}

// ---------------------------------------------------------------------------------------------
// placing bodies from transforms

void PhysicsWorld::PlaceBodyFromTransform(BodyState& s, bool keepAngleNear) {
    // Splits the object's matrix into a pose that Box2D can hold (position and angle) and a
    // remainder, `own`, with the scale, mirror and shear that go into the shapes instead. Also
    // notes what WriteBackBody needs for the way back.
    const Matrix4x4& m = s.tf->localToWorldMatrix();
    float px = m.at(0, 3), py = m.at(1, 3);
    float m00 = m.at(0, 0), m01 = m.at(0, 1), m10 = m.at(1, 0), m11 = m.at(1, 1);
    // The body angle follows the object's y axis, so a mirror shows as a negative x in `own`.
    float theta;
    // (+ 0.0f: an unturned object gets the angle +0, as a body made at angle 0 has.)
    if (m01 * m01 + m11 * m11 > 1e-12f) theta = std::atan2(-m01, m11) + 0.0f;
    else if (m00 * m00 + m10 * m10 > 1e-12f) theta = std::atan2(m10, m00);
    else theta = s.body ? s.body->GetAngle() : 0.0f;
    float deg = theta * Mathf::Rad2Deg;
    // A matrix yields angles from -180 to 180 degrees, while a body may have turned further. The
    // nearest equal angle is taken: a body at 725 whose object reads 5 stays at 725, so a joint
    // that measures the angle sees no jump of two turns.
    if (keepAngleNear && s.body) {
        float cur = s.body->GetAngle() * Mathf::Rad2Deg;
        deg = cur + Mathf::DeltaAngle(cur, deg);
    }
    float rad = deg * Mathf::Deg2Rad;
    float cs = std::cos(theta), sn = std::sin(theta);
    // The matrix turned back by theta. An object turned about z without scale gives the identity
    // at any angle; a scale of (2, 3) gives a = 2 and d = 3.
    Affine2 own;
    own.a = cs * m00 + sn * m10;
    own.b = -sn * m00 + cs * m10;
    own.c = cs * m01 + sn * m11;
    own.d = -sn * m01 + cs * m11;
    // Joints built under the former epoch count as stale from here on; see RebuildJointsIfNeeded.
    if (!own.Near(s.own, kMapEps)) {
        s.own = own;
        ++s.shapeEpoch;
    }
    if (s.body) {
        b2Vec2 cur = s.body->GetPosition();
        // An unchanged pose is left alone, as setting it again would wake the body and its
        // neighbours for nothing.
        bool samePose = cur.x == px && cur.y == py && s.body->GetAngle() == rad;
        if (!samePose) {
            s.body->SetTransform(b2Vec2(px, py), rad);
            WakeAround(s.body);
            // With either position flag set, the freeze joint still holds the old place and would
            // pull the body back to it.
            if (s.rb && HasFlag(s.rb->constraints_, RigidbodyConstraints2D::FreezePosition & s.rb->constraints_))
                s.constraintsDirty = true;
        }
    }
    s.baseAngle = deg;
    s.baseLocalRot = s.tf->localRotation();
    s.parent = s.tf->parent();
    // A mirrored parent reverses the sense of turns below it, so the local turn has to go the
    // other way. The sign of the determinant of the parent's x and y axes tells.
    s.parentSign = 1;
    if (const Transform* p = s.tf->parent()) {
        const Matrix4x4& pm = p->localToWorldMatrix();
        s.parentSign = (pm.at(0, 0) * pm.at(1, 1) - pm.at(0, 1) * pm.at(1, 0)) < 0 ? -1.0f : 1.0f;
    }
    // The local rotation with the body's turn taken out. WriteBackBody multiplies the current turn
    // onto it, so at an unchanged angle the object gets its old rotation back, tilts about x and y
    // included.
    s.unturnedLocalRot = Quaternion::AngleAxis(-s.parentSign * deg, Vector3(0, 0, 1)) * s.baseLocalRot;
    s.baseZ = m.at(2, 3);
    // The pose just applied. WriteBackBody skips a body still at exactly these values, and
    // SyncBody takes a differing version for a new transform write.
    s.lastX = px;
    s.lastY = py;
    s.lastA = rad;
    s.version = s.tf->version();
}

// Finds the map from the collider's space to the body's and rebuilds the shapes if it changed. On
// the body's own object this map is the remainder left by PlaceBodyFromTransform, which must have
// run first.
void PhysicsWorld::UpdateColliderPlacement(Collider2D* c, BodyState& s) {
    Affine2 toBody;
    Transform* ct = c->transform();
    if (ct == s.tf) {
        toBody = s.own;
    } else {
        const Matrix4x4& m = ct->localToWorldMatrix();
        b2Vec2 p = s.body ? s.body->GetPosition() : b2Vec2(s.lastX, s.lastY);
        float ang = s.body ? s.body->GetAngle() : s.lastA;
        float cs = std::cos(ang), sn = std::sin(ang);
        float m00 = m.at(0, 0), m01 = m.at(0, 1), m10 = m.at(1, 0), m11 = m.at(1, 1);
        // The offset from the body, turned back below by the body's angle. Body at (2, 0) turned
        // 90 degrees, collider at (2, 3): dx = 0, dy = 3, cs = 0, sn = 1, so tx = 3 and ty = 0.
        float dx = m.at(0, 3) - p.x, dy = m.at(1, 3) - p.y;
        toBody.a = cs * m00 + sn * m10;
        toBody.b = -sn * m00 + cs * m10;
        toBody.c = cs * m01 + sn * m11;
        toBody.d = -sn * m01 + cs * m11;
        toBody.tx = cs * dx + sn * dy;
        toBody.ty = -sn * dx + cs * dy;
    }
    c->version_ = ct->version();
    // Colliders that merely moved along with their body keep the same map, and their fixtures and
    // contacts are left as they are.
    if (!c->shapeDirty_ && c->built_ && toBody.Near(c->toBody_, kMapEps)) return;
    c->toBody_ = toBody;
    RebuildShapes(c);
}

void PhysicsWorld::CheckColliders(BodyState& s, bool bodyMoved) {
    // Colliders on the body's own object share its layer and transform.
    int layer = s.go->layer();
    bool refiltered = false;
    // ShouldCollide reads the layer copied into the collider, and contacts that exist already are
    // not filtered again until Refilter, so both must follow a change of the object's layer.
    if (layer != s.ownLayer) {
        s.ownLayer = layer;
        for (Collider2D* c : s.colliders) {
            if (c->transform() != s.tf || c->layer_ == layer) continue;
            c->layer_ = layer;
            for (b2Fixture* f : c->native_->fixtures) f->Refilter();
            refiltered = true;
        }
    }
    if (bodyMoved)
        for (Collider2D* c : s.colliders)
            if (c->transform() == s.tf) UpdateColliderPlacement(c, s);
    // Children have layers and transforms of their own, so they are checked even when the body
    // stayed put.
    for (Collider2D* c : s.childColliders) {
        GameObject* g = c->gameObject();
        int l = g->layer();
        if (l != c->layer_) {
            c->layer_ = l;
            for (b2Fixture* f : c->native_->fixtures) f->Refilter();
            refiltered = true;
        }
        if (bodyMoved || g->transform()->version() != c->version_) UpdateColliderPlacement(c, s);
    }
    // A pair that collides now may overlap while asleep.
    if (refiltered) WakeAround(s.body);
}

// The order matters: the pose gives `own`, the colliders are placed by it, and the freeze joint is
// anchored last, at a centre of mass that new shapes may have shifted.
void PhysicsWorld::SyncBody(BodyState& s) {
    if (!s.tf) return;
    bool moved = s.tf->version() != s.version;
    uint32_t epoch = s.shapeEpoch;
    if (moved) PlaceBodyFromTransform(s, s.rb != nullptr);
    CheckColliders(s, moved);
    // The joints are not rebuilt here, as the body at the other end may not be synced yet. The
    // body is queued once for FlushEpochChanges.
    if (s.shapeEpoch != epoch) {
        if (std::find(epochChanged_.begin(), epochChanged_.end(), &s) == epochChanged_.end())
            epochChanged_.push_back(&s);
    }
    if (s.constraintsDirty) RebuildFreezeJoint(s);
}

// The list is swapped out before the work, so bodies queued meanwhile land in a fresh list and are
// taken in the next round.
void PhysicsWorld::FlushEpochChanges() {
    while (!epochChanged_.empty()) {
        std::vector<BodyState*> list;
        list.swap(epochChanged_);
        for (BodyState* s : list) RebuildJointsIfNeeded(*s);
    }
}

// Runs when the hierarchy epoch has changed. Bodies first get their new depth and order, then the
// colliders whose way up to their body changed look for a body again.
void PhysicsWorld::ResolveAttachments() {
    hierarchyEpoch_ = Transform::hierarchyEpoch();
    bool depthChanged = false;
    for (BodyState* s : bodies_) {
        if (s->tf->parent() != s->parent) {
            s->version = s->tf->version() - 1;  // re-read the pose against the new parent
            int d = DepthOf(s->tf);
            if (d != s->depth) { s->depth = d; depthChanged = true; }
            s->parent = s->tf->parent();
        }
    }
    if (depthChanged) SortBodies();
    // A collider's body can change only when the chain of parents up to it changed.
    std::vector<Collider2D*> changed;
    for (Collider2D* c : colliders_) {
        if (!c->attached_) continue;
        const Transform* t = c->transform()->parent();
        bool same = true;
        // The walk ends at the body's object, or past the root for a collider on its own static
        // body.
        const Transform* stop = (c->attached_ && c->attached_->rb) ? c->attached_->tf : nullptr;
        if (c->transform() != stop) {
            size_t i = 0;
            for (; t && t != stop; t = t->parent(), ++i) {
                if (i >= c->chain_.size() || c->chain_[i] != t) { same = false; break; }
            }
            // Matching parents are not enough: the stored chain must also have the same length,
            // and the walk must have arrived at the body's object.
            if (same && (i != c->chain_.size() || t != stop)) same = false;
        }
        if (!same) changed.push_back(c);
    }
    for (Collider2D* c : changed) AttachCollider(c, ResolveBodyFor(c, nullptr));
}

// Orphans and hierarchy come first, so that colliders hang on the right body; then the bodies,
// parents first; then the joints, once both of their ends have been placed.
void PhysicsWorld::SyncTransforms() {
    if (!orphans_.empty()) ProcessOrphans();
    if (Transform::hierarchyEpoch() != hierarchyEpoch_) ResolveAttachments();
    if (orderDirty_) SortBodies();
    // One pass over every body; its memory is fetched a few bodies ahead, as this runs right after
    // a Box2D step has filled the caches with other things.
    const size_t n = bodies_.size();
    for (size_t i = 0; i < n; ++i) {
        if (i + 8 < n) __builtin_prefetch(bodies_[i + 8]);
        if (i + 4 < n) Prefetch(*bodies_[i + 4]);
        SyncBody(*bodies_[i]);
    }
    FlushEpochChanges();
    while (!massDirty_.empty()) {
        BodyState* s = massDirty_.back();
        massDirty_.pop_back();
        FlushMass(*s);
    }
}

// The short form for a single collider: attachments are settled for the whole world, but just this
// collider's body is read from its transform.
void PhysicsWorld::SyncCollider(const Collider2D* c) {
    if (!orphans_.empty()) ProcessOrphans();
    if (Transform::hierarchyEpoch() != hierarchyEpoch_) ResolveAttachments();
    if (c->attached_) {
        SyncBody(*c->attached_);
        FlushEpochChanges();
    }
}

// ---------------------------------------------------------------------------------------------
// bodies

void PhysicsWorld::CreateBody(Rigidbody2D* rb) {
    BodyState& s = *rb->state_;
    // An existing body is left as it is. A new one starts at the origin and is moved to the object
    // by PlaceBodyFromTransform. Colliders are attached before the mass is set, since it comes
    // from them, and the freeze joint follows, since it sits at the centre of mass.
    if (s.body) return;
    s.rb = rb;
    s.tf = rb->transform();
    s.go = rb->gameObject();
    s.ownLayer = s.go->layer();
    if (!s.serial) s.serial = NextSerial();
    b2BodyDef def;
    def.type = ToB2(rb->bodyType_);
    def.linearDamping = rb->drag_;
    def.angularDamping = rb->angularDrag_;
    def.gravityScale = rb->gravityScale_;
    def.fixedRotation = rb->freezeRotation();
    def.bullet = rb->collisionDetectionMode_ == CollisionDetectionMode2D::Continuous;
    def.enabled = rb->simulated_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(rb);
    s.body = world_->CreateBody(&def);
    s.version = s.tf->version() - 1;
    s.own = Affine2{};
    PlaceBodyFromTransform(s, false);
    ListBody(&s);
    // Colliders below that belong to this body now (they may have been made first).
    for (Collider2D* c : rb->GetComponentsInChildren<Collider2D>()) {
        if (!c->registered_) continue;
        // The nearest body upward decides, so a collider below a nested Rigidbody2D with a body of
        // its own stays there. ResolveBodyFor can find this body because s.body is already set.
        BodyState* want = ResolveBodyFor(c, nullptr);
        if (want == &s && c->attached_ != &s) AttachCollider(c, &s);
    }
    MarkMassDirty(s);
    FlushMass(s);
    s.constraintsDirty = HasFlag(rb->constraints_, RigidbodyConstraints2D::FreezePositionX) ||
                         HasFlag(rb->constraints_, RigidbodyConstraints2D::FreezePositionY);
    if (s.constraintsDirty) RebuildFreezeJoint(s);
    // Joints that were waiting, perhaps for this very body, get another try.
    RetryPendingJoints();
}

// Joints are released first, so that those still wanted can be built again later; Box2D would
// otherwise delete them together with the body.
void PhysicsWorld::DestroyBody(Rigidbody2D* rb) {
    BodyState& s = *rb->state_;
    if (!s.body) return;
    ReleaseJointsOf(s);
    if (s.freezeJoint) {
        world_->DestroyJoint(s.freezeJoint);
        s.freezeJoint = nullptr;
    }
    // Colliders still in the world move to the next body up, or become static, at the next sync
    // (when a whole tree goes, they leave the world right after this).
    std::vector<Collider2D*> cols = s.colliders;
    for (Collider2D* c : cols) {
        DetachCollider(c);
        if (c->registered_) orphans_.push_back(c);
    }
    UnlistBody(&s);
    world_->DestroyBody(s.body);
    s.body = nullptr;
}

// A collider may have been unregistered or attached again while it waited, so both are checked
// before a body is sought.
void PhysicsWorld::ProcessOrphans() {
    while (!orphans_.empty()) {
        std::vector<Collider2D*> list;
        list.swap(orphans_);
        for (Collider2D* c : list)
            if (c->registered_ && !c->attached_) AttachCollider(c, ResolveBodyFor(c, nullptr));
    }
}

void PhysicsWorld::MarkMassDirty(BodyState& s) {
    // At once: Box2D recomputes the mass from densities whenever a fixture goes, and an impulse or a
    // query of the mass may follow right away.
    if (s.rb && s.body) FlushMass(s);
}

// Gives a dynamic body the mass of its Rigidbody2D, while its shapes still decide the centre and
// how the mass is spread. Bodies of the other types are left alone.
void PhysicsWorld::FlushMass(BodyState& s) {
    if (s.massDirty) {
        s.massDirty = false;
        EraseValue(massDirty_, &s);
    }
    if (!s.body || !s.rb || s.body->GetType() != b2_dynamicBody) return;
    s.body->ResetMassData();
    b2MassData md;
    s.body->GetMassData(&md);
    float m = std::max(s.rb->mass_, 1e-4f);
    if (md.mass > 0) {
        // Solid shapes have density 1, so md.mass is their area, and inertia grows in proportion
        // to mass. A 2 by 1 box has area 2; at a mass of 5 its inertia is multiplied by 2.5.
        float k = m / md.mass;
        md.mass = m;
        md.I *= k;
    } else {
        // No area to take the distribution from: centre at the origin, inertia of a unit square.
        md.mass = m;
        md.center.SetZero();
        md.I = m / 6.0f;
    }
    s.body->SetMassData(&md);
    // The centre of mass may have moved, and the freeze joint is anchored there.
    if (HasFlag(s.rb->constraints_, RigidbodyConstraints2D::FreezePositionX) ||
        HasFlag(s.rb->constraints_, RigidbodyConstraints2D::FreezePositionY))
        s.constraintsDirty = true;
}

// Box2D works out the mass from the densities again when the type changes, so the wanted mass has
// to be set once more. The freeze joint exists for dynamic bodies alone and is made or dropped to
// match.
void PhysicsWorld::ApplyBodyType(Rigidbody2D* rb) {
    BodyState& s = *rb->state_;
    if (!s.body) return;
    b2BodyType t = ToB2(rb->bodyType_);
    if (s.body->GetType() == t) return;
    s.body->SetType(t);
    FlushMass(s);
    s.constraintsDirty = true;
    RebuildFreezeJoint(s);
}

// Freezing rotation is a property of the Box2D body, while freezing a position takes a joint.
// SetFixedRotation also resets the mass, hence the FlushMass.
void PhysicsWorld::ApplyConstraints(Rigidbody2D* rb) {
    BodyState& s = *rb->state_;
    if (!s.body) return;
    bool fixed = rb->freezeRotation();
    if (s.body->IsFixedRotation() != fixed) {
        s.body->SetFixedRotation(fixed);
        FlushMass(s);
    }
    s.constraintsDirty = true;
    RebuildFreezeJoint(s);
}

// Holds frozen axes with a joint between the ground body and the centre of mass. The joint is made
// anew each time, because the old one keeps the anchor it was built with.
void PhysicsWorld::RebuildFreezeJoint(BodyState& s) {
    s.constraintsDirty = false;
    if (s.freezeJoint) {
        world_->DestroyJoint(s.freezeJoint);
        s.freezeJoint = nullptr;
    }
    if (!s.body || !s.rb || s.body->GetType() != b2_dynamicBody) return;
    bool fx = HasFlag(s.rb->constraints_, RigidbodyConstraints2D::FreezePositionX);
    bool fy = HasFlag(s.rb->constraints_, RigidbodyConstraints2D::FreezePositionY);
    if (!fx && !fy) return;
    b2Vec2 c = s.body->GetWorldCenter();
    // With both axes frozen, a revolute joint pins the point and leaves turning free; rotation is
    // frozen separately, in ApplyConstraints.
    if (fx && fy) {
        b2RevoluteJointDef d;
        d.Initialize(ground_, s.body, c);
        s.freezeJoint = world_->CreateJoint(&d);
    } else {
        b2WheelJointDef d;
        // The axis is the direction left free: with x frozen it is (0, 1), and the body can slide
        // up and down. Zero stiffness and damping leave the joint's spring out, so it does not
        // resist that slide.
        d.Initialize(ground_, s.body, c, fx ? b2Vec2(0, 1) : b2Vec2(1, 0));
        d.stiffness = 0;
        d.damping = 0;
        s.freezeJoint = world_->CreateJoint(&d);
    }
}

void PhysicsWorld::TeleportBody(Rigidbody2D* rb, Vector2 position, float angleDeg, bool setPos, bool setAngle) {
    BodyState& s = *rb->state_;
    if (!s.body) return;
    // Pending transform writes go in first. A teleport of the position alone thus keeps an angle
    // just written to the transform, which the forced write-back would otherwise replace with the
    // old one.
    SyncBody(s);
    FlushEpochChanges();
    b2Vec2 p = setPos ? b2Vec2(position.x, position.y) : s.body->GetPosition();
    float a = setAngle ? angleDeg * Mathf::Deg2Rad : s.body->GetAngle();
    s.body->SetTransform(p, a);
    WakeAround(s.body);
    WriteBackBody(s, true);
    // Still anchored at the old place, it would drag the body back.
    if (s.freezeJoint) RebuildFreezeJoint(s);
}

void PhysicsWorld::WakeAround(b2Body* body) {
    if (!body) return;
    if (body->GetType() != b2_staticBody) {
        body->SetAwake(true);  // its contacts are updated again, and they wake what they leave
        return;
    }
    // Box2D updates no contact between a static body and a sleeping one, and islands do not cross
    // static bodies: what lay on it would hang in the air, what it was put into would stay inside.
    for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) e->other->SetAwake(true);
    struct Cb : b2QueryCallback {
        const b2Body* self;
        bool ReportFixture(b2Fixture* f) override {
            if (f->GetBody() != self) f->GetBody()->SetAwake(true);
            return true;
        }
    } cb;
    cb.self = body;
    if (!body->IsEnabled()) return;
    // The contact list above names what touched before; the boxes at the present pose also find
    // what the body has been put into. Boxes are coarse, so a near neighbour may be woken for
    // nothing.
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
            b2AABB box;
            f->GetShape()->ComputeAABB(&box, body->GetTransform(), i);
            world_->QueryAABB(&cb, box);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// writing step results to transforms

void PhysicsWorld::WriteBackBody(BodyState& s, bool force) {
    b2Vec2 p = s.body->GetPosition();
    float a = s.body->GetAngle();
    // True for a body below a moved parent: writing the parent changed this object's world pose
    // too, though the simulation did not. The local pose must then be written again to keep the
    // object at the simulated place.
    bool carried = s.tf->version() != s.version;
    if (!force && !carried && p.x == s.lastX && p.y == s.lastY && a == s.lastA) return;
    // The turn about z by the body angle, from the body's own cosine and sine (half-angle formula;
    // near a half turn, where it loses precision, the usual way).
    const b2Rot& q = s.body->GetTransform().q;
    Quaternion turn;
    if (q.c > -0.9f) {
        // A quarter turn has q.s = 1 and q.c = 0, so n = 1.414 and both z and w become 0.707, the
        // sine and cosine of 45 degrees.
        float n = std::sqrt(q.s * q.s + (1 + q.c) * (1 + q.c));
        turn = Quaternion(0, 0, q.s / n, (1 + q.c) / n);
    } else {
        turn = Quaternion::AngleAxis(a * Mathf::Rad2Deg, Vector3(0, 0, 1));
    }
    if (s.parentSign < 0) turn.z = -turn.z;
    Quaternion local = turn * s.unturnedLocalRot;
    if (Transform* parent = s.tf->parent()) {
        // Through the parent's plane map, so a mirrored or flat (z scale 0) parent works too.
        const Matrix4x4& pm = parent->localToWorldMatrix();
        // The parent's 2 by 2 map, inverted below. Parent at (1, 0) with scale 2, body at (5, 4):
        // det = 4 and dx = dy = 4, so the local position is (2, 2). The local z stays as it was.
        float a = pm.at(0, 0), b = pm.at(1, 0), c = pm.at(0, 1), d = pm.at(1, 1);
        float det = a * d - b * c;
        if (std::fabs(det) > 1e-12f) {
            float dx = p.x - pm.at(0, 3), dy = p.y - pm.at(1, 3);
            Vector3 lp = s.tf->localPosition();
            lp.x = (d * dx - c * dy) / det;
            lp.y = (-b * dx + a * dy) / det;
            s.tf->set_localPosition(lp);
        } else {
            s.tf->set_position(Vector3(p.x, p.y, s.baseZ));
        }
        s.tf->set_localRotation(local);
    } else {
        s.tf->SetPositionAndRotation(Vector3(p.x, p.y, s.baseZ), local);
    }
    s.lastX = p.x;
    s.lastY = p.y;
    s.lastA = a;
    // Taken after the writes above, or the next SyncBody would read this pose back as a user's
    // change.
    s.version = s.tf->version();
    // Colliders on children moved with the body; their place on it is unchanged.
    for (Collider2D* c : s.childColliders) c->version_ = c->transform()->version();
}

void PhysicsWorld::Prefetch(const BodyState& s) {
    // The fields read per step: the transform's version and pose, the object's layer.
    const char* t = reinterpret_cast<const char*>(s.tf);
    for (int k = 0; k < 4; ++k) __builtin_prefetch(t + 64 * k);
    const char* g = reinterpret_cast<const char*>(s.go);
    __builtin_prefetch(g);
    __builtin_prefetch(g + 64);
    __builtin_prefetch(s.body);
}

void PhysicsWorld::WriteBack() {
    const size_t n = bodies_.size();
    for (size_t i = 0; i < n; ++i) {
        if (i + 8 < n) __builtin_prefetch(bodies_[i + 8]);
        if (i + 4 < n) Prefetch(*bodies_[i + 4]);
        BodyState& s = *bodies_[i];
        // A static body made for a lone collider has no Rigidbody2D; it follows its transform, and
        // nothing is written back.
        if (!s.rb || !s.body || !s.body->IsEnabled()) continue;
        // The step does not move a static body, so it needs writing just when its object was
        // carried along by a parent.
        if (s.body->GetType() == b2_staticBody && s.tf->version() == s.version) continue;
        WriteBackBody(s, false);
    }
}

// ---------------------------------------------------------------------------------------------
// moves

void PhysicsWorld::RequestMove(Rigidbody2D* rb) {
    BodyState& s = *rb->state_;
    // One entry per body, however often a move is asked for; the targets are read from the state
    // when the step starts.
    if (std::find(moves_.begin(), moves_.end(), &s) == moves_.end()) moves_.push_back(&s);
}

// Turns requested moves into velocities that would arrive in this one step, so Box2D handles the
// contacts on the way. The settings it changes are saved first, for EndMoves.
void PhysicsWorld::ApplyMoves(float dt) {
    for (BodyState* s : moves_) {
        if (!s->body || !s->rb || !(s->movePos || s->moveRot)) continue;
        b2Body* b = s->body;
        if (b->GetType() == b2_staticBody) {
            // A static body has no velocity, so it is placed at once and its transform written.
            b2Vec2 p = s->movePos ? b2Vec2(s->moveTarget.x, s->moveTarget.y) : b->GetPosition();
            float a = s->moveRot ? s->moveAngle * Mathf::Deg2Rad : b->GetAngle();
            b->SetTransform(p, a);
            WakeAround(b);
            WriteBackBody(*s, true);
            s->movePos = s->moveRot = false;
            continue;
        }
        s->moving = true;
        s->savedVelocity = {b->GetLinearVelocity().x, b->GetLinearVelocity().y};
        s->savedAngularVelocity = b->GetAngularVelocity();
        s->savedGravityScale = b->GetGravityScale();
        s->savedDamping = b->GetLinearDamping();
        s->savedAngularDamping = b->GetAngularDamping();
        // Box2D moves a body at most b2_maxTranslation and b2_maxRotation per step. A kinematic
        // body's farther move is a placement; a dynamic body goes as far as the limit and catches up
        // over the next steps, so a dragged object never jumps through what stands in its way.
        const bool placeFar = b->GetType() == b2_kinematicBody;
        if (s->movePos) {
            b2Vec2 cur = b->GetPosition();
            b2Vec2 d(s->moveTarget.x - cur.x, s->moveTarget.y - cur.y);
            if (placeFar && d.Length() >= 0.99f * b2_maxTranslation) {
                b->SetTransform(b2Vec2(s->moveTarget.x, s->moveTarget.y), b->GetAngle());
                d.SetZero();
            }
            // A target 0.5 m away with dt = 0.02 gives 25 m/s. A dynamic body goes without gravity
            // and damping meanwhile, as they would alter that speed and make it miss the target.
            b->SetLinearVelocity(b2Vec2(d.x / dt, d.y / dt));
            if (b->GetType() == b2_dynamicBody) {
                b->SetGravityScale(0);
                b->SetLinearDamping(0);
            }
        }
        if (s->moveRot) {
            float da = s->moveAngle * Mathf::Deg2Rad - b->GetAngle();
            if (placeFar && std::fabs(da) >= 0.99f * b2_maxRotation) {
                b->SetTransform(b->GetPosition(), s->moveAngle * Mathf::Deg2Rad);
                da = 0;
            }
            b->SetAngularVelocity(da / dt);
            if (b->GetType() == b2_dynamicBody) b->SetAngularDamping(0);
        }
        b->SetAwake(true);
        moving_.push_back(s);
    }
    moves_.clear();
}

// A kinematic body gets its earlier velocity back, or it would glide on after arriving. A dynamic
// body keeps the velocity the step left it with and regains its gravity and damping.
void PhysicsWorld::EndMoves() {
    for (BodyState* s : moving_) {
        b2Body* b = s->body;
        if (b) {
            if (b->GetType() == b2_kinematicBody) {
                if (s->movePos) b->SetLinearVelocity(b2Vec2(s->savedVelocity.x, s->savedVelocity.y));
                if (s->moveRot) b->SetAngularVelocity(s->savedAngularVelocity);
            } else if (b->GetType() == b2_dynamicBody) {
                if (s->movePos) {
                    b->SetGravityScale(s->savedGravityScale);
                    b->SetLinearDamping(s->savedDamping);
                }
                if (s->moveRot) b->SetAngularDamping(s->savedAngularDamping);
            }
        }
        s->moving = false;
        s->movePos = s->moveRot = false;
    }
    moving_.clear();
}

// ---------------------------------------------------------------------------------------------
// colliders

BodyState* PhysicsWorld::ResolveBodyFor(Collider2D* c, const Rigidbody2D* excluding) {
    // Goes up from the collider's own object to the first Rigidbody2D that has a Box2D body. Null
    // means there is none, and AttachCollider then makes a static body for the collider.
    for (Transform* t = c->transform(); t; t = t->parent()) {
        Rigidbody2D* rb = t->gameObject()->GetComponent<Rigidbody2D>();
        if (rb && rb != excluding && rb->state_->body) return rb->state_.get();
    }
    return nullptr;
}

void PhysicsWorld::AddCollider(Collider2D* c) {
    if (c->registered_) return;
    // The serial is given once and kept through removals: ignored pairs and contact records are
    // keyed by it.
    if (!c->serial_) c->serial_ = NextSerial();
    c->registered_ = true;
    c->layer_ = c->gameObject()->layer();
    c->index_ = static_cast<int>(colliders_.size());
    colliders_.push_back(c);
    if (Transform::hierarchyEpoch() != hierarchyEpoch_) ResolveAttachments();
    AttachCollider(c, ResolveBodyFor(c, nullptr));
}

// The gap in colliders_ is filled with the last entry, whose index must follow. If the collider is
// itself the last, the -1 further down replaces the index set here.
void PhysicsWorld::RemoveCollider(Collider2D* c) {
    if (!c->registered_) return;
    DetachCollider(c);
    int i = c->index_;
    if (i >= 0 && i < static_cast<int>(colliders_.size()) && colliders_[i] == c) {
        colliders_[i] = colliders_.back();
        colliders_[i]->index_ = i;
        colliders_.pop_back();
    }
    c->index_ = -1;
    c->registered_ = false;
    if (!orphans_.empty()) EraseValue(orphans_, c);
}

// Drops the ignored pairs that name this collider, since they hold plain pointers to it. The
// partner's count goes down too, as PairIgnored goes by it. Without any pairs the scan is skipped.
void PhysicsWorld::ForgetCollider(Collider2D* c) {
    if (c->ignoreCount_ > 0) {
        for (auto it = ignoredPairs_.begin(); it != ignoredPairs_.end();) {
            if (it->second.first == c || it->second.second == c) {
                Collider2D* other = it->second.first == c ? it->second.second : it->second.first;
                if (other != c) --other->ignoreCount_;
                it = ignoredPairs_.erase(it);
            } else {
                ++it;
            }
        }
        c->ignoreCount_ = 0;
    }
}

// Moves a collider to body s, or to a static body of its own if s is null. If it already hangs
// there nothing happens, so its fixtures and contacts live on.
void PhysicsWorld::AttachCollider(Collider2D* c, BodyState* s) {
    if (!s) {
        if (c->attached_ == &c->native_->ownBody) return;
        DetachCollider(c);
        CreateStaticBody(c);
        s = &c->native_->ownBody;
    } else {
        if (c->attached_ == s) return;
        DetachCollider(c);
    }
    c->attached_ = s;
    s->colliders.push_back(c);
    if (c->transform() != s->tf) s->childColliders.push_back(c);
    else c->layer_ = c->gameObject()->layer();
    // Remember the parents up to the body, to notice when they change.
    c->chain_.clear();
    const Transform* stop = s->rb ? s->tf : nullptr;
    if (c->transform() != stop)
        for (Transform* t = c->transform()->parent(); t && t != stop; t = t->parent()) c->chain_.push_back(t);
    // Makes UpdateColliderPlacement build the shapes even if the new map equals the old one,
    // because the fixtures went with the former body.
    c->built_ = false;
    UpdateColliderPlacement(c, *s);
}

// Destroying a fixture that touches something makes Box2D call EndContact, so the exit of a
// recorded pair is queued here and waits for a later dispatch.
void PhysicsWorld::DetachCollider(Collider2D* c) {
    BodyState* s = c->attached_;
    if (!s) return;
    if (s->body)
        for (b2Fixture* f : c->native_->fixtures) s->body->DestroyFixture(f);
    c->native_->fixtures.clear();
    c->built_ = false;
    EraseValue(s->colliders, c);
    EraseValue(s->childColliders, c);
    c->attached_ = nullptr;
    if (s == &c->native_->ownBody) DestroyStaticBody(c);
    else MarkMassDirty(*s);
}

void PhysicsWorld::CreateStaticBody(Collider2D* c) {
    BodyState& s = c->native_->ownBody;
    s.staticOwner = c;
    s.rb = nullptr;
    s.tf = c->transform();
    s.go = c->gameObject();
    s.ownLayer = s.go->layer();
    if (!s.serial) s.serial = NextSerial();
    b2BodyDef def;
    def.type = b2_staticBody;
    s.body = world_->CreateBody(&def);
    s.version = s.tf->version() - 1;
    s.own = Affine2{};
    PlaceBodyFromTransform(s, false);
    ListBody(&s);
}

void PhysicsWorld::DestroyStaticBody(Collider2D* c) {
    BodyState& s = c->native_->ownBody;
    if (!s.body) return;
    UnlistBody(&s);
    world_->DestroyBody(s.body);
    s.body = nullptr;
}

namespace {
// Shapes can be written over existing fixtures if number and kinds agree in order. The variant's
// index gives the kind: 0 polygon, 1 circle, 2 edge.
bool SameKinds(const std::vector<b2Fixture*>& fixtures, const std::vector<physics_detail::ShapeVariant>& shapes) {
    if (fixtures.size() != shapes.size()) return false;
    for (size_t i = 0; i < shapes.size(); ++i) {
        b2Shape::Type t = fixtures[i]->GetType();
        size_t want = shapes[i].index();
        if ((want == 0 && t != b2Shape::e_polygon) || (want == 1 && t != b2Shape::e_circle) ||
            (want == 2 && t != b2Shape::e_edge))
            return false;
    }
    return true;
}
}  // namespace

// Asks the collider for its pieces in body space, drops the unusable ones and puts the rest on the
// body. The dirty flag is cleared even without a body, since attaching clears built_ and so builds
// the shapes anyway.
void PhysicsWorld::RebuildShapes(Collider2D* c) {
    BodyState* s = c->attached_;
    c->shapeDirty_ = false;
    if (!s || !s->body) return;
    static thread_local physics_detail::ShapeList shapes;
    shapes.clear();
    c->BuildShapes(c->toBody_, shapes);
    std::erase_if(shapes, [](const physics_detail::ShapeVariant& sh) { return !physics_detail::UsableShape(sh); });
    c->built_ = true;
    if (!c->native_->fixtures.empty() && SameKinds(c->native_->fixtures, shapes)) {
        // Same pieces: reshape in place, so touching contacts carry on.
        for (size_t i = 0; i < shapes.size(); ++i) {
            b2Shape* dst = c->native_->fixtures[i]->GetShape();
            // The cast is valid because SameKinds has compared the kinds; the copy overwrites the
            // shape that the fixture owns.
            std::visit([dst](auto& src) { *static_cast<std::remove_reference_t<decltype(src)>*>(dst) = src; },
                       shapes[i]);
        }
        s->body->SetTransform(s->body->GetPosition(), s->body->GetAngle());  // refreshes the proxies
    } else {
        for (b2Fixture* f : c->native_->fixtures) s->body->DestroyFixture(f);
        c->native_->fixtures.clear();
        for (auto& sh : shapes) {
            b2FixtureDef fd;
            std::visit([&fd](auto& src) { fd.shape = &src; }, sh);
            fd.friction = c->friction_;
            fd.restitution = c->bounciness_;
            fd.density = 0;  // set below, so that Box2D does not recompute the mass per fixture
            fd.isSensor = c->isTrigger_;
            fd.userData.pointer = reinterpret_cast<uintptr_t>(c);
            b2Fixture* f = s->body->CreateFixture(&fd);
            // A trigger adds no mass. SetDensity leaves the body's mass as it is; MarkMassDirty
            // below works it out once for the new fixtures together.
            f->SetDensity(c->isTrigger_ ? 0.0f : 1.0f);
            c->native_->fixtures.push_back(f);
        }
    }
    WakeAround(s->body);
    MarkMassDirty(*s);
}

// A contact keeps the friction and restitution it mixed when it was made, so this collider's
// present contacts are told to mix them again.
void PhysicsWorld::RefreshFixtureProps(Collider2D* c) {
    for (b2Fixture* f : c->native_->fixtures) {
        f->SetFriction(c->friction_);
        f->SetRestitution(c->bounciness_);
    }
    if (c->attached_ && c->attached_->body) {
        for (b2ContactEdge* e = c->attached_->body->GetContactList(); e; e = e->next) {
            b2Contact* k = e->contact;
            if (ColliderOf(k->GetFixtureA()) == c || ColliderOf(k->GetFixtureB()) == c) {
                k->ResetFriction();
                k->ResetRestitution();
            }
        }
    }
}

// RebuildShapes reshapes matching fixtures in place and leaves their sensor flag and density
// alone. With the old fixtures gone it has to create new ones, which take the collider's present
// properties; contacts that were touching end by this.
void PhysicsWorld::RecreateShapes(Collider2D* c) {
    BodyState* s = c->attached_;
    if (!s || !s->body) return;
    for (b2Fixture* f : c->native_->fixtures) s->body->DestroyFixture(f);
    c->native_->fixtures.clear();
    c->built_ = false;
    UpdateColliderPlacement(c, *s);
}

// ---------------------------------------------------------------------------------------------
// joints

void PhysicsWorld::AddPendingJoint(Joint2D* j) {
    if (j->pending_) return;
    j->pending_ = true;
    pendingJoints_.push_back(j);
}

void PhysicsWorld::RemovePendingJoint(Joint2D* j) {
    if (!j->pending_) return;
    j->pending_ = false;
    EraseValue(pendingJoints_, j);
}

void PhysicsWorld::RetryPendingJoints() {
    if (pendingJoints_.empty()) return;
    // A copy is walked and pending_ asked again, since building one joint may change the waiting
    // list.
    std::vector<Joint2D*> list = pendingJoints_;
    for (Joint2D* j : list)
        if (j->pending_) j->Build(false);
}

void PhysicsWorld::AddActing(Joint2D* j) {
    if (j->actingIndex_ >= 0) return;
    j->actingIndex_ = static_cast<int>(acting_.size());
    acting_.push_back(j);
}

// The last joint takes the freed place. The removed joint's index is cleared at the end, because
// it may itself have been the last.
void PhysicsWorld::RemoveActing(Joint2D* j) {
    int i = j->actingIndex_;
    if (i < 0) return;
    acting_[i] = acting_.back();
    acting_[i]->actingIndex_ = i;
    acting_.pop_back();
    j->actingIndex_ = -1;
}

// Takes the joints off a body that is about to go. Those still live and unbroken wait in the
// pending list, which is tried again when a body is created.
void PhysicsWorld::ReleaseJointsOf(BodyState& s) {
    std::vector<Joint2D*> list = s.joints;
    for (Joint2D* j : list) {
        j->Release();
        if (j->live_ && !j->broken_) AddPendingJoint(j);
    }
}

// A joint remembers the shape epoch of both ends. It is rebuilt if its end on this body belongs to
// another epoch, that is, to a different scale or mirror.
void PhysicsWorld::RebuildJointsIfNeeded(BodyState& s) {
    std::vector<Joint2D*> list = s.joints;
    for (Joint2D* j : list) {
        bool stale = (j->own_ == &s && j->ownEpoch_ != s.shapeEpoch) || (j->conn_ == &s && j->connEpoch_ != s.shapeEpoch);
        if (stale) j->Build(false);
    }
}

// Breaks joints whose reaction in the last step went over their limits. Box2D keeps impulses,
// which are turned into forces by 1 / dt: an impulse of 4 at dt = 0.02 is a force of 200.
void PhysicsWorld::CheckJointBreaks(float dt) {
    float inv = dt > 0 ? 1.0f / dt : 0.0f;
    broken_.clear();
    for (Joint2D* j : acting_) {
        if (!j->native_->joint) continue;
        b2Vec2 f = j->native_->joint->GetReactionForce(inv);
        float t = j->native_->joint->GetReactionTorque(inv);
        j->lastForce_ = {f.x, f.y};
        j->lastTorque_ = t;
        if (f.Length() > j->breakForce || std::fabs(t) > j->breakTorque) broken_.push_back(j);
    }
    if (broken_.empty()) return;
    // Held by handles, since a callback may destroy other joints of the list, or the one being
    // handled.
    std::vector<Ref<Joint2D>> list(broken_.begin(), broken_.end());
    for (const Ref<Joint2D>& r : list) {
        Joint2D* j = r.get();
        if (!j || j->broken_) continue;
        j->broken_ = true;
        j->Release();
        RemovePendingJoint(j);
        GameObject* go = j->gameObject();
        receivers_.clear();
        for (Component* comp : go->components())
            if ((comp->GetType().callbacks & kCbJointBreak) && comp->isActiveAndEnabled()) receivers_.push_back(comp);
        std::vector<Ref<Component>> targets(receivers_.begin(), receivers_.end());
        for (const Ref<Component>& t : targets) {
            Component* comp = t.get();
            if (!comp || !comp->isActiveAndEnabled() || !r.get()) continue;
            CallSafely("OnJointBreak2D", [&] { comp->OnJointBreak2D(j); });
        }
        if (r.get()) Destroy(j);
    }
}

// Box2D calls this for joints it removes along with a body, not for those passed to DestroyJoint.
// A freeze joint carries no Joint2D and is looked for among the bodies instead.
void PhysicsWorld::SayGoodbye(b2Joint* joint) {
    Joint2D* j = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer);
    if (j && j->native_->joint == joint) {
        j->native_->joint = nullptr;
        j->Detach();
        RemoveActing(j);
    }
    for (BodyState* s : bodies_)
        if (s->freezeJoint == joint) s->freezeJoint = nullptr;
}

// DestroyFixture does not come here, just the destruction of a whole body, so loops that destroy
// fixtures from the collider's own list are not disturbed.
void PhysicsWorld::SayGoodbye(b2Fixture* fixture) {
    if (Collider2D* c = ColliderOf(fixture)) EraseValue(c->native_->fixtures, fixture);
}

// ---------------------------------------------------------------------------------------------
// pointer
//
// Pointer callbacks on colliders: OnMouseDown when the primary pointer goes down over a collider,
// OnMouseDrag every following frame while it is held (wherever it is), OnMouseUp when it is released;
// all three to the behaviours of the pressed collider's object.
//
// Picking: among the colliders containing the pointer's world point (every layer but 2, triggers
// included) whose object has a pointer handler, the nearest to the camera (smallest z) wins, and of
// equally near ones the newest.

namespace {

bool HasPointerHandler(GameObject* go) {
    for (Component* c : go->components())
        if ((c->GetType().callbacks & kCbPointer) && c->isActiveAndEnabled()) return true;
    return false;
}

// Handles are collected first, since a handler may add or destroy components. Whether a component
// is enabled is asked right before its turn, so one handler can switch off the next.
void Send(GameObject* go, void (Component::*m)(), const char* what) {
    if (!go) return;
    std::vector<Ref<Component>> targets;
    for (Component* c : go->components())
        if (c->GetType().callbacks & kCbPointer) targets.emplace_back(c);
    for (const Ref<Component>& t : targets) {
        Component* c = t.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        EngineAccess::Call(c, m, what);
    }
}

}  // namespace

Collider2D* PhysicsWorld::PickCollider(Vector2 point) {
    std::vector<Collider2D*> hits = Physics2D::OverlapPointAll(point, Physics2D::DefaultRaycastLayers);
    Collider2D* best = nullptr;
    float bestZ = 0;
    for (Collider2D* c : hits) {  // creation order, so a later one of equal depth is newer
        if (!HasPointerHandler(c->gameObject())) continue;
        float z = c->transform()->position().z;
        // Equal depth goes to the later hit: for z values of 0, -1, -1 the third collider wins.
        if (!best || z <= bestZ) {
            best = c;
            bestZ = z;
        }
    }
    return best;
}

void PhysicsWorld::PointerCallbacks() {
    bool down = Input::GetMouseButtonDown(0);
    bool held = Input::GetMouseButton(0);
    bool up = Input::GetMouseButtonUp(0);
    // A press forgets the former target even if it hits nothing or there is no main camera, so no
    // drag or release reaches the old object.
    if (down) {
        pressed_ = nullptr;
        if (Camera* cam = Camera::main()) {
            Vector3 w = cam->ScreenToWorldPoint(Input::mousePosition());
            if (Collider2D* c = PickCollider(Vector2(w.x, w.y))) {
                pressed_ = c->gameObject();
                Send(pressed_.get(), &Component::OnMouseDown, "OnMouseDown");
            }
        }
    } else if (held && pressed_) {
        Send(pressed_.get(), &Component::OnMouseDrag, "OnMouseDrag");
    }
    // Tested apart from the branches above, so a press and release within one frame send both
    // calls.
    if (up && pressed_) {
        GameObject* go = pressed_.get();
        pressed_ = nullptr;
        Send(go, &Component::OnMouseUp, "OnMouseUp");
    }
}

// ---------------------------------------------------------------------------------------------
// layers and pairs

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
    // Layer numbers wrap into 0 to 31 (33 becomes 1), which keeps the array access and the shift
    // in range. Both masks are changed, so the answer is the same whichever layer is asked first.
    a &= 31;
    b &= 31;
    if (collide) {
        layerMask_[a] |= 1u << b;
        layerMask_[b] |= 1u << a;
    } else {
        layerMask_[a] &= ~(1u << b);
        layerMask_[b] &= ~(1u << a);
    }
}

// Setting one layer's mask also changes the matching bit in the masks of the other layers, so the
// table stays symmetric.
void PhysicsWorld::SetLayerMaskOf(int layer, uint32_t mask) {
    layer &= 31;
    for (int other = 0; other < 32; ++other) SetLayersCollide(layer, other, (mask >> other) & 1u);
}

void PhysicsWorld::RefilterAll() {
    for (Collider2D* c : colliders_)
        for (b2Fixture* f : c->native_->fixtures) f->Refilter();
}

// Ignoring a pair twice counts once, because emplace tells whether the key is new, and erase tells
// whether it was there. So ignoreCount_ stays the number of stored pairs a collider is in.
void PhysicsWorld::IgnorePair(Collider2D* a, Collider2D* b, bool ignore) {
    if (!a || !b || a == b) return;
    if (!a->serial_) a->serial_ = NextSerial();
    if (!b->serial_) b->serial_ = NextSerial();
    uint64_t key = PairKey(a->serial_, b->serial_);
    if (ignore) {
        if (ignoredPairs_.emplace(key, std::make_pair(a, b)).second) {
            ++a->ignoreCount_;
            ++b->ignoreCount_;
        }
    } else {
        if (ignoredPairs_.erase(key)) {
            --a->ignoreCount_;
            --b->ignoreCount_;
            // The pair may overlap while both sides sleep (or one is static): let Box2D see it.
            for (const Collider2D* c : {a, b})
                if (c->attached_ && c->attached_->body) WakeAround(c->attached_->body);
        }
    }
    // Touching contacts of the pair are filtered again before the next step.
    for (b2Fixture* f : a->native_->fixtures) f->Refilter();
}

// A zero count on either side answers without a lookup, which keeps the filter cheap for colliders
// that ignore nothing.
bool PhysicsWorld::PairIgnored(const Collider2D* a, const Collider2D* b) const {
    if (!a || !b || a->ignoreCount_ == 0 || b->ignoreCount_ == 0) return false;
    return ignoredPairs_.count(PairKey(a->serial_, b->serial_)) != 0;
}

// Sensors are filtered here too, so ignored layers and pairs raise no trigger callbacks either.
bool PhysicsWorld::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    if (!a || !b) return true;
    if (!LayersCollide(a->layer_, b->layer_)) return false;
    if (a->ignoreCount_ && b->ignoreCount_ && PairIgnored(a, b)) return false;
    return true;
}

// ---------------------------------------------------------------------------------------------
// contacts

namespace {
// The callback of a contact kind: enter (phase 0), stay (1) or exit (2), of a collision or a trigger.
uint32_t CallbackFlag(bool trigger, int phase) {
    static constexpr uint32_t kFlags[2][3] = {{kCbCollisionEnter, kCbCollisionStay, kCbCollisionExit},
                                              {kCbTriggerEnter, kCbTriggerStay, kCbTriggerExit}};
    return kFlags[trigger ? 1 : 0][phase];
}
}  // namespace

// Callbacks go to the collider's object and to its body's object, so flags on either are enough.
// This is the first test; DispatchSide then picks the components that are enabled.
bool PhysicsWorld::MayReceive(const Collider2D* c, uint32_t flags) {
    const GameObject* go = c->gameObject();
    if (go->componentCallbacks() & flags) return true;
    const Rigidbody2D* rb = c->attachedRigidbody();
    return rb && rb->gameObject() != go && (rb->gameObject()->componentCallbacks() & flags);
}

bool PhysicsWorld::WantsCallbacks(const Collider2D* c, bool trigger) const {
    return MayReceive(c, trigger ? kCbTrigger : kCbCollision);
}

namespace {
Vector2 BodyVelocity(const Collider2D* c) {
    Rigidbody2D* rb = c->attachedRigidbody();
    if (!rb || !rb->state().body) return {};
    b2Vec2 v = rb->state().body->GetLinearVelocity();
    return {v.x, v.y};
}
}  // namespace

void PhysicsWorld::BeginContact(b2Contact* k) {
    Collider2D* a = ColliderOf(k->GetFixtureA());
    Collider2D* b = ColliderOf(k->GetFixtureB());
    if (!a || !b) return;
    uint64_t key = PairKey(a->serial_, b->serial_);
    // Box2D reports contacts per fixture pair, while callbacks go per collider pair, so the record
    // counts. With three touching fixture pairs, the first makes the record and the enter event,
    // and the other two raise `touching` to 3.
    uint32_t idx = recordIndex_.Find(key);
    if (idx != KeyMap::kNone) {
        ++records_[idx].touching;
        return;
    }
    bool trigger = k->GetFixtureA()->IsSensor() || k->GetFixtureB()->IsSensor();
    // A pair that nobody listens to gets no record; its EndContact then finds none and returns.
    if (!WantsCallbacks(a, trigger) && !WantsCallbacks(b, trigger)) return;
    // The velocities are read now, because the solver changes them when it handles the contact.
    ContactRecord r{key, a, b, BodyVelocity(a), BodyVelocity(b), stepCount_, 1, trigger};
    recordIndex_.Insert(key, static_cast<uint32_t>(records_.size()));
    records_.push_back(r);
    events_.push_back(ContactEvent{true, trigger, key, a, b, r.velA, r.velB});
}

void PhysicsWorld::EndContact(b2Contact* k) {
    Collider2D* a = ColliderOf(k->GetFixtureA());
    Collider2D* b = ColliderOf(k->GetFixtureB());
    if (!a || !b) return;
    uint64_t key = PairKey(a->serial_, b->serial_);
    uint32_t idx = recordIndex_.Find(key);
    if (idx == KeyMap::kNone) return;
    ContactRecord& r = records_[idx];
    // The exit comes when the last fixture pair parts. The event is queued before RemoveRecord,
    // which overwrites or drops the slot that r refers to.
    if (--r.touching > 0) return;
    events_.push_back(ContactEvent{false, r.trigger, key, r.a, r.b, r.velA, r.velB});
    RemoveRecord(idx);
}

// The last record moves into the gap and its key is pointed at the new place, so an index into
// records_ is good only until the next removal.
void PhysicsWorld::RemoveRecord(uint32_t i) {
    recordIndex_.Erase(records_[i].key);
    if (i + 1 != records_.size()) {
        records_[i] = records_.back();
        recordIndex_.Set(records_[i].key, i);
    }
    records_.pop_back();
}

void PhysicsWorld::GatherContacts(Collider2D* self, Collider2D* other, Collision2D& out) {
    out.contacts_.clear();
    BodyState* bs = self->attached_;
    BodyState* bo = other->attached_;
    // Walk the shorter contact list: a dynamic body's rather than the ground's.
    BodyState* walk = (bs && bs->rb) ? bs : (bo && bo->rb ? bo : bs);
    if (walk && walk->body) {
        for (b2ContactEdge* e = walk->body->GetContactList(); e; e = e->next) {
            b2Contact* k = e->contact;
            if (!k->IsTouching()) continue;
            Collider2D* ca = ColliderOf(k->GetFixtureA());
            Collider2D* cb = ColliderOf(k->GetFixtureB());
            bool selfIsA = ca == self && cb == other;
            // A body can carry several colliders and touch many things, so its contacts are
            // narrowed down to this pair; a pair made of several pieces can still yield more than
            // one contact.
            if (!selfIsA && !(ca == other && cb == self)) continue;
            b2WorldManifold wm;
            k->GetWorldManifold(&wm);
            const b2Manifold* mf = k->GetManifold();
            // Box2D's normal points from A to B, and the receiver wants it toward itself. For a
            // ball (B) on the ground (A) it is (0, 1): the ball gets (0, 1), the ground (0, -1).
            Vector2 n = selfIsA ? Vector2(-wm.normal.x, -wm.normal.y) : Vector2(wm.normal.x, wm.normal.y);
            for (int i = 0; i < mf->pointCount; ++i) {
                ContactPoint2D cp;
                cp.point = {wm.points[i].x, wm.points[i].y};
                cp.normal = n;
                cp.separation = wm.separations[i];
                cp.normalImpulse = mf->points[i].normalImpulse;
                cp.tangentImpulse = mf->points[i].tangentImpulse;
                cp.collider = other;
                cp.otherCollider = self;
                out.contacts_.push_back(cp);
            }
        }
    }
    out.contactCount = static_cast<int>(out.contacts_.size());
}

// Delivers one event to one side: first to the collider's object, then to its body's object if
// that is another. The scratch lists and collision_ are members reused by each call, so a callback
// must not start another step.
void PhysicsWorld::DispatchSide(Collider2D* self, Collider2D* other, Vector2 selfVel, Vector2 otherVel, bool trigger,
                                int phase) {
    if (!self->alive() || !other->alive()) return;
    const uint32_t flag = CallbackFlag(trigger, phase);
    if (!MayReceive(self, flag)) return;
    GameObject* go = self->gameObject();
    Rigidbody2D* selfRb = self->attachedRigidbody();
    GameObject* bgo = selfRb ? selfRb->gameObject() : nullptr;
    receivers_.clear();
    for (Component* comp : go->components())
        if ((comp->GetType().callbacks & flag) && comp->isActiveAndEnabled()) receivers_.push_back(comp);
    if (bgo && bgo != go)
        for (Component* comp : bgo->components())
            if ((comp->GetType().callbacks & flag) && comp->isActiveAndEnabled()) receivers_.push_back(comp);
    if (receivers_.empty()) return;
    // Handles, since a receiver may destroy another one (or either collider).
    std::vector<Ref<Component>>& targets = targets_;
    targets.assign(receivers_.begin(), receivers_.end());
    Ref<Collider2D> selfRef(self), otherRef(other);
    if (trigger) {
        for (const Ref<Component>& t : targets) {
            Component* comp = t.get();
            if (!comp || !comp->isActiveAndEnabled() || !selfRef || !otherRef) continue;
            if (phase == 0) CallSafely("OnTriggerEnter2D", [&] { comp->OnTriggerEnter2D(other); });
            else if (phase == 1) CallSafely("OnTriggerStay2D", [&] { comp->OnTriggerStay2D(other); });
            else CallSafely("OnTriggerExit2D", [&] { comp->OnTriggerExit2D(other); });
        }
        targets.clear();
        return;
    }
    for (const Ref<Component>& t : targets) {
        Component* comp = t.get();
        if (!comp || !comp->isActiveAndEnabled() || !selfRef || !otherRef) continue;
        // Rebuilt per receiver: an earlier receiver may have changed the world.
        Collision2D& c = collision_;
        c.collider = other;
        c.otherCollider = self;
        c.rigidbody = other->attachedRigidbody();
        c.otherRigidbody = self->attachedRigidbody();
        c.gameObject = c.rigidbody ? c.rigidbody->gameObject() : other->gameObject();
        c.transform = c.gameObject->transform();
        c.relativeVelocity = otherVel - selfVel;
        // After an exit there are no touching points to report, so the list is empty.
        if (phase != 2) GatherContacts(self, other, c);
        else { c.contacts_.clear(); c.contactCount = 0; }
        if (phase == 0) CallSafely("OnCollisionEnter2D", [&] { comp->OnCollisionEnter2D(c); });
        else if (phase == 1) CallSafely("OnCollisionStay2D", [&] { comp->OnCollisionStay2D(c); });
        else CallSafely("OnCollisionExit2D", [&] { comp->OnCollisionExit2D(c); });
    }
    targets.clear();
}

void PhysicsWorld::Dispatch(const ContactEvent& ev, int phase) {
    Collider2D* a = ev.a.get();
    Collider2D* b = ev.b.get();
    if (!a || !b) return;
    const uint32_t flag = CallbackFlag(ev.trigger, phase);
    if (!MayReceive(a, flag) && !MayReceive(b, flag)) return;
    DispatchSide(a, b, ev.velA, ev.velB, ev.trigger, phase);
    // A callback of the first side may have destroyed either collider; the second side then hears
    // nothing.
    a = ev.a.get();
    b = ev.b.get();
    if (!a || !b) return;
    DispatchSide(b, a, ev.velB, ev.velA, ev.trigger, phase);
}

void PhysicsWorld::MarkEarlyExits() {
    // A pair whose contact ended and began again within one batch (a collider switched off and on,
    // a body rebuilt) hears the exit of the old contact before the enter of the new one.
    bool anyEnter = false, anyExit = false;
    for (const ContactEvent& ev : dispatching_) (ev.enter ? anyEnter : anyExit) = true;
    if (!anyEnter || !anyExit) return;
    for (uint32_t i = 0; i < dispatching_.size(); ++i) {
        const ContactEvent& ev = dispatching_[i];
        if (ev.enter && firstEnter_.Find(ev.key) == KeyMap::kNone) firstEnter_.Insert(ev.key, i);
    }
    // An exit is early if the pair's first enter comes later in the batch. Exit at 0 and enter at
    // 1 is early; with enter at 0 and exit at 1 the pair touched and parted within the batch, and
    // its exit stays in the last group.
    for (uint32_t i = 0; i < dispatching_.size(); ++i) {
        ContactEvent& ev = dispatching_[i];
        if (ev.enter) continue;
        uint32_t first = firstEnter_.Find(ev.key);
        ev.early = first != KeyMap::kNone && first > i;
    }
    for (const ContactEvent& ev : dispatching_)
        if (ev.enter) firstEnter_.Erase(ev.key);
}

void PhysicsWorld::DispatchContacts() {
    dispatching_.clear();
    // Events are swapped out, so those raised by the callbacks, such as an exit from a destroyed
    // collider, wait for the next batch.
    dispatching_.swap(events_);
    MarkEarlyExits();
    // Exits that came before the pair touched again, every enter, then a stay for pairs that
    // touched before this step, then the other exits.
    for (const ContactEvent& ev : dispatching_)
        if (ev.early) Dispatch(ev, 2);
    for (const ContactEvent& ev : dispatching_)
        if (ev.enter) Dispatch(ev, 0);
    // Keys are copied because a callback may end contacts, and RemoveRecord then reorders
    // records_. Each is looked up again, and a pair gone by then gets no stay.
    stayKeys_.clear();
    for (const ContactRecord& r : records_)
        if (r.beganStep < stepCount_) stayKeys_.push_back(r.key);
    for (uint64_t key : stayKeys_) {
        uint32_t idx = recordIndex_.Find(key);
        if (idx == KeyMap::kNone) continue;
        const ContactRecord& r = records_[idx];
        // Most pairs are tracked for their enters and exits only: no handle is made for those.
        const uint32_t flag = CallbackFlag(r.trigger, 1);
        if (!MayReceive(r.a, flag) && !MayReceive(r.b, flag)) continue;
        ContactEvent ev{true, r.trigger, key, r.a, r.b, r.velA, r.velB};
        Dispatch(ev, 1);
    }
    for (const ContactEvent& ev : dispatching_)
        if (!ev.enter && !ev.early) Dispatch(ev, 2);
    dispatching_.clear();
}

// ---------------------------------------------------------------------------------------------
// the step

void PhysicsWorld::Step(float dt) {
    // ApplyMoves divides by dt, so zero or negative time is turned away.
    if (dt <= 0) return;
    SyncTransforms();
    ApplyMoves(dt);
    // Counted before Box2D runs, so contacts begun in this step carry the new number;
    // DispatchContacts gives a stay just to pairs with a lower one.
    ++stepCount_;
    inStep_ = true;
    world_->Step(dt, velocityIterations_, positionIterations_);
    inStep_ = false;
    EndMoves();
    WriteBack();
    // Joint and contact callbacks come last, when the transforms already show the result and
    // EndMoves has restored the settings changed for a move.
    CheckJointBreaks(dt);
    DispatchContacts();
}

// ---------------------------------------------------------------------------------------------
// the module

void PhysicsSystem::Init() {
    // The world must exist before the settings are read, as LoadSettings writes into it; a setting
    // missing from the project keeps its default.
    world_ = std::make_unique<PhysicsWorld>();
    world_->LoadSettings();
}

void PhysicsSystem::Shutdown() { world_.reset(); }

void PhysicsSystem::PhysicsStep() {
    if (world_) world_->Step(Time::fixedDeltaTime());
}

void PhysicsSystem::PointerCallbacks() {
    if (world_) world_->PointerCallbacks();
}

}  // namespace vb
