#pragma once
#include "platform/core/World.h"
#include "platform/physics/Physics.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

struct PhysicsWorld;

// The world's physics. Each fixed step: kinematic bodies and moved static colliders take
// their transforms, the solver steps once, dynamic bodies write their transforms, then
// collision begins and trigger enters go to every component of both objects.
class PhysicsSystem final : public WorldSystem {
public:
    PhysicsSystem();
    ~PhysicsSystem() override;
    int Order() const override { return -100; }  // before tweens and animators read poses
    void FixedStep(float dt) override;
    void OnObjectDestroyed(GameObject* go) override;
    void OnSceneUnloaded() override;

    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit* hit, int layerMask,
                 QueryTriggerInteraction q);
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                                       QueryTriggerInteraction q, bool syncFirst = true);

    Vector3 gravity() const;
    void SetGravity(const Vector3& g);
    bool queriesHitTriggers = true;
    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool GetIgnoreLayerCollision(int a, int b) const;
    // Solver iterations per step (Bullet's default is 10).
    int solverIterations() const;
    void SetSolverIterations(int n);

    // For tests and measurements.
    std::uint64_t stepCount() const { return stepCount_; }
    int bodyCount() const;
    int contactPairCount() const;

    PhysicsWorld& native() { return *world_; }

private:
    std::unique_ptr<PhysicsWorld> world_;
    std::uint64_t stepCount_ = 0;
    std::uint32_t ignoreMatrix_[32] = {};
};

}  // namespace Engine
