/*
 * Drives an Animator on a small robot, body and arm hierarchy and checks its states, events and
 * bone poses. Each test builds a controller in code, hands it to the animator, sets parameters and
 * lets time pass, either through the world's frames or by calling Evaluate with an exact step.
 * Results are read back from the state name, the arm's transform and a probe component that
 * records animation events. Event dispatchers and registered clips are shared beyond a single
 * animator, so they have to be removed again after use.
 */
#include "platform/anim/AnimationClips.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "support/WorldFixture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// Counts the methods animation events call on its object.
class EventProbe : public Behaviour, public IAnimationEventReceiver {
public:
    const char* TypeName() const override { return "EventProbe"; }
    bool OnAnimationEvent(const std::string& method, const AnimationEventArg& arg) override {
        // Refusing other names matters: an event that no receiver accepts is what the animator
        // reports as unhandled.
        if (method != "LevelFailed" && method != "Step") return false;
        calls.push_back(method);
        lastArg = arg;
        return true;
    }
    std::vector<std::string> calls;
    AnimationEventArg lastArg;
    int Count(const std::string& m) const { return static_cast<int>(std::count(calls.begin(), calls.end(), m)); }
};

// The arm's x position runs from `from` to `to` over one second.
std::shared_ptr<const AnimationClip> Slide(const std::string& name, float from, float to, bool loop = true) {
    AnimationClip c;
    c.name = name;
    c.length = 1;
    c.loop = loop;
    // The path starts below the object that holds the animator, so the robot's own name is not
    // part of it.
    auto& t = c.Track("Body/Arm");
    t.position = {{0, Vector3(from, 0, 0)}, {1, Vector3(to, 0, 0)}};
    return std::make_shared<const AnimationClip>(c);
}

std::shared_ptr<const AnimationClip> Strike(const std::string& name, bool loop, float strikeAt = 0.5f) {
    // Works on a copy, since shared clips are const. The event's 7 and "hit" are there to be
    // recognised when they arrive at the probe.
    AnimationClip c = *Slide(name, 0, 1, loop);
    c.AddEvent(strikeAt, "LevelFailed", {0.f, 7, "hit"});
    return std::make_shared<const AnimationClip>(c);
}

// Builds Robot > Body > Arm with the animator and the probe both on the robot, where events are
// delivered. The raw pointers are set anew for each test and belong to objects of the fixture's
// world.
class AnimatorTest : public QuilloTest::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        robot = world->CreateObject("Robot");
        body = world->CreateObject("Body", robot->transform());
        arm = world->CreateObject("Arm", body->transform());
        animator = robot->AddComponent<Animator>();
        probe = robot->AddComponent<EventProbe>();
    }
    void TearDown() override {
        // The dispatcher is static, and the tests install lambdas that capture their locals by
        // reference. Left in place, it would be called in later tests with dangling references.
        Animator::SetEventDispatcher(nullptr);
        WorldFixture::TearDown();
    }
    void Use(AnimatorController c) { animator->SetController(std::make_shared<const AnimatorController>(std::move(c))); }
    float ArmX() const { return arm->transform()->localPosition().x; }
    std::string State() const { return animator->CurrentStateName(); }

    GameObject* robot = nullptr;
    GameObject* body = nullptr;
    GameObject* arm = nullptr;
    Animator* animator = nullptr;
    EventProbe* probe = nullptr;
};

// Tests change this controller by index, so the order counts: states[0] is Idle, which is also
// where it starts, and transitions[0] is Idle to Walk. The only way back from Walk is the
// any-state transition.
AnimatorController IdleWalk() {
    AnimatorController c;
    c.AddTrigger("Walk").AddTrigger("Idle");
    c.AddState("Idle", Slide("Robot Idle", 0, 0));
    c.AddState("Walk", Slide("Robot Walk", 0, 1));
    c.AddTransition("Idle", "Walk").conditions = {{"Walk", AnimatorConditionMode::If}};
    c.AddAnyStateTransition("Idle").conditions = {{"Idle", AnimatorConditionMode::If}};
    return c;
}

}  // namespace

TEST_F(AnimatorTest, TriggerFiresItsTransitionOnceAndIsConsumed) {
    Use(IdleWalk());
    animator->SetTrigger("Walk");
    // GetBool also reads a trigger, as true while it is waiting to be used.
    EXPECT_TRUE(animator->GetBool("Walk"));
    Frames(1);
    EXPECT_EQ(State(), "Walk");
    EXPECT_FALSE(animator->GetBool("Walk")) << "the transition consumes its trigger";

    animator->SetTrigger("Idle");
    Frames(1);
    EXPECT_EQ(State(), "Idle");
    Frames(10);
    EXPECT_EQ(State(), "Idle") << "a consumed trigger does not fire again";
}

