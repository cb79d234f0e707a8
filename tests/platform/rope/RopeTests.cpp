/*
 * Each test builds a small physics scene through the fixture, ties two ends together with a rope,
 * steps the simulation and then reads positions, velocities and the rope's own figures. MakeRope
 * hands back the rope, which reports its length, its particles and whether it pulls, and a cursor,
 * which changes the rest length while the scene runs. A rope shorter than the gap between its ends
 * pulls them together; a longer one leaves them alone. Tests that compare several set-ups call
 * TearDown and SetUp inside their loop, so pointers from one pass must not be used in the next.
 */
#include "platform/rope/RopeFixture.h"

using namespace Engine;

namespace {
class Ropes : public QuilloTest::RopeFixture {
protected:
    // A free ball with its own link, roped to a fixed end 6 units away, no gravity.
    struct Tether { RigidBody* ball; RopeLink* ballLink; RopeParts parts; };
    // The rest length of 1 against a gap of 6 makes the rope 5 units too short from the first
    // step, so a ball that stays put can only be the flag's doing.
    Tether MakeTether(bool flag) {
        auto* ball = Sphere("Ball", {0, 5, 0}, 0.3f);
        ball->SetUseGravity(false);
        auto* link = ball->gameObject()->AddComponent<RopeLink>();
        link->SetKinematicForParticles(flag);
        auto* anchor = End("Anchor", {6, 5, 0}, false);
        return {ball, link, MakeRope(link, anchor, 1.f)};
    }
};
}  // namespace

TEST_F(Ropes, KinematicForParticlesFlagKeepsTheRopeOffADynamicBody) {
    float moved[2];
    for (bool flag : {false, true}) {
        // The framework has already run SetUp before the body starts, so each pass tears that
        // world down first and builds a new one. Otherwise the second ball would share the scene
        // with the first.
        TearDown();
        SetUp();
        auto t = MakeTether(flag);
        Steps(25);
        // The bool doubles as the index: moved[0] is the run without the flag, moved[1] the run
        // with it.
        moved[flag] = glm::length(t.ball->transform()->position() - Vector3(0, 5, 0));
    }
    // A full pull brings the ball from 6 units away to about 1, a move of about 5, so 4 leaves a
    // margin. The other bound is relative: had the free ball moved 4.5, the held one may move less
    // than 0.045.
    EXPECT_GT(moved[false], 4.f);
    EXPECT_LT(moved[true], 0.01f * moved[false]);
}

TEST_F(Ropes, FlagClearedLaterStartsThePull) {
    auto t = MakeTether(true);
    Steps(10);
    // No speed may build up while the flag is set, or the later motion could not be put down to
    // clearing it.
    EXPECT_LT(glm::length(t.ball->velocity()), 1e-4f);
    t.ballLink->SetKinematicForParticles(false);
    // Starts above the initial gap of 6 so that the first reading replaces it. The minimum is
    // kept, not the last reading, because with no gravity to settle it the ball may move away
    // again after it has come close.
    float closest = 10;
    for (int i = 0; i < 40; ++i) {
        Steps(1);
        closest = std::min(closest, t.parts.rope->CurrentLength());
    }
    EXPECT_LE(closest, 1.05f);
}

// The lengths go 2, 4, 1, 3 on one rope, so both paying out and reeling in are tried from a state
// the previous length left behind.
TEST_F(Ropes, HangingWeightHoldsTheRestLengthAsItChanges) {
    auto* weight = Sphere("Weight", {0, 5, 0}, 0.2f);
    weight->SetDrag(1.f);  // settles instead of swinging for ever
    auto* link = weight->gameObject()->AddComponent<RopeLink>();
    auto* hook = End("Hook", {0, 10, 0}, false);
    auto parts = MakeRope(link, hook, 2.f);
    struct Case { float length; };
    for (Case c : {Case{2.f}, Case{4.f}, Case{1.f}, Case{3.f}}) {
        parts.cursor->ChangeLength(c.length);
        EXPECT_FLOAT_EQ(parts.rope->restLength(), c.length);
        Steps(150);
        EXPECT_NEAR(parts.rope->CurrentLength(), c.length, 0.05f * c.length) << "rest length " << c.length;
        // A settled weight hangs straight below the hook at y 10. With length 4 it should be at y
        // 6, give or take 0.05 * 4 + 0.02 = 0.22.
        EXPECT_NEAR(weight->transform()->position().y, 10.f - c.length, 0.05f * c.length + 0.02f);
    }
    // A negative length is taken as zero, unlike NaN, which is refused and leaves the old length
    // standing.
    parts.cursor->ChangeLength(-5.f);
    EXPECT_FLOAT_EQ(parts.rope->restLength(), 0.f);
}

