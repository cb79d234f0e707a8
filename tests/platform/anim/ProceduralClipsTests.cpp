/*
 * Checks the generated robot and hand clips in two ways. Most tests sample a clip's bone tracks at
 * chosen times and compare the poses as angles and distances, with no world time passing. One test
 * goes further: it builds an object tree from the rig's bone paths, registers two clips, puts them
 * in a controller and lets an Animator move the bones while time advances. Tracks are found by the
 * same path strings the rig holds, so rig, clip and object tree have to agree on them.
 */
#include "platform/anim/AnimationClips.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ProceduralClips.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "support/WorldFixture.h"

#include <sstream>
#include <string>

using namespace Engine;

namespace {

// Takes the rotation that leads from a to b and measures its angle. Rounding can leave that
// product slightly off unit length, so it is normalized first. The result runs up to 360 degrees:
// q and -q are the same orientation but read as 360 apart, so compared poses need matching signs.
float AngleBetween(const Quaternion& a, const Quaternion& b) { return glm::degrees(glm::angle(glm::normalize(glm::inverse(a) * b))); }

// Every track's pose at the end of a loop must match its start.
void ExpectSeamless(const AnimationClip& c) {
    for (const auto& t : c.tracks) {
        if (t.HasRotation()) {
            EXPECT_LT(AngleBetween(t.SampleRotation(0), t.SampleRotation(c.length)), 0.5f) << c.name << " " << t.path;
        }
        if (t.HasPosition()) {
            EXPECT_LT(glm::length(t.SamplePosition(0) - t.SamplePosition(c.length)), 1e-4f) << c.name << " " << t.path;
        }
    }
}

class ProceduralClipsTest : public QuilloTest::WorldFixture {
protected:
    // Builds the objects along every bone path under a root.
    GameObject* BuildRobot(const RobotRig& rig) {
        GameObject* root = world->CreateObject("Robot");
        for (const auto& path : rig.Bones()) {
            // Each path is walked from the root again, and a part that already exists is reused.
            // "A/B" followed by "A/C" gives one A with two children; creating without Find would
            // give two As, and a lookup by path could then reach the wrong one.
            Transform* at = root->transform();
            std::stringstream ss(path);
            std::string part;
            while (std::getline(ss, part, '/')) {
                Transform* next = at->Find(part);
                at = next ? next : world->CreateObject(part, at)->transform();
            }
        }
        return root;
    }
};

}  // namespace

TEST_F(ProceduralClipsTest, LoopingClipsCloseAndLegsAlternate) {
    RobotRig rig;
    ExpectSeamless(RobotIdle(rig));
    ExpectSeamless(RobotWalk(rig));
    ExpectSeamless(RobotWalk(rig, {.cycle = 0.7f, .stride = 45}));
    ExpectSeamless(HandRun(HandRig{}));

    const AnimationClip walk = RobotWalk(rig);
    const BoneTrack* left = walk.FindTrack(rig.upperLegL);
    const BoneTrack* right = walk.FindTrack(rig.upperLegR);
    ASSERT_TRUE(left && right);
    // Half a cycle later the right leg is where the left one was.
    for (float t : {0.1f, 0.25f, 0.4f})
        EXPECT_LT(AngleBetween(left->SampleRotation(t), right->SampleRotation(t + walk.length / 2)), 0.5f) << t;
    // Without this, a walk that never moved its legs would pass the half-cycle comparison above.
    EXPECT_GT(AngleBetween(left->SampleRotation(0.25f), right->SampleRotation(0.25f)), 40.f) << "legs apart mid-stride";
}

