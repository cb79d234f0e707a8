/*
 * Keeps collider components and the physics world in step. Enabling and disabling hand the
 * collider to the world and take it back, while changes of shape or trigger flag are passed on
 * only once it is registered, so setters may run earlier. Each subclass's shape() packs its fields
 * into one common description, from which bounds() can build a temporary shape.
 */
#include "platform/physics/Collider.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BulletWorld.h"

namespace Engine {

Collider::Collider() : native_(std::make_unique<ColliderNative>()) {}
// Defined here because the unique_ptr needs the complete ColliderNative, which the header only
// declares.
Collider::~Collider() = default;

void Collider::OnEnable() {
    if (PhysicsWorld* w = WorldOf(this, true)) w->ColliderEnabled(this);
}
void Collider::OnDisable() {
    if (PhysicsWorld* w = WorldOf(this, false)) w->ColliderDisabled(this);
}
void Collider::OnDestroy() { OnDisable(); }

void Collider::SetIsTrigger(bool value) {
    if (isTrigger_ == value) return;
    isTrigger_ = value;
    if (!native_->registered) return;
    if (PhysicsWorld* w = WorldOf(this, false)) w->ColliderShapeChanged(this);
}

void Collider::ShapeChanged() {
    if (!native_->registered) return;
    if (PhysicsWorld* w = WorldOf(this, false)) w->ColliderShapeChanged(this);
}

RigidBody* Collider::attachedRigidbody() const {
    // A collider built into a body answers with that body; only otherwise is its own object
    // searched.
    if (native_->partOf) return native_->partOf;
    if (!gameObject()) return nullptr;
    RigidBodyNative* n = LiveBodyOn(gameObject());
    return n ? n->owner : nullptr;
}

Bounds Collider::bounds() const {
    const ColliderNative& n = *native_;
    btTransform pose;
    if (n.object) pose = n.object->getWorldTransform();
    else if (n.partOf && n.partOf->native()->body) pose = n.partOf->native()->body->getWorldTransform() * n.offset;
    else pose = WorldPose(transform()) * n.offset;
    btVector3 mn, mx;
    if (n.shape) {
        n.shape->getAabb(pose, mn, mx);
    } else {
        // With no built shape, one is made for this call at the current scale, and its own offset
        // replaces the pose chosen above.
        btTransform off;
        auto s = MakeShape(shape(), transform()->lossyScale(), &off);
        s->getAabb(WorldPose(transform()) * off, mn, mx);
    }
    Bounds b;
    // Corners at x = 2 and x = 6 give centre 4 and extent 2, which is half the width.
    b.center = FromBt((mn + mx) * 0.5f);
    b.extents = FromBt((mx - mn) * 0.5f);
    return b;
}

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.type = ColliderShape::Type::Box;
    s.center = center_;
    s.size = size_;
    return s;
}
ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.type = ColliderShape::Type::Sphere;
    s.center = center_;
    s.radius = radius_;
    return s;
}
ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.type = ColliderShape::Type::Capsule;
    s.center = center_;
    s.radius = radius_;
    s.height = height_;
    s.direction = direction_;
    return s;
}

}  // namespace Engine
