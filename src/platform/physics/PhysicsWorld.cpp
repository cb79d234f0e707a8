/*
 * Mirrors the engine's colliders and rigid bodies into a Bullet world and carries the results
 * back. A collider stands alone as a static or trigger object, or lends its shape to the live body
 * on its GameObject; enabling or disabling either side moves colliders between those two states
 * through RebuildBodyShape. Step fixes the order: changed transforms come in, pending moves and
 * joints are applied, Bullet steps once, poses go out, and contacts become begin events. Transform
 * version numbers tell the two directions apart, so a pose written by the solver is not read back
 * as a teleport.
 */
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/Collision.h"

#include <algorithm>
#include <cmath>

namespace Engine {

// Carries rotation and position only. Scale goes into the shape's own dimensions in MakeShape,
// because Bullet expects rigid transforms.
btTransform WorldPose(const Transform* t) {
    return btTransform(ToBt(t->rotation()), ToBt(t->position()));
}

// With create false the result may be null when the world has no physics system, and a component
// without a world gives null either way, so callers have to check.
PhysicsWorld* WorldOf(const Component* c, bool create) {
    World* w = c->world();
    if (!w) return nullptr;
    if (create) return &w->GetSystem<PhysicsSystem>().native();
    PhysicsSystem* s = w->FindSystem<PhysicsSystem>();
    return s ? &s->native() : nullptr;
}

// Requires the native body to exist as well as the component to be active. BodyDisabled relies on
// this: once it has reset the body, re-enabled colliders no longer find it here and become static
// objects.
RigidBodyNative* LiveBodyOn(const GameObject* go) {
    // Asked for both ends of every rope each step: walks the list instead of copying it
    // out (a component being destroyed is never active, so none is skipped that counted).
    for (const auto& c : go->components())
        if (auto* rb = ComponentCast<RigidBody>(c.get()); rb && rb->native()->body && rb->isActiveAndEnabled()) return rb->native();
    return nullptr;
}

namespace {

enum class Role { Dynamic, Kinematic, Static, Trigger };

Role RoleOf(const ObjectTag* t) {
    switch (t->kind) {
        case ObjectTag::Kind::Body: return t->body->isKinematic() ? Role::Kinematic : Role::Dynamic;
        case ObjectTag::Kind::Trigger: return Role::Trigger;
        default: return Role::Static;
    }
}

// Decides which pairs the broadphase hands to the narrowphase: no static-static work,
// triggers only against bodies, none within one articulated figure, and the layer
// collision matrix.
class FilterCallback final : public btOverlapFilterCallback {
public:
    explicit FilterCallback(PhysicsSystem* s) : system_(s) {}
    // Both objects must carry their tag before they are added to the world, since this reads it
    // through the user pointer. The cheap tests come first, and the layer matrix is asked only for
    // pairs whose roles can interact.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) || !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        auto* o0 = static_cast<btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<btCollisionObject*>(p1->m_clientObject);
        auto* t0 = static_cast<const ObjectTag*>(o0->getUserPointer());
        auto* t1 = static_cast<const ObjectTag*>(o1->getUserPointer());
        if (!t0 || !t1) return true;  // the world's own objects
        // Keeps a trigger from reporting the body that sits on its own GameObject.
        if (t0->gameObject == t1->gameObject) return false;
        if (t0->kind == ObjectTag::Kind::Body && t1->kind == ObjectTag::Kind::Body) {
            // Zero means the body belongs to no figure, so two such bodies still collide with each
            // other.
            const std::uint64_t family = t0->body->articulation();
            if (family != 0 && family == t1->body->articulation()) return false;
        }
        const Role r0 = RoleOf(t0), r1 = RoleOf(t1);
        // A trigger passes only against a dynamic or kinematic body. Without a trigger, at least
        // one side must be dynamic, so kinematic against static is dropped while kinematic against
        // trigger goes on to the layer test.
        if (r0 == Role::Trigger || r1 == Role::Trigger) {
            const Role other = r0 == Role::Trigger ? r1 : r0;
            if (other == Role::Trigger || other == Role::Static) return false;
        } else if (r0 != Role::Dynamic && r1 != Role::Dynamic) {
            return false;
        }
        return !system_->GetIgnoreLayerCollision(t0->gameObject->layer(), t1->gameObject->layer());
    }

private:
    PhysicsSystem* system_;
};

constexpr int kGroup = 1;
// All bits set, so the group and mask test passes between objects added with these two values and
// the decision falls to FilterCallback.
constexpr int kMask = -1;

}  // namespace