TEST_F(AnimatorTest, TriggerNobodyUsesStaysSetUntilAStateUsesItOrItIsReset) {
    Use(IdleWalk());
    animator->SetTrigger("Walk");
    Frames(1);
    // Walk is already the current state, and the transition that uses this trigger leaves from
    // Idle only.
    animator->SetTrigger("Walk");  // no transition out of Walk uses it
    Frames(5);
    EXPECT_TRUE(animator->GetBool("Walk"));
    animator->SetTrigger("Idle");
    Frames(1);
    EXPECT_EQ(State(), "Idle");
    // The return to Idle and the waiting Walk take one frame each, so Idle can be seen in between.
    Frames(1);
    EXPECT_EQ(State(), "Walk") << "the waiting trigger fires as soon as Idle can use it";

    animator->SetTrigger("Idle");
    animator->ResetTrigger("Idle");
    Frames(3);
    EXPECT_EQ(State(), "Walk");
}

TEST_F(AnimatorTest, BoolFloatAndIntConditions) {
    struct Case {
        const char* what;
        std::function<void(Animator*)> set;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"bool set", [](Animator* a) { a->SetBool("Run", true); }, "Run"},
        {"bool clear", [](Animator* a) { a->SetBool("Run", false); }, "Idle"},
        {"float above", [](Animator* a) { a->SetFloat("Speed", 2.5f); }, "Fast"},
        {"float equal is not greater", [](Animator* a) { a->SetFloat("Speed", 2.f); }, "Idle"},
        {"float below", [](Animator* a) { a->SetFloat("Speed", 0.25f); }, "Slow"},
        {"int equals", [](Animator* a) { a->SetInteger("Lane", 2); }, "Lane 2"},
        {"int differs", [](Animator* a) { a->SetInteger("Lane", 3); }, "Idle"},
    };
    AnimatorController c;
    // The defaults satisfy no condition out of Idle: Speed 1 lies between the limits 0.5 and 2,
    // and Lane is 0. Whatever a case reaches is therefore due to the value it sets.
    c.AddBool("Run").AddFloat("Speed", 1).AddInt("Lane", 0);
    for (const char* s : {"Idle", "Run", "Fast", "Slow", "Lane 2"}) c.AddState(s, Slide(std::string("Clip ") + s, 0, 0));
    c.AddTransition("Idle", "Run").conditions = {{"Run", AnimatorConditionMode::If}};
    c.AddTransition("Idle", "Fast").conditions = {{"Speed", AnimatorConditionMode::Greater, 2}};
    c.AddTransition("Idle", "Slow").conditions = {{"Speed", AnimatorConditionMode::Less, 0.5f}};
    c.AddTransition("Idle", "Lane 2").conditions = {{"Lane", AnimatorConditionMode::Equals, 2}};
    c.AddTransition("Run", "Idle").conditions = {{"Run", AnimatorConditionMode::IfNot}};
    auto shared = std::make_shared<const AnimatorController>(c);
    for (const auto& k : cases) {
        // Setting the controller again returns to Idle and restores the parameter defaults.
        // Without that, the "Slow" case would leave Speed at 0.25 and the Lane cases after it
        // would go to Slow.
        animator->SetController(shared);
        k.set(animator);
        Frames(2);
        EXPECT_EQ(State(), k.expected) << k.what;
    }
    // A bool holds its state: clearing it takes Run back to Idle.
    animator->SetController(shared);
    animator->SetBool("Run", true);
    Frames(1);
    animator->SetBool("Run", false);
    Frames(1);
    EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorTest, ExitTimeWaitsForTheSourceToReachIt) {
    AnimatorController c;
    c.AddBool("Go");
    // No default state is named, so the first one added is where the animator starts.
    c.AddState("Attack", Slide("Attack", 0, 1, false));
    c.AddState("Idle", Slide("Idle", 0, 0));
    c.AddState("Loop", Slide("Loop", 0, 1, true));
    auto& back = c.AddTransition("Attack", "Idle");
    back.hasExitTime = true;
    back.exitTime = 1;
    // From a looping state an exit point below one comes round each loop.
    auto& fromLoop = c.AddTransition("Loop", "Idle");
    fromLoop.hasExitTime = true;
    fromLoop.exitTime = 0.5f;
    fromLoop.conditions = {{"Go", AnimatorConditionMode::If}};
    Use(c);

    Advance(0.9);
    EXPECT_EQ(State(), "Attack");
    Advance(0.2);
    EXPECT_EQ(State(), "Idle");

    animator->Play("Loop");
    Advance(0.7);
    // The loop stands at 0.7, past its exit point of 0.5. Another 0.6 leads to 1.3, still short of
    // the next exit point at 1.5, so a true condition alone must not cause the change.
    animator->SetBool("Go", true);  // too late for this loop's exit point
    Advance(0.6);
    EXPECT_EQ(State(), "Loop");
    Advance(0.3);  // past 1.5
    EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorTest, StrikeEventCallsTheMethodOncePerLoop) {
    AnimatorController c;
    c.AddState("Attack", Strike("Attack 1", true));
    Use(c);
    // Ends between two strikes, at a distance from both, so frame rounding cannot change the
    // count.
    Advance(3.25);  // instants 0.5, 1.5, 2.5
    EXPECT_EQ(probe->Count("LevelFailed"), 3);
    EXPECT_EQ(probe->lastArg.intParameter, 7);
    EXPECT_EQ(probe->lastArg.stringParameter, "hit");
}

