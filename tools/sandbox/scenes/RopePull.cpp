// A knocked-down ragdoll roped by the pelvis to a saw 7.5 units away; after 0.5 s the
// rope's rest length drops to 1 and it yanks the ragdoll into the blade.
#include "../SandboxScene.h"
#include "SceneKit.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/physics/Collision.h"

namespace Sandbox {
namespace {

// Sits on the saw and notes when it is first touched by something tagged Enemy. It asks for no
// per-frame hooks, as the collision callback is its only work.
class SawWatch : public Engine::Behaviour {
public:
    unsigned WantedFrameHooks() const override { return 0; }
    void OnCollisionEnter(const Engine::Collision& c) override {
        // The test on hitAt keeps the first contact; later ones would otherwise move the time
        // forward.
        if (c.gameObject && c.gameObject->CompareTag("Enemy") && hitAt < 0) hitAt = Engine::Time::fixedTime();
    }
    double hitAt = -1;
};

class RopePull final : public Scene {
public:
    void Build(Engine::World& w) override {
        Floor(w);
        r_ = MakeRopedRagdoll(w, {0, 0, 0}, 7.5f, 0);
        watch_ = r_.saw->AddComponent<SawWatch>();
    }
    void Update(double t) override {
        // Runs once, on the first frame at or past 0.5 s. Until then the rope is slack and the
        // ragdoll can settle on the floor.
        if (!pulled_ && t >= 0.5) {
            r_.cursor->ChangeLength(1.f);
            pulled_ = true;
            // Fixed time, like hitAt, so that the difference of the two is measured on the physics
            // clock.
            pullAt_ = Engine::Time::fixedTime();
        }
        // Counts only from the pull on, so joint gaps during settling do not enter the result.
        if (pulled_) worstGap_ = std::max(worstGap_, WorstGap(r_.ragdoll));
    }
    void Measure(nlohmann::json& out) override {
        out["restLength"] = r_.rope->restLength();
        out["ropeLength"] = r_.rope->CurrentLength();
        out["pelvisX"] = r_.ragdoll.pelvis()->transform()->position().x;
        out["worstJointGap"] = worstGap_;
        out["finite"] = Finite(r_.ragdoll);
        // Gives -1 until the rope has been pulled and the saw touched.
        out["sawReachedAfter"] = watch_->hitAt >= 0 && pulled_ ? watch_->hitAt - pullAt_ : -1.0;
    }

private:
    RopedRagdoll r_;
    SawWatch* watch_ = nullptr;
    bool pulled_ = false;
    double pullAt_ = 0;
    float worstGap_ = 0;
};

Registrar<RopePull> reg("rope_pull", "a shortened rope yanks a knocked-down 11-body ragdoll into a saw");

}  // namespace
}  // namespace Sandbox