// The caller owns the shape and must keep it alive while a Bullet object or compound points at it.
// The offset receives the scaled centre with no rotation; scale signs are dropped, so a mirrored
// object gets dimensions of the same size.
std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s, const Vector3& scaleIn, btTransform* offset) {
    const Vector3 scale = glm::abs(scaleIn);
    offset->setIdentity();
    offset->setOrigin(ToBt(s.center * scale));
    switch (s.type) {
        case ColliderShape::Type::Box: {
            // Bullet takes half extents: a size of 2 at scale 3 gives 3. The floor keeps a flat or
            // zero-sized box from having no thickness.
            Vector3 half = glm::max(glm::abs(s.size) * scale * 0.5f, Vector3(1e-4f));
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            // The default 4 cm margin would eat a thin blade; keep it inside the box.
            box->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
            return box;
        }
        case ColliderShape::Type::Sphere: {
            // A sphere cannot be stretched, so the largest axis scale wins: radius 0.5 at scale
            // (1, 2, 3) becomes 1.5.
            const float r = std::max(1e-4f, std::abs(s.radius) * std::max({scale.x, scale.y, scale.z}));
            return std::make_unique<btSphereShape>(r);
        }
        case ColliderShape::Type::Capsule: {
            const int d = s.direction;
            const float axisScale = scale[d];
            // The modulo picks the two axes across the capsule. For direction 1 (Y) they are 2 and
            // 0, and the larger scale sets the radius.
            const float radScale = std::max(scale[(d + 1) % 3], scale[(d + 2) % 3]);
            const float r = std::max(1e-4f, std::abs(s.radius) * radScale);
            // Bullet's capsule height covers only the cylinder between the caps. At unit scale,
            // height 2 with radius 0.5 leaves 1, while height 0.8 would be negative and is clamped
            // to 0, which makes a ball.
            const float cyl = std::max(0.f, std::abs(s.height) * axisScale - 2 * r);
            if (d == 0) return std::make_unique<btCapsuleShapeX>(r, cyl);
            if (d == 2) return std::make_unique<btCapsuleShapeZ>(r, cyl);
            return std::make_unique<btCapsuleShape>(r, cyl);
        }
    }
    // Reached only by a type with no case above, so callers still get a shape and not null.
    return std::make_unique<btSphereShape>(0.5f);
}

