/*
 * Runs tweens on a test world and checks the values they write, the callbacks they make and how
 * they end. A test creates a tween, sets its options on the returned handle, then moves the clock
 * with Advance or Frames, which is when the tween writes its target. Expected positions follow
 * from elapsed time, duration and ease, with exact comparison where a tween must land on its end.
 * Time scale belongs to Time and not to a tween, so tests that change it set it back to 1.
 * Callbacks capture locals by reference, so those locals must outlive the frames that run them.
 */
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/tween/Tweens.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;
using QuilloTest::LogCapture;

namespace {

class TweenTest : public QuilloTest::WorldFixture {
protected:
    Transform* Make(const std::string& name, const Vector3& pos = Vector3(0)) {
        Transform* t = world->CreateObject(name)->transform();
        t->SetPosition(pos);
        return t;
    }
};

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Same orientation, whichever sign the quaternion has.
void ExpectSameRotation(const Quaternion& a, const Quaternion& b, float eps = 1e-3f) {
    // A quaternion and its negative are the same rotation, hence the absolute value. The dot
    // product is the cosine of half the angle between the two, so the default eps of 0.001 accepts
    // a difference of about 5 degrees.
    EXPECT_GT(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.f - eps);
}

}  // namespace

// ---- timing and completion ---------------------------------------------------------------

TEST_F(TweenTest, MoveLandsExactlyOnItsEndAndCompletesOnce) {
    Transform* t = Make("box", {1, 2, 3});
    int completed = 0;
    // OutBack goes past the end and returns, so the exact landing checked below does not come from
    // simply stopping at the target.
    Tween tw = Tweens::Move(t, {5, 2, -1}, 0.5f).SetEase(Ease::OutBack).OnComplete([&] { ++completed; });
    EXPECT_TRUE(tw.IsActive());
    Advance(0.25);
    EXPECT_NE(t->position(), Vector3(5, 2, -1));
    EXPECT_TRUE(tw.IsPlaying());
    Advance(0.25);
    EXPECT_EQ(t->position(), Vector3(5, 2, -1));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tw.IsActive());
    Advance(0.5);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    // Calls on a finished tween's handle do nothing.
    tw.SetDelay(1).Kill(true);
    // Kill with true would run the completion callback of a live tween, so the unchanged count
    // shows that the old handle reaches nothing.
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, TimeScaleZeroFreezesScaledTweensButNotUnscaledOnes) {
    Transform* scaled = Make("scaled");
    Transform* unscaled = Make("unscaled");
    Tweens::Move(scaled, {10, 0, 0}, 1.f).SetEase(Ease::Linear);
    Tweens::Move(unscaled, {10, 0, 0}, 1.f).SetEase(Ease::Linear).SetUnscaled();
    Time::SetTimeScale(0);
    Advance(0.5);
    EXPECT_EQ(scaled->position().x, 0.f);
    EXPECT_NEAR(unscaled->position().x, 5.f, 0.01f);
    Time::SetTimeScale(2);
    // At scale 2 these 0.25 s count as 0.5 s for the scaled tween, which moves from 0 to 5. The
    // unscaled one has now had 0.75 s in all and stands at 7.5.
    Advance(0.25);
    EXPECT_NEAR(scaled->position().x, 5.f, 0.01f);
    EXPECT_NEAR(unscaled->position().x, 7.5f, 0.01f);
    // The expectations above do not leave the test when they fail, so this line runs either way.
    Time::SetTimeScale(1);
}

TEST_F(TweenTest, DelayWaitsAndStartValuesAreTakenWhenItEnds) {
    Transform* t = Make("box");
    bool started = false;
    Tweens::Move(t, {10, 0, 0}, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] { started = true; });
    Advance(0.25);
    t->SetPosition({4, 0, 0});  // moved while the tween waits: it starts from here
    // The clock is now at 0.45, just short of the 0.5 s delay.
    Advance(0.2);
    EXPECT_FALSE(started);
    EXPECT_EQ(t->position().x, 4.f);
    Advance(0.3);
    EXPECT_TRUE(started);
    // At 0.75 s the tween has had 0.25 s of its 0.5 s, half the way from 4 to 10, which is 7. Had
    // it taken its start value on creation, it would be at 5.
    EXPECT_NEAR(t->position().x, 4.f + 6.f * 0.5f, 0.15f);
    Advance(0.3);
    EXPECT_EQ(t->position().x, 10.f);
}

