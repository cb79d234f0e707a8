/*
 * Checks coroutines and delayed calls that belong to a component. Runner supplies the routine
 * bodies, which leave marks in a log or count ticks; a test starts them, steps the world with
 * Frames or Advance and reads the marks. Starting a routine runs its body up to the first wait,
 * and later frames carry it on. Waits follow either scaled or real time, so the tests change the
 * time scale to tell them apart. A routine ends for good when its component is disabled or
 * destroyed or its object is switched off.
 */
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"
#include "support/WorldFixture.h"

#include <string>
#include <vector>

using namespace Engine;

namespace {
struct Runner : Behaviour {
    std::vector<std::string> log;
    // One body for all kinds of wait. A log of one entry means it is still waiting, two mean it
    // has finished. The value s matters only for the two kinds measured in seconds.
    Routine Waits(WaitKind kind, float s) {
        log.push_back("begin");
        switch (kind) {
            case WaitKind::NextFrame: co_await NextFrame{}; break;
            case WaitKind::FixedStep: co_await FixedStep{}; break;
            case WaitKind::ScaledSeconds: co_await Seconds(s); break;
            case WaitKind::RealSeconds: co_await RealSeconds(s); break;
            default: break;
        }
        log.push_back("end");
    }
    Routine Child() { co_await Seconds(0.1f); log.push_back("child"); }
    // Awaiting another routine holds this one until the child has finished, so "parent after" must
    // come last.
    Routine Parent() { log.push_back("parent"); co_await Child(); log.push_back("parent after"); }
    // Has no end of its own. The first tick falls inside StartCoroutine and one more follows per
    // frame, so a count that stands still proves the routine was stopped.
    Routine Forever() { for (;;) { ++ticks; co_await NextFrame{}; } }
    Routine SwitchesItselfOff() {
        co_await NextFrame{};
        gameObject()->SetActive(false);
        log.push_back("after switch-off");  // runs to the next wait, then the routine ends
        co_await NextFrame{};
        log.push_back("never");
    }
    // The wait comes first so that the error is raised when a later frame resumes the routine, not
    // inside StartCoroutine.
    Routine Throws() { co_await NextFrame{}; throw std::runtime_error("bad"); }
    int ticks = 0;
};

class Routines : public QuilloTest::WorldFixture {
protected:
    Runner* MakeRunner() { return world->CreateObject("R")->AddComponent<Runner>(); }
};
}  // namespace

TEST_F(Routines, RunsToFirstWaitAtOnceThenResumesInItsPhase) {
    struct Case { WaitKind kind; float seconds; int framesToEnd; };
    // At 60 fps: next frame = 1 frame; a fixed step comes with the second frame
    // (the first frame's 1/60 s is short of 0.02 s); 0.5 s = 30 frames.
    const Case cases[] = {{WaitKind::NextFrame, 0, 1}, {WaitKind::FixedStep, 0, 2},
                          {WaitKind::ScaledSeconds, 0.5f, 30}, {WaitKind::RealSeconds, 0.5f, 30}};
    for (const auto& c : cases) {
        // Resetting first destroys the old world before the new one is built; with the assignment
        // alone, both would exist for a moment.
        world.reset();  // each case on a fresh clock
        world = std::make_unique<World>();
        auto* r = MakeRunner();
        r->StartCoroutine(r->Waits(c.kind, c.seconds));
        EXPECT_EQ(r->log, (std::vector<std::string>{"begin"}));
        // One frame short of the end it must still be waiting, and the next frame must finish it.
        // This fixes the exact frame: for 0.5 s, 29 frames make about 0.483 s and 30 make the full
        // half second.
        Frames(c.framesToEnd - 1);
        EXPECT_EQ(r->log.size(), 1u) << static_cast<int>(c.kind);
        Frames(1);
        EXPECT_EQ(r->log.size(), 2u) << static_cast<int>(c.kind);
    }
}

TEST_F(Routines, TimeScaleZeroFreezesScaledWaitsButNotRealOnes) {
    auto* scaled = MakeRunner();
    auto* real = MakeRunner();
    auto* fixed = MakeRunner();
    scaled->StartCoroutine(scaled->Waits(WaitKind::ScaledSeconds, 0.2f));
    real->StartCoroutine(real->Waits(WaitKind::RealSeconds, 0.2f));
    fixed->StartCoroutine(fixed->Waits(WaitKind::FixedStep, 0));
    // Set after the three routines have begun waiting but before a frame has run. Fixed steps
    // follow scaled time, so that wait freezes together with the scaled one.
    Time::SetTimeScale(0);
    Advance(1.0);
    EXPECT_EQ(scaled->log.size(), 1u);
    EXPECT_EQ(fixed->log.size(), 1u);
    EXPECT_EQ(real->log.size(), 2u);
    Time::SetTimeScale(1);
    // The scaled wait has its full 0.2 s left, because the frozen second did not count towards it;
    // 0.3 s is enough to finish it.
    Advance(0.3);
    EXPECT_EQ(scaled->log.size(), 2u);
    EXPECT_EQ(fixed->log.size(), 2u);
}

