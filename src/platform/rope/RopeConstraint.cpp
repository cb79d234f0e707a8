/*
 * Gives Bullet's solver at most one row per step: getInfo1 asks for it only when the rope is
 * stretched and an end can move, then getInfo2 fills in its direction, target speed and impulse
 * limits.
 */
#include "platform/rope/RopeConstraint.h"

#include <algorithm>

namespace Engine {

RopeConstraint::RopeConstraint(btRigidBody& a, btRigidBody& b, const btVector3& pivotInA, const btVector3& pivotInB)
    // No built-in type fits; the rope is never serialised.
    : btTypedConstraint(MAX_CONSTRAINT_TYPE, a, b), pivotA_(pivotInA), pivotB_(pivotInB) {}

bool RopeConstraint::Immovable() const {
    const bool a = zeroA || m_rbA.getInvMass() == 0;
    const bool b = zeroB || m_rbB.getInvMass() == 0;
    return a && b;
}

void RopeConstraint::getInfo1(btConstraintInfo1* info) {
    info->nub = 0;
    // At exactly the rest length there is no row, so a slack rope leaves both bodies free.
    info->m_numConstraintRows = (!Immovable() && Length() > restLength) ? 1 : 0;
}

void RopeConstraint::getInfo2(btConstraintInfo2* info) {
    const btVector3 pa = WorldPivotA(), pb = WorldPivotB();
    btVector3 d = pb - pa;
    const float dist = d.length();
    // Coinciding pivots give no direction, and dividing by dist would spread NaN into the bodies.
    if (dist < 1e-6f) return;
    const btVector3 n = d / dist;  // from A towards B
    const btVector3 ra = pa - m_rbA.getCenterOfMassPosition();
    const btVector3 rb = pb - m_rbB.getCenterOfMassPosition();
    const btVector3 zero(0, 0, 0);
    // Opposite signs make a positive impulse draw the ends together; a zeroed side gets no share
    // of it, even if its body is dynamic.
    const btVector3 l1 = zeroA ? zero : n, a1 = zeroA ? zero : ra.cross(n);
    const btVector3 l2 = zeroB ? zero : -n, a2 = zeroB ? zero : -rb.cross(n);
    for (int k = 0; k < 3; ++k) {
        info->m_J1linearAxis[k] = l1[k];
        info->m_J1angularAxis[k] = a1[k];
        info->m_J2linearAxis[k] = l2[k];
        info->m_J2angularAxis[k] = a2[k];
    }
    // Closing speed: proportional to the stretch, capped so a long rope does not fling.
    const float stretch = dist - restLength;
    // With stiffness 0.25 at 50 steps per second, a stretch of 0.4 asks for speed 5; a stretch of
    // 2 would ask for 25 and is held to a pullSpeed of 20.
    info->m_constraintError[0] = std::min(stiffness * info->fps * stretch, pullSpeed);
    info->m_lowerLimit[0] = 0;
    info->m_upperLimit[0] = maxImpulse;
}

}  // namespace Engine
