/*
 * Keeps the settings of a simulated body and mirrors them into a Bullet body held by the native
 * part. That Bullet body can be absent: the settings are then only stored, the pose is read from
 * the transform, velocities come from the pending values, and forces are dropped. While it exists,
 * setters change it directly, and teleports move transform and body together. Velocities, forces
 * and target positions with a NaN or infinite component are logged and ignored.
 */
#include "platform/physics/RigidBody.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/BulletWorld.h"

#include <cmath>

namespace Engine {

namespace {
bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
// Returns true when the caller has to give up on the vector, after logging which quantity was bad
// and on which object.
bool Reject(const RigidBody* rb, const Vector3& v, const char* what) {
    if (Finite(v)) return false;
    Log::Error(std::string("RigidBody on '") + (rb->gameObject() ? rb->gameObject()->name() : "") + "': " + what +
               " is not a finite number; ignored");
    return true;
}
}  // namespace

RigidBody::RigidBody() : native_(std::make_unique<RigidBodyNative>()) { native_->owner = this; }
// Defined here because the header only declares RigidBodyNative, and unique_ptr needs the full
// type to delete it.
RigidBody::~RigidBody() = default;

void RigidBody::OnEnable() {
    if (PhysicsWorld* w = WorldOf(this, true)) w->BodyEnabled(this);
}
void RigidBody::OnDisable() {
    if (PhysicsWorld* w = WorldOf(this, false)) w->BodyDisabled(this);
}
void RigidBody::OnDestroy() { OnDisable(); }

void RigidBody::SetMass(float m) {
    // The negated comparison also catches NaN, for which m > 0 is false. A refused value leaves
    // the old mass in place.
    if (!(m > 0) || !std::isfinite(m)) {
        Log::Error("RigidBody mass must be a positive number; kept " + std::to_string(mass_));
        return;
    }
    mass_ = m;
    native_->ApplyMassProps();
}

void RigidBody::SetIsKinematic(bool value) {
    if (isKinematic_ == value) return;
    isKinematic_ = value;
    RigidBodyNative& n = *native_;
    // Without a Bullet body there is nothing to convert, so storing the flag is enough.
    if (!n.body) return;
    PhysicsWorld* w = WorldOf(this, false);
    // Bullet keeps the old state in its broadphase and islands: out, change, back in.
    if (n.inWorld) w->world.removeRigidBody(n.body.get());
    // The body takes the transform's current pose before it changes kind, and the version noted
    // next records that the two now match.
    n.body->setWorldTransform(WorldPose(transform()));
    n.syncedVersion = transform()->version();
    n.ApplyKinematicState(*w);
    if (n.inWorld) {
        w->world.addRigidBody(n.body.get(), 1, -1);
        // Adding a body to a Bullet world can give it the world's gravity, so it is cleared again
        // for a body that has gravity off.
        if (!useGravity_) n.body->setGravity(btVector3(0, 0, 0));
    }
}

void RigidBody::SetArticulation(std::uint64_t id) {
    if (articulation_ == id) return;
    articulation_ = id;
    // The broadphase keeps pairs made under the old id.
    if (native_->body && native_->inWorld) WorldOf(this, false)->Readd(*native_);
}

void RigidBody::SetUseGravity(bool value) {
    useGravity_ = value;
    if (btRigidBody* b = native_->body.get()) {
        int f = b->getFlags();
        // The flag keeps Bullet from handing out world gravity later, when the body is added or
        // the world's gravity changes; setGravity below covers the present value. Both are needed
        // for the setting to last.
        b->setFlags(value ? (f & ~BT_DISABLE_WORLD_GRAVITY) : (f | BT_DISABLE_WORLD_GRAVITY));
        PhysicsWorld* w = WorldOf(this, false);
        b->setGravity(value && w ? w->world.getGravity() : btVector3(0, 0, 0));
        // A sleeping body would otherwise stay where it is and not react to the change.
        b->activate(true);
    }
}

void RigidBody::SetDrag(float d) {
    // Negative drag counts as 0. Bullet wants damping between 0 and 1, so d / (1 + d) squeezes the
    // open-ended drag into that range: 0 stays 0, 1 becomes 0.5 and 3 becomes 0.75. setDamping
    // takes both values at once, so the angular one is passed along unchanged.
    drag_ = std::max(0.f, d);
    if (btRigidBody* b = native_->body.get()) b->setDamping(drag_ / (1 + drag_), angularDrag_ / (1 + angularDrag_));
}
void RigidBody::SetAngularDrag(float d) {
    angularDrag_ = std::max(0.f, d);
    if (btRigidBody* b = native_->body.get()) b->setDamping(drag_ / (1 + drag_), angularDrag_ / (1 + angularDrag_));
}

void RigidBody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
    ccdMode_ = mode;
    native_->ApplyCcd();
}

