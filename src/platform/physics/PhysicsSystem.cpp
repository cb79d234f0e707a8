/*
 * Runs the physics step, delivers contact events to components and answers ray queries for the
 * game. A step first moves the world, then takes the events it recorded and calls the handlers,
 * which may destroy what later events refer to, so references are tested again along the way. Ray
 * queries gather hits in AllHits, either through Bullet's own cast or through closed-form tests,
 * and share one path for sorting and conversion. The static Physics functions at the end forward
 * to the system of the current world.
 */
#include "platform/physics/PhysicsSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/Collision.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

namespace Engine {

PhysicsSystem::PhysicsSystem() : world_(std::make_unique<PhysicsWorld>(this)) {}
PhysicsSystem::~PhysicsSystem() = default;

namespace {

// Every component of the receiving object hears the event, as long as the object is
// still there and switched on. A failing handler is logged; the others still run.
template <class F>
void Deliver(GameObject* go, const char* hook, F&& call) {
    if (!go || go->isDestroyPending() || !go->activeInHierarchy()) return;
    for (Component* c : go->GetComponents<Component>()) {
        // An earlier handler in this loop may have switched the object off; the remaining
        // components then hear nothing.
        if (!go->activeInHierarchy()) return;
        Ref<Component> alive(c);
        if (!alive) continue;
        try {
            call(c);
        } catch (const std::exception& e) {
            Log::Error(std::string(hook) + " of " + c->TypeName() + " on '" + go->name() + "' failed: " + e.what());
        } catch (...) {
            Log::Error(std::string(hook) + " of " + c->TypeName() + " on '" + go->name() + "' failed");
        }
    }
}

// Builds the event from one side's view. The contacts are stored as a sees them, so b's view needs
// flip to reverse the normals and swap the colliders. The caller must negate the velocity itself.
Collision Seen(Collider* self, Collider* other, const Vector3& otherMinusSelf, const std::vector<ContactPoint>& contacts,
               bool flip) {
    Collision c;
    c.collider = other;
    c.rigidbody = other->attachedRigidbody();
    c.gameObject = other->gameObject();
    c.transform = other->transform();
    c.thisCollider = self;
    c.relativeVelocity = otherMinusSelf;
    c.contacts = contacts;
    if (flip)
        for (auto& p : c.contacts) {
            p.normal = -p.normal;
            std::swap(p.thisCollider, p.otherCollider);
        }
    return c;
}

}  // namespace

void PhysicsSystem::FixedStep(float dt) {
    world_->Step(dt);
    ++stepCount_;
    // Handlers may switch objects off or destroy them: work on a copy and re-check refs.
    std::vector<PhysicsWorld::ContactEvent> events;
    // Swapping leaves the world's list empty, so no event is delivered twice and anything recorded
    // during the handlers waits for a later step.
    events.swap(world_->events);
    for (auto& e : events) {
        // Either collider may have been destroyed by a handler of an earlier event in this batch.
        if (!e.a || !e.b) continue;
        if (e.trigger) {
            Collider* a = e.a.get();
            Collider* b = e.b.get();
            // The other collider is tested before each call, because one component's handler can
            // destroy it before the next component's turn.
            Deliver(a->gameObject(), "OnTriggerEnter", [&](Component* c) { if (e.b) c->OnTriggerEnter(e.b.get()); });
            Deliver(b->gameObject(), "OnTriggerEnter", [&](Component* c) { if (e.a) c->OnTriggerEnter(e.a.get()); });
            continue;
        }
        {
            Collision seenByA = Seen(e.a.get(), e.b.get(), e.relativeVelocity, e.contacts, false);
            Deliver(e.a->gameObject(), "OnCollisionEnter", [&](Component* c) { if (e.b) c->OnCollisionEnter(seenByA); });
        }
        // Handlers on the first side may have destroyed either collider, and Seen reads both.
        if (!e.a || !e.b) continue;
        // The stored velocity is b's minus a's, so b needs the opposite sign: (3, 0, 0) for a
        // becomes (-3, 0, 0) for b.
        Collision seenByB = Seen(e.b.get(), e.a.get(), -e.relativeVelocity, e.contacts, true);
        Deliver(e.b->gameObject(), "OnCollisionEnter", [&](Component* c) { if (e.a) c->OnCollisionEnter(seenByB); });
    }
}

void PhysicsSystem::OnObjectDestroyed(GameObject* go) {
    // Components unregister in OnDestroy; this only sweeps pairs whose colliders are gone.
    for (auto it = world_->pairs.begin(); it != world_->pairs.end();) {
        // erase returns the next iterator, so the loop advances by hand only when it keeps a pair.
        if (!it->second.a || !it->second.b) it = world_->pairs.erase(it);
        else ++it;
    }
}

void PhysicsSystem::OnSceneUnloaded() {
    world_->pairs.clear();
    world_->events.clear();
}

// ---- queries ---------------------------------------------------------------------------

namespace {

// Collects every hit of a ray instead of the closest one. Both query paths fill the same list, and
// needsCollision is the filter for both.
struct AllHits final : btCollisionWorld::RayResultCallback {
    struct Hit { float fraction; const btCollisionObject* object; btVector3 normal; int child; };
    int layerMask;
    bool hitTriggers;
    std::vector<Hit> hits;
    AllHits(int mask, bool triggers) : layerMask(mask), hitTriggers(triggers) {}

