#pragma once
#include "platform/physics/Joint.h"

namespace Engine {

struct SoftJointLimit {
    float limit = 0;            // degrees
    float bounciness = 0;       // 0..1
    float contactDistance = 0;  // kept for templates; the solver applies limits exactly
};

// A ball joint for ragdolls: twist about `axis` within [lowTwist, highTwist], swing about
// `swingAxis` within +-swing1 and about the third axis within +-swing2. With both swing
// limits at 0 only the twist is free.
class CharacterJoint final : public Joint {
public:
    CharacterJoint() : Joint(Kind::Character) {}
    const char* TypeName() const override { return "CharacterJoint"; }

    Vector3 swingAxis() const { return swingAxis_; }
    void SetSwingAxis(const Vector3& a) { swingAxis_ = a; Changed(); }
    SoftJointLimit lowTwistLimit() const { return lowTwist_; }
    void SetLowTwistLimit(const SoftJointLimit& l) { lowTwist_ = l; Changed(); }
    SoftJointLimit highTwistLimit() const { return highTwist_; }
    void SetHighTwistLimit(const SoftJointLimit& l) { highTwist_ = l; Changed(); }
    SoftJointLimit swing1Limit() const { return swing1_; }
    void SetSwing1Limit(const SoftJointLimit& l) { swing1_ = l; Changed(); }
    SoftJointLimit swing2Limit() const { return swing2_; }
    void SetSwing2Limit(const SoftJointLimit& l) { swing2_ = l; Changed(); }

private:
    Vector3 swingAxis_{0.f, 1.f, 0.f};
    SoftJointLimit lowTwist_{-20.f, 0, 0}, highTwist_{70.f, 0, 0};
    SoftJointLimit swing1_{40.f, 0, 0}, swing2_{40.f, 0, 0};
};

}  // namespace Engine