TEST_F(AnimatorTest, StrikeEventInABigStepOrOnTheBoundaryFiresOnce) {
    AnimatorController c;
    c.AddState("Attack", Strike("Attack 1", true));
    c.AddState("Once", Strike("Attack 2", false));
    Use(c);

    // Evaluate advances the animator by exactly the given seconds, which frames could not promise.
    animator->Evaluate(0.8f);  // passes 0.5 in one step
    EXPECT_EQ(probe->Count("LevelFailed"), 1);
    animator->Evaluate(0.8f);  // 0.8 -> 1.6 passes 1.5
    EXPECT_EQ(probe->Count("LevelFailed"), 2);

    probe->calls.clear();
    animator->Play("Once");
    animator->Evaluate(0.5f);  // lands exactly on the event
    // The step from 0.5 to 0.6 starts on the event that the step before ended on. An event belongs
    // to the step that reaches it, not to the one that leaves it, or it would fire twice here.
    animator->Evaluate(0.1f);
    EXPECT_EQ(probe->Count("LevelFailed"), 1);
    animator->Evaluate(5.f);  // a clip that does not loop strikes once
    EXPECT_EQ(probe->Count("LevelFailed"), 1);
}

TEST_F(AnimatorTest, EventAtTheStartFiresOnEntryAndEachLoop) {
    AnimationClip clip = *Slide("Steps", 0, 1);
    // An event at 0 is a special case: on entry time starts on it, so no step reaches it from
    // below.
    clip.AddEvent(0, "Step");
    AnimatorController c;
    c.AddState("Walk", std::make_shared<const AnimationClip>(clip));
    Use(c);
    animator->Evaluate(0.1f);
    EXPECT_EQ(probe->Count("Step"), 1);
    // Goes from 0.1 to 1.05, passing the start of the second loop once.
    animator->Evaluate(0.95f);
    EXPECT_EQ(probe->Count("Step"), 2);
}

TEST_F(AnimatorTest, UnhandledEventIsReportedOnceAndCustomDispatcherTakesOver) {
    AnimationClip clip = *Slide("Bad Clip", 0, 1);
    clip.AddEvent(0.25f, "NoSuchMethod");
    AnimatorController c;
    c.AddState("S", std::make_shared<const AnimationClip>(clip));
    Use(c);
    QuilloTest::LogCapture log;
    // The event comes up at 0.25, 1.25 and 2.25, yet only one line may mention it.
    Advance(3.0);
    int reports = 0;
    for (const auto& l : log.lines())
        if (l.text.find("NoSuchMethod") != std::string::npos && l.text.find("Bad Clip") != std::string::npos) ++reports;
    EXPECT_EQ(reports, 1);

    std::vector<std::string> seen;
    // Replaces the delivery to receivers on the object for all animators. Returning true marks the
    // event as handled.
    Animator::SetEventDispatcher([&](GameObject* go, const std::string& m, const AnimationEventArg&) {
        seen.push_back(go->name() + "." + m);
        return true;
    });
    // Runs from 3 to 4 seconds, which holds one more instant, 3.25.
    Advance(1.0);
    EXPECT_EQ(seen, (std::vector<std::string>{"Robot.NoSuchMethod"}));
}

