/*
 * Stores each transform's local pose and hierarchy links, and derives world matrices from them on
 * demand. Setters end up writing local values, with world values first converted through the
 * parent, and then mark the whole subtree dirty. The two cached matrices are rebuilt separately
 * when next read. Position comes from the matrix, while rotation and lossy scale are combined by
 * walking up the parents. Reparenting moves the object between child lists, root lists and scenes
 * before it restores the pose and refreshes the active flags.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/engine_internal.h"
#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/registration.h"

namespace vb {

VB_REGISTER(Transform);

Transform::~Transform() = default;

// Does not stop at children that are already dirty, because each write must raise version_ and
// call OnWorldChanged throughout the subtree. An override runs before the children are marked, so
// their cached matrices may still be old at that moment.
void Transform::MarkDirty() {
    dirty_ = true;
    inverseDirty_ = true;
    ++version_;
    OnWorldChanged();
    for (Transform* c : children_) c->MarkDirty();
}

void Transform::set_localPosition(Vector3 p) {
    localPosition_ = p;
    MarkDirty();
}
void Transform::set_localRotation(Quaternion q) {
    // Kept at unit length, so products down the hierarchy remain pure rotations.
    localRotation_ = q.normalized();
    MarkDirty();
}
void Transform::set_localScale(Vector3 s) {
    localScale_ = s;
    MarkDirty();
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    // Testing this one flag is enough, as a write to an ancestor marks this transform too.
    if (dirty_) {
        Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
        // The local matrix applies first, then the parent's, whose own call rebuilds any dirty
        // ancestors.
        world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        dirty_ = false;
    }
    return world_;
}

namespace {
// The inverse of one level's translation, rotation and scale, with 1/0 taken as 0.
Matrix4x4 LocalInverse(Vector3 p, const Quaternion& q, Vector3 s) {
    // A scale of (2, 4, 0) becomes (0.5, 0.25, 0).
    auto inv = [](float v) { return v != 0.0f ? 1.0f / v : 0.0f; };
    Matrix4x4 sc = Matrix4x4::TRS({}, Quaternion::identity(), {inv(s.x), inv(s.y), inv(s.z)});
    Matrix4x4 rot = Matrix4x4::TRS({}, q.inverse(), Vector3::one());
    Matrix4x4 tr = Matrix4x4::TRS(-p, Quaternion::identity(), Vector3::one());
    // The rightmost factor applies first, so translation is undone before rotation and scale, the
    // reverse of how TRS applies them.
    return sc * rot * tr;
}
}  // namespace

Matrix4x4 Transform::worldToLocalMatrix() const {
    // Kept until the pose changes, as the forward matrix is: interface hit tests ask for it per element
    // and frame, and it costs four matrix products per level up to the root.
    if (inverseDirty_) {
        Matrix4x4 m = LocalInverse(localPosition_, localRotation_, localScale_);
        // The inverse of parent times local is the local inverse times the parent inverse, hence
        // each ancestor is multiplied on at the right.
        for (const Transform* t = parent_; t; t = t->parent_)
            m = m * LocalInverse(t->localPosition_, t->localRotation_, t->localScale_);
        worldInverse_ = m;
        inverseDirty_ = false;
    }
    return worldInverse_;
}

Vector3 Transform::position() const {
    const Matrix4x4& m = localToWorldMatrix();
    // The matrix is stored by columns, and these elements hold its translation.
    return {m.m[12], m.m[13], m.m[14]};
}
void Transform::set_position(Vector3 p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    MarkDirty();
}
Quaternion Transform::rotation() const {
    Quaternion q = localRotation_;
    for (const Transform* t = parent_; t; t = t->parent_) q = t->localRotation_ * q;
    return q;
}
void Transform::set_rotation(Quaternion q) {
    // Solves parent rotation times local rotation = q for the local one.
    localRotation_ = (parent_ ? parent_->rotation().inverse() * q : q).normalized();
    MarkDirty();
}
// Writes both parts before a single MarkDirty, so the subtree is walked once rather than twice.
void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    localRotation_ = (parent_ ? parent_->rotation().inverse() * q : q).normalized();
    MarkDirty();
}
Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    // Multiplied per axis: a local (3, 1, 1) under a parent (2, 2, 2) gives (6, 2, 2).
    for (const Transform* t = parent_; t; t = t->parent_) s = Vector3::Scale(s, t->localScale_);
    return s;
}

void Transform::Translate(Vector3 d, Space space) {
    // Only the rotation is applied, so the distance is in world units whatever the scale.
    if (space == Space::Self) d = rotation() * d;
    set_position(position() + d);
}
void Transform::Rotate(Vector3 euler, Space space) {
    Quaternion q = Quaternion::Euler(euler);
    // Multiplying on the right turns about the transform's own axes, and on the left about the
    // world axes.
    if (space == Space::Self) set_localRotation(localRotation_ * q);
    else set_rotation(q * rotation());
}
void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
    Quaternion q = Quaternion::AngleAxis(degrees, axis);
    Vector3 p = position();
    // Turns the offset from the pivot: p (3, 0, 0) turned 180 degrees about z around (1, 0, 0) has
    // offset (2, 0, 0), which becomes (-2, 0, 0) and lands at (-1, 0, 0).
    Vector3 np = point + q * (p - point);
    SetPositionAndRotation(np, q * rotation());
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}
Transform* Transform::GetChild(int i) const {
    if (i < 0 || i >= childCount()) {
        Debug::LogError("Transform child out of bounds");
        return nullptr;
    }
    return children_[i];
}
int Transform::GetSiblingIndex() const {
    if (parent_) {
        auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
        return static_cast<int>(it - parent_->children_.begin());
    }
    GameObject* g = gameObject();
    if (g && g->scene()) {
        auto& roots = g->scene()->rootObjects();
        auto it = std::find(roots.begin(), roots.end(), g);
        return static_cast<int>(it - roots.begin());
    }
    return 0;
}
// The index counts positions after removal, so it is also the final one: moving A to 2 in A, B, C,
// D gives B, C, A, D. Values outside the list are clamped, which is what SetAsLastSibling relies
// on.
void Transform::SetSiblingIndex(int i) {
    std::vector<Transform*>* list = nullptr;
    std::vector<Transform*> tmp;
    if (parent_) {
        list = &parent_->children_;
    } else {
        GameObject* g = gameObject();
        if (!g || !g->scene()) return;
        auto& roots = const_cast<std::vector<GameObject*>&>(g->scene()->rootObjects());
        auto it = std::find(roots.begin(), roots.end(), g);
        if (it == roots.end()) return;
        roots.erase(it);
        i = std::clamp(i, 0, static_cast<int>(roots.size()));
        roots.insert(roots.begin() + i, g);
        return;
    }
    auto it = std::find(list->begin(), list->end(), this);
    if (it == list->end()) return;
    list->erase(it);
    i = std::clamp(i, 0, static_cast<int>(list->size()));
    list->insert(list->begin() + i, this);
}
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

bool Transform::IsChildOf(const Transform* p) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == p) return true;
    return false;
}

// Walks one name at a time and skips empty segments, so "a//b/" equals "a/b" and an empty path
// returns this transform. The first child with a matching name is taken without backtracking: if
// only a second "a" holds "b", the result is null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view seg = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (seg.empty()) continue;
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->gameObject()->name() == seg) { next = c; break; }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<Transform*>(cur);
}

// Leaves the transform in no list at all; the caller must attach it or add it to the roots.
void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& v = parent_->children_;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    parent_ = nullptr;
}

// A negative or too large index appends. The old parent's list is not touched, so detach first.
void Transform::AttachTo(Transform* p, int index) {
    parent_ = p;
    if (index < 0 || index >= static_cast<int>(p->children_.size())) p->children_.push_back(this);
    else p->children_.insert(p->children_.begin() + index, this);
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
    if (p == parent_) return;
    GameObject* g = gameObject();
    // IsChildOf is also true for the transform itself. A cycle would make every walk up the
    // parents endless.
    if (p && p->IsChildOf(this)) {
        Debug::LogError("Cannot make a transform a child of itself or of one of its children.");
        return;
    }
    if (p && p->gameObject()->isTemplate() != g->isTemplate()) {
        Debug::LogError("Setting the parent of a transform across templates and scenes is not allowed.");
        return;
    }
    // The world pose must be read before relinking, since it is computed through the old parent.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    if (parent_) DetachFromParent();
    else EngineAccess::RemoveFromRoots(g);
    if (p) {
        AttachTo(p, -1);
        if (p->gameObject()->scene() != g->scene()) EngineAccess::SetScene(g, p->gameObject()->scene());
    } else if (!g->isTemplate()) {
        // Templates stay out of the root lists; an object without a scene joins the active one.
        EngineAccess::AddToRoots(g, g->scene() ? g->scene() : SceneManager::GetActiveScene());
    }
    if (worldPositionStays) {
        localPosition_ = p ? p->InverseTransformPoint(wp) : wp;
        localRotation_ = (p ? p->rotation().inverse() * wr : wr).normalized();
        Vector3 ps = p ? p->lossyScale() : Vector3::one();
        // World scale 6 under a parent scale of 2 gives local 3. Under a zero parent scale the
        // world value is kept, avoiding a division by zero.
        auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
        localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
    }
    ++hierarchyEpoch_;
    // Needed even when the local pose is kept, because a new parent changes the world pose.
    MarkDirty();
    // Comes last, so whatever it triggers sees the new parent and pose.
    EngineAccess::UpdateHierarchyActive(g);
}

void Transform::DetachChildren() {
    // SetParent removes each child from children_, so the loop needs its own copy.
    std::vector<Transform*> kids = children_;
    for (Transform* c : kids) c->SetParent(nullptr, true);
}

}  // namespace vb
