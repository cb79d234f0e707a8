#pragma once
// Private to src/platform/physics and src/platform/rope: the Bullet side of the
// components. Nothing outside those folders includes this header.
#include "platform/core/Object.h"
#include "platform/core/Types.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/RigidBody.h"

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <unordered_map>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

inline btVector3 ToBt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
inline Vector3 FromBt(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }
btTransform WorldPose(const Transform* t);

// Kept in every btCollisionObject's user pointer: who owns it.
struct ObjectTag {
    enum class Kind { Body, Static, Trigger } kind = Kind::Static;
    RigidBody* body = nullptr;      // Kind::Body
    Collider* collider = nullptr;   // Kind::Static, Kind::Trigger
    GameObject* gameObject = nullptr;
    // The step in which the sync refreshed this object's box (see StepWorld).
    std::uint64_t boxStep = ~std::uint64_t(0);
};

// Bullet refreshes the box of every awake object before it looks for contacts. The sync
// has already refreshed those it moved by hand, for queries made before the step; a
// kinematic or static object's box comes out the same the second time (only a dynamic
// body's grows by its predicted motion), so those are not done again.
class StepWorld final : public btDiscreteDynamicsWorld {
public:
    StepWorld(btDispatcher* d, btBroadphaseInterface* b, btConstraintSolver* s, btCollisionConfiguration* c,
              const std::uint64_t* step)
        : btDiscreteDynamicsWorld(d, b, s, c), step_(step) {}
    void updateAabbs() override {
        for (int i = 0; i < m_collisionObjects.size(); ++i) {
            btCollisionObject* o = m_collisionObjects[i];
            if (!m_forceUpdateAllAabbs && !o->isActive()) continue;
            const auto* tag = static_cast<const ObjectTag*>(o->getUserPointer());
            if (tag && tag->boxStep == *step_ && o->isStaticOrKinematicObject()) continue;
            updateSingleAabb(o);
        }
    }

private:
    const std::uint64_t* step_;
};

struct ColliderNative {
    std::unique_ptr<btCollisionShape> shape;
    btTransform offset = btTransform::getIdentity();  // scaled centre, in the object's frame
    Vector3 builtScale{1.f};
    // A static or trigger collider has its own object in the world.
    std::unique_ptr<btCollisionObject> object;
    ObjectTag tag;
    std::uint64_t syncedVersion = 0;
    RigidBody* partOf = nullptr;  // set while the collider is a part of a body's shape
    bool registered = false;
};

struct RigidBodyNative {
    RigidBody* owner = nullptr;
    Transform* transform = nullptr;  // the owner's, kept: the sync reads it for every body each step
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<Collider*> parts;   // child index -> collider
    ObjectTag tag;
    std::uint64_t syncedVersion = 0;
    bool kinematic = false;  // the owner's, kept with the rest of what the step reads per body
    bool inWorld = false;
    // Set before the body exists, applied when it is made.
    Vector3 pendingVelocity{0.f}, pendingAngular{0.f};
    bool hasMovePosition = false, hasMoveRotation = false;
    btVector3 movePosition{0, 0, 0};
    btQuaternion moveRotation = btQuaternion::getIdentity();
    btVector3 preStepVelocity{0, 0, 0};
    float sweptRadius = 0.1f;
    int jointCount = 0;  // joints holding this body now

    void ApplyKinematicState(PhysicsWorld& w);
    void ApplyCcd();
    void ApplyMassProps();
};

// Joints and ropes: things that keep constraints between bodies. Before a body leaves
// the world every owner hears of it and drops constraints that use it.
class ConstraintOwner {
public:
    virtual ~ConstraintOwner() = default;
    // Joints build first (phase 0) so that ropes (phase 1) see this step's hinges.
    virtual int Phase() const { return 0; }
    virtual void PreStep(PhysicsWorld& w) = 0;          // (re)build constraints as needed
    virtual void PostStep(PhysicsWorld& w, float dt) {}
    virtual void BodyRemoved(PhysicsWorld& w, btRigidBody* body) = 0;
};