TEST_F(AnimatorTest, DisabledAnimatorMovesNoBonesAndFiresNoEvents) {
    AnimatorController c;
    c.AddState("Attack", Strike("Attack 1", true));
    Use(c);
    // Stops short of the strike at 0.5, so the count of 0 below is not owed to an event already
    // past.
    Advance(0.25);
    const float x = ArmX();
    EXPECT_GT(x, 0.1f);
    animator->SetEnabled(false);
    Advance(2.0);
    EXPECT_FLOAT_EQ(ArmX(), x);
    EXPECT_EQ(probe->Count("LevelFailed"), 0);
    // A disabled animator leaves the system's list instead of being skipped in it.
    EXPECT_EQ(world->GetSystem<AnimatorSystem>().count(), 0u);

    animator->SetEnabled(true);
    // Time stood still while disabled: it goes on from about 0.25 to 0.75 and passes the strike
    // once.
    Advance(0.5);
    EXPECT_EQ(probe->Count("LevelFailed"), 1);
}

TEST_F(AnimatorTest, PoseFollowsTheClipAndBlendsDuringACrossFade) {
    AnimatorController c = IdleWalk();
    // Holds the arm at 2, away from where Walk starts, so that the blend shows in its position.
    c.states[0].clip = Slide("Robot Idle", 2, 2);
    c.transitions[0].duration = 0.5f;
    Use(c);
    Frames(1);
    EXPECT_FLOAT_EQ(ArmX(), 2.f);

    animator->SetTrigger("Walk");
    Advance(0.25);
    EXPECT_TRUE(animator->IsInTransition(0));
    // During the fade the current clip is still the source, so what its weight lacks from 1 is the
    // share of Walk. Half way through the 0.5 s fade that is about 0.5.
    const float w = 1.f - animator->GetCurrentAnimatorClipInfo(0).at(0).weight;
    EXPECT_GT(w, 0.3f);
    EXPECT_LT(w, 0.7f);
    const float walkX = animator->GetNextAnimatorStateInfo(0).normalizedTime;  // walk slides 0 -> 1
    // With w = 0.5 and Walk at 0.25, the arm is expected at 2 * 0.5 + 0.25 * 0.5 = 1.125.
    EXPECT_NEAR(ArmX(), 2.f * (1 - w) + walkX * w, 0.05f);
    Advance(0.5);
    EXPECT_FALSE(animator->IsInTransition(0));
    // Walk has run for about 0.75 s, still within its first loop, so its time and the arm's
    // position are the same number.
    EXPECT_NEAR(ArmX(), animator->GetCurrentAnimatorStateInfo(0).normalizedTime - 0.f, 0.02f);
}

TEST_F(AnimatorTest, CurrentClipNameFollowsTransitionsAndPlay) {
    AnimatorController c = IdleWalk();
    c.transitions[0].duration = 0.2f;
    c.AddState("Attack", Strike("Attack 1", false));
    Use(c);
    // No frame has run yet: the start state is in place as soon as the controller is set.
    EXPECT_EQ(animator->CurrentClipName(0), "Robot Idle");
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    // A state answers to its plain name and to the name with its layer in front.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.Idle"));

    animator->SetTrigger("Walk");
    Frames(2);
    EXPECT_EQ(animator->CurrentClipName(0), "Robot Idle") << "the source stays current until the fade ends";
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Walk"));
    Advance(0.3);
    EXPECT_EQ(animator->CurrentClipName(0), "Robot Walk");

    animator->Play("Attack");
    // Play cuts over at once, without waiting for a frame or fading.
    EXPECT_EQ(animator->CurrentClipName(0), "Attack 1");
    EXPECT_FALSE(animator->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
    // The controller has a single layer, so asking for layer 1 gives an empty list.
    EXPECT_TRUE(animator->GetCurrentAnimatorClipInfo(1).empty());
}

TEST_F(AnimatorTest, SpeedParameterAndCycleOffsetShapeTheStateTime) {
    AnimatorController c;
    c.AddFloat("Speed", 1).AddFloat("Offset", 0);
    auto& s = c.AddState("Walk", Slide("Walk", 0, 1));
    s.speedParameter = "Speed";
    s.cycleOffsetParameter = "Offset";
    auto shared = std::make_shared<const AnimatorController>(c);
    animator->SetController(shared);
    animator->SetFloat("Speed", 2.f);
    Advance(0.25);
    // 0.25 s at speed 2 is half of the one-second clip.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 0.02f);

    animator->SetFloat("Offset", 0.3f);
    // The offset is applied on entering a state, so the state has to be played again to start at
    // 0.3.
    animator->Play("Walk");
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.3f, 1e-6f);
    animator->SetSpeed(0.f);  // the animator's own speed scales everything
    Advance(0.5);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.3f, 1e-6f);
}

