// Transform: position, rotation and scale of a game object in its parent's frame, and the hierarchy.
#pragma once
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace vb {

enum class Space { World, Self };

class Transform : public Component {
public:
    using Self = Transform;
    using Super = Component;
    static const TypeInfo& StaticType();
    const TypeInfo& GetType() const override { return StaticType(); }
    ~Transform() override;

    // Local pose, in the parent's frame.
    Vector3 localPosition() const { return localPosition_; }
    void set_localPosition(Vector3 p);
    Quaternion localRotation() const { return localRotation_; }
    void set_localRotation(Quaternion q);
    Vector3 localScale() const { return localScale_; }
    void set_localScale(Vector3 s);
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void set_localEulerAngles(Vector3 e) { set_localRotation(Quaternion::Euler(e)); }

    // World pose.
    Vector3 position() const;
    void set_position(Vector3 p);
    Quaternion rotation() const;
    void set_rotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void set_eulerAngles(Vector3 e) { set_rotation(Quaternion::Euler(e)); }
    void SetPositionAndRotation(Vector3 p, Quaternion q);
    // Product of the scales up the hierarchy (exact for unrotated or uniformly scaled parents).
    Vector3 lossyScale() const;
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 forward() const { return rotation() * Vector3::forward(); }

    const Matrix4x4& localToWorldMatrix() const;
    // The inverse pose; a zero scale (z is often 0 in 2D) maps that axis to 0 instead of failing.
    Matrix4x4 worldToLocalMatrix() const;
    Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint(p); }
    Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint(p); }
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return rotation().inverse() * d; }
    Vector3 TransformVector(Vector3 v) const { return localToWorldMatrix().MultiplyVector(v); }
    Vector3 InverseTransformVector(Vector3 v) const { return worldToLocalMatrix().MultiplyVector(v); }

    void Translate(Vector3 d, Space space = Space::Self);
    void Rotate(Vector3 euler, Space space = Space::Self);
    // Turns about the world point `point` around the world axis `axis` by `degrees`.
    void RotateAround(Vector3 point, Vector3 axis, float degrees);

    // Hierarchy.
    Transform* parent() const { return parent_; }
    void set_parent(Transform* p) { SetParent(p, true); }
    // With worldPositionStays the world pose is kept; otherwise the local pose is kept.
    void SetParent(Transform* p, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int i);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const Transform* p) const;  // true for itself too
    // "a/b/c": a path of child names relative to this transform; a single name finds a direct child.
    Transform* Find(std::string_view path) const;
    void DetachChildren();

    // Bumped whenever the world pose or scale may have changed (own write or an ancestor's).
    uint32_t version() const { return version_; }
    // Bumped on every parent change anywhere.
    static uint64_t hierarchyEpoch() { return hierarchyEpoch_; }

protected:
    // Called after the world pose of this transform changed (own write or an ancestor's).
    virtual void OnWorldChanged() {}

private:
    friend class GameObject;
    friend class Engine;
    friend struct EngineAccess;
    void MarkDirty();
    void AttachTo(Transform* p, int index);
    void DetachFromParent();
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable Matrix4x4 world_;
    mutable bool dirty_ = true;
    uint32_t version_ = 1;
    mutable Matrix4x4 worldInverse_;
    mutable bool inverseDirty_ = true;
    static inline uint64_t hierarchyEpoch_ = 1;
};

}  // namespace vb