Vector3 RigidBody::velocity() const {
    return native_->body ? FromBt(native_->body->getLinearVelocity()) : native_->pendingVelocity;
}
void RigidBody::SetVelocity(const Vector3& v) {
    if (Reject(this, v, "velocity")) return;
    // Stored before the kinematic check, so a kinematic body remembers the value even though its
    // Bullet body doesn't receive it.
    native_->pendingVelocity = v;
    if (btRigidBody* b = native_->body.get()) {
        if (isKinematic_) return;  // a kinematic body's velocity comes from its motion
        b->setLinearVelocity(ToBt(v));
        // Bullet doesn't move a sleeping body, so a non-zero velocity has to wake it. Setting zero
        // leaves a resting body asleep.
        if (glm::dot(v, v) > 0) b->activate(true);
    }
}
Vector3 RigidBody::angularVelocity() const {
    return native_->body ? FromBt(native_->body->getAngularVelocity()) : native_->pendingAngular;
}
void RigidBody::SetAngularVelocity(const Vector3& w) {
    if (Reject(this, w, "angular velocity")) return;
    native_->pendingAngular = w;
    if (btRigidBody* b = native_->body.get()) {
        if (isKinematic_) return;
        b->setAngularVelocity(ToBt(w));
        if (glm::dot(w, w) > 0) b->activate(true);
    }
}
Vector3 RigidBody::GetPointVelocity(const Vector3& p) const {
    if (!native_->body) return native_->pendingVelocity;
    // Bullet expects the offset from the centre of mass in world axes and adds the spin's share to
    // the linear velocity. Turning at 2 radians per second about y, a point 1 unit along x gains
    // -2 in z.
    return FromBt(native_->body->getVelocityInLocalPoint(ToBt(p) - native_->body->getCenterOfMassPosition()));
}

Vector3 RigidBody::position() const {
    return native_->body ? FromBt(native_->body->getWorldTransform().getOrigin()) : transform()->position();
}
Quaternion RigidBody::rotation() const {
    return native_->body ? FromBt(native_->body->getWorldTransform().getRotation()) : transform()->rotation();
}

void RigidBody::SetPosition(const Vector3& p) {
    if (Reject(this, p, "position")) return;
    transform()->SetPosition(p);
    if (btRigidBody* b = native_->body.get()) {
        btTransform t = b->getWorldTransform();
        t.setOrigin(ToBt(p));
        b->setWorldTransform(t);
        // The interpolation pose is moved as well, so that Bullet doesn't blend from the old place
        // to the new one.
        b->setInterpolationWorldTransform(t);
        b->activate(true);
        native_->syncedVersion = transform()->version();
        // Refreshes the bounds in the broadphase now, so queries made before the next step find
        // the body at its new place.
        if (native_->inWorld) WorldOf(this, false)->world.updateSingleAabb(b);
    }
}
void RigidBody::SetRotation(const Quaternion& q) {
    transform()->SetRotation(q);
    if (btRigidBody* b = native_->body.get()) {
        btTransform t = b->getWorldTransform();
        // The body needs a unit quaternion for a proper rotation; the transform was given q as it
        // came.
        t.setRotation(ToBt(glm::normalize(q)));
        b->setWorldTransform(t);
        b->setInterpolationWorldTransform(t);
        b->activate(true);
        native_->syncedVersion = transform()->version();
        if (native_->inWorld) WorldOf(this, false)->world.updateSingleAabb(b);
    }
}

void RigidBody::MovePosition(const Vector3& p) {
    if (Reject(this, p, "MovePosition target")) return;
    if (!native_->body) { transform()->SetPosition(p); return; }
    // Only noted here, not applied, so a second call before the target is used replaces the first.
    native_->hasMovePosition = true;
    native_->movePosition = ToBt(p);
}
void RigidBody::MoveRotation(const Quaternion& q) {
    if (!native_->body) { transform()->SetRotation(q); return; }
    native_->hasMoveRotation = true;
    native_->moveRotation = ToBt(glm::normalize(q));
}

void RigidBody::AddForce(const Vector3& f, ForceMode mode) {
    btRigidBody* b = native_->body.get();
    if (!b || isKinematic_ || Reject(this, f, "force")) return;
    const btVector3 v = ToBt(f);
    switch (mode) {
        case ForceMode::Force: b->applyCentralForce(v); break;
        // Multiplying by mass cancels Bullet's later division by it: an acceleration of 5 on a
        // mass of 2 is applied as a force of 10. VelocityChange below needs no such step because
        // it adds to the velocity directly.
        case ForceMode::Acceleration: b->applyCentralForce(v * mass_); break;
        case ForceMode::Impulse: b->applyCentralImpulse(v); break;
        case ForceMode::VelocityChange: b->setLinearVelocity(b->getLinearVelocity() + v); break;
    }
    b->activate(true);
}

void RigidBody::AddForceAtPosition(const Vector3& f, const Vector3& p, ForceMode mode) {
    btRigidBody* b = native_->body.get();
    if (!b || isKinematic_ || Reject(this, f, "force")) return;
    const btVector3 rel = ToBt(p) - b->getCenterOfMassPosition();
    btVector3 v = ToBt(f);
    // Both modes ignore mass at the centre, so the vector is scaled up to a real force or impulse
    // first. Acceleration then goes the force way and VelocityChange the impulse way; a point off
    // the centre also adds spin.
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) v *= mass_;
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) b->applyForce(v, rel);
    else b->applyImpulse(v, rel);
    b->activate(true);
}

void RigidBody::WakeUp() { if (native_->body) native_->body->activate(true); }
// An object without a Bullet body counts as awake.
bool RigidBody::IsSleeping() const { return native_->body && !native_->body->isActive(); }

}  // namespace Engine
