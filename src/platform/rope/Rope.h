#pragma once
#include "platform/core/Component.h"
#include "platform/rope/RopeLink.h"
#include "platform/core/Object.h"
#include "platform/core/Types.h"

#include <memory>
#include <vector>

namespace Engine {

class RopeLink;
struct RopeNative;

// A rope between two ends (RopeLinks on rigid bodies). While the ends are farther apart
// than the rest length it pulls them together; it never pushes. An end hinged to another
// body pulls that body, at the hinge point, so the light end object does not soften the
// pull. The drawn rope is a particle chain that follows the ends and never acts on bodies.
//
// Either end, its body, or the rope itself may go away or be switched off at any time:
// the rope stops pulling and keeps its last drawn shape.
class Rope final : public Component {
public:
    Rope();
    ~Rope() override;
    const char* TypeName() const override { return "Rope"; }
    unsigned WantedFrameHooks() const override { return 0; }

    void SetEnds(RopeLink* first, RopeLink* second);
    RopeLink* firstEnd() const { return first_.get(); }
    RopeLink* secondEnd() const { return second_.get(); }

    float restLength() const { return restLength_; }
    // A new length wakes both bodies: sleeping bodies would not feel it.
    void SetRestLength(float length);

    // Tuning. The pull closes the gap at stiffness x 50 per second of the stretch, at most
    // pullSpeed units per second; maxForce (0 = none) caps the force.
    float pullSpeed() const { return pullSpeed_; }
    void SetPullSpeed(float v) { pullSpeed_ = v > 0 ? v : pullSpeed_; }
    float stiffness() const { return stiffness_; }
    void SetStiffness(float v) { stiffness_ = v > 0 && v <= 1 ? v : stiffness_; }
    float maxForce() const { return maxForce_; }
    void SetMaxForce(float f) { maxForce_ = f >= 0 ? f : 0; }

    // Distance between the two points the rope pulls at (0 without both ends).
    float CurrentLength() const;
    // True while the solver holds the rope (both ends there, not both immovable).
    bool isPulling() const;

    // The drawn rope: particle positions from the first end to the second. Frames nothing
    // draws do not move it; read after them, it is settled between the ends as they are.
    const std::vector<Vector3>& Particles() const;
    static constexpr int kParticleCount = 16;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    RopeNative* native() const { return native_.get(); }

private:
    friend struct RopeNative;
    std::unique_ptr<RopeNative> native_;
    Ref<RopeLink> first_, second_;
    float restLength_ = 5.f;
    float pullSpeed_ = 20.f;
    float stiffness_ = 0.25f;
    float maxForce_ = 0.f;
    // Mutable: a chain left alone by headless frames is brought up to date when read.
    mutable std::vector<Vector3> particles_;
    mutable std::vector<Vector3> previous_;
    mutable bool chainStale_ = false;
};

}  // namespace Engine
