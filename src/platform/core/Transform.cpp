/*
 * Keeps each transform's local position, rotation and scale, and derives the world values from the
 * chain of parents. Setters change local values and call MarkDirty, which outdates the caches of
 * the whole subtree; getters rebuild a cache on the next read. World setters convert into the
 * parent's space and then use the local ones. Sibling order lives in the parent's child list, or
 * in the world's root list for a transform without a parent.
 */
#include "platform/core/Transform.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

#include <algorithm>
#include <sstream>

namespace Engine {

// Goes down to every descendant, since their world values depend on this one. It doesn't stop at
// one already dirty, because the four caches are refreshed separately and version_ must count each
// change.
void Transform::MarkDirty() {
    dirty_ = true;
    rotationDirty_ = true;
    scaleDirty_ = true;
    inverseDirty_ = true;
    ++version_;
    for (Transform* c : children_) c->MarkDirty();
}

void Transform::SetLocalPosition(const Vector3& p) { localPosition_ = p; MarkDirty(); }
void Transform::SetLocalRotation(const Quaternion& q) { localRotation_ = glm::normalize(q); MarkDirty(); }
void Transform::SetLocalScale(const Vector3& s) { localScale_ = s; MarkDirty(); }
void Transform::SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q) {
    localPosition_ = p;
    localRotation_ = glm::normalize(q);
    MarkDirty();
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    if (dirty_) {
        // translate * rotate * scale and the parent's product, written for what they are:
        // affine matrices, whose known zeros and ones the general products multiply
        // through (every bone of every animated robot, every frame). The terms left out
        // are exact zeros, so the floats are the same (but for the sign of a zero).
        const Matrix4x4 r = glm::mat4_cast(localRotation_);
        Matrix4x4 local(r[0] * localScale_.x, r[1] * localScale_.y, r[2] * localScale_.z, Vector4(localPosition_, 1.f));
        if (parent_) {
            const Matrix4x4& p = parent_->localToWorldMatrix();
            // The first three columns have w = 0, so the parent's translation drops out; the
            // position column has w = 1 and adds p[3] in full.
            for (int i = 0; i < 3; ++i) world_[i] = p[0] * local[i][0] + p[1] * local[i][1] + p[2] * local[i][2];
            world_[3] = p[0] * local[3][0] + p[1] * local[3][1] + p[2] * local[3][2] + p[3];
        } else {
            world_ = local;
        }
        dirty_ = false;
    }
    return world_;
}

Matrix4x4 Transform::worldToLocalMatrix() const {
    if (inverseDirty_) {
        // Has its own flag so the costly inverse is computed only when asked for, not each time
        // the matrix is rebuilt.
        worldInverse_ = glm::inverse(localToWorldMatrix());
        inverseDirty_ = false;
    }
    return worldInverse_;
}

Vector3 Transform::position() const {
    if (!parent_) return localPosition_;
    return Vector3(localToWorldMatrix()[3]);
}

void Transform::SetPosition(const Vector3& p) {
    // The parent's inverse matrix turns the world point into a local one, so the parent's rotation
    // and scale are undone too.
    if (!parent_) SetLocalPosition(p);
    else SetLocalPosition(Vector3(parent_->worldToLocalMatrix() * Vector4(p, 1.f)));
}

Quaternion Transform::rotation() const {
    if (!parent_) return localRotation_;
    if (rotationDirty_) {
        // Built from rotations alone, so scale in the matrices can't distort it; normalizing stops
        // rounding errors from growing down a deep chain.
        worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
        rotationDirty_ = false;
    }
    return worldRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
    // World rotation is parent times local, so the local one is the parent's inverse times the
    // wanted rotation.
    if (!parent_) SetLocalRotation(q);
    else SetLocalRotation(glm::inverse(parent_->rotation()) * q);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    if (!parent_) {
        localPosition_ = p;
        localRotation_ = glm::normalize(q);
        MarkDirty();
        return;
    }
    // Both from the parent as it is, then one change for the children.
    SetLocalPositionAndRotation(Vector3(parent_->worldToLocalMatrix() * Vector4(p, 1.f)), glm::inverse(parent_->rotation()) * q);
}

