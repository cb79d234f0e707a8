#include "platform/physics/Joint.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/HingeJoint.h"

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
constexpr float kDeg = 3.14159265358979f / 180.f;

// A world frame whose first column is x and whose second is as close to y as possible.
btMatrix3x3 Basis(btVector3 x, btVector3 y) {
    if (x.length2() < 1e-12f) x = btVector3(1, 0, 0);
    x.normalize();
    y = y - x * x.dot(y);
    if (y.length2() < 1e-8f) {
        btVector3 p, q;
        btPlaneSpace1(x, p, q);
        y = p;
    }
    y.normalize();
    const btVector3 z = x.cross(y);
    return btMatrix3x3(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
}
}  // namespace

Joint::Joint(Kind kind) : native_(std::make_unique<JointNative>()) {
    native_->owner = this;
    native_->kind = kind;
}
Joint::~Joint() = default;

void Joint::OnEnable() {
    PhysicsWorld* w = WorldOf(this, true);
    if (!w || native_->registered) return;
    native_->registered = true;
    native_->dirty = true;
    w->AddOwner(native_.get());
}

void Joint::OnDisable() {
    if (!native_->registered) return;
    native_->registered = false;
    if (PhysicsWorld* w = WorldOf(this, false)) {
        native_->Drop(*w);
        w->RemoveOwner(native_.get());
    }
}
void Joint::OnDestroy() { OnDisable(); }

void Joint::SetConnectedBody(RigidBody* body) {
    connectedBody_ = body;
    native_->hasConnectedBody = body != nullptr;
    Changed();
}

void Joint::Changed() { native_->dirty = true; }

bool Joint::isActive() const { return native_->constraint != nullptr; }

Vector3 Joint::worldAnchor() const {
    if (native_->constraint) return FromBt((native_->a->getWorldTransform() * native_->frameA).getOrigin());
    return transform()->TransformPoint(anchor_);
}
Vector3 Joint::connectedWorldAnchor() const {
    if (native_->constraint) return FromBt((native_->b->getWorldTransform() * native_->frameB).getOrigin());
    return worldAnchor();
}

float HingeJoint::angle() const {
    auto* h = dynamic_cast<btHingeConstraint*>(native()->constraint.get());
    return h ? h->getHingeAngle() / kDeg : 0.f;
}

namespace {
bool TwistOnly(const CharacterJoint& j) {
    return j.swing1Limit().limit == 0 && j.swing2Limit().limit == 0 && j.lowTwistLimit().bounciness == 0 &&
           j.highTwistLimit().bounciness == 0 && j.swing1Limit().bounciness == 0 && j.swing2Limit().bounciness == 0;
}
}  // namespace

void JointNative::Drop(PhysicsWorld& w) {
    if (!constraint) return;
    w.world.removeConstraint(constraint.get());
    constraint.reset();
    for (RigidBodyNative* n : {na, nb})
        if (n) {
            --n->jointCount;
            n->ApplyCcd();
        }
    a = b = nullptr;
    na = nb = nullptr;
}

void JointNative::BodyRemoved(PhysicsWorld& w, btRigidBody* body) {
    if (constraint && (a == body || b == body)) {
        Drop(w);
        dirty = true;
    }
}