TEST_F(Ropes, NewRestLengthWakesASleepingBody) {
    Ground();
    auto* crate = Box("Crate", {0, 0.5f, 0});
    auto* link = crate->gameObject()->AddComponent<RopeLink>();
    auto* anchor = End("Anchor", {5, 0.5f, 0}, false);
    // Rest length 10 over a gap of 5 is slack, so the rope leaves the crate to come to rest on the
    // ground and fall asleep.
    auto parts = MakeRope(link, anchor, 10.f);
    Steps(200);
    // Must hold before going on: a crate that was still awake would move anyway and prove nothing
    // about waking.
    ASSERT_TRUE(crate->IsSleeping());
    parts.cursor->ChangeLength(1.f);
    Steps(50);
    // With length 1 the crate can come to about x 4; 3 shows a real pull and leaves room for
    // friction.
    EXPECT_GT(crate->transform()->position().x, 3.f);
}

TEST_F(Ropes, PullActsOnTheBodyTheEndIsHingedTo) {
    // Without the hinge only the light end would come; with it the target is pulled.
    for (bool hinged : {false, true}) {
        TearDown();
        SetUp();
        auto* target = Box("Target", {0, 5, 0}, {1, 1, 1});
        target->SetUseGravity(false);
        auto* end = End("End", {0.5f, 5, 0}, true);
        end->rigidBody()->SetUseGravity(false);
        // The only difference between the two passes. The rope is tied to the small end in both,
        // so a moving target shows the pull going through the hinge.
        if (hinged) HingeTo(end, target);
        StaticBox("Wall", {7, 5, 0}, {1, 3, 3});
        auto* anchor = End("Anchor", {6.5f, 5, 0}, false);
        auto parts = MakeRope(end, anchor, 1.f);
        Steps(40);
        if (hinged) {
            // The anchor at x 6.5 less the rest length of 1 puts the end near 5.5. The target's
            // centre trails it by 0.5, so about 5 is expected and 4.5 is the bound.
            EXPECT_GT(target->transform()->position().x, 4.5f);
            // The hinge point is turned from the target's local space into world space, so the
            // check still holds when the target has rotated on the way.
            EXPECT_LT(glm::length(end->transform()->position() - target->transform()->TransformPoint({0.5f, 0, 0})), 0.05f);
        } else {
            EXPECT_LT(std::abs(target->transform()->position().x), 0.1f);
            EXPECT_GT(end->transform()->position().x, 4.5f);
        }
        (void)parts;
    }
}