TEST_F(ProceduralClipsTest, AttackStrikesOnItsFrameAndGetUpEndsStanding) {
    RobotRig rig;
    const AnimationClip attack = RobotAttack(rig, {.length = 1.0f, .strikeTime = 0.55f});
    // ASSERT rather than EXPECT, because the next lines index events[0].
    ASSERT_EQ(attack.events.size(), 1u);
    EXPECT_EQ(attack.events[0].functionName, "LevelFailed");
    EXPECT_FLOAT_EQ(attack.events[0].time, 0.55f);

    for (bool front : {true, false}) {
        const AnimationClip up = RobotGetUp(rig, {.fromFront = front});
        EXPECT_FALSE(up.loop);
        const BoneTrack* pelvis = up.FindTrack(rig.pelvis);
        ASSERT_NE(pelvis, nullptr);
        // The clip has to start tipped more than 80 degrees from the identity rotation, and end on
        // it with the pelvis back at its rest position, whichever side the robot fell on.
        EXPECT_GT(AngleBetween(pelvis->SampleRotation(0), Quaternion(1, 0, 0, 0)), 80.f) << "starts lying";
        EXPECT_LT(AngleBetween(pelvis->SampleRotation(up.length), Quaternion(1, 0, 0, 0)), 0.01f);
        EXPECT_LT(glm::length(pelvis->SamplePosition(up.length) - rig.pelvisRest), 1e-5f);
    }
}

TEST_F(ProceduralClipsTest, RobotClipsDriveEveryBoneOfTheRig) {
    RobotRig rig;
    GameObject* robot = BuildRobot(rig);
    AnimatorController c;
    c.AddTrigger("Walk 1");
    c.AddState("Idle", AnimationClips::Register("Test Robot Idle", RobotIdle(rig)));
    c.AddState("Walk 1", AnimationClips::Register("Test Robot Walk 1", RobotWalk(rig)));
    c.AddAnyStateTransition("Walk 1").conditions = {{"Walk 1", AnimatorConditionMode::If}};
    auto* animator = robot->AddComponent<Animator>();
    // Capturing starts before the controller is set, so messages logged while it is set up or
    // played are caught.
    QuilloTest::LogCapture log;
    animator->SetController(std::make_shared<const AnimatorController>(c));
    animator->SetTrigger("Walk 1");
    Transform* leg = robot->transform()->Find(rig.upperLegL);
    Transform* pelvis = robot->transform()->Find(rig.pelvis);
    Advance(0.25);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
    EXPECT_EQ(animator->CurrentClipName(), "Test Robot Walk 1");
    const Quaternion a = leg->localRotation();
    // The step must not be a whole number of walk cycles, or the leg would be back at the pose
    // stored in a.
    Advance(0.5);
    EXPECT_GT(AngleBetween(a, leg->localRotation()), 20.f);
    EXPECT_NEAR(pelvis->localPosition().y, rig.pelvisRest.y, 0.05f);
    // Registration is by name and outside the world, so the test removes its own entries.
    AnimationClips::Unregister("Test Robot Idle");
    AnimationClips::Unregister("Test Robot Walk 1");
}

TEST_F(ProceduralClipsTest, HandGrabReachesThenCurlsFingers) {
    HandRig rig{"Wrist", {"Wrist/Index", "Wrist/Thumb"}};
    const AnimationClip grab = HandGrab(rig, {.length = 0.5f, .reach = 0.2f, .curl = 60});
    const BoneTrack* wrist = grab.FindTrack("Wrist");
    const BoneTrack* index = grab.FindTrack("Wrist/Index");
    ASSERT_TRUE(wrist && index && grab.FindTrack("Wrist/Thumb"));
    // Halfway through the 0.5 s clip the wrist is at its full reach of 0.2 while the index finger
    // is still straight; the 60 degree curl is complete only at the end.
    EXPECT_NEAR(wrist->SamplePosition(0.25f).z, 0.2f, 1e-5f);
    EXPECT_LT(AngleBetween(index->SampleRotation(0.25f), Quaternion(1, 0, 0, 0)), 0.01f);
    EXPECT_NEAR(AngleBetween(index->SampleRotation(0.5f), Quaternion(1, 0, 0, 0)), 60.f, 0.1f);

    const AnimationClip shoot = HandShoot(HandRig{});
    EXPECT_FALSE(shoot.loop);
    EXPECT_LT(shoot.FindTrack("")->SamplePosition(shoot.length * 0.2f).z, 0.f) << "recoil moves back";
}