    // Replaces Bullet's group and mask test with the query's own: objects without a tag are
    // skipped, triggers pass only if asked for, and the layer must be in the mask.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        auto* t = static_cast<const ObjectTag*>(o->getUserPointer());
        if (!t) return false;
        if (t->kind == ObjectTag::Kind::Trigger && !hitTriggers) return false;
        const int layer = t->gameObject->layer();
        // The range test comes first because shifting by a negative count or by 32 is undefined.
        // Layer 3 passes when the mask has bit value 8 set.
        return layer >= 0 && layer < 32 && (layerMask & (1 << layer)) != 0;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // Bullet may report the normal in the object's frame; rotating it here means the list
        // holds world normals only.
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // The child index tells which part of a compound was hit; -1 stands for no part
        // information.
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        hits.push_back({r.m_hitFraction, r.m_collisionObject, n, child});
        m_collisionObject = r.m_collisionObject;
        // The returned value becomes the limit for further hits. Nothing here lowers it from its
        // initial 1, so farther hits are still reported.
        return m_closestHitFraction;  // keep going: we want every hit
    }
};

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// ---- exact ray tests, for the queries of looks ----------------------------------------
// Bullet casts a ray at a convex shape by an iterative cast (GJK), which a shadow's ray a
// frame per robot made a tenth of a fight. Our colliders are boxes, spheres and capsules,
// whose hits have closed forms. As with Bullet's cast, a ray that starts inside a shape
// does not hit it. Each returns the fraction along from..to and the local normal.

bool RayBox(const btVector3& half, const btVector3& from, const btVector3& d, btScalar& t, btVector3& n) {
    // The ray is in the box while it is between all three pairs of faces, so the latest entry and
    // the earliest exit bound it. With half = 1, from = (-3, 0, 0) and d = (4, 0, 0), x gives 0.5
    // and 1, so t = 0.5 and the normal is (-1, 0, 0).
    btScalar enter = -BT_LARGE_FLOAT, exit = BT_LARGE_FLOAT;
    int axis = -1;
    btScalar side = 0;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to these faces would divide by zero. It either lies outside them and
        // misses, or this axis sets no bound.
        if (std::abs(d[i]) < btScalar(1e-12)) {
            if (from[i] < -half[i] || from[i] > half[i]) return false;
            continue;
        }
        btScalar t1 = (-half[i] - from[i]) / d[i], t2 = (half[i] - from[i]) / d[i];
        btScalar face = -1;
        // Swapped values mean the ray runs towards the negative side and enters through the
        // positive face.
        if (t1 > t2) {
            std::swap(t1, t2);
            face = 1;
        }
        if (t1 > enter) {
            enter = t1;
            axis = i;
            side = face;
        }
        exit = std::min(exit, t2);
    }
    // No axis means d is practically zero. A negative enter means the ray starts inside or past
    // the box, and one above 1 means the box lies beyond the end.
    if (axis < 0 || enter > exit || enter < 0 || enter > 1) return false;
    t = enter;
    n.setZero();
    n[axis] = side;
    return true;
}

