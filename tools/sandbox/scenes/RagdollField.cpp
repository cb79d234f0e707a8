// Ten roped ragdolls pulled at once, the rope lengths cycling between 1 and 8: the
// benchmark's scene, here to watch and measure.
#include "RagdollField.h"
#include "../SandboxScene.h"
#include "platform/core/Time.h"

#include <chrono>

namespace Sandbox {

// The lanes share one floor, and the index i both spaces them along z (0 to 27 for ten) and keeps
// their object names distinct.
std::vector<RopedRagdoll> BuildRagdollField(Engine::World& w, int count) {
    Floor(w);
    std::vector<RopedRagdoll> out;
    for (int i = 0; i < count; ++i) out.push_back(MakeRopedRagdoll(w, {0, 0, 3.f * i}, 7.5f, i));
    return out;
}

// Acts only on the two exact phases, so step 225 (phase 75) pays out and step 226 does nothing. A
// caller that skips such a step leaves the ropes as they are until the next change.
void CycleRopes(std::vector<RopedRagdoll>& field, std::uint64_t step) {
    // 3 s per cycle: pull for 1.5 s, pay out for 1.5 s.
    const std::uint64_t phase = step % 150;
    if (phase == 0) for (auto& r : field) r.cursor->ChangeLength(1.f);
    if (phase == 75) for (auto& r : field) r.cursor->ChangeLength(8.f);
}

namespace {

class RagdollField final : public Scene {
public:
    void Build(Engine::World& w) override { field_ = BuildRagdollField(w, 10); }
    void Update(double) override {
        const auto now = std::chrono::steady_clock::now();
        // The first call has no earlier time to compare with, so n updates give n - 1 intervals,
        // which is what Measure divides by.
        if (frames_ > 0) wallMs_ += std::chrono::duration<double, std::milli>(now - last_).count();
        last_ = now;
        ++frames_;
        // Turns fixed time into a step number; adding 0.5 absorbs floating-point error before
        // truncation. At 60 frames to 50 steps per second some steps are seen twice, which just
        // sets the same length again.
        CycleRopes(field_, static_cast<std::uint64_t>(Engine::Time::fixedTime() / 0.02 + 0.5));
        // A peak over the whole run: one bad frame stays visible in later measurements.
        for (auto& r : field_) worstGap_ = std::max(worstGap_, WorstGap(r.ragdoll));
    }
    void Measure(nlohmann::json& out) override {
        bool finite = true;
        for (auto& r : field_) finite = finite && Finite(r.ragdoll);
        out["worstJointGap"] = worstGap_;
        out["finite"] = finite;
        out["wallMsPerFrame"] = frames_ > 1 ? wallMs_ / (frames_ - 1) : 0.0;
    }

private:
    std::vector<RopedRagdoll> field_;
    std::chrono::steady_clock::time_point last_;
    long frames_ = 0;
    double wallMs_ = 0;
    float worstGap_ = 0;
};

Registrar<RagdollField> reg("ragdoll_field", "10 ragdolls and 10 ropes pulling and paying out (the benchmark's scene)");

}  // namespace
}  // namespace Sandbox