Vector3 Transform::lossyScale() const {
    if (!parent_) return localScale_;
    if (scaleDirty_) {
        // Multiplied axis by axis without regard to rotation: parent (2, 1, 1) and child (1, 3, 1)
        // give (2, 3, 1). Under a rotated child with an uneven parent scale this is only an
        // approximation.
        worldScale_ = parent_->lossyScale() * localScale_;
        scaleDirty_ = false;
    }
    return worldScale_;
}

Vector3 Transform::TransformPoint(const Vector3& p) const { return Vector3(localToWorldMatrix() * Vector4(p, 1.f)); }
Vector3 Transform::InverseTransformPoint(const Vector3& p) const { return Vector3(worldToLocalMatrix() * Vector4(p, 1.f)); }

// Multiplying on the right turns about the transform's own axes, not the parent's.
void Transform::Rotate(const Vector3& eulerDegrees) { SetLocalRotation(localRotation_ * EulerDegrees(eulerDegrees)); }

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    Vector3 dir = target - position();
    // A target at the same place gives no direction, so the rotation is left alone.
    if (glm::dot(dir, dir) < 1e-12f) return;
    dir = glm::normalize(dir);
    Vector3 up = worldUp;
    // Looking straight along the up vector leaves the roll undefined. With up (0, 1, 0) and a
    // target directly overhead the dot product is 1, so +Z serves as up instead.
    if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f) up = Vector3(0, 0, 1);
    // quatLookAt looks down -Z; our forward is +Z.
    SetRotation(glm::quatLookAtLH(dir, up));
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

bool Transform::IsChildOf(const Transform* other) const {
    // Counts a transform as a child of itself, which is how SetParent also refuses to make one its
    // own parent.
    for (const Transform* t = this; t; t = t->parent_) if (t == other) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : gameObject()->world()->roots();
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : gameObject()->world()->roots_;
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    // Clamped after the removal, so the index is the final position: in [A, B, C], moving A to 2
    // leaves [B, C] and then gives [B, C, A].
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

// Relies on the clamp in SetSiblingIndex to bring the huge index down to the end of the list.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
    World* w = gameObject()->world();
    // World values and the active state must be read before the parent changes, because they are
    // derived from it.
    const Vector3 wp = position();
    const Quaternion wr = rotation();
    const Vector3 ws = lossyScale();
    const bool wasActive = gameObject()->activeInHierarchy();

    auto& oldList = parent_ ? parent_->children_ : w->roots_;
    oldList.erase(std::remove(oldList.begin(), oldList.end(), this), oldList.end());
    parent_ = newParent;
    (parent_ ? parent_->children_ : w->roots_).push_back(this);

    if (worldPositionStays) {
        const Vector3 ps = parent_ ? parent_->lossyScale() : Vector3(1);
        // A world scale of 6 under a parent of scale 2 becomes a local 3; an axis where the
        // parent's scale is 0 takes the world scale undivided. Written without MarkDirty because
        // the next call does that.
        localScale_ = Vector3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z);
        SetPositionAndRotation(wp, wr);
    } else {
        // The local values stay as they are, but under a new parent they mean a different place in
        // the world.
        MarkDirty();
    }

    GameObject* go = gameObject();
    const bool nowActive = go->activeSelf() && (!parent_ || parent_->gameObject()->activeInHierarchy());
    // The world is told only when the move changes the state, such as an active object going under
    // an inactive parent.
    if (nowActive && !wasActive) w->OnActivated(go);
    else if (!nowActive && wasActive) w->OnDeactivated(go);
}

// Searches depth first and backs out of dead ends: if the first child named "a" has no "b", the
// next child named "a" is tried.
static Transform* FindPath(const Transform* from, const std::vector<std::string>& parts, std::size_t i) {
    if (i == parts.size()) return const_cast<Transform*>(from);
    for (Transform* c : from->children())
        if (c->gameObject()->name() == parts[i])
            if (Transform* t = FindPath(c, parts, i + 1)) return t;
    return nullptr;
}

Transform* Transform::Find(const std::string& path) const {
    std::vector<std::string> parts;
    std::stringstream ss(path);
    // An empty path yields no parts, so Find returns this transform itself. A doubled slash yields
    // an empty part, which matches only a child with an empty name.
    for (std::string p; std::getline(ss, p, '/');) parts.push_back(p);
    return FindPath(this, parts, 0);
}

}  // namespace Engine