bool RaySphere(const btVector3& centre, btScalar r, const btVector3& from, const btVector3& d, btScalar& t, btVector3& n) {
    const btVector3 m = from - centre;
    const btScalar c = m.dot(m) - r * r;
    if (c <= 0) return false;  // starts inside
    const btScalar a = d.dot(d), b = m.dot(d);
    const btScalar disc = b * b - a * c;
    // With the start outside, b >= 0 means the ray is not approaching the centre. This also
    // catches a zero d before the division by a.
    if (disc < 0 || b >= 0) return false;
    // The smaller root is where the ray enters. For r = 1 at the origin, from = (-3, 0, 0) and d =
    // (4, 0, 0): a = 16, b = -12, c = 8, disc = 16, so hit = (12 - 4) / 16 = 0.5.
    const btScalar hit = (-b - std::sqrt(disc)) / a;
    if (hit < 0 || hit > 1) return false;
    t = hit;
    n = (m + d * hit) / r;
    return true;
}

bool RayCapsule(int up, btScalar halfHeight, btScalar r, const btVector3& from, const btVector3& d, btScalar& t, btVector3& n) {
    // A capsule is every point within r of a segment, so the nearest point on that segment serves
    // both the inside test and the normal.
    auto nearestOnAxis = [&](const btVector3& p) {
        btVector3 q(0, 0, 0);
        q[up] = std::clamp(p[up], -halfHeight, halfHeight);
        return q;
    };
    if ((from - nearestOnAxis(from)).length2() <= r * r) return false;  // starts inside
    bool hit = false;
    // Accepted fractions lie in 0..1, so 2 loses to any real hit.
    btScalar best = 2;
    // The side: the infinite cylinder about the axis, kept where it lies between the caps.
    const int i = (up + 1) % 3, j = (up + 2) % 3;
    const btScalar a = d[i] * d[i] + d[j] * d[j];
    // A ray along the axis cannot enter through the side and would make the division by a fail;
    // only the caps can be hit then.
    if (a > btScalar(1e-12)) {
        const btScalar b = from[i] * d[i] + from[j] * d[j];
        const btScalar c = from[i] * from[i] + from[j] * from[j] - r * r;
        const btScalar disc = b * b - a * c;
        if (disc >= 0) {
            const btScalar s = (-b - std::sqrt(disc)) / a;
            const btScalar along = from[up] + d[up] * s;
            if (s >= 0 && s <= 1 && along >= -halfHeight && along <= halfHeight) {
                best = s;
                hit = true;
            }
        }
    }
    // Whole spheres are tested, not just the outer halves. A point on the inner half lies within
    // the capsule, which the ray entered earlier, so the smallest fraction is still the true
    // surface.
    for (const btScalar end : {-halfHeight, halfHeight}) {
        btVector3 centre(0, 0, 0);
        centre[up] = end;
        btScalar s;
        btVector3 unused;
        if (RaySphere(centre, r, from, d, s, unused) && s < best) {
            best = s;
            hit = true;
        }
    }
    if (!hit) return false;
    t = best;
    const btVector3 p = from + d * best;
    // The hit is at distance r from the segment, so dividing by r gives unit length on the side
    // and the caps alike.
    n = (p - nearestOnAxis(p)) / r;
    return true;
}

// A convex shape of ours, in its own frame; false for a shape it does not know.
bool RayShape(const btCollisionShape* shape, const btVector3& from, const btVector3& d, bool& known, btScalar& t, btVector3& n) {
    // Returning false has two meanings: with known still true it is a miss, with known false the
    // caller must ask Bullet instead.
    known = true;
    switch (shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            // The margin is included because Bullet's box keeps its inner extents reduced by it;
            // without it the box would be too small.
            return RayBox(static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(), from, d, t, n);
        case SPHERE_SHAPE_PROXYTYPE:
            return RaySphere(btVector3(0, 0, 0), static_cast<const btSphereShape*>(shape)->getRadius(), from, d, t, n);
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto* c = static_cast<const btCapsuleShape*>(shape);
            return RayCapsule(c->getUpAxis(), c->getHalfHeight(), c->getRadius(), from, d, t, n);
        }
        default: known = false; return false;
    }
}