TEST_F(AnimatorTest, ClipsByNameComeFromTheLibrary) {
    // The library is global, hence the Unregister at the end. The clip goes by the name it is
    // registered under, not by its own name "ignored".
    AnimationClips::Register("Lib Walk", *Slide("ignored", 0, 4));
    AnimatorController c;
    c.AddState("Walk", "Lib Walk");
    c.AddState("Broken", "Nobody Registered This");
    QuilloTest::LogCapture log;
    Use(c);
    // Names are looked up when the controller is set, so the missing clip is reported before its
    // state is ever played. The controller is still accepted.
    EXPECT_TRUE(log.Contains("Nobody Registered This"));
    Advance(0.5);
    // The clip slides from 0 to 4 in one second, so half a second gives 2.
    EXPECT_NEAR(ArmX(), 2.f, 0.1f);
    EXPECT_EQ(animator->CurrentClipName(), "Lib Walk");

    animator->Play("Broken");
    const float x = ArmX();
    Advance(0.5);
    EXPECT_FLOAT_EQ(ArmX(), x) << "a state without its clip holds the pose";
    AnimationClips::Unregister("Lib Walk");
}

TEST_F(AnimatorTest, MisuseIsReportedOnceAndChangesNothing) {
    Use(IdleWalk());
    QuilloTest::LogCapture log;
    animator->SetFloat("Walk", 1.f);    // a trigger, not a float
    animator->SetTrigger("Jump");       // not there
    animator->SetTrigger("Jump");
    animator->Play("Nowhere");
    EXPECT_EQ(State(), "Idle");
    // The rejected SetFloat must not have set the trigger of that name.
    EXPECT_FALSE(animator->GetBool("Walk"));
    int jump = 0;
    for (const auto& l : log.lines()) jump += l.text.find("'Jump'") != std::string::npos;
    // Two calls with the same unknown name share one report.
    EXPECT_EQ(jump, 1);
    EXPECT_TRUE(log.Contains("Nowhere"));

    AnimatorController bad = IdleWalk();
    bad.transitions[0].to = "Missing";
    Use(bad);
    // A controller that fails its check also removes the working one before it; the animator does
    // not fall back to that.
    EXPECT_EQ(animator->controller(), nullptr);
    EXPECT_TRUE(log.Contains("unknown destination state 'Missing'"));
    Frames(2);  // no controller: nothing to do, nothing breaks
}

TEST_F(AnimatorTest, DestroyedBoneAndHandlerThatSwitchesTheAnimatorOff) {
    AnimationClip clip = *Strike("Attack 1", true, 0.1f);
    clip.AddEvent(0.2f, "Step");
    AnimatorController c;
    c.AddState("Attack", std::make_shared<const AnimationClip>(clip));
    Use(c);
    Frames(1);
    world->Destroy(arm);
    Advance(0.5);  // the bone is gone; the animator goes on
    // Only the strike at 0.1 has passed. The next one would come at 1.1.
    EXPECT_EQ(probe->Count("LevelFailed"), 1);

    // A handler that disables the animator stops the rest of that step's events.
    Animator::SetEventDispatcher([&](GameObject*, const std::string& m, const AnimationEventArg&) {
        probe->calls.push_back(m);
        animator->SetEnabled(false);
        return true;
    });
    probe->calls.clear();
    // Steps from about 0.5 to 1.5, over the strike at 1.1 and the "Step" at 1.2. The handler
    // disables the animator at the first, so the second must not be delivered.
    animator->Evaluate(1.0f);
    EXPECT_EQ(probe->calls.size(), 1u);
}