void JointNative::PreStep(PhysicsWorld& w) {
    if (!dirty) return;
    Drop(w);
    Joint* j = owner;
    if (!j->isActiveAndEnabled()) return;
    RigidBodyNative* own = LiveBodyOn(j->gameObject());
    if (!own || !own->inWorld) return;  // stays pending until the body is there
    btRigidBody* rbA = own->body.get();
    btRigidBody* rbB = &btTypedConstraint::getFixedBody();
    std::uint64_t connectedId = 0;
    if (hasConnectedBody) {
        RigidBody* cb = j->connectedBody();
        if (!cb || !cb->isActiveAndEnabled() || !cb->native()->body || !cb->native()->inWorld) return;
        if (cb->native() == own) {
            Log::Error(std::string(j->TypeName()) + " on '" + j->gameObject()->name() + "' is connected to its own body; ignored");
            dirty = false;
            return;
        }
        rbB = cb->native()->body.get();
        connectedId = cb->GetInstanceID();
    }
    dirty = false;

    // Both frames come from one world frame, taken from the poses the bodies have now.
    const btTransform& poseA = rbA->getWorldTransform();
    const Vector3 scale = j->transform()->lossyScale();
    const btVector3 pivot = poseA * ToBt(j->anchor() * scale);
    const btVector3 axis = poseA.getBasis() * ToBt(j->axis());
    btVector3 second = poseA.getBasis() * btVector3(0, 1, 0);
    if (kind == Joint::Kind::Character) second = poseA.getBasis() * ToBt(static_cast<CharacterJoint*>(j)->swingAxis());
    btMatrix3x3 basis = Basis(axis, second);
    if (kind == Joint::Kind::Hinge) {
        // Bullet's hinge turns about the frame's z axis.
        const btVector3 x = basis.getColumn(0), y = basis.getColumn(1), z = basis.getColumn(2);
        basis = btMatrix3x3(y.x(), z.x(), x.x(), y.y(), z.y(), x.y(), y.z(), z.z(), x.z());
    }
    const btTransform worldFrame(basis, pivot);
    frameA = poseA.inverse() * worldFrame;
    if (!haveFrameB || frameBFor != connectedId) {
        frameB = rbB->getWorldTransform().inverse() * worldFrame;
        haveFrameB = true;
        frameBFor = connectedId;
    }

    if (kind == Joint::Kind::Hinge) {
        auto* hj = static_cast<HingeJoint*>(j);
        auto h = std::make_unique<btHingeConstraint>(*rbA, *rbB, frameA, frameB, false);
        if (hj->useLimits()) h->setLimit(hj->limits().min * kDeg, hj->limits().max * kDeg);
        constraint = std::move(h);
    } else if (auto* cj = static_cast<CharacterJoint*>(j); TwistOnly(*cj)) {
        // Swing locked, twist limited, no bounce (every robot joint): a hinge about the
        // twist axis holds the same and costs the solver a good deal less than the general
        // six-axis joint. Bullet's hinge turns about its frame's z.
        const btTransform toHinge(btMatrix3x3(0, 0, 1, 1, 0, 0, 0, 1, 0));
        auto h = std::make_unique<btHingeConstraint>(*rbA, *rbB, frameA * toHinge, frameB * toHinge, false);
        float lo = cj->lowTwistLimit().limit * kDeg, hi = cj->highTwistLimit().limit * kDeg;
        if (lo > hi) std::swap(lo, hi);
        h->setLimit(lo, hi);
        // As stiff as the general joint's locked axes: limbs must not sag apart under a yank.
        h->setParam(BT_CONSTRAINT_ERP, 0.8f);
        constraint = std::move(h);
    } else {
        auto c = std::make_unique<btGeneric6DofSpring2Constraint>(*rbA, *rbB, frameA, frameB, RO_XYZ);
        c->setLinearLowerLimit(btVector3(0, 0, 0));
        c->setLinearUpperLimit(btVector3(0, 0, 0));
        // The middle axis of an XYZ order must stay inside +-90 degrees.
        const float s1 = std::clamp(std::abs(cj->swing1Limit().limit), 0.f, 89.f) * kDeg;
        const float s2 = std::clamp(std::abs(cj->swing2Limit().limit), 0.f, 180.f) * kDeg;
        float lo = cj->lowTwistLimit().limit * kDeg, hi = cj->highTwistLimit().limit * kDeg;
        if (lo > hi) std::swap(lo, hi);
        c->setAngularLowerLimit(btVector3(lo, -s1, -s2));
        c->setAngularUpperLimit(btVector3(hi, s1, s2));
        // Bullet's default stop ERP lets limbs sag apart under a hard yank.
        for (int k = 0; k < 3; ++k) c->setParam(BT_CONSTRAINT_STOP_ERP, 0.8f, k);
        c->setBounce(3, std::clamp(std::max(cj->lowTwistLimit().bounciness, cj->highTwistLimit().bounciness), 0.f, 1.f));
        c->setBounce(4, std::clamp(cj->swing1Limit().bounciness, 0.f, 1.f));
        c->setBounce(5, std::clamp(cj->swing2Limit().bounciness, 0.f, 1.f));
        constraint = std::move(c);
    }
    // A ragdoll yanked by a rope needs more than the world's 10 iterations to stay whole.
    constraint->setOverrideNumSolverIterations(20);
    a = rbA;
    b = rbB;
    na = own;
    nb = hasConnectedBody ? j->connectedBody()->native() : nullptr;
    for (RigidBodyNative* n : {na, nb})
        if (n) {
            ++n->jointCount;
            n->ApplyCcd();
        }
    w.world.addConstraint(constraint.get(), !j->enableCollision());
    rbA->activate(true);
    if (rbB != &btTypedConstraint::getFixedBody()) rbB->activate(true);
}

}  // namespace Engine