TEST_F(Ropes, SlackRopeNeverPushesAndItsParticlesHangBetweenTheEnds) {
    auto* ball = Sphere("Ball", {0, 5, 0}, 0.2f);
    auto* link = ball->gameObject()->AddComponent<RopeLink>();
    auto* anchor = End("Anchor", {4, 5, 0}, false);
    auto parts = MakeRope(link, anchor, 8.f);  // slack: the ball falls freely
    auto* free = Sphere("Free", {10, 5, 0}, 0.2f);
    Steps(20);
    // The second ball starts at the same height with the same radius but no rope, so it gives the
    // expected fall without working it out. A push or drag from the slack rope would show as a
    // height difference.
    EXPECT_NEAR(ball->transform()->position().y, free->transform()->position().y, 1e-4f);
    const auto& p = parts.rope->Particles();
    ASSERT_EQ(p.size(), static_cast<std::size_t>(Rope::kParticleCount));
    EXPECT_LT(glm::length(p.front() - ball->transform()->position()), 1e-4f);
    EXPECT_LT(glm::length(p.back() - anchor->transform()->position()), 1e-4f);

    // Between two fixed ends a slack chain sags in the middle.
    ball->SetIsKinematic(true);
    // The ball has been falling for 20 steps, so it goes back level with the anchor; being
    // kinematic, it now stays there.
    ball->transform()->SetPosition({0, 5, 0});
    Steps(60);
    float lowest = 10;
    for (const auto& q : parts.rope->Particles()) {
        EXPECT_TRUE(QuilloTest::Finite(q));
        lowest = std::min(lowest, q.y);
    }
    // Eight units of rope over a gap of 4 have plenty to spare: pulled into a V they would reach
    // sqrt(16 - 4), about 3.5, below the ends at y 5. Only 1 unit of sag is asked for.
    EXPECT_LT(lowest, 4.f);
    // With level ends at x 0 and 4 the chain hangs evenly, so its middle particle belongs near x
    // 2.
    EXPECT_LT(std::abs(parts.rope->Particles()[Rope::kParticleCount / 2].x - 2.f), 0.5f);
}

// The chain is only looked at, so headless frames leave it; read after them it hangs
// between the ends where they are now, much as a chain drawn all along would.
TEST_F(Ropes, ChainReadAfterHeadlessFramesHangsLikeADrawnOne) {
    struct Case {
        const char* name;
        Vector3 anchor;
        float restLength;
    };
    // Slack and sagging, taut and straight, slack with one end well above the other.
    const Case cases[] = {{"slack", {4, 5, 0}, 7.f}, {"taut", {4, 5, 0}, 3.f}, {"steep", {1, 9, 0}, 6.f}};
    // Each case keeps its character after the ball moves to (-1, 4, 0). The gap becomes about 5.1
    // for the first two, under the slack 7 and over the taut 3, and about 5.4 for the steep one,
    // still under 6.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Vector3> chain[2];
        Vector3 ballAt[2];
        for (bool drawn : {true, false}) {
            TearDown();
            SetUp();
            world->SetRendering(drawn);
            auto* ball = Sphere("Ball", {0, 5, 0}, 0.2f);
            ball->SetIsKinematic(true);
            auto* link = ball->gameObject()->AddComponent<RopeLink>();
            auto* anchor = End("Anchor", c.anchor, false);
            auto parts = MakeRope(link, anchor, c.restLength);
            Steps(20);
            // The ends move while nothing draws: the chain must follow them when read.
            ball->transform()->SetPosition({-1, 4, 0});
            Steps(250);  // long enough for the drawn chain to come to rest
            // Copied out because the rope goes with its world at the next TearDown. Index 1 holds
            // the drawn chain, index 0 the headless one.
            chain[drawn] = parts.rope->Particles();
            ballAt[drawn] = ball->transform()->position();
        }
        // The sizes are settled first, since front(), back() and the shared index below rely on
        // them.
        ASSERT_EQ(chain[false].size(), static_cast<std::size_t>(Rope::kParticleCount));
        ASSERT_EQ(chain[true].size(), chain[false].size());
        EXPECT_LT(glm::length(chain[false].front() - ballAt[false]), 1e-4f);
        EXPECT_LT(glm::length(chain[false].back() - c.anchor), 1e-4f);
        for (std::size_t i = 0; i < chain[true].size(); ++i) {
            EXPECT_TRUE(QuilloTest::Finite(chain[false][i]));
            EXPECT_LT(glm::length(chain[false][i] - chain[true][i]), 0.05f) << "particle " << i;
        }
    }
}