// Every object whose box the ray crosses, in the broadphase as the last step left it.
struct RayCandidates final : btBroadphaseRayCallback {
    std::vector<btCollisionObject*> objects;
    RayCandidates(const btVector3& from, const btVector3& to) {
        const btVector3 dir = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            // A zero component gets a huge finite inverse, since an infinite one could turn into
            // NaN when multiplied by zero in the box tests.
            m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        // The direction is normalised, so the limit is the ray's length in world units: 5 for
        // endpoints 5 apart.
        m_lambda_max = dir.dot(to - from);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        objects.push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

// Takes candidates from the broadphase, filters them by the callback's rules and tests each shape
// in its own frame. An object with any shape RayShape does not know goes to Bullet whole.
void ExactRayTest(btCollisionWorld& world, const btVector3& from, const btVector3& to, AllHits& cb) {
    RayCandidates candidates(from, to);
    world.getBroadphase()->rayTest(from, to, candidates);
    btTransform fromT, toT;
    fromT.setIdentity();
    fromT.setOrigin(from);
    toT.setIdentity();
    toT.setOrigin(to);
    for (btCollisionObject* o : candidates.objects) {
        if (!cb.needsCollision(o->getBroadphaseHandle())) continue;
        const btCollisionShape* shape = o->getCollisionShape();
        const btTransform& pose = o->getWorldTransform();
        auto test = [&](const btCollisionShape* s, const btTransform& at, int child) {
            // Moving both endpoints into the shape's frame keeps fractions along the ray
            // unchanged, so t needs no conversion; only the normal must be rotated back.
            const btTransform inv = at.inverse();
            const btVector3 f = inv * from;
            bool known;
            btScalar t;
            btVector3 n;
            const bool hit = RayShape(s, f, inv * to - f, known, t, n);
            if (hit) cb.hits.push_back({t, o, at.getBasis() * n, child});
            return known;
        };
        bool known = true;
        if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
            const auto* compound = static_cast<const btCompoundShape*>(shape);
            // One unknown child ends the loop, as the whole object is then handed to Bullet.
            for (int i = 0; i < compound->getNumChildShapes() && known; ++i)
                known = test(compound->getChildShape(i), pose * compound->getChildTransform(i), i);
            if (!known) {  // drop what the loop found: Bullet answers for the whole object
                // Keeping these hits would report the same children twice once Bullet adds its
                // own.
                cb.hits.erase(std::remove_if(cb.hits.begin(), cb.hits.end(), [&](const AllHits::Hit& h) { return h.object == o; }),
                              cb.hits.end());
            }
        } else {
            known = test(shape, pose, -1);
        }
        if (!known) btCollisionWorld::rayTestSingle(fromT, toT, o, shape, pose, cb);
    }
}

}  // namespace

std::vector<RaycastHit> PhysicsSystem::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                  int layerMask, QueryTriggerInteraction q, bool syncFirst) {
    std::vector<RaycastHit> out;
    const float len = glm::length(direction);
    // Written as negated comparisons so that a NaN length is refused too. Bad input gives an empty
    // result, not an error.
    if (!Finite(origin) || !Finite(direction) || !(len > 1e-12f) || !(maxDistance > 0) || std::isnan(maxDistance)) return out;
    // Infinity is a valid distance, but the ray needs a finite endpoint, so it is cut to a million
    // units.
    const float dist = std::min(maxDistance, 1e6f);
    const Vector3 dir = direction / len;
    const bool triggers = q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * dist);
    AllHits cb(layerMask, triggers);
    if (syncFirst) {
        // What the simulation asks goes through Bullet's own cast, which the pinned fights played on.
        world_->SyncFromTransforms();
        world_->world.rayTest(from, to, cb);
    } else {
        ExactRayTest(world_->world, from, to, cb);
    }
    // Hits at equal fractions come in no particular order, as std::sort is not stable.
    std::sort(cb.hits.begin(), cb.hits.end(), [](const AllHits::Hit& a, const AllHits::Hit& b) { return a.fraction < b.fraction; });
    out.reserve(cb.hits.size());
    for (const auto& h : cb.hits) {
        RaycastHit r;
        // The fraction is relative to the clamped length: 0.25 of a 20 unit ray is 5 units from
        // the origin.
        r.distance = h.fraction * dist;
        r.point = origin + dir * r.distance;
        r.normal = glm::normalize(FromBt(h.normal));
        r.collider = PhysicsWorld::ColliderOf(h.object, h.child);
        // A hit that leads to no collider is dropped, so callers may use the collider pointer of
        // each result without a null test.
        if (!r.collider) continue;
        r.rigidbody = PhysicsWorld::BodyOf(h.object);
        r.transform = r.collider->transform();
        out.push_back(r);
    }
    return out;
}

