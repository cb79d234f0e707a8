#pragma once
#include "platform/physics/Joint.h"

namespace Engine {

struct JointLimits {
    float min = 0, max = 0;  // degrees
};

// Rotation about one axis only.
class HingeJoint final : public Joint {
public:
    HingeJoint() : Joint(Kind::Hinge) {}
    const char* TypeName() const override { return "HingeJoint"; }

    bool useLimits() const { return useLimits_; }
    void SetUseLimits(bool v) { useLimits_ = v; Changed(); }
    JointLimits limits() const { return limits_; }
    void SetLimits(const JointLimits& l) { limits_ = l; Changed(); }
    // Current angle about the axis, degrees.
    float angle() const;

private:
    bool useLimits_ = false;
    JointLimits limits_;
};

}  // namespace Engine
