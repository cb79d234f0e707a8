#pragma once
#include "platform/core/Component.h"
#include "platform/core/Types.h"

#include <vector>

namespace Engine {

// Position, rotation and scale in a parent/child hierarchy. World values are cached
// and recomputed when this or an ancestor changes.
class Transform final : public Component {
public:
    const char* TypeName() const override { return "Transform"; }
    unsigned WantedFrameHooks() const override { return 0; }

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p);
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q);
    // Both at once: the children are told once.
    void SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q);
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s);
    Vector3 localEulerAngles() const { return ToEulerDegrees(localRotation_); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(EulerDegrees(e)); }

    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return ToEulerDegrees(rotation()); }
    void SetEulerAngles(const Vector3& e) { SetRotation(EulerDegrees(e)); }
    Vector3 lossyScale() const;
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }
    Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
    Vector3 up() const { return rotation() * Vector3(0, 1, 0); }

    const Matrix4x4& localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }
    void Translate(const Vector3& worldDelta) { SetPosition(position() + worldDelta); }
    void Rotate(const Vector3& eulerDegrees);
    void LookAt(const Vector3& target, const Vector3& worldUp = Vector3(0, 1, 0));

    Transform* parent() const { return parent_; }
    // Re-parents; with worldPositionStays the world pose is kept. Activity follows the new parent.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform* root();
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const { return children_[static_cast<std::size_t>(i)]; }
    const std::vector<Transform*>& children() const { return children_; }
    Transform* Find(const std::string& path) const;  // "Child/Grandchild"
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    bool IsChildOf(const Transform* other) const;
    // Bumped on every change of this transform's world pose (directly or through a parent).
    std::uint64_t version() const { return version_; }

private:
    friend class GameObject;
    friend class World;
    void MarkDirty();

    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable Matrix4x4 world_{1.f};
    mutable bool dirty_ = true;
    // World rotation and scale, each computed from the parent's as before; robots' bones
    // ask for them every frame and the walk up a skeleton was a large share of a frame.
    mutable Quaternion worldRotation_{1, 0, 0, 0};
    mutable Vector3 worldScale_{1, 1, 1};
    mutable bool rotationDirty_ = true;
    mutable bool scaleDirty_ = true;
    // The world matrix's inverse: every ragdoll bone written back from the physics asks
    // for its parent's, and siblings share a parent.
    mutable Matrix4x4 worldInverse_{1.f};
    mutable bool inverseDirty_ = true;
    std::uint64_t version_ = 1;
};

}  // namespace Engine
