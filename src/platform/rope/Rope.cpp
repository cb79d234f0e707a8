#include "platform/rope/Rope.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/HingeJoint.h"
#include "platform/rope/RopeConstraint.h"
#include "platform/rope/RopeCursor.h"
#include "platform/rope/RopeLink.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Where an end pulls: the body it is hinged to, at the hinge point, or its own body.
struct Attachment {
    btRigidBody* body = nullptr;
    btVector3 pivotWorld{0, 0, 0};
    const void* via = nullptr;  // the hinge used, so a change of hinge rebuilds the row
    bool zero = false;
    bool valid() const { return body != nullptr; }
};

Attachment Resolve(RopeLink* link) {
    Attachment a;
    if (!link || !link->isActiveAndEnabled()) return a;
    RigidBodyNative* own = LiveBodyOn(link->gameObject());
    if (!own || !own->inWorld) return a;
    a.zero = link->kinematicForParticles();
    // Every step, for both ends: no list is made for it.
    const HingeJoint* h = link->gameObject()->FindComponent<HingeJoint>([](HingeJoint* j) {
        if (!j->isActive() || !j->connectedBody()) return false;
        const RigidBodyNative* target = j->connectedBody()->native();
        return target->body && target->inWorld;
    });
    if (h) {
        a.body = h->connectedBody()->native()->body.get();
        a.pivotWorld = ToBt(h->connectedWorldAnchor());
        a.via = h;
        return a;
    }
    a.body = own->body.get();
    a.pivotWorld = own->body->getWorldTransform().getOrigin();
    return a;
}

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

struct RopeNative final : ConstraintOwner {
    Rope* owner = nullptr;
    std::unique_ptr<RopeConstraint> constraint;
    const void* viaA = nullptr;
    const void* viaB = nullptr;
    bool registered = false;
    bool wake = false;
    PhysicsWorld* world = nullptr;

    int Phase() const override { return 1; }

    void Drop() {
        if (!constraint) return;
        world->world.removeConstraint(constraint.get());
        constraint.reset();
        viaA = viaB = nullptr;
    }

    void PreStep(PhysicsWorld& w) override {
        world = &w;
        const Attachment a = Resolve(owner->first_.get());
        const Attachment b = Resolve(owner->second_.get());
        if (!a.valid() || !b.valid() || a.body == b.body) {
            Drop();
            return;
        }
        if (!constraint || &constraint->getRigidBodyA() != a.body || &constraint->getRigidBodyB() != b.body || viaA != a.via ||
            viaB != b.via) {
            Drop();
            const btVector3 pa = a.body->getCenterOfMassTransform().inverse() * a.pivotWorld;
            const btVector3 pb = b.body->getCenterOfMassTransform().inverse() * b.pivotWorld;
            constraint = std::make_unique<RopeConstraint>(*a.body, *b.body, pa, pb);
            viaA = a.via;
            viaB = b.via;
            // The bodies may still touch each other: the rope is not a joint.
            w.world.addConstraint(constraint.get(), false);
            wake = true;
        }
        RopeConstraint& c = *constraint;
        c.restLength = owner->restLength_;
        c.pullSpeed = owner->pullSpeed_;
        c.stiffness = owner->stiffness_;
        c.maxImpulse = owner->maxForce_ > 0 ? owner->maxForce_ * w.world.getSolverInfo().m_timeStep : SIMD_INFINITY;
        c.zeroA = a.zero;
        c.zeroB = b.zero;
        // Islands that fell asleep ignore constraints: wake them for a new length, or when
        // a moving kinematic end has stretched the rope.
        if (wake || (c.Length() > c.restLength * 1.001f && (!a.body->isActive() || !b.body->isActive()))) {
            if (a.body->getInvMass() > 0) a.body->activate(true);
            if (b.body->getInvMass() > 0) b.body->activate(true);
            wake = false;
        }
    }

    void PostStep(PhysicsWorld& w, float dt) override {
        world = &w;
        // The chain is only looked at: a frame nothing draws leaves it, and it is settled
        // afresh between the ends when it is next drawn or read.
        Engine::World* game = owner->world();
        if (game && !game->rendering()) {
            owner->chainStale_ = true;
            return;
        }
        if (owner->chainStale_) Settle();
        SimulateParticles(dt);
    }

    void BodyRemoved(PhysicsWorld& w, btRigidBody* body) override {
        world = &w;
        if (constraint && (&constraint->getRigidBodyA() == body || &constraint->getRigidBodyB() == body)) Drop();
    }

    // Where the chain's two ends are now: the links while they are there, else the chain's
    // own ends (it keeps its last shape). False when there is nothing to draw.
    bool Ends(Vector3& ea, Vector3& eb) const {
        const auto& p = owner->particles_;
        RopeLink* fa = owner->first_.get();
        RopeLink* fb = owner->second_.get();
        const bool hasA = fa && fa->isActiveAndEnabled();
        const bool hasB = fb && fb->isActiveAndEnabled();
        if (!hasA && !hasB && p.empty()) return false;
        ea = hasA ? fa->transform()->position() : (p.empty() ? Vector3(0.f) : p.front());
        eb = hasB ? fb->transform()->position() : (p.empty() ? ea : p.back());
        if (!hasA && hasB && p.empty()) ea = eb;
        return true;
    }

    void Straighten(const Vector3& ea, const Vector3& eb) {
        auto& p = owner->particles_;
        const int n = Rope::kParticleCount;
        p.resize(n);
        for (int i = 0; i < n; ++i) p[i] = ea + (eb - ea) * (static_cast<float>(i) / (n - 1));
        owner->previous_ = p;
    }

