#pragma once
// Private to src/platform/rope (and the benchmarks that compare against bare Bullet).
#include <btBulletDynamicsCommon.h>

namespace Engine {

// One unilateral row inside Bullet's solver: while the pivots are farther apart than
// restLength, drive them together at min(stiffness * fps * stretch, pullSpeed). The
// impulse only ever pulls (lower limit 0). A zeroed side takes no part: the rope treats
// that body as immovable.
class RopeConstraint final : public btTypedConstraint {
public:
    RopeConstraint(btRigidBody& a, btRigidBody& b, const btVector3& pivotInA, const btVector3& pivotInB);

    float restLength = 1.f;
    float pullSpeed = 20.f;
    float stiffness = 0.25f;
    float maxImpulse = SIMD_INFINITY;  // per step
    bool zeroA = false, zeroB = false;

    btVector3 WorldPivotA() const { return m_rbA.getCenterOfMassTransform() * pivotA_; }
    btVector3 WorldPivotB() const { return m_rbB.getCenterOfMassTransform() * pivotB_; }
    float Length() const { return (WorldPivotB() - WorldPivotA()).length(); }
    bool Immovable() const;

    void getInfo1(btConstraintInfo1* info) override;
    void getInfo2(btConstraintInfo2* info) override;
    void setParam(int, btScalar, int) override {}
    btScalar getParam(int, int) const override { return 0; }

private:
    btVector3 pivotA_, pivotB_;
};

}  // namespace Engine
