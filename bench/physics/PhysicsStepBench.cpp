// One 50 Hz physics step of N knocked-down ragdolls and N ropes (5 to 80; 10 is the
// figure compared with the peer engine), through the engine layer and with Bullet alone on
// the same scene, so the layer's cost shows as a ratio.
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/Ragdoll.h"
#include "platform/rope/RopeConstraint.h"
#include "scenes/RagdollField.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// Both benchmarks advance by this step, 25 times untimed and then once per iteration, and carry
// one step counter through, so their rope cycles stay in phase.
constexpr float kStep = 0.02f;

// QUILLO_BENCH_STEPS=300 shortens a run, for callgrind (instruction counts do not care
// how loaded the machine is; seconds do).
int Steps() {
    // Read while the BENCHMARK lines register themselves, before main runs, so the variable has to
    // be in the environment when the process starts. Unset, empty, non-numeric, zero and negative
    // values all give 3000.
    const char* v = std::getenv("QUILLO_BENCH_STEPS");
    return v && std::atoi(v) > 0 ? std::atoi(v) : 3000;
}

// Sorts the caller's samples in place, then reads by truncated index: of 3000 samples, p50 is
// index 1500 and p99 index 2970. The clamp keeps a q of 1 inside the vector.
void Percentiles(benchmark::State& state, std::vector<double>& ms) {
    // With no samples, size() - 1 would wrap around and back() would be undefined.
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    auto at = [&](double q) { return ms[std::min(ms.size() - 1, static_cast<std::size_t>(q * ms.size()))]; };
    state.counters["p50_ms"] = at(0.5);
    state.counters["p99_ms"] = at(0.99);
    state.counters["max_ms"] = ms.back();
}

void BM_StepEngineLayer(benchmark::State& state) {
    Engine::World world;
    auto field = Sandbox::BuildRagdollField(world, static_cast<int>(state.range(0)));
    std::uint64_t step = 0;
    for (int i = 0; i < 25; ++i, ++step) world.Frame(kStep);  // settle first
    std::vector<double> ms;
    for (auto _ : state) {
        // The rope change stays outside the timed span; only the step itself is measured.
        Sandbox::CycleRopes(field, step++);
        const auto t0 = std::chrono::steady_clock::now();
        world.Frame(kStep);  // exactly one fixed step
        const auto t1 = std::chrono::steady_clock::now();
        const double s = std::chrono::duration<double>(t1 - t0).count();
        ms.push_back(s * 1000);
        // Manual timing: the library's mean comes from the same seconds that feed the percentiles.
        state.SetIterationTime(s);
    }
    Percentiles(state, ms);
}
BENCHMARK(BM_StepEngineLayer)->Arg(5)->Arg(10)->Arg(20)->Arg(40)->Arg(80)->UseManualTime()->Iterations(Steps())->Unit(benchmark::kMillisecond);

// The parts of one ragdoll never collide with each other, as the engine has it (their
// articulation): the body's user index names its ragdoll, 0 for none.
struct SameRagdollFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        // An installed callback replaces Bullet's own group and mask test, so that test is
        // repeated here first.
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) || !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        const int a = static_cast<btCollisionObject*>(p0->m_clientObject)->getUserIndex();
        const int b = static_cast<btCollisionObject*>(p1->m_clientObject)->getUserIndex();
        // Bodies 2 and 2 are kept apart, 2 and 3 collide, and so do 0 and 0, since zero marks no
        // ragdoll.
        return a <= 0 || a != b;
    }
};

// The same bodies, joints and rope rows built straight on Bullet.
struct BareScene {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    // Keeps pointers to the four members above, so they must be declared before it and outlive it.
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    SameRagdollFilter filter;
    // Bodies point at their shapes and constraints refer to bodies; members die in reverse order,
    // so users go before what they use.
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btTypedConstraint>> constraints;
    // Not owning: constraints holds the same ropes.
    std::vector<Engine::RopeConstraint*> ropes;