TEST_F(Routines, NestedRoutineRunsInsideItsCaller) {
    auto* r = MakeRunner();
    r->StartCoroutine(r->Parent());
    Advance(0.2);
    EXPECT_EQ(r->log, (std::vector<std::string>{"parent", "child", "parent after"}));
}

TEST_F(Routines, StopsWhenObjectIsSwitchedOffDisabledOrDestroyed) {
    auto* off = MakeRunner();
    auto* disabled = MakeRunner();
    auto* destroyed = MakeRunner();
    for (auto* r : {off, disabled, destroyed}) r->StartCoroutine(r->Forever());
    Frames(2);
    off->gameObject()->SetActive(false);
    disabled->SetEnabled(false);
    // The destroyed runner may not be read afterwards, so its end is checked through this Ref,
    // while the other two are checked by their tick counts.
    Ref<Runner> dref = destroyed;
    world->Destroy(destroyed->gameObject());
    const int offTicks = off->ticks, disabledTicks = disabled->ticks;
    off->gameObject()->SetActive(true);  // switching back on does not restart it
    disabled->SetEnabled(true);
    Frames(3);
    EXPECT_EQ(off->ticks, offTicks);
    EXPECT_EQ(disabled->ticks, disabledTicks);
    EXPECT_FALSE(dref);
    // Zero means the scheduler has let go of all three routines and is not merely holding them
    // paused.
    EXPECT_EQ(world->scheduler().RoutineCount(), 0u);
}

TEST_F(Routines, RoutineThatSwitchesItsOwnObjectOffEndsAtItsNextWait) {
    auto* r = MakeRunner();
    r->StartCoroutine(r->SwitchesItselfOff());
    // The first frame resumes the routine, which switches its object off and still logs. The
    // further frames give it the chance to go past its second wait, which it must not take.
    Frames(3);
    EXPECT_EQ(r->log, (std::vector<std::string>{"after switch-off"}));
}

TEST_F(Routines, StopCoroutineAndErrorsEndOnlyThatRoutine) {
    QuilloTest::LogCapture logs;
    auto* r = MakeRunner();
    // The handle identifies this one routine among those of the same component, both for asking
    // whether it runs and for stopping it.
    auto h = r->StartCoroutine(r->Forever());
    r->StartCoroutine(r->Throws());
    Frames(2);
    EXPECT_TRUE(logs.Contains("Routine stopped by an error: bad"));
    EXPECT_TRUE(world->scheduler().IsRunning(h));
    r->StopCoroutine(h);
    int t = r->ticks;
    Frames(2);
    EXPECT_EQ(r->ticks, t);
}

TEST_F(Routines, InactiveComponentCannotStartARoutine) {
    QuilloTest::LogCapture logs;
    auto* go = world->CreateObject("Off", nullptr, false);
    auto* r = go->AddComponent<Runner>();
    // The start is refused: the returned handle tests as false and the reason goes to the log.
    EXPECT_FALSE(r->StartCoroutine(r->Forever()));
    EXPECT_TRUE(logs.Contains("is inactive"));
}

TEST_F(Routines, DelayedCallsOnScaledAndUnscaledClocks) {
    auto* r = MakeRunner();
    int scaled = 0, unscaled = 0, repeating = 0;
    r->Invoke([&] { ++scaled; }, 0.25f);
    // The third argument puts the call on the unscaled clock, so it is the only one of the three
    // that comes due while the time scale is 0.
    r->Invoke([&] { ++unscaled; }, 0.25f, true);
    auto rep = r->InvokeRepeating([&] { ++repeating; }, 0.1f, 0.1f);
    Time::SetTimeScale(0);
    Advance(0.5);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(unscaled, 1);
    EXPECT_EQ(repeating, 0);
    Time::SetTimeScale(1);
    Advance(0.5);
    EXPECT_EQ(scaled, 1);
    // With the first call after 0.1 s and one every 0.1 s from then on, calls fall due at 0.1,
    // 0.2, 0.3 and 0.4 s. The one at 0.5 s lies right on the edge of the time advanced, so it is
    // not required.
    EXPECT_GE(repeating, 4);
    r->CancelInvoke(rep);
    int before = repeating;
    Advance(0.5);
    EXPECT_EQ(repeating, before);
    // Owned like routines: switching the object off drops its pending calls.
    r->Invoke([&] { ++scaled; }, 0.1f);
    r->gameObject()->SetActive(false);
    // Runs well past the 0.1 s delay, so a call that was still pending would have raised the count
    // to 2.
    Advance(0.3);
    EXPECT_EQ(scaled, 1);
}