TEST_F(TweenTest, PauseHoldsAndPlayResumes) {
    Transform* t = Make("box");
    Tween tw = Tweens::Move(t, {6, 0, 0}, 0.6f).SetEase(Ease::Linear);
    Advance(0.2);
    tw.Pause();
    const float x = t->position().x;
    Advance(0.5);
    EXPECT_EQ(t->position().x, x);
    EXPECT_TRUE(tw.IsActive());
    EXPECT_FALSE(tw.IsPlaying());
    EXPECT_EQ(Tweens::Play(t), 1);
    // 0.2 s were played before the pause, so another 0.4 s finish the 0.6 s. The paused time does
    // not count.
    Advance(0.4);
    EXPECT_EQ(t->position().x, 6.f);
}

// ---- loops ---------------------------------------------------------------------------------

TEST_F(TweenTest, LoopsEndWhereTheirTypeSays) {
    // The end follows from the loop type. Restart always finishes at 10. Yoyo finishes at 10 after
    // an odd count and back at 0 after an even one. Incremental adds 10 per loop, so three loops
    // give 30.
    struct Case { int loops; LoopType type; float end; int steps; };
    const Case cases[] = {
        {2, LoopType::Restart, 10, 2},     {2, LoopType::Yoyo, 0, 2},  {3, LoopType::Yoyo, 10, 3},
        {3, LoopType::Incremental, 30, 3}, {1, LoopType::Yoyo, 10, 1}, {10, LoopType::Yoyo, 0, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.loops) + " loops of type " + std::to_string(static_cast<int>(c.type)));
        Transform* t = Make("box");
        int steps = 0, completes = 0;
        Tweens::Move(t, {10, 0, 0}, 0.1f)
            .SetEase(Ease::InCubic)
            .SetLoops(c.loops, c.type)
            .OnStepComplete([&] { ++steps; })
            .OnComplete([&] { ++completes; });
        // The extra 0.05 s takes the clock past the last loop, so a further step or a second
        // completion would show.
        Advance(0.1 * c.loops + 0.05);
        EXPECT_EQ(t->position().x, c.end);
        EXPECT_EQ(steps, c.steps);
        EXPECT_EQ(completes, 1);
    }
}

TEST_F(TweenTest, YoyoPlaysBackwardsThroughTheSameCurve) {
    float v = 0;
    Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.f, 1.f).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
    Advance(0.5);
    EXPECT_NEAR(v, 0.25f, 0.02f);
    // At 1.5 s the return is half done and reads InQuad at 0.5 again, which is 0.25. Easing the
    // way back as a new movement from 1 to 0 would give 0.75.
    Advance(1.0);  // halfway back: the same point of the curve
    EXPECT_NEAR(v, 0.25f, 0.02f);
}

TEST_F(TweenTest, InfiniteLoopsRunUntilKilledAndACompletedEndlessTweenEndsItsLoop) {
    Transform* t = Make("spinner");
    int completes = 0;
    Tween tw = Tweens::Move(t, {1, 0, 0}, 0.2f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental).OnComplete([&] {
        ++completes;
    });
    // 1.1 s over loops of 0.2 s is five and a half loops: five completed, and at one unit a loop
    // the position is 5.5. Completing then finishes the sixth and stops at 6.
    Advance(1.1);
    EXPECT_TRUE(tw.IsActive());
    EXPECT_EQ(tw.CompletedLoops(), 5);
    EXPECT_NEAR(t->position().x, 5.5f, 0.05f);
    tw.Complete();
    EXPECT_EQ(t->position().x, 6.f);  // the end of the loop it was in
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(tw.IsActive());
}

// ---- killing and lifetime ------------------------------------------------------------------

TEST_F(TweenTest, KillingATargetsTweensRunsNoCallbackUnlessAskedToComplete) {
    Transform* a = Make("a");
    Transform* b = Make("b");
    std::vector<std::string> calls;
    Tweens::Move(a, {1, 0, 0}, 1.f).OnComplete([&] { calls.push_back("a move"); });
    Tweens::Scale(a, 2.f, 1.f).OnComplete([&] { calls.push_back("a scale"); });
    Tweens::Move(b, {1, 0, 0}, 1.f).OnComplete([&] { calls.push_back("b move"); });
    Advance(0.2);
    EXPECT_TRUE(Tweens::IsTweening(a));
    // The count covers every tween on the target, here the move and the scale.
    EXPECT_EQ(Tweens::Kill(a), 2);
    EXPECT_FALSE(Tweens::IsTweening(a));
    Advance(1.0);
    EXPECT_EQ(calls, (std::vector<std::string>{"b move"}));
    const Vector3 stopped = a->position();
    EXPECT_LT(stopped.x, 1.f);  // stays where it was stopped

    Tweens::Move(b, {3, 0, 0}, 1.f).OnComplete([&] { calls.push_back("b again"); });
    // With true the tween jumps to its end value and runs its callback before it goes.
    EXPECT_EQ(Tweens::Kill(b, true), 1);
    EXPECT_EQ(b->position(), Vector3(3, 0, 0));
    EXPECT_EQ(calls.back(), "b again");
}

