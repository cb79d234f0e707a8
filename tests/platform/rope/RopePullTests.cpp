/*
 * Runs one physics scene in which a rope tied to a ragdoll's pelvis is shortened in one go and
 * drags the body into a static saw. BuildScene has to come first: it places everything and lets it
 * settle with the rope slack. The test then steps one tick at a time, watching for contact, joint
 * gaps, bad numbers and rope stretch.
 */
#include "platform/rope/RopeFixture.h"

#include <cstdio>

using namespace Engine;
using QuilloTest::ContactRecorder;

namespace {

class RopePull : public QuilloTest::RopeFixture {
protected:
    // A knocked-down ragdoll lying on its back, pelvis at the origin, roped by the pelvis
    // to a static saw blade 7.5 units away along +x.
    void BuildScene() {
        Ground();
        saw = StaticBox("Saw", {7.5f, 0.8f, 0}, {0.06f, 1.6f, 1.6f});
        saw->SetTag("Deadly");
        onSaw = Record(saw);
        RagdollDesc desc;
        ragdoll = BuildRagdoll(desc, {0, 0.16f, 1.0f}, EulerDegrees({-90, 0, 0}));
        auto* onPelvis = End("End A", ragdoll.pelvis()->transform()->position(), true);
        HingeTo(onPelvis, ragdoll.pelvis());
        // The blade is 0.06 thick, so 7.5 - 0.03 is its near face. Passing false makes this end
        // kinematic, so it holds its place without a hinge.
        auto* onBlade = End("End B", {7.5f - 0.03f, 0.5f, 0}, false);
        parts = MakeRope(onPelvis, onBlade, 10.f);
        Steps(25);  // lies still, rope slack
    }
    // Matches recorded contacts to ragdoll bodies by object name.
    bool PartTouchedSaw() const {
        for (const auto& h : onSaw->collisions)
            for (auto* b : ragdoll.bodies)
                if (h.other == b->gameObject()->name()) return true;
        return false;
    }

    GameObject* saw = nullptr;
    ContactRecorder* onSaw = nullptr;
    Ragdoll ragdoll;
    RopeParts parts{};
};

}  // namespace

TEST_F(RopePull, ShortenedRopeYanksAKnockedDownRagdollIntoTheSaw) {
    BuildScene();
    ASSERT_GT(parts.rope->CurrentLength(), 7.f);
    ASSERT_LT(parts.rope->CurrentLength(), 8.f);
    parts.cursor->ChangeLength(1.f);
    EXPECT_FLOAT_EQ(parts.rope->restLength(), 1.f);
    int stepsToSaw = -1;
    float worstGap = 0, worstStretch = 0;
    bool finite = true;
    for (int i = 1; i <= 150; ++i) {
        Steps(1);
        if (stepsToSaw < 0 && PartTouchedSaw()) stepsToSaw = i;
        worstGap = std::max(worstGap, WorstJointGap(ragdoll.joints));
        finite = finite && AllFinite(ragdoll);
        // At the start the rope is over 7 long against a rest length of 1, a stretch above 600 %,
        // so the first 50 steps (1 s) are left out.
        if (i > 50) worstStretch = std::max(worstStretch, parts.rope->CurrentLength() / parts.rope->restLength() - 1.f);
    }
    std::printf("[ measured ] saw reached after %.2f s, worst joint gap %.3f, worst stretch after 1 s %.1f %%\n",
                stepsToSaw * 0.02f, worstGap, worstStretch * 100.f);
    ASSERT_GT(stepsToSaw, 0);
    // At 0.02 s a step this allows fewer than about 35 steps.
    EXPECT_LT(stepsToSaw * 0.02f, 0.7f);
    EXPECT_LT(worstGap, 0.2f);
    EXPECT_TRUE(finite);
    EXPECT_LT(worstStretch, 0.05f);
}