TEST_F(Ropes, EndsOrBodiesGoingAwayFirstStopThePullWithoutCrashing) {
    enum class Gone { FirstEndObject, FirstLinkOnly, HingedBody, RopeSwitchedOff, RopeDestroyed, EndSwitchedOff };
    for (Gone gone : {Gone::FirstEndObject, Gone::FirstLinkOnly, Gone::HingedBody, Gone::RopeSwitchedOff, Gone::RopeDestroyed,
                      Gone::EndSwitchedOff}) {
        TearDown();
        SetUp();
        auto* target = Box("Target", {0, 5, 0});
        target->SetUseGravity(false);
        auto* end = End("End", {0.5f, 5, 0}, true);
        end->rigidBody()->SetUseGravity(false);
        HingeTo(end, target);
        auto* anchor = End("Anchor", {8, 5, 0}, false);
        auto parts = MakeRope(end, anchor, 1.f);
        Steps(5);
        // Each case has to take something away from a rope that is really pulling; removing a part
        // of an idle rope would pass trivially.
        ASSERT_TRUE(parts.rope->isPulling());
        switch (gone) {
            case Gone::FirstEndObject: world->Destroy(end->gameObject()); break;
            // Removes the component alone: the end's object, its body and the hinge to the target
            // remain.
            case Gone::FirstLinkOnly: world->Destroy(end); break;
            case Gone::HingedBody: world->Destroy(target->gameObject()); break;
            case Gone::RopeSwitchedOff: parts.rope->gameObject()->SetActive(false); break;
            case Gone::RopeDestroyed: world->Destroy(parts.rope->gameObject()); break;
            case Gone::EndSwitchedOff: end->gameObject()->SetActive(false); break;
        }
        Steps(3);
        if (gone == Gone::HingedBody) {
            // Its end is still there and now takes the pull itself.
            EXPECT_TRUE(parts.rope->isPulling());
        } else if (gone != Gone::RopeDestroyed) {
            // The number printed on failure is the position in Gone, so 3 means RopeSwitchedOff.
            // RopeDestroyed is kept out of this branch because parts.rope may not be touched after
            // it.
            EXPECT_FALSE(parts.rope->isPulling()) << static_cast<int>(gone);
            parts.cursor->ChangeLength(0.5f);  // harmless on a rope that holds nothing
            for (const auto& q : parts.rope->Particles()) EXPECT_TRUE(QuilloTest::Finite(q));
        }
        // HingedBody is left out because it destroyed the target that this block reads.
        if (gone != Gone::HingedBody) {
            // Whatever the rope held drifts on and is pulled no more.
            const Vector3 v = target->velocity();
            Steps(10);
            // The target has no gravity, so without a pull its velocity should stay as it was; a
            // rope still tugging would change it within 10 steps.
            EXPECT_NEAR(glm::length(target->velocity() - v), 0.f, 1e-3f);
        }
    }
}

TEST_F(Ropes, SwitchedOffRopeLetsGoAndResumesWhenSwitchedOn) {
    // Starts exactly the rest length of 2 below the hook, so the rope holds it near y 8 and a
    // later height under 7 can only come from letting go.
    auto* weight = Sphere("Weight", {0, 8, 0}, 0.2f);
    weight->SetDrag(1.f);
    auto* link = weight->gameObject()->AddComponent<RopeLink>();
    auto* hook = End("Hook", {0, 10, 0}, false);
    auto parts = MakeRope(link, hook, 2.f);
    Steps(50);
    parts.rope->gameObject()->SetActive(false);
    Steps(30);
    EXPECT_LT(weight->transform()->position().y, 7.f);  // dropped
    parts.rope->gameObject()->SetActive(true);
    Steps(150);
    // The rope comes back stretched well past 2, so it has to haul the weight up again, not merely
    // stop the fall.
    EXPECT_NEAR(parts.rope->CurrentLength(), 2.f, 0.1f);
}

TEST_F(Ropes, BadRestLengthIsRefusedWithAMessage) {
    QuilloTest::LogCapture log;
    auto t = MakeTether(false);
    t.parts.cursor->ChangeLength(std::nanf(""));
    // The refused value leaves the length MakeTether gave the rope.
    EXPECT_FLOAT_EQ(t.parts.rope->restLength(), 1.f);
    EXPECT_TRUE(log.Contains("rest length"));
    // A cursor on an object without a rope has nothing to change; the call has to end in a message
    // instead of a crash.
    auto* lonely = world->CreateObject("Lonely")->AddComponent<RopeCursor>();
    lonely->ChangeLength(2.f);
    EXPECT_TRUE(log.Contains("has no Rope"));
}