TEST_F(TweenTest, KillAllAndKillInsideACallbackAreSafe) {
    Transform* a = Make("a");
    int completes = 0;
    Tween self;
    // The handle is declared first so that the lambda can capture it by reference. It is assigned
    // before any frame runs the callback. Although Kill is called with true, OnComplete must not
    // run from inside the step callback.
    self = Tweens::Move(a, {1, 0, 0}, 0.1f).OnStepComplete([&] { self.Kill(true); }).OnComplete([&] { ++completes; });
    // All three end in the same frame, so the expected count relies on this tween's turn coming
    // before that of the one created next.
    Tweens::Move(Make("b"), {1, 0, 0}, 0.1f).OnComplete([&] { Tweens::KillAll(); });
    Tweens::Move(Make("c"), {1, 0, 0}, 0.1f).OnComplete([&] { ++completes; });
    Advance(0.2);
    // The first ends from inside its own callback; the second kills the third before it runs.
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, ADestroyedTargetEndsItsTweenQuietly) {
    GameObject* go = world->CreateObject("doomed");
    int calls = 0;
    Tween move = Tweens::Move(go->transform(), {5, 0, 0}, 0.5f).OnComplete([&] { ++calls; }).OnUpdate([&] { ++calls; });
    struct Fill : Behaviour { float amount = 0; };
    auto* fill = go->AddComponent<Fill>();
    // The getter and setter hold a raw pointer to the component. SetTarget ties the tween to it;
    // without that the tween would go on using the pointer after the object is destroyed.
    Tween value = Tweens::To([fill] { return fill->amount; }, [fill](float v) { fill->amount = v; }, 1.f, 0.5f).SetTarget(fill);
    Advance(0.1);
    // OnUpdate has already been counted, so the count starts again from 0 just before the object
    // goes.
    calls = 0;
    world->Destroy(go);
    Advance(1.0);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(value.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    // Killing a dead target's tweens with complete does not reach it either.
    EXPECT_EQ(Tweens::Kill(static_cast<const void*>(go), true), 0);
}

TEST_F(TweenTest, AHandleFromAnEarlierWorldMatchesNothing) {
    Tween old = Tweens::Move(Make("a"), {1, 0, 0}, 1.f);
    // The new world is built before the assignment destroys the old one, so the two exist side by
    // side for a moment. The old handle must neither look active nor kill the first tween of the
    // new world.
    world = std::make_unique<World>();
    Tween fresh = Tweens::Move(world->CreateObject("b")->transform(), {1, 0, 0}, 1.f);
    EXPECT_FALSE(old.IsActive());
    old.Kill();
    EXPECT_TRUE(fresh.IsActive());
}

// ---- errors ----------------------------------------------------------------------------------

TEST_F(TweenTest, ExceptionsInCallbacksAreLoggedAndDoNotEscapeTheFrame) {
    LogCapture log;
    Transform* t = Make("thrower");
    int completes = 0;
    Tweens::Move(t, {1, 0, 0}, 0.1f).OnUpdate([] { throw std::runtime_error("update broke"); }).OnComplete([&] {
        ++completes;
        throw std::runtime_error("complete broke");
    });
    float v = 0;
    // This tween lasts 1 s, longer than the 0.3 s played below. The active count can therefore
    // reach 0 only if the exception stopped it.
    Tweens::To([&] { return v; }, [](float) { throw std::runtime_error("setter broke"); }, 1.f, 1.f);
    Tween other = Tweens::Move(Make("other"), {1, 0, 0}, 0.1f);
    EXPECT_NO_THROW(Advance(0.3));
    EXPECT_EQ(t->position().x, 1.f);  // the tween itself carried on
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(log.Contains("OnUpdate of Move tween on 'thrower' failed: update broke"));
    EXPECT_TRUE(log.Contains("OnComplete of Move tween on 'thrower' failed: complete broke"));
    // A setter that throws stops its own tween, once.
    EXPECT_TRUE(log.Contains("Value tween failed and was stopped: setter broke"));
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    EXPECT_FALSE(other.IsActive());
}

TEST_F(TweenTest, MisuseIsReportedAndHarmless) {
    LogCapture log;
    EXPECT_FALSE(Tweens::Move(nullptr, {1, 0, 0}, 1.f).IsActive());
    EXPECT_TRUE(log.Contains("A move tween was given no transform"));
    EXPECT_FALSE(Tweens::To(std::function<float()>{}, [](float) {}, 1.f, 1.f).IsActive());
    // Negative and NaN durations finish at once rather than never.
    Transform* t = Make("box");
    int done = 0;
    Tweens::Move(t, {2, 0, 0}, -1.f).OnComplete([&] { ++done; });
    // Endless loops of a tween with no usable duration must still end, so both completions are
    // expected after a single frame.
    Tweens::Scale(t, 3.f, std::nanf("")).SetLoops(-1).OnComplete([&] { ++done; });
    Frames(1);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(t->position().x, 2.f);
    EXPECT_EQ(t->localScale(), Vector3(3));
}

// ---- options ---------------------------------------------------------------------------------

TEST_F(TweenTest, RelativeFromAndSpeedBased) {
    Transform* a = Make("a", {1, 1, 1});
    // The end value is added to the start: (1, 1, 1) plus (2, 0, 0) gives (3, 1, 1).
    Tweens::Move(a, {2, 0, 0}, 0.2f).SetRelative();
    Transform* b = Make("b", {1, 0, 0});
    // From swaps the direction: the tween begins at 5 and ends at 1, where the object stood.
    Tweens::Move(b, {5, 0, 0}, 0.2f).From();
    EXPECT_EQ(b->position().x, 5.f);  // jumps to the from value at once
    Transform* c = Make("c");
    // The third argument is a speed here, so 10 units at 4 a second take 2.5 s, and after 0.3 s
    // the object has covered 1.2.
    Tween speed = Tweens::Move(c, {10, 0, 0}, 4.f).SetSpeedBased().SetEase(Ease::Linear);  // 4 units a second
    Advance(0.3);
    EXPECT_EQ(a->position(), Vector3(3, 1, 1));
    EXPECT_EQ(b->position().x, 1.f);
    EXPECT_FLOAT_EQ(speed.Duration(), 2.5f);
    EXPECT_NEAR(c->position().x, 1.2f, 0.05f);
    Advance(2.3);
    EXPECT_EQ(c->position().x, 10.f);
}

TEST_F(TweenTest, ValueTweensOfEachTypeAndTheDefaultEase) {
    float f = 0;
    Vector2 v2(0);
    Color col = Color::White();
    Tweens::To([&] { return f; }, [&](float x) { f = x; }, 4.f, 0.5f);
    Tweens::To([&] { return v2; }, [&](Vector2 x) { v2 = x; }, Vector2(2, -2), 0.5f).SetEase(Ease::Linear);
    Tweens::To([&] { return col; }, [&](Color c) { col = c; }, Color(1, 1, 1, 0), 0.5f).SetEase(Ease::Linear);
    Advance(0.25);
    // Halfway through, OutQuad is at 1 - 0.5^2 = 0.75, so the value is near 3. The linear tweens
    // below are at half their change.
    EXPECT_NEAR(f, 4.f * 0.75f, 0.05f);  // OutQuad unless told otherwise
    EXPECT_NEAR(v2.x, 1.f, 0.05f);
    EXPECT_NEAR(col.a, 0.5f, 0.05f);
    EXPECT_EQ(col.r, 1.f);
    Advance(0.25);
    EXPECT_EQ(f, 4.f);
    EXPECT_EQ(v2, Vector2(2, -2));
    EXPECT_EQ(col, Color(1, 1, 1, 0));
}

TEST_F(TweenTest, DelayedCallIsKillableAndCanRunUnscaled) {
    int fired = 0;
    // The two calls add 1 and 10, so the total shows which of them ran. The time scale is 0
    // throughout, and only the unscaled call can reach its 0.5 s.
    Tweens::DelayedCall(0.5f, [&] { ++fired; }, true);
    Tween killed = Tweens::DelayedCall(0.5f, [&] { fired += 10; });
    Time::SetTimeScale(0);
    Advance(0.3);
    killed.Kill();
    Advance(0.3);
    EXPECT_EQ(fired, 1);
    Time::SetTimeScale(1);
}

// ---- transform kinds -------------------------------------------------------------------------

TEST_F(TweenTest, JumpArcsToItsPowerAndLands) {
    Transform* one = Make("one");
    Transform* two = Make("two");
    Tweens::Jump(one, {4, 0, 0}, 1.f, 1, 1.f).SetEase(Ease::Linear);
    Tweens::Jump(two, {4, 2, 0}, 1.f, 2, 1.f).SetEase(Ease::Linear);
    Advance(0.25);
    // Two hops in 1 s make each last 0.5 s, so 0.25 s is the top of the first. The straight line
    // to the end is at 0.5 there, and the jump power adds 1.
    EXPECT_NEAR(two->position().y, 0.5f + 1.f, 0.05f);  // top of the first hop, above the rising line
    Advance(0.25);
    EXPECT_NEAR(one->position().y, 1.f, 0.01f);
    EXPECT_NEAR(one->position().x, 2.f, 0.05f);
    EXPECT_NEAR(two->position().y, 1.f, 0.05f);  // between hops: on the line
    Advance(0.5);
    EXPECT_EQ(one->position(), Vector3(4, 0, 0));
    EXPECT_EQ(two->position(), Vector3(4, 2, 0));
}

TEST_F(TweenTest, RotateModes) {
    // Headings are kept within one turn, so a half-way value can look unlike its sum. The shortest
    // way to 270 is -90, and half of that is -45, read as 315. Added rotation starts at 30: half
    // of 90 gives 75, and the whole gives 120.
    struct Case { RotateMode mode; Vector3 euler; float expectHalfY; float expectEndY; };
    // Half-way headings about the up axis, from 0 degrees.
    const Case cases[] = {
        {RotateMode::Shortest, {0, 270, 0}, 315, 270},  // turns -90 the short way
        {RotateMode::Beyond360, {0, 270, 0}, 135, 270},
        {RotateMode::Beyond360, {0, 720, 0}, 0, 0},     // two full turns
        {RotateMode::LocalAxisAdd, {0, 90, 0}, 75, 120},  // added to the 30 it starts at
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Transform* t = Make("r");
        // The value -1 means not sampled yet, so only the first update at or past the middle is
        // kept.
        float halfway = -1;
        bool quarterSeen = false;
        if (c.mode == RotateMode::LocalAxisAdd) t->SetLocalEulerAngles({0, 30, 0});
        Tween tw = Tweens::LocalRotate(t, c.euler, 1.f, c.mode).SetEase(Ease::Linear);
        // The callback is attached after the handle has been assigned, because it asks that handle
        // for the elapsed time.
        tw.OnUpdate([&] {
            if (tw.Elapsed() >= 0.5f && halfway < 0) halfway = t->localEulerAngles().y;
            // Two full turns read 0 at the start, the middle and the end alike. Only the quarter
            // point, 720 / 4 = 180, shows that the object turns at all.
            if (tw.Elapsed() >= 0.25f && !quarterSeen && c.euler.y == 720) {
                quarterSeen = true;
                EXPECT_NEAR(t->localEulerAngles().y, 180.f, 2.f);
            }
        });
        Advance(1.05);
        EXPECT_NEAR(halfway, c.expectHalfY, 1.5f);
        ExpectSameRotation(t->localRotation(), EulerDegrees({0, c.expectEndY, 0}));
    }
}

TEST_F(TweenTest, IncrementalAddedRotationKeepsTurning) {
    Transform* t = Make("wheel");
    // Three loops of 90 degrees add up to 270, and the last ends at 0.75 s.
    Tweens::LocalRotate(t, {90, 0, 0}, 0.25f, RotateMode::LocalAxisAdd).SetEase(Ease::Linear).SetLoops(3, LoopType::Incremental);
    Advance(0.8);
    ExpectSameRotation(t->localRotation(), EulerDegrees({270, 0, 0}));
}

TEST_F(TweenTest, LookAtEndsFacingThePointAndCanStayUpright) {
    Transform* free = Make("free");
    Transform* upright = Make("upright");
    const Vector3 point(3, 3, 0);
    Tweens::LookAt(free, point, 0.5f);
    Tweens::LookAt(upright, point, 0.5f, true);
    Advance(0.6);
    ExpectNear(free->forward(), glm::normalize(point));
    // Staying upright drops the height difference, so (3, 3, 0) becomes a level heading along x.
    ExpectNear(upright->forward(), Vector3(1, 0, 0));
    ExpectNear(upright->up(), Vector3(0, 1, 0));
}

TEST_F(TweenTest, PunchAndShakeReturnToWhereTheyStarted) {
    Transform* p = Make("punch", {1, 2, 3});
    Transform* s = Make("shake", {1, 2, 3});
    Transform* r = Make("rot");
    float maxX = 0;
    // The scale is back at 1 when the tween ends, so the peak has to be recorded during the
    // updates.
    Tweens::PunchScale(p, {0.5f, 0.5f, 0.5f}, 0.5f).OnUpdate([&] { maxX = std::max(maxX, p->localScale().x); });
    Tweens::ShakePosition(s, 0.5f, {1, 1, 0});
    Tweens::PunchRotation(r, {0, 0, 30}, 0.5f);
    Advance(0.1);
    EXPECT_NE(s->position(), Vector3(1, 2, 3));
    Advance(0.5);
    EXPECT_GT(maxX, 1.2f);
    EXPECT_EQ(p->localScale(), Vector3(1));
    EXPECT_EQ(s->position(), Vector3(1, 2, 3));
    ExpectSameRotation(r->localRotation(), Quaternion(1, 0, 0, 0));
}

// ---- paths -----------------------------------------------------------------------------------

TEST_F(TweenTest, APathVisitsItsPointsInOrder) {
    // The object's own position, the origin, comes before these points. A closed path therefore
    // returns to the origin, not to the first point listed.
    const std::vector<Vector3> pts{{4, 0, 0}, {4, 0, 4}, {0, 0, 4}};
    for (bool closed : {false, true}) {
        SCOPED_TRACE(closed ? "closed" : "open");
        Transform* t = Make("plane");
        std::vector<float> nearest(pts.size(), 1e9f);
        std::vector<int> when(pts.size(), -1);
        int frame = 0;
        PathOptions o;
        o.closed = closed;
        Tweens::Path(t, pts, 1.f, o).SetEase(Ease::Linear).OnUpdate([&] {
            ++frame;
            for (std::size_t i = 0; i < pts.size(); ++i) {
                const float d = glm::length(t->position() - pts[i]);
                // Keeps the frame of the closest approach to each point. Comparing those frames
                // shows the order of the visits.
                if (d < nearest[i]) { nearest[i] = d; when[i] = frame; }
            }
        });
        Advance(1.05);
        for (std::size_t i = 0; i < pts.size(); ++i) EXPECT_LT(nearest[i], 0.25f) << i;
        EXPECT_LT(when[0], when[1]);
        EXPECT_LT(when[1], when[2]);
        ExpectNear(t->position(), closed ? Vector3(0) : pts.back());
    }
}

TEST_F(TweenTest, APathCanFaceAlongItselfAndLoopForever) {
    Transform* t = Make("plane", {0, 5, 0});
    PathOptions o;
    o.closed = true;
    o.lookAhead = 0.01f;
    Tween tw = Tweens::Path(t, {{0, 5, 0}, {10, 5, 0}, {10, 5, 10}, {0, 5, 10}}, 2.f, o)
                   .SetEase(Ease::Linear)
                   .SetLoops(-1, LoopType::Incremental);
    Vector3 lastPos = t->position();
    tw.OnUpdate([&] {
        // Facing where it goes next.
        const Vector3 moved = t->position() - lastPos;
        // Normalizing a movement of zero length would give NaN, so frames that hardly move are
        // skipped.
        if (glm::length(moved) > 1e-3f) {
            EXPECT_GT(glm::dot(glm::normalize(moved), t->forward()), 0.95f);
        }
        lastPos = t->position();
    });
    Advance(0.1);
    const Vector3 early = t->position();
    EXPECT_GT(t->forward().x, 0.5f);  // heading along the first side
    // Two circuits of 2 s bring the path back to the same progress as at 0.1 s. Incremental
    // looping adds the distance from start to end, which is zero for a closed path.
    Advance(4.0);  // two more circuits
    EXPECT_TRUE(tw.IsActive());
    EXPECT_EQ(tw.CompletedLoops(), 2);
    ExpectNear(t->position(), early, 0.01f);  // a closed loop adds no drift
}

TEST_F(TweenTest, IncrementalLoopsOfAnOpenPathCarryOn) {
    Transform* t = Make("walker");
    // The path runs from the walker's position at 0 to 2. The second loop is shifted by those 2
    // units and ends at 4.
    Tweens::Path(t, {{1, 0, 0}, {2, 0, 0}}, 0.2f).SetEase(Ease::Linear).SetLoops(2, LoopType::Incremental);
    Advance(0.5);
    ExpectNear(t->position(), {4, 0, 0});
}