PhysicsWorld::PhysicsWorld(PhysicsSystem* s) : system(s) {
    // The pair cache keeps a plain pointer to the filter, so this object must own it for as long
    // as the cache can ask it.
    filter = std::make_unique<FilterCallback>(s);
    world.getPairCache()->setOverlapFilterCallback(filter.get());
    world.setGravity(btVector3(0, -9.81f, 0));
    // Bullet refreshes every object's bounding box each step by default; sleeping bodies
    // have not moved, so only awake objects are refreshed (what the engine moves by hand
    // is refreshed where it is moved, and not again: StepWorld).
    world.setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() {
    // Components normally leave first; whatever is left is only unlinked, never freed here.
    for (int i = world.getNumConstraints() - 1; i >= 0; --i) world.removeConstraint(world.getConstraint(i));
    // Runs backwards because each removal shrinks the array and may move its last entry into the
    // gap.
    for (int i = world.getNumCollisionObjects() - 1; i >= 0; --i) world.removeCollisionObject(world.getCollisionObjectArray()[i]);
}

// ---- colliders -------------------------------------------------------------------------

namespace {
template <class T> void Erase(std::vector<T*>& v, T* x) { v.erase(std::remove(v.begin(), v.end(), x), v.end()); }
}

// Does nothing when already registered. A solid collider joins the live body on its GameObject; a
// trigger, or a collider without such a body, gets its own collision object. The registered flag
// and the shape must be set before RebuildBodyShape, which gathers only colliders that have both.
void PhysicsWorld::ColliderEnabled(Collider* c) {
    ColliderNative& n = *c->native();
    if (n.registered) return;
    n.registered = true;
    const Transform* t = c->transform();
    n.builtScale = t->lossyScale();
    n.shape = MakeShape(c->shape(), n.builtScale, &n.offset);
    RigidBodyNative* body = c->isTrigger() ? nullptr : LiveBodyOn(c->gameObject());
    if (body) {
        RebuildBodyShape(body->owner);
        return;
    }
    n.object = std::make_unique<btCollisionObject>();
    n.object->setCollisionShape(n.shape.get());
    // The shape is used bare here, so the collider's centre has to be part of the object's pose;
    // within a body the same offset goes to the compound child.
    n.object->setWorldTransform(WorldPose(t) * n.offset);
    n.tag.kind = c->isTrigger() ? ObjectTag::Kind::Trigger : ObjectTag::Kind::Static;
    n.tag.collider = c;
    n.tag.gameObject = c->gameObject();
    n.object->setUserPointer(&n.tag);
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (c->isTrigger()) {
        // Bullet still generates contacts for such an object, which CollectContacts needs, but the
        // solver pushes nothing away from it.
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        // Stays awake so it notices bodies that come to it.
        n.object->forceActivationState(DISABLE_DEACTIVATION);
    }
    n.object->setCollisionFlags(flags);
    // Records the pose just used, so the next SyncFromTransforms does not place the object again.
    n.syncedVersion = t->version();
    world.addCollisionObject(n.object.get(), kGroup, kMask);
    ownObjects.push_back(&n);
}

void PhysicsWorld::ColliderDisabled(Collider* c) {
    ColliderNative& n = *c->native();
    if (!n.registered) return;
    // Cleared before the rebuild below, otherwise RebuildBodyShape would gather this collider
    // again.
    n.registered = false;
    DropPairsOf(c);
    if (n.object) {
        world.removeCollisionObject(n.object.get());
        Erase(ownObjects, &n);
        n.object.reset();
    }
    if (RigidBody* rb = n.partOf) {
        n.partOf = nullptr;
        RebuildBodyShape(rb);
    }
    // Freed last: until the object is removed or the body is rebuilt, Bullet still points at this
    // shape.
    n.shape.reset();
}

// Registers the collider from scratch. Its touching pairs are forgotten on the way, so a contact
// that persists is reported as a new begin.
void PhysicsWorld::ColliderShapeChanged(Collider* c) {
    if (!c->native()->registered) return;
    ColliderDisabled(c);
    ColliderEnabled(c);
}

// ---- bodies ----------------------------------------------------------------------------

void RigidBodyNative::ApplyCcd() {
    if (!body) return;
    // Bullet's CCD stops one body short without its neighbours: a jointed body (a ragdoll
    // limb sliding on the floor) would be torn off. Joints suspend it.
    if (owner->collisionDetectionMode() == CollisionDetectionMode::Discrete || jointCount > 0) {
        // A zero threshold turns Bullet's continuous motion test off for this body.
        body->setCcdMotionThreshold(0);
        body->setCcdSweptSphereRadius(0);
    } else {
        // Bullet sweeps a sphere only for convex shapes; a little inside the body's
        // smallest half size so the sweep stops at the surface, not before it.
        body->setCcdMotionThreshold(sweptRadius);
        // With a swept radius of 0.1, the sweep starts once a step moves the body further than 0.1
        // and uses a sphere of 0.08.
        body->setCcdSweptSphereRadius(0.8f * sweptRadius);
    }
}

void RigidBodyNative::ApplyMassProps() {
    if (!body) return;
    // Read from the owner: the mass may be set before the kinematic state is applied.
    const bool massless = owner->isKinematic();
    // Bullet reads zero mass as immovable, which suits a kinematic body. The floor keeps a dynamic
    // body with mass 0 from turning static by accident.
    const float m = massless ? 0.f : std::max(owner->mass(), 1e-6f);
    btVector3 inertia(0, 0, 0);
    if (!massless) {
        btCollisionShape* s = body->getCollisionShape();
        if (!parts.empty() && s) s->calculateLocalInertia(m, inertia);
        else inertia = btVector3(1, 1, 1) * (0.1f * m);  // a body of triggers only: a small ball
    }
    body->setMassProps(m, inertia);
    // The world-space inertia is derived from the local one and the body's rotation, so it must be
    // refreshed after the change.
    body->updateInertiaTensor();
}

void RigidBodyNative::ApplyKinematicState(PhysicsWorld& w) {
    if (!body) return;
    // The stepping code reads this cached flag and not the component, so it has to be updated
    // together with Bullet's own flags.
    kinematic = owner->isKinematic();
    int flags = body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body->setCollisionFlags(flags);
    ApplyMassProps();
    // Wipes any motion, so a caller that wants to keep a velocity must set it afterwards, as
    // BodyEnabled does.
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    // Bullet derives a kinematic body's velocity from the gap between these two poses; making them
    // equal avoids a false jolt on the next step.
    body->setInterpolationWorldTransform(body->getWorldTransform());
    if (kinematic) body->forceActivationState(DISABLE_DEACTIVATION);
    else {
        body->forceActivationState(ACTIVE_TAG);
        body->setDeactivationTime(0);
    }
}

// Leaving and re-entering the world discards the body's cached broadphase pairs, so FilterCallback
// judges them afresh.
void PhysicsWorld::Readd(RigidBodyNative& n) {
    if (!n.inWorld) return;
    world.removeRigidBody(n.body.get());
    // Explicit groups: a body added without them gets Bullet's static/dynamic filter.
    world.addRigidBody(n.body.get(), kGroup, kMask);
    // Adding a body can set its gravity to the world's, so a body that opted out has it zeroed
    // after the add.
    if (!n.owner->useGravity()) n.body->setGravity(btVector3(0, 0, 0));
}

// Builds the body outside the world and adds it last, when its tag, shape, mass, flags and
// velocities are in place. Does nothing if the body already exists.
void PhysicsWorld::BodyEnabled(RigidBody* rb) {
    RigidBodyNative& n = *rb->native();
    if (n.body) return;
    n.owner = rb;
    n.transform = rb->transform();
    n.tag.kind = ObjectTag::Kind::Body;
    n.tag.body = rb;
    n.tag.gameObject = rb->gameObject();
    n.compound = std::make_unique<btCompoundShape>(false, 4);
    // Zero mass and an empty compound are only a start; RebuildBodyShape and ApplyKinematicState
    // below put in the real values.
    btRigidBody::btRigidBodyConstructionInfo info(0.f, nullptr, n.compound.get());
    n.body = std::make_unique<btRigidBody>(info);
    n.body->setUserPointer(&n.tag);
    n.body->setWorldTransform(WorldPose(rb->transform()));
    n.body->setInterpolationWorldTransform(n.body->getWorldTransform());
    // Maps drag from zero upwards onto Bullet's damping range of 0 to 1: drag 0 stays 0, 1 becomes
    // 0.5 and 3 becomes 0.75.
    n.body->setDamping(rb->drag() / (1.f + rb->drag()), rb->angularDrag() / (1.f + rb->angularDrag()));
    n.body->setFriction(0.6f);
    n.body->setRollingFriction(0.f);
    if (!rb->useGravity()) n.body->setFlags(n.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    n.syncedVersion = rb->transform()->version();
    // Solid colliders already on the object stop being static and become the body's parts.
    for (Collider* c : rb->gameObject()->GetComponents<Collider>()) {
        ColliderNative& cn = *c->native();
        // Triggers keep their own object, as they never become part of a body. Giving up the
        // object is what lets RebuildBodyShape accept a solid collider, since it skips those that
        // still have one.
        if (!cn.registered || c->isTrigger() || !cn.object) continue;
        DropPairsOf(c);
        world.removeCollisionObject(cn.object.get());
        Erase(ownObjects, &cn);
        cn.object.reset();
    }
    bodies.push_back(&n);
    // Tells RebuildBodyShape not to add the body yet.
    n.inWorld = false;
    RebuildBodyShape(rb);
    n.ApplyKinematicState(*this);
    // Must follow ApplyKinematicState, which zeroes both velocities. The pending values include
    // those saved by BodyDisabled, so a body switched off and on resumes its motion.
    n.body->setLinearVelocity(ToBt(n.pendingVelocity));
    n.body->setAngularVelocity(ToBt(n.pendingAngular));
    n.ApplyCcd();
    world.addRigidBody(n.body.get(), kGroup, kMask);
    if (!rb->useGravity()) n.body->setGravity(btVector3(0, 0, 0));
    n.inWorld = true;
}

void PhysicsWorld::BodyDisabled(RigidBody* rb) {
    RigidBodyNative& n = *rb->native();
    if (!n.body) return;
    // Joints and ropes let go first: the solver must never see a body that is gone.
    for (ConstraintOwner* o : std::vector<ConstraintOwner*>(owners)) o->BodyRemoved(*this, n.body.get());
    n.pendingVelocity = FromBt(n.body->getLinearVelocity());
    n.pendingAngular = FromBt(n.body->getAngularVelocity());
    if (n.inWorld) world.removeRigidBody(n.body.get());
    n.inWorld = false;
    // Copied because the member list is cleared below, while the colliders are still needed for
    // the second loop.
    std::vector<Collider*> parts = n.parts;
    for (Collider* c : parts) {
        DropPairsOf(c);
        c->native()->partOf = nullptr;
    }
    n.parts.clear();
    // The body goes before the compound it may point at, and before ColliderEnabled runs below, so
    // that LiveBodyOn does not find it.
    n.body.reset();
    n.compound.reset();
    Erase(bodies, &n);
    // Its solid colliders, if they stay on, are static from now on.
    for (Collider* c : parts) {
        ColliderNative& cn = *c->native();
        if (!cn.registered) continue;
        // Without this ColliderEnabled would return at once and the collider would be left with
        // neither a body nor an object.
        cn.registered = false;
        ColliderEnabled(c);
    }
}

// Gathers the parts from nothing each time, so adding, removing and rescaling a collider share one
// path. The body leaves the world meanwhile, because its broadphase box and cached pairs belong to
// the old shape.
void PhysicsWorld::RebuildBodyShape(RigidBody* rb) {
    RigidBodyNative& n = *rb->native();
    if (!n.body) return;
    const bool wasIn = n.inWorld;
    if (wasIn) world.removeRigidBody(n.body.get());
    for (Collider* c : n.parts) c->native()->partOf = nullptr;
    n.parts.clear();
    while (n.compound->getNumChildShapes() > 0) n.compound->removeChildShapeByIndex(n.compound->getNumChildShapes() - 1);
    for (Collider* c : rb->gameObject()->GetComponents<Collider>()) {
        ColliderNative& cn = *c->native();
        if (!cn.registered || c->isTrigger() || cn.object || !cn.shape) continue;
        cn.partOf = rb;
        // Parts and compound children are filled in step, so child i is parts[i]. ColliderOf
        // depends on that match to name the collider that was hit.
        n.parts.push_back(c);
        n.compound->addChildShape(cn.offset, cn.shape.get());
    }
    // One centred convex collider goes in bare: Bullet's swept-sphere CCD needs a convex shape.
    btCollisionShape* use = n.compound.get();
    if (n.parts.size() == 1) {
        ColliderNative& cn = *n.parts[0]->native();
        // Compares the squared length, so the centre must lie within about a millionth of a unit
        // of the body's origin.
        if (cn.offset.getOrigin().length2() < 1e-12f) use = cn.shape.get();
    }
    n.body->setCollisionShape(use);
    n.sweptRadius = 0.1f;
    if (!n.parts.empty()) {
        float minHalf = 1e9f;
        for (Collider* c : n.parts) {
            btVector3 mn, mx;
            // Measured in the shape's own axes, so the body's rotation does not matter. A box of 2
            // x 1 x 0.2 has halves 1, 0.5 and 0.1, which gives a swept radius of 0.1.
            c->native()->shape->getAabb(btTransform::getIdentity(), mn, mx);
            const btVector3 h = (mx - mn) * 0.5f;
            minHalf = std::min({minHalf, h.x(), h.y(), h.z()});
        }
        n.sweptRadius = std::max(1e-3f, minHalf);
    }
    // Has to come after setCollisionShape, as the inertia is computed from the current shape;
    // ApplyCcd likewise needs the new swept radius.
    n.ApplyMassProps();
    n.ApplyCcd();
    if (wasIn) {
        world.addRigidBody(n.body.get(), kGroup, kMask);
        if (!rb->useGravity()) n.body->setGravity(btVector3(0, 0, 0));
        if (!rb->isKinematic()) n.body->activate(true);  // a sleeping body would not notice
    }
}

// Stores a plain pointer without taking ownership. An owner must be removed before it is
// destroyed, because Step and BodyDisabled call through this list.
void PhysicsWorld::AddOwner(ConstraintOwner* o) { owners.push_back(o); }
void PhysicsWorld::RemoveOwner(ConstraintOwner* o) { Erase(owners, o); }

// ---- stepping --------------------------------------------------------------------------

void PhysicsWorld::SyncFromTransforms() {
    // An unchanged version means nobody moved the object since the last sync, so a resting body
    // costs one comparison. WriteToTransforms records the version after its own writes to dynamic
    // bodies for the same reason.
    for (RigidBodyNative* n : bodies) {
        const Transform* t = n->transform;
        const std::uint64_t v = t->version();
        if (v == n->syncedVersion) continue;
        n->syncedVersion = v;
        const Vector3 scale = t->lossyScale();
        auto rescaled = [&](const Collider* c) {
            return glm::any(glm::greaterThan(glm::abs(scale - c->native()->builtScale), Vector3(1e-4f)));
        };
        // Rebuilding changes the list; it is copied only then (a copy per moved body per step showed).
        if (std::any_of(n->parts.begin(), n->parts.end(), rescaled))
            for (Collider* c : std::vector<Collider*>(n->parts))
                if (rescaled(c)) ColliderShapeChanged(c);
        const btTransform pose = WorldPose(t);
        n->body->setWorldTransform(pose);
        // A kinematic body keeps its old interpolation pose, so Bullet sees the change as motion
        // and gives it a velocity that pushes what it touches.
        if (!n->kinematic) {
            // Someone placed a dynamic body by hand: a teleport, not a motion.
            n->body->setInterpolationWorldTransform(pose);
            n->body->activate(true);
        }
        RefreshBox(n->body.get(), n->tag);
    }
    // Walked by index because ColliderShapeChanged erases from this list and appends to it, which
    // would invalidate iterators.
    for (std::size_t i = 0; i < ownObjects.size(); ++i) {
        ColliderNative* n = ownObjects[i];
        const Collider* c = n->tag.collider;
        const Transform* t = c->transform();
        const std::uint64_t v = t->version();
        if (v == n->syncedVersion) continue;
        n->syncedVersion = v;
        const Vector3 scale = t->lossyScale();
        // Shapes are rebuilt only when some axis differs by more than 0.0001, so rounding noise in
        // the scale does not cause a rebuild.
        if (glm::any(glm::greaterThan(glm::abs(scale - n->builtScale), Vector3(1e-4f)))) {
            ColliderShapeChanged(const_cast<Collider*>(c));
            continue;  // re-registered at its new pose (and moved in the list)
        }
        n->object->setWorldTransform(WorldPose(t) * n->offset);
        RefreshBox(n->object.get(), n->tag);
    }
}

void PhysicsWorld::Step(float dt) {
    SyncFromTransforms();
    for (RigidBodyNative* n : bodies) {
        btRigidBody* b = n->body.get();
        // The request flags stay set through the step: WriteToTransforms needs them to know that a
        // kinematic body was moved here and must be written out, and clears them afterwards.
        if (n->hasMovePosition || n->hasMoveRotation) {
            btTransform target = b->getWorldTransform();
            if (n->hasMovePosition) target.setOrigin(n->movePosition);
            if (n->hasMoveRotation) target.setRotation(n->moveRotation);
            b->setWorldTransform(target);
            if (!n->kinematic) b->setInterpolationWorldTransform(target);
            b->activate(true);
            RefreshBox(b, n->tag);
        }
        // Kept because the solver changes the velocity during the step, while contact events
        // report the speed before impact.
        n->preStepVelocity = b->getLinearVelocity();
    }
    // A copy, so an owner that adds or removes owners in its callback does not disturb the loop.
    // Phase 0 owners finish before any of phase 1 begin.
    const std::vector<ConstraintOwner*> list(owners);
    for (int phase = 0; phase < 2; ++phase)
        for (ConstraintOwner* o : list)
            if (o->Phase() == phase) o->PreStep(*this);
    // Exactly one step of dt: the default call would interpolate at 1/60 s.
    world.stepSimulation(dt, 0, dt);
    ++step;
    WriteToTransforms();
    for (ConstraintOwner* o : std::vector<ConstraintOwner*>(owners)) o->PostStep(*this, dt);
    // Runs after the step counter has advanced, since pairs are stamped with it. The events last
    // only until the next call clears them.
    CollectContacts();
}

void PhysicsWorld::WriteToTransforms() {
    for (RigidBodyNative* n : bodies) {
        const bool moved = n->hasMovePosition || n->hasMoveRotation;
        n->hasMovePosition = n->hasMoveRotation = false;
        // The transform drives a kinematic body, so it is written only after a requested move. Its
        // version is not recorded below, so the next sync takes its pose again, including when a
        // parent carried it along.
        if (n->kinematic && !moved) continue;
        // A sleeping body has not moved, and skipping it leaves its transform's version alone.
        if (!n->kinematic && !n->body->isActive() && !moved) continue;
        const btTransform& p = n->body->getWorldTransform();
        n->transform->SetPositionAndRotation(FromBt(p.getOrigin()), FromBt(p.getRotation()));
    }
    // Versions are read after every write: moving a parent also moves its children.
    for (RigidBodyNative* n : bodies)
        if (!n->kinematic) n->syncedVersion = n->transform->version();
}

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* o, int childIndex) {
    auto* t = static_cast<const ObjectTag*>(o->getUserPointer());
    if (!t) return nullptr;
    if (t->kind != ObjectTag::Kind::Body) return t->collider;
    const RigidBodyNative* n = t->body->native();
    if (n->parts.empty()) return nullptr;
    // A body using its single collider bare has no child index, so the first part is the answer.
    if (childIndex < 0 || childIndex >= static_cast<int>(n->parts.size())) return n->parts[0];
    return n->parts[static_cast<std::size_t>(childIndex)];
}

// Gives null for static colliders and triggers, which have a tag but no body.
RigidBody* PhysicsWorld::BodyOf(const btCollisionObject* o) {
    auto* t = static_cast<const ObjectTag*>(o->getUserPointer());
    if (!t) return nullptr;
    if (t->kind == ObjectTag::Kind::Body) return t->body;
    return nullptr;
}

// The stored pairs hold plain collider pointers, so a collider's entries are removed when it
// leaves or changes state. Touching again then counts as a new begin.
void PhysicsWorld::DropPairsOf(const Collider* c) {
    if (pairs.empty()) return;
    const std::uint64_t id = c->GetInstanceID();
    for (auto it = pairs.begin(); it != pairs.end();) {
        if (it->first.a == id || it->first.b == id) it = pairs.erase(it);
        else ++it;
    }
}

void PhysicsWorld::CollectContacts() {
    events.clear();
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int np = m->getNumContacts();
        int first = -1;
        // Bullet keeps points for shapes that are merely close, so only a negative distance,
        // meaning overlap, counts as a touch.
        for (int k = 0; k < np && first < 0; ++k)
            if (m->getContactPoint(k).getDistance() < 0.f) first = k;
        if (first < 0) continue;
        const btManifoldPoint& p0 = m->getContactPoint(first);
        Collider* ca = ColliderOf(m->getBody0(), p0.m_index0);
        Collider* cb = ColliderOf(m->getBody1(), p0.m_index1);
        if (!ca || !cb) continue;
        // Bullet may list two objects in either order. Sorting by ID gives one key per pair: 7
        // against 4 and 4 against 7 both become {4, 7}.
        bool swapped = ca->GetInstanceID() > cb->GetInstanceID();
        if (swapped) std::swap(ca, cb);
        PairKey key{ca->GetInstanceID(), cb->GetInstanceID()};
        auto [it, fresh] = pairs.try_emplace(key);
        const bool begins = fresh;  // pairs apart long enough were dropped below
        it->second.a = ca;
        it->second.b = cb;
        it->second.lastTouch = step;
        if (!begins) continue;
        ContactEvent e;
        e.a = ca;
        e.b = cb;
        e.trigger = ca->isTrigger() || cb->isTrigger();
        // Undoes the sort for the Bullet objects, so that oa belongs to ca and ob to cb.
        const btCollisionObject* oa = swapped ? m->getBody1() : m->getBody0();
        const btCollisionObject* ob = swapped ? m->getBody0() : m->getBody1();
        auto vel = [](const btCollisionObject* o) {
            auto* t = static_cast<const ObjectTag*>(o->getUserPointer());
            return t && t->kind == ObjectTag::Kind::Body ? FromBt(t->body->native()->preStepVelocity) : Vector3(0.f);
        };
        // Velocity of b as seen from a: if a moves at 3 along x into a static b, the result is -3
        // along x.
        e.relativeVelocity = vel(ob) - vel(oa);
        for (int k = 0; k < np; ++k) {
            const btManifoldPoint& p = m->getContactPoint(k);
            if (p.getDistance() >= 0.f) continue;
            ContactPoint cp;
            cp.point = FromBt((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
            // Bullet's normal points from body1 to body0.
            const Vector3 n = FromBt(p.m_normalWorldOnB);
            // Flipped along with the colliders, so the normal points from b towards a whichever
            // order Bullet used.
            cp.normal = swapped ? -n : n;
            cp.separation = p.getDistance();
            cp.thisCollider = ca;
            cp.otherCollider = cb;
            e.contacts.push_back(cp);
        }
        events.push_back(std::move(e));
    }
    // Pairs apart for long enough are forgotten; touching again is a new begin.
    for (auto it = pairs.begin(); it != pairs.end();) {
        // A pair last touched at step s survives through s + kDebounceSteps and goes on the step
        // after, so a brief gap in a jittering contact does not raise a second begin.
        if (it->second.lastTouch + kDebounceSteps < step || !it->second.a || !it->second.b) it = pairs.erase(it);
        else ++it;
    }
}

}  // namespace Engine