struct JointNative final : ConstraintOwner {
    Joint* owner = nullptr;
    Joint::Kind kind = Joint::Kind::Hinge;
    std::unique_ptr<btTypedConstraint> constraint;
    btRigidBody* a = nullptr;
    btRigidBody* b = nullptr;
    RigidBodyNative* na = nullptr;
    RigidBodyNative* nb = nullptr;
    bool dirty = true;
    bool registered = false;
    bool hasConnectedBody = false;
    // The frame on the connected side, computed once per connection so that a joint
    // rebuilt later (a body switched off and on) holds the same point.
    bool haveFrameB = false;
    std::uint64_t frameBFor = 0;
    btTransform frameB = btTransform::getIdentity();
    btTransform frameA = btTransform::getIdentity();

    void PreStep(PhysicsWorld& w) override;
    void BodyRemoved(PhysicsWorld& w, btRigidBody* body) override;
    void Drop(PhysicsWorld& w);
};

struct PairKey {
    std::uint64_t a, b;
    bool operator==(const PairKey& o) const { return a == o.a && b == o.b; }
};
struct PairKeyHash {
    std::size_t operator()(const PairKey& k) const {
        // Instance ids are small and dense; mix so that (a, b) and (b, a) land apart.
        std::uint64_t h = k.a * 0x9E3779B97F4A7C15ull ^ (k.b + 0x7F4A7C159E3779B9ull + (k.a << 6) + (k.a >> 2));
        return static_cast<std::size_t>(h ^ (h >> 29));
    }
};

struct PhysicsWorld {
    explicit PhysicsWorld(PhysicsSystem* system);
    ~PhysicsWorld();

    PhysicsSystem* system;
    // Bullet's default pools hold 4096 manifolds and 4096 pair algorithms, written through
    // when the world is made (megabytes of page faults at every launch); a busy fight uses
    // a few hundred, and past the pool Bullet takes from the heap, so results are the same.
    static btDefaultCollisionConstructionInfo PoolSizes() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 512;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
        return info;
    }
    btDefaultCollisionConfiguration config{PoolSizes()};
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    std::uint64_t step = 0;
    StepWorld world{&dispatcher, &broadphase, &solver, &config, &step};
    std::unique_ptr<btOverlapFilterCallback> filter;

    std::vector<RigidBodyNative*> bodies;
    std::vector<ColliderNative*> ownObjects;
    std::vector<ConstraintOwner*> owners;

    struct Pair {
        Ref<Collider> a, b;
        std::uint64_t lastTouch = 0;
    };
    std::unordered_map<PairKey, Pair, PairKeyHash> pairs;
    // A contact must be gone this many steps before its end counts: contacts flicker.
    static constexpr std::uint64_t kDebounceSteps = 4;

    // ---- registration (called by the components) ----
    void ColliderEnabled(Collider* c);
    void ColliderDisabled(Collider* c);
    void ColliderShapeChanged(Collider* c);
    void BodyEnabled(RigidBody* rb);
    void BodyDisabled(RigidBody* rb);
    void RebuildBodyShape(RigidBody* rb);
    void AddOwner(ConstraintOwner* o);
    void RemoveOwner(ConstraintOwner* o);
    // Removes and re-adds a body so the broadphase and solver see a changed state.
    void Readd(RigidBodyNative& n);

    // ---- stepping ----
    void SyncFromTransforms();
    // Refreshes the box of an object placed by hand, noting it for StepWorld.
    void RefreshBox(btCollisionObject* o, ObjectTag& tag) {
        world.updateSingleAabb(o);
        tag.boxStep = step;
    }
    void Step(float dt);
    void WriteToTransforms();
    void CollectContacts();
    void DropPairsOf(const Collider* c);

    // Which collider a manifold point or ray hit belongs to.
    static Collider* ColliderOf(const btCollisionObject* o, int childIndex);
    static RigidBody* BodyOf(const btCollisionObject* o);

    struct ContactEvent {
        Ref<Collider> a, b;
        bool trigger = false;
        Vector3 relativeVelocity{0.f};  // b minus a
        std::vector<ContactPoint> contacts;  // seen from a
    };
    std::vector<ContactEvent> events;
};

// Builds the Bullet shape for a collider at the given world scale.
std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s, const Vector3& scale, btTransform* offset);
// The live rigid body on an object, if it is in the world.
RigidBodyNative* LiveBodyOn(const GameObject* go);
PhysicsWorld* WorldOf(const Component* c, bool create);

}  // namespace Engine