    // The drawn chain: Verlet particles pinned to the two ends. It reads the bodies and
    // never writes to them.
    void SimulateParticles(float dt) {
        Vector3 ea, eb;
        if (!Ends(ea, eb)) return;
        if (owner->particles_.size() != static_cast<std::size_t>(Rope::kParticleCount)) Straighten(ea, eb);
        Integrate(ea, eb, dt);
    }

    // A chain left alone for a while: laid straight between the ends as they are and let
    // hang for three seconds of steps, by when its swing has died down to the shape a chain
    // drawn all along comes to rest in (a few hundred microseconds, on the first drawn frame).
    void Settle() {
        owner->chainStale_ = false;
        Vector3 ea, eb;
        if (!Ends(ea, eb)) return;
        Straighten(ea, eb);
        constexpr float kStep = 0.02f;
        constexpr int kSettleSteps = 150;
        for (int i = 0; i < kSettleSteps; ++i) Integrate(ea, eb, kStep);
    }

    void Integrate(const Vector3& ea, const Vector3& eb, float dt) {
        auto& p = owner->particles_;
        auto& prev = owner->previous_;
        const int n = Rope::kParticleCount;
        const float span = glm::length(eb - ea);
        const float seg = std::max(owner->restLength_, span) / (n - 1);
        constexpr int kSubsteps = 3;
        constexpr int kIterations = 2;
        const float h = dt / kSubsteps;
        const Vector3 g = (world ? FromBt(world->world.getGravity()) : Vector3(0, -9.81f, 0)) * (h * h);
        for (int s = 0; s < kSubsteps; ++s) {
            for (int i = 1; i < n - 1; ++i) {
                const Vector3 cur = p[i];
                p[i] += (p[i] - prev[i]) * 0.98f + g;
                prev[i] = cur;
            }
            p[0] = prev[0] = ea;
            p[n - 1] = prev[n - 1] = eb;
            for (int it = 0; it < kIterations; ++it) {
                for (int i = 0; i < n - 1; ++i) {
                    Vector3 d = p[i + 1] - p[i];
                    const float len = glm::length(d);
                    if (len < 1e-6f) continue;
                    const Vector3 corr = d * ((len - seg) / len);
                    const float wa = i == 0 ? 0.f : 1.f, wb = i + 1 == n - 1 ? 0.f : 1.f;
                    if (wa + wb == 0) continue;
                    p[i] += corr * (wa / (wa + wb));
                    p[i + 1] -= corr * (wb / (wa + wb));
                }
            }
        }
        // A chain that blew up (an end teleported to a NaN) starts again straight.
        for (const Vector3& q : p)
            if (!Finite(q)) {
                Straighten(ea, eb);
                break;
            }
    }
};

Rope::Rope() : native_(std::make_unique<RopeNative>()) { native_->owner = this; }
Rope::~Rope() = default;

void Rope::OnEnable() {
    PhysicsWorld* w = WorldOf(this, true);
    if (!w || native_->registered) return;
    native_->registered = true;
    native_->world = w;
    native_->wake = true;
    w->AddOwner(native_.get());
}

void Rope::OnDisable() {
    if (!native_->registered) return;
    native_->registered = false;
    if (PhysicsWorld* w = WorldOf(this, false)) {
        native_->world = w;
        native_->Drop();
        w->RemoveOwner(native_.get());
    }
}
void Rope::OnDestroy() { OnDisable(); }

void Rope::SetEnds(RopeLink* first, RopeLink* second) {
    first_ = first;
    second_ = second;
    native_->wake = true;
}

void Rope::SetRestLength(float length) {
    if (!std::isfinite(length)) {
        Log::Error("Rope on '" + (gameObject() ? gameObject()->name() : std::string()) + "': rest length is not a number; kept " +
                   std::to_string(restLength_));
        return;
    }
    length = std::max(0.f, length);
    if (length == restLength_) return;
    restLength_ = length;
    native_->wake = true;
    if (RopeConstraint* c = native_->constraint.get()) {
        c->restLength = length;
        if (c->getRigidBodyA().getInvMass() > 0) c->getRigidBodyA().activate(true);
        if (c->getRigidBodyB().getInvMass() > 0) c->getRigidBodyB().activate(true);
    }
}

float Rope::CurrentLength() const {
    if (native_->constraint) return native_->constraint->Length();
    const Attachment a = Resolve(first_.get()), b = Resolve(second_.get());
    if (!a.valid() || !b.valid()) return 0.f;
    return (b.pivotWorld - a.pivotWorld).length();
}

const std::vector<Vector3>& Rope::Particles() const {
    if (chainStale_) native_->Settle();
    return particles_;
}

bool Rope::isPulling() const { return native_->constraint && !native_->constraint->Immovable(); }

void RopeCursor::ChangeLength(float newLength) {
    Rope* r = rope();
    if (!r) {
        Log::Error("RopeCursor on '" + (gameObject() ? gameObject()->name() : std::string()) + "' has no Rope beside it");
        return;
    }
    r->SetRestLength(newLength);
}

Rope* RopeCursor::rope() const { return gameObject() ? gameObject()->GetComponent<Rope>() : nullptr; }

void RopeLink::SetKinematicForParticles(bool value) {
    kinematicForParticles_ = value;
}

RigidBody* RopeLink::rigidBody() const { return gameObject() ? gameObject()->GetComponent<RigidBody>() : nullptr; }

}  // namespace Engine