// Bones are only written when their value changes, so the checks below are about the
// writes that must still land: a bone moved by someone else, a sign of zero, and bones a
// state leaves at rest while another state's stale pose is still around.
TEST_F(AnimatorTest, HeldPoseStillOverridesABoneMovedByHand) {
    AnimatorController c = IdleWalk();
    c.states[0].clip = Slide("Robot Idle", 2, 2);
    Use(c);
    Frames(1);
    ASSERT_FLOAT_EQ(ArmX(), 2.f);
    Transform* t = arm->transform();
    // The version grows with each write to the transform, which makes a needless write visible
    // even when the value stays the same.
    const std::uint64_t v = t->version();
    Frames(3);
    EXPECT_EQ(t->version(), v) << "a held pose rewrites nothing";

    // The skip has to compare with what the bone holds now. Comparing with the animator's own last
    // value would leave the arm at 5.
    t->SetLocalPosition(Vector3(5, 1, 0));
    Frames(1);
    EXPECT_EQ(t->localPosition(), Vector3(2, 0, 0)) << "the clip's value lands again";
    EXPECT_GT(t->version(), v);
}

TEST_F(AnimatorTest, NegativeZeroAndUnnormalisedKeysLandAsWritten) {
    AnimationClip clip;
    clip.name = "Signs";
    auto& track = clip.Track("Body/Arm");
    track.position = {{0, Vector3(-0.f, 0, 0)}};
    track.rotation = {{0, Quaternion(2, 0, 0, 0)}};  // normalised by the transform
    AnimatorController c;
    c.AddState("Hold", std::make_shared<const AnimationClip>(clip));
    Use(c);
    Transform* t = arm->transform();
    // Makes sure the arm starts with a positive zero, or the check after the frame would prove
    // nothing.
    ASSERT_FALSE(std::signbit(t->localPosition().x));
    Frames(1);
    EXPECT_TRUE(std::signbit(t->localPosition().x)) << "-0 equals 0 but is another value";
    EXPECT_EQ(t->localRotation(), Quaternion(1, 0, 0, 0));
    // The key has w = 2 but the transform stores w = 1. Comparing the raw key with the stored
    // rotation would find a difference, and write, on every frame.
    const std::uint64_t v = t->version();
    Frames(2);
    EXPECT_EQ(t->version(), v) << "the normalised rotation counts as unchanged";
}

TEST_F(AnimatorTest, BonesAStateDoesNotAnimateGoBackToRest) {
    // Has to come before Use, which binds the bones. The rest height of 7 differs from Lift's 9,
    // so the two can be told apart.
    body->transform()->SetLocalPosition(Vector3(0, 7, 0));  // rest poses, taken when bound
    arm->transform()->SetLocalRotation(glm::angleAxis(0.5f, Vector3(0, 0, 1)));
    const Quaternion armRest = arm->transform()->localRotation();
    AnimationClip lift;  // moves the body, leaves the arm
    lift.name = "Lift";
    lift.Track("Body").position = {{0, Vector3(0, 9, 0)}, {1, Vector3(0, 9, 0)}};
    AnimationClip swing;  // turns the arm, leaves the body
    swing.name = "Swing";
    // Two identity keys hold the arm unturned, in contrast to its rest turn of 0.5.
    swing.Track("Body/Arm").rotation = {{0, Quaternion(1, 0, 0, 0)}, {1, Quaternion(1, 0, 0, 0)}};
    AnimatorController c;
    c.AddState("Lift", std::make_shared<const AnimationClip>(lift));
    c.AddState("Swing", std::make_shared<const AnimationClip>(swing));
    Use(c);
    Frames(1);
    EXPECT_EQ(body->transform()->localPosition(), Vector3(0, 9, 0));
    EXPECT_EQ(arm->transform()->localRotation(), armRest);

    animator->Play("Swing");
    Frames(1);
    EXPECT_EQ(body->transform()->localPosition(), Vector3(0, 7, 0)) << "the body is back at rest";
    EXPECT_EQ(arm->transform()->localRotation(), Quaternion(1, 0, 0, 0));

    animator->CrossFadeInFixedTime("Lift", 1.f);
    Advance(0.5);
    // Half of the one-second fade from the rest height 7 to Lift's 9 gives about 8.
    const float y = body->transform()->localPosition().y;
    EXPECT_GT(y, 7.5f);
    EXPECT_LT(y, 8.5f);
    // Lift has no track for the arm, so the fade goes from Swing's 0 towards the rest turn of 0.5,
    // about 0.25 by now.
    const float angle = glm::angle(arm->transform()->localRotation());
    EXPECT_GT(angle, 0.1f) << "the arm blends towards its rest";
    EXPECT_LT(angle, 0.4f);
    // 1.1 s in all, past the end of the fade, so exact values can be expected again.
    Advance(0.6);
    EXPECT_EQ(body->transform()->localPosition(), Vector3(0, 9, 0));
    EXPECT_EQ(arm->transform()->localRotation(), armRest);
}