bool PhysicsSystem::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit* hit, int layerMask,
                            QueryTriggerInteraction q) {
    // All hits are gathered and sorted even though only the first is used, so this costs no less
    // than RaycastAll.
    auto all = RaycastAll(origin, direction, maxDistance, layerMask, q);
    if (all.empty()) return false;
    // On a miss the caller's hit keeps its old contents; only the return value tells.
    if (hit) *hit = all.front();
    return true;
}

Vector3 PhysicsSystem::gravity() const { return FromBt(world_->world.getGravity()); }
void PhysicsSystem::SetGravity(const Vector3& g) {
    world_->world.setGravity(ToBt(g));
    // Bullet keeps a gravity for each body, so those using it get the new value one by one. All
    // are woken, because a sleeping body would go on resting under the old pull.
    for (RigidBodyNative* n : world_->bodies) {
        if (n->owner->useGravity()) n->body->setGravity(ToBt(g));
        n->body->activate(true);
    }
}

void PhysicsSystem::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log::Error("IgnoreLayerCollision: layer numbers must be between 0 and 31 (" + std::to_string(a) + ", " +
                   std::to_string(b) + ")");
        return;
    }
    // Both rows are written to keep the matrix symmetric: for layers 2 and 5, row 2 changes bit 5
    // and row 5 changes bit 2. GetIgnoreLayerCollision can therefore read a single row.
    if (ignore) { ignoreMatrix_[a] |= 1u << b; ignoreMatrix_[b] |= 1u << a; }
    else { ignoreMatrix_[a] &= ~(1u << b); ignoreMatrix_[b] &= ~(1u << a); }
    // Cached broadphase pairs were made under the old matrix.
    for (RigidBodyNative* n : world_->bodies) world_->Readd(*n);
}

bool PhysicsSystem::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (ignoreMatrix_[a] >> b) & 1u;
}

int PhysicsSystem::solverIterations() const { return world_->world.getSolverInfo().m_numIterations; }
// At least one iteration is kept. Constraints built in JointNative::PreStep set their own count of
// 20 and do not follow this value.
void PhysicsSystem::SetSolverIterations(int n) { world_->world.getSolverInfo().m_numIterations = std::max(1, n); }
int PhysicsSystem::bodyCount() const { return static_cast<int>(world_->bodies.size()); }
int PhysicsSystem::contactPairCount() const { return static_cast<int>(world_->pairs.size()); }

// ---- the game's static face ------------------------------------------------------------

namespace {
// Looked up on each call and not cached, so the static functions follow whichever world is
// current.
PhysicsSystem& Sys() { return World::Current().GetSystem<PhysicsSystem>(); }
}

bool Physics::Raycast(const Vector3& o, const Vector3& d, float maxDistance, RaycastHit& hit, int mask, QueryTriggerInteraction q) {
    return Sys().Raycast(o, d, maxDistance, &hit, mask, q);
}
bool Physics::Raycast(const Vector3& o, const Vector3& d, RaycastHit& hit, float maxDistance, int mask, QueryTriggerInteraction q) {
    return Sys().Raycast(o, d, maxDistance, &hit, mask, q);
}
bool Physics::Raycast(const Vector3& o, const Vector3& d, float maxDistance, int mask, QueryTriggerInteraction q) {
    // The null hit makes this a plain yes or no question.
    return Sys().Raycast(o, d, maxDistance, nullptr, mask, q);
}
std::vector<RaycastHit> Physics::RaycastAll(const Vector3& o, const Vector3& d, float maxDistance, int mask,
                                            QueryTriggerInteraction q) {
    return Sys().RaycastAll(o, d, maxDistance, mask, q);
}
std::vector<RaycastHit> Physics::RaycastAllAsStepped(const Vector3& o, const Vector3& d, float maxDistance, int mask,
                                                     QueryTriggerInteraction q) {
    // The final false skips bringing in transforms and selects the exact tests.
    return Sys().RaycastAll(o, d, maxDistance, mask, q, false);
}
bool Physics::queriesHitTriggers() { return Sys().queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool v) { Sys().queriesHitTriggers = v; }
Vector3 Physics::gravity() { return Sys().gravity(); }
void Physics::SetGravity(const Vector3& g) { Sys().SetGravity(g); }
void Physics::IgnoreLayerCollision(int a, int b, bool ignore) { Sys().IgnoreLayerCollision(a, b, ignore); }
bool Physics::GetIgnoreLayerCollision(int a, int b) { return Sys().GetIgnoreLayerCollision(a, b); }

}  // namespace Engine