    // The scene keeps shape and body; the returned pointer stays good when the vectors grow,
    // because only the unique_ptrs move. Mass 0 makes a static body and leaves its inertia at
    // zero.
    btRigidBody* Body(std::unique_ptr<btCollisionShape> shape, float mass, const btTransform& pose, bool kinematic = false,
                      int ragdoll = 0) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), inertia);
        auto b = std::make_unique<btRigidBody>(info);
        // There is no motion state to supply a pose, so it is set here, before the body is added
        // and its bounds are computed.
        b->setWorldTransform(pose);
        b->setUserIndex(ragdoll);  // before it is added: the broadphase pairs it at once
        b->setFriction(0.6f);
        // No linear damping; the angular value, about 0.0476, leaves 1/1.05 of the spin after one
        // second.
        b->setDamping(0, 0.05f / 1.05f);
        if (kinematic) {
            // Or-ed in, so the flags the constructor chose for mass 0 remain.
            b->setCollisionFlags(b->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT |
                                 btCollisionObject::CF_NO_CONTACT_RESPONSE);
            b->setActivationState(DISABLE_DEACTIVATION);
        }
        world.addRigidBody(b.get());
        shapes.push_back(std::move(shape));
        bodies.push_back(std::move(b));
        return bodies.back().get();
    }
    std::unique_ptr<btCollisionShape> Shape(const Engine::ColliderShape& s) {
        btTransform unused;
        return Engine::MakeShape(s, Engine::Vector3(1.f), &unused);
    }
    void Add(std::unique_ptr<btTypedConstraint> c, bool noCollide) {
        world.addConstraint(c.get(), noCollide);
        constraints.push_back(std::move(c));
    }

    explicit BareScene(int ragdolls) {
        world.setGravity(btVector3(0, -9.81f, 0));
        // Must precede the first Body call, since bodies are paired as they are added.
        world.getPairCache()->setOverlapFilterCallback(&filter);
        Engine::ColliderShape floor;
        floor.size = {200, 1, 200};
        Body(Shape(floor), 0, btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        const auto& parts = Engine::StandardRagdollParts();
        const Engine::Quaternion q = Engine::EulerDegrees({-90, 0, 0});
        const btQuaternion rot = Engine::ToBt(q);
        for (int i = 0; i < ragdolls; ++i) {
            const Engine::Vector3 origin(0, 0, 3.f * i);
            Engine::ColliderShape saw;
            saw.size = {0.06f, 1.6f, 1.6f};
            Body(Shape(saw), 0, btTransform(btQuaternion::getIdentity(), Engine::ToBt(origin + Engine::Vector3(7.5f, 0.8f, 0))));
            const Engine::Vector3 root = origin + Engine::Vector3(0, 0.16f, 1.0f);
            std::vector<btRigidBody*> rag;
            for (const auto& p : parts)
                rag.push_back(Body(Shape(p.shape), 1.f, btTransform(rot, Engine::ToBt(root + q * p.position)), false, i + 1));
            // Part 0 is the root and has no joint. All bodies exist by now, so a parent index can
            // be looked up directly in rag.
            for (std::size_t k = 1; k < parts.size(); ++k) {
                const auto& p = parts[k];
                const btTransform& poseA = rag[k]->getWorldTransform();
                btVector3 x = poseA.getBasis() * Engine::ToBt(p.twistAxis), y = poseA.getBasis() * Engine::ToBt(p.swingAxis);
                // Takes the twist component out of the swing axis: x (1,0,0) and y (0.6,0.8,0)
                // give (0,0.8,0), then (0,1,0). The two axes must not be parallel, or nothing is
                // left to normalize.
                y = (y - x * x.dot(y)).normalized();
                const btVector3 z = x.cross(y);
                const btTransform w(btMatrix3x3(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z()),
                                    poseA * Engine::ToBt(p.jointAnchor));
                // Swing locked, twist limited: the engine's character joint is then a hinge
                // about the twist axis (its frame's z).
                const btTransform hw(btMatrix3x3(y.x(), z.x(), x.x(), y.y(), z.y(), x.y(), y.z(), z.z(), x.z()), w.getOrigin());
                // One world frame is expressed in each body's space, so the two coincide in the
                // build pose and the limits below count from there.
                auto c = std::make_unique<btHingeConstraint>(*rag[k], *rag[static_cast<std::size_t>(p.parent)], poseA.inverse() * hw,
                                                             rag[static_cast<std::size_t>(p.parent)]->getWorldTransform().inverse() * hw, false);
                c->setLimit(-20 * SIMD_RADS_PER_DEG, 70 * SIMD_RADS_PER_DEG);
                c->setParam(BT_CONSTRAINT_ERP, 0.8f);
                // The joints get 20 solver iterations, while contacts keep the world's default of
                // 10.
                c->setOverrideNumSolverIterations(20);
                Add(std::move(c), true);
            }
            // The end hinged to the pelvis, and the fixed end on the blade.
            Engine::ColliderShape endShape;
            endShape.type = Engine::ColliderShape::Type::Sphere;
            endShape.radius = 0.06f;
            const btTransform pelvis = rag[0]->getWorldTransform();
            btRigidBody* endA = Body(Shape(endShape), 0.1f, btTransform(btQuaternion::getIdentity(), pelvis.getOrigin()));
            // The blade is centred at 7.5 and 0.06 thick, so 7.47 lies on its near face.
            btRigidBody* endB = Body(Shape(endShape), 0, btTransform(btQuaternion::getIdentity(),
                                                                     Engine::ToBt(origin + Engine::Vector3(7.47f, 0.5f, 0))), true);
            // The third column is (1,0,0), so this hinge turns about the world's x axis.
            btTransform frame(btMatrix3x3(0, 0, 1, 0, 1, 0, -1, 0, 0), pelvis.getOrigin());
            auto hinge = std::make_unique<btHingeConstraint>(*endA, *rag[0], endA->getWorldTransform().inverse() * frame,
                                                             pelvis.inverse() * frame, false);
            hinge->setOverrideNumSolverIterations(20);
            // The end starts at the pelvis's centre with ragdoll index 0, so the filter would let
            // them collide; true switches that pair off.
            Add(std::move(hinge), true);
            auto rope = std::make_unique<Engine::RopeConstraint>(*rag[0], *endB, btVector3(0, 0, 0), btVector3(0, 0, 0));
            rope->restLength = 10.f;
            // Taken before the move below empties rope.
            ropes.push_back(rope.get());
            Add(std::move(rope), false);
        }
    }
    // The world is destroyed after the bodies and constraints, so it must let go of them first;
    // constraints go before the bodies they join.
    ~BareScene() {
        for (auto& c : constraints) world.removeConstraint(c.get());
        for (auto& b : bodies) world.removeRigidBody(b.get());
    }
    // A 150-step cycle, 3 s long: rest length 1 at step 150, 8 at step 225, 1 again at 300.
    // Settling ends at step 25, so the first change is to 8, at step 75.
    void Cycle(std::uint64_t step) {
        const std::uint64_t phase = step % 150;
        if (phase != 0 && phase != 75) return;
        for (auto* r : ropes) {
            r->restLength = phase == 0 ? 1.f : 8.f;
            // A sleeping ragdoll would not respond to the new length.
            r->getRigidBodyA().activate(true);
        }
    }
};

void BM_StepBulletAlone(benchmark::State& state) {
    BareScene scene(static_cast<int>(state.range(0)));
    std::uint64_t step = 0;
    // Zero substeps makes Bullet take exactly one step of the given length, with no accumulator or
    // interpolation.
    for (int i = 0; i < 25; ++i, ++step) scene.world.stepSimulation(kStep, 0, kStep);
    std::vector<double> ms;
    for (auto _ : state) {
        scene.Cycle(step++);
        const auto t0 = std::chrono::steady_clock::now();
        scene.world.stepSimulation(kStep, 0, kStep);
        const auto t1 = std::chrono::steady_clock::now();
        const double s = std::chrono::duration<double>(t1 - t0).count();
        ms.push_back(s * 1000);
        state.SetIterationTime(s);
    }
    Percentiles(state, ms);
}
// Same sizes and iteration count as the engine's run, so the results pair up by N.
BENCHMARK(BM_StepBulletAlone)->Arg(5)->Arg(10)->Arg(20)->Arg(40)->Arg(80)->UseManualTime()->Iterations(Steps())->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
