// The robot's structure, its two skeletons, its skin, its animator and how it falls.
#include "game/builders/ArmorPieces.h"
#include "game/builders/ContentFixture.h"
#include "game/builders/MaterialLibrary.h"
#include "game/builders/RobotSkin.h"

#include "platform/anim/Animator.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/core/Time.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Engine;
using namespace Quillo::Scripts::Game::Builders;

namespace {

// Stands for the game's enemy: a component in the robot's template that refers to the
// builder's objects, which the template therefore authors (empty) for the builder to fill.
struct RobotRefs : Behaviour {
    // The three pointers start as null and are filled from the paths written in the template's
    // component entry. The tests use them to see which objects those paths ended up on.
    Transform* mainRoot = nullptr;
    Transform* targetRoot = nullptr;
    Transform* pelvis = nullptr;
    // Zero asks for no frame callbacks, so the component holds references and takes no part in a
    // frame.
    unsigned WantedFrameHooks() const override { return 0; }
    static const FieldTable<RobotRefs>& Fields() {
        // Built once, on the first call. The strings are the JSON keys, so they must match those
        // in the template below.
        static const FieldTable<RobotRefs> t{
            {"mainRoot", &RobotRefs::mainRoot}, {"targetRoot", &RobotRefs::targetRoot}, {"pelvis", &RobotRefs::pelvis}};
        return t;
    }
};
// Registers the type under its name, which lets a template ask for "RobotRefs" as a component
// type.
QUILLO_COMPONENT(RobotRefs);

// Adds path arithmetic to the content fixture. Bones are named by their path from a skeleton's
// root, so a bone's parent can be worked out from the text alone.
class RobotBuilderTest : public QuilloTest::ContentFixture {
protected:
    // Cuts the path at its last slash: "Pelvis/Spine/Head" gives "Pelvis/Spine". A path without a
    // slash, such as "Pelvis", gives an empty string, so the loops that look up a parent start at
    // index 1.
    static std::string ParentPath(const std::string& path) {
        const auto slash = path.rfind('/');
        return slash == std::string::npos ? "" : path.substr(0, slash);
    }
};

TEST_F(RobotBuilderTest, BothSkeletonsHoldTheSameBonesInTheSameOrder) {
    GameObject* robot = Spawn("Prefabs/Robot");
    ASSERT_NE(robot, nullptr);
    Transform* target = robot->transform()->Find(kTargetRoot);
    Transform* main = robot->transform()->Find(kMainRoot);
    ASSERT_NE(target, nullptr);
    ASSERT_NE(main, nullptr);

    // Paired by index, as the enemy pairs them: same count, same names, same rest poses.
    const auto targetBones = Walk(target), mainBones = Walk(main);
    // Must hold before the loop, which indexes both lists with one counter. The walk takes in each
    // transform and not just the listed bones, so the eyes under the main head need counterparts
    // in the animated skeleton too, though nothing is drawn there.
    ASSERT_EQ(targetBones.size(), mainBones.size());
    for (std::size_t i = 0; i < mainBones.size(); ++i) {
        EXPECT_EQ(targetBones[i]->gameObject()->name(), mainBones[i]->gameObject()->name()) << "index " << i;
        EXPECT_LT(glm::length(targetBones[i]->localPosition() - mainBones[i]->localPosition()), 1e-5f) << "index " << i;
    }
    // The pairing above would also hold if both skeletons lacked the same bone, so each listed
    // path is looked up in both.
    for (const char* path : kRobotBonePaths) {
        EXPECT_NE(target->Find(path), nullptr) << path;
        EXPECT_NE(main->Find(path), nullptr) << path;
    }

    // Bodies in hierarchy order are the bones in their listed order.
    const auto bodies = main->gameObject()->GetComponentsInChildren<RigidBody>();
    // One body per listed bone, which also keeps the index below within the path list.
    ASSERT_EQ(bodies.size(), kRobotBonePaths.size());
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        // Ties the order of the component search to the order of the path list. Code that pairs
        // bodies with bones by index depends on it, so a bone added to the list must also take the
        // matching place in the hierarchy.
        EXPECT_EQ(bodies[i]->transform(), main->Find(kRobotBonePaths[i])) << kRobotBonePaths[i];
        EXPECT_FLOAT_EQ(bodies[i]->mass(), 1.f);
        EXPECT_TRUE(bodies[i]->isKinematic()) << kRobotBonePaths[i];
        EXPECT_EQ(bodies[i]->gameObject()->tag(), "Enemy");
        EXPECT_NE(bodies[i]->gameObject()->GetComponent<Collider>(), nullptr) << kRobotBonePaths[i];
    }
    // The animated skeleton is bare: nothing there collides or draws.
    EXPECT_TRUE(target->gameObject()->GetComponentsInChildren<RigidBody>().empty());
    EXPECT_TRUE(target->gameObject()->GetComponentsInChildren<Collider>().empty());
    EXPECT_TRUE(target->gameObject()->GetComponentsInChildren<MeshRenderer>().empty());
}

// The template authors part of the main skeleton and an empty target root. The builder has to
// adopt those objects, add the missing bones around them and put siblings in skeleton order, all
// without replacing an object that a component already points to.
TEST_F(RobotBuilderTest, FillsTheObjectsATemplateAuthorsSoItsComponentsCanReferToThem) {
    // The legs are authored before the spine, right before left: the builder still puts
    // the bones in skeleton order.
    auto t = Template::Parse(R"({
        "name": "Enemy", "builder": "Robot", "args": {"location": "City"},
        "components": [{"type": "RobotRefs", "mainRoot": "Main Root", "targetRoot": "Target Root", "pelvis": "Main Root/Pelvis"}],
        "children": [{"name": "Main Root", "children": [{"name": "Pelvis", "children": [{"name": "UpperLeg.R"}, {"name": "UpperLeg.L"}]}]},
                     {"name": "Target Root"}]})",
                             "Enemy.json");
    ASSERT_TRUE(t.ok()) << t.error;
    GameObject* robot = Instantiate(*t.value);
    auto* refs = robot->GetComponent<RobotRefs>();
    ASSERT_NE(refs, nullptr);
    // Counted by name over the direct children, because a lookup by path returns one object and
    // would not reveal a second root of the same name.
    int roots = 0;
    for (int i = 0; i < robot->transform()->childCount(); ++i) {
        const std::string& name = robot->transform()->GetChild(i)->gameObject()->name();
        roots += name == kMainRoot || name == kTargetRoot ? 1 : 0;
    }
    EXPECT_EQ(roots, 2) << "made a second root beside the authored one";
    ASSERT_NE(refs->mainRoot, nullptr);
    // The template's reference and the finished hierarchy must lead to the same object; a builder
    // that made its own root would leave this pointer on an empty one.
    EXPECT_EQ(refs->mainRoot, robot->transform()->Find(kMainRoot));
    EXPECT_NE(refs->targetRoot->gameObject()->GetComponent<Animator>(), nullptr);
    ASSERT_NE(refs->pelvis, nullptr);
    // A body on the authored pelvis shows that it was filled in place.
    EXPECT_NE(refs->pelvis->gameObject()->GetComponent<RigidBody>(), nullptr);
    const auto bodies = refs->mainRoot->gameObject()->GetComponentsInChildren<RigidBody>();
    ASSERT_EQ(bodies.size(), kRobotBonePaths.size());
    // The authored legs came right before left and with no spine, so this order holds only if the
    // builder moved them.
    for (std::size_t i = 0; i < bodies.size(); ++i) EXPECT_EQ(bodies[i]->transform(), refs->mainRoot->Find(kRobotBonePaths[i])) << i;
    EXPECT_EQ(Walk(refs->mainRoot).size(), Walk(refs->targetRoot).size());
    auto* skin = robot->GetComponent<RobotSkin>();
    // The "City" location selects both pictures, the live one and the dead one.
    EXPECT_EQ(skin->liveTexture->name, "Textures/Robot City");
    EXPECT_EQ(skin->deadTexture->name, "Textures/Robot Dead City");
}

TEST_F(RobotBuilderTest, EveryJointHangsABoneFromItsParentBone) {
    GameObject* robot = Spawn("Prefabs/Robot");
    Transform* main = robot->transform()->Find(kMainRoot);
    const auto joints = main->gameObject()->GetComponentsInChildren<CharacterJoint>();
    // One fewer than the bones: the pelvis, at index 0, is the top of the skeleton and hangs from
    // nothing. With 11 bones that makes 10 joints.
    ASSERT_EQ(joints.size(), kRobotBonePaths.size() - 1);
    for (std::size_t i = 1; i < kRobotBonePaths.size(); ++i) {
        Transform* bone = main->Find(kRobotBonePaths[i]);
        auto* joint = bone->gameObject()->GetComponent<CharacterJoint>();
        ASSERT_NE(joint, nullptr) << kRobotBonePaths[i];
        // For "Pelvis/Spine/Head" this finds "Pelvis/Spine", whose body the head's joint must be
        // connected to. A joint tied to a grandparent or to the pelvis directly would fail here.
        Transform* parent = main->Find(ParentPath(kRobotBonePaths[i]));
        ASSERT_NE(joint->connectedBody(), nullptr) << kRobotBonePaths[i];
        EXPECT_EQ(joint->connectedBody()->transform(), parent) << kRobotBonePaths[i];
    }
    // The pelvis is left without a joint, so the whole ragdoll is free to move.
    EXPECT_EQ(main->Find("Pelvis")->gameObject()->GetComponent<CharacterJoint>(), nullptr);
}

TEST_F(RobotBuilderTest, ReadsAsARobotHeadAboveTorsoWithTwoEyesInFront) {
    GameObject* robot = Spawn("Prefabs/Robot");
    Transform* main = robot->transform()->Find(kMainRoot);
    // World height of a bone. The path is dereferenced unchecked, so it must name an existing
    // bone.
    auto y = [&](const char* path) { return main->Find(path)->position().y; };
    EXPECT_GT(y("Pelvis/Spine/Head"), y("Pelvis/Spine"));
    EXPECT_GT(y("Pelvis/Spine"), y("Pelvis"));
    EXPECT_GT(y("Pelvis"), y("Pelvis/UpperLeg.L/LowerLeg.L"));
    // With the robot facing +Z, its left side is at negative x and its right side at positive x.
    EXPECT_LT(main->Find("Pelvis/Spine/UpperArm.L")->position().x, 0);
    EXPECT_GT(main->Find("Pelvis/Spine/UpperArm.R")->position().x, 0);
    for (const char* eye : {"Pelvis/Spine/Head/Eye L", "Pelvis/Spine/Head/Eye R"}) {
        Transform* t = main->Find(eye);
        ASSERT_NE(t, nullptr) << eye;
        auto* r = t->gameObject()->GetComponent<MeshRenderer>();
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->sharedMaterial(), MaterialLibrary::Get("Robot Eye"));
        // Measured in the space of the head, the eye's parent, so the check holds wherever the
        // robot stands.
        EXPECT_GT(t->localPosition().z, 0.1f) << "eyes face forward (+Z)";
    }
    // Feet reach the floor under the root, and the robot stands upright about 1.9 units tall.
    const Bounds head = main->Find("Pelvis/Spine/Head")->gameObject()->GetComponent<MeshRenderer>()->worldBounds();
    // World bounds of the head's mesh, so this is the top of the drawn head and not the height of
    // its bone.
    EXPECT_NEAR(head.max().y, 1.88f, 0.05f);
    // The lower leg's own mesh reaches down to the sole; its bounds therefore have to end at y =
    // 0, the height of the root.
    const Bounds foot = main->Find("Pelvis/UpperLeg.L/LowerLeg.L")->gameObject()->GetComponent<MeshRenderer>()->worldBounds();
    EXPECT_NEAR(foot.min().y, 0.f, 0.03f);
}

TEST_F(RobotBuilderTest, OneSharedSkinPerRobotSwitchesToTheDeadLookAlone) {
    GameObject* a = Spawn("Prefabs/Robot");
    // Placed three units aside so that the two robots do not overlap.
    GameObject* b = Spawn("Prefabs/Robot", {3, 0, 0});
    auto* skinA = a->GetComponent<RobotSkin>();
    auto* skinB = b->GetComponent<RobotSkin>();
    ASSERT_NE(skinA, nullptr);
    ASSERT_NE(skinB, nullptr);
    ASSERT_NE(skinA->liveTexture, nullptr);
    ASSERT_NE(skinA->deadTexture, nullptr);
    EXPECT_EQ(skinA->liveTexture->name, "Textures/Robot Port");
    EXPECT_EQ(skinA->deadTexture->name, "Textures/Robot Dead Port");

    for (const char* path : kRobotBonePaths) {
        auto* r = a->transform()->Find(std::string(kMainRoot) + "/" + path)->gameObject()->GetComponent<MeshRenderer>();
        ASSERT_NE(r, nullptr) << path;
        // Pointer equality on each listed bone: one material per robot, so a single change of
        // texture recolours the whole body.
        EXPECT_EQ(r->sharedMaterial(), skinA->material()) << path;
    }
    // Tinted red beforehand. Without this the later check for white would pass even if showing the
    // dead look left the colour alone.
    skinA->material()->color = {1, 0, 0, 1};
    skinA->ShowDead();
    EXPECT_EQ(skinA->material()->mainTexture, skinA->deadTexture);
    EXPECT_EQ(skinA->material()->color, Color::White());
    // The other robot still shows its live texture, which proves that the material belongs to one
    // robot and is not shared between them.
    EXPECT_EQ(skinB->material()->mainTexture, skinB->liveTexture) << "another robot changed with it";
    skinA->ShowAlive();
    EXPECT_EQ(skinA->material()->mainTexture, skinA->liveTexture);
}

TEST_F(RobotBuilderTest, BossIsBiggerAndKeepsItsOwnLivery) {
    GameObject* robot = Spawn("Prefabs/Robot");
    GameObject* boss = Spawn("Prefabs/Robot Boss", {3, 0, 0});
    ASSERT_NE(boss, nullptr);
    // Both roots stand at y = 0, so each head's world height grows in proportion to the robot's
    // size, and dividing the two gives the scale directly.
    const float h = robot->transform()->Find("Main Root/Pelvis/Spine/Head")->position().y;
    const float hb = boss->transform()->Find("Main Root/Pelvis/Spine/Head")->position().y;
    EXPECT_NEAR(hb / h, 1.4f, 0.01f);
    auto* skin = boss->GetComponent<RobotSkin>();
    EXPECT_EQ(skin->liveTexture->name, "Textures/Robot City");
    // The boss wears the City picture under a tint of its own, hence a colour other than white.
    EXPECT_NE(skin->material()->color, Color::White());
    // Extra parts on the boss must appear in both skeletons, or the pairing by index would slip.
    EXPECT_EQ(Walk(boss->transform()->Find(kMainRoot)).size(), Walk(boss->transform()->Find(kTargetRoot)).size());
}

TEST_F(RobotBuilderTest, ArmourShellSitsOutsideBothSkeletonsWithSeparatePieces) {
    GameObject* robot = Spawn("Prefabs/Robot Armored");
    Transform* shell = robot->transform()->Find(kArmor);
    ASSERT_NE(shell, nullptr);
    auto* trigger = shell->gameObject()->GetComponent<BoxCollider>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->isTrigger()) << "a solid shell would shove the robot it covers";
    // Stops the test unless there are exactly three pieces, as the loop fetches children 0 to 2.
    ASSERT_EQ(shell->childCount(), 3);
    for (int i = 0; i < 3; ++i) {
        // Names count from one while children count from zero: child 0 is "Piece 1".
        EXPECT_EQ(shell->GetChild(i)->gameObject()->name(), "Piece " + std::to_string(i + 1));
        EXPECT_NE(shell->GetChild(i)->gameObject()->GetComponent<MeshRenderer>(), nullptr);
    }
    // It covers the spine's plates and does not join the enemy's body lists.
    Transform* spine = robot->transform()->Find("Main Root/Pelvis/Spine");
    // World positions are compared because the shell hangs from the robot's root and not from the
    // spine.
    EXPECT_LT(glm::length(shell->position() - spine->position()), 1e-4f);
    // The plates have bodies too, but outside the main skeleton. A search under the main root must
    // still give the 11 bones, or lists built from it would take plates for limbs.
    EXPECT_EQ(robot->transform()->Find(kMainRoot)->gameObject()->GetComponentsInChildren<RigidBody>().size(), 11u);
    // Pieces come off one at a time.
    shell->GetChild(0)->gameObject()->SetActive(false);
    // Switching off one piece leaves its sibling active, so the pieces can be hidden separately
    // without touching the shell.
    EXPECT_TRUE(shell->GetChild(1)->gameObject()->activeInHierarchy());
}

TEST_F(RobotBuilderTest, AKnockedOffPlateFliesFreeAndIsRemovedWhileTheRestStay) {
    GameObject* floor = world->CreateObject("Floor");
    // The box is one unit thick, so a centre at -0.5 puts its top face at y = 0, under the robot's
    // feet.
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
    GameObject* robot = Spawn("Prefabs/Robot Armored");
    Transform* shell = robot->transform()->Find(kArmor);
    GameObject* plate = shell->GetChild(0)->gameObject();
    const Vector3 start = plate->transform()->position();
    // Taken while the plate is alive. It reads as null once the object is destroyed, whereas the
    // raw pointer would dangle, so the last check must go through this reference.
    const Ref<GameObject> plateRef(plate);
    Transform* pelvis = robot->transform()->Find("Main Root/Pelvis");
    const Vector3 pelvisStart = pelvis->position();

    Advance(0.5);
    EXPECT_LT(glm::length(plate->transform()->position() - start), 1e-4f) << "plates ride the shell until knocked off";
    KnockOffArmorPiece(plate, {0, 2, 2});
    KnockOffArmorPiece(plate, {0, 2, 2});  // twice is harmless
    // Without a parent the plate no longer follows the robot or counts among the shell's children.
    EXPECT_EQ(plate->transform()->parent(), nullptr);
    // While worn, the plate is a kinematic trigger. Knocking it off has to change both settings: a
    // trigger would drop through the floor, and a kinematic body would not fly.
    EXPECT_FALSE(plate->GetComponent<BoxCollider>()->isTrigger());
    EXPECT_FALSE(plate->GetComponent<RigidBody>()->isKinematic());
    Advance(1.0);
    EXPECT_GT(glm::length(plate->transform()->position() - start), 0.5f) << "the plate did not fly off";
    EXPECT_GT(plate->transform()->position().y, -0.1f) << "fell through the floor";
    // The remaining pieces move up by one index, so what was child 1 is now child 0.
    EXPECT_EQ(shell->childCount(), 2);
    EXPECT_LT(glm::length(pelvis->position() - pelvisStart), 1e-4f) << "the armour shoved its robot";
    // With the second already spent this makes 3.5 seconds since the blow. The plate was still
    // there after 1 second, so its lifetime must end between those two moments.
    Advance(2.5);
    EXPECT_EQ(plateRef.get(), nullptr) << "a knocked-off plate is removed after its lifetime";
}

TEST_F(RobotBuilderTest, AnimatorMovesTheAnimatedSkeletonByItsBonePaths) {
    GameObject* robot = Spawn("Prefabs/Robot");
    Transform* target = robot->transform()->Find(kTargetRoot);
    auto* animator = target->gameObject()->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    // The controller starts in this state with no trigger set.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    Transform* leg = target->Find("Pelvis/UpperLeg.L");
    Transform* mainLeg = robot->transform()->Find("Main Root/Pelvis/UpperLeg.L");
    animator->SetTrigger("Walk 2");
    Advance(0.45);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Walk 2"));
    // This is the angle of the bone's local rotation itself, not the change since the start, and
    // works because the leg's rest pose has no rotation. Reading the state's name alone would not
    // show whether the clip's paths match the bones.
    EXPECT_GT(glm::degrees(glm::angle(leg->localRotation())), 5.f) << "walk clip did not reach the leg bone";
    // The animator drives the target skeleton only. The main leg must stay at rest until some
    // other code copies the pose across.
    EXPECT_LT(glm::degrees(glm::angle(mainLeg->localRotation())), 1e-3f) << "the physical skeleton is the game's to drive";
    animator->SetTrigger("Attack 1");
    Advance(0.4);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Attack 1"));
}

// A floor, and the robot standing on it.
class RobotFallTest : public RobotBuilderTest {
protected:
    // The base set-up comes first because the floor and the robot need its world and asset root.
    // The anchors are recorded last, while the robot is still in its rest pose.
    void SetUp() override {
        RobotBuilderTest::SetUp();
        GameObject* floor = world->CreateObject("Floor");
        floor->transform()->SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
        robot = Spawn("Prefabs/Robot");
        main = robot->transform()->Find(kMainRoot);
        for (std::size_t i = 1; i < kRobotBonePaths.size(); ++i) {
            Transform* bone = main->Find(kRobotBonePaths[i]);
            Transform* parent = main->Find(ParentPath(kRobotBonePaths[i]));
            // Stores where the bone sits in its parent's own space. That point is the joint's
            // anchor, and it stays fixed in the parent however the pair moves or turns.
            pairs.push_back({bone, parent, parent->InverseTransformPoint(bone->position())});
        }
    }
    // How far each joint's two halves have come apart.
    float WorstGap() const {
        // Carries each recorded anchor back into the world through the parent's present pose and
        // measures how far the bone is from it. Bending at a joint leaves the distance at zero;
        // only a separation makes it grow.
        float worst = 0;
        for (const auto& p : pairs) worst = std::max(worst, glm::length(p.bone->position() - p.parent->TransformPoint(p.anchorInParent)));
        return worst;
    }
    // One joint as two transforms and the rest anchor between them. The pointers belong to the
    // robot, so a pair is valid as long as the robot exists.
    struct Pair {
        Transform* bone;
        Transform* parent;
        Vector3 anchorInParent;
    };
    GameObject* robot = nullptr;
    Transform* main = nullptr;
    std::vector<Pair> pairs;
};

TEST_F(RobotFallTest, StandsWhileKinematicAndFallsAsOneRagdollWhenDynamic) {
    Transform* pelvis = main->Find("Pelvis");
    const Vector3 start = pelvis->position();
    Advance(2.0);
    // Bodies start out kinematic, so two seconds of gravity must not shift the pelvis. This also
    // confirms that the fall below comes from the switch to dynamic.
    EXPECT_LT(glm::length(pelvis->position() - start), 1e-4f) << "a kinematic robot moved";

    // The bodies are switched together: a bone left kinematic would hold up whatever hangs from
    // it. Continuous detection keeps a fast limb from passing through the floor between two steps.
    for (auto* rb : main->gameObject()->GetComponentsInChildren<RigidBody>()) {
        rb->SetIsKinematic(false);
        rb->SetCollisionDetectionMode(CollisionDetectionMode::ContinuousDynamic);
    }
    // A nudge, as a rope's pull would give, so it topples rather than balancing.
    main->Find("Pelvis/Spine")->gameObject()->GetComponent<RigidBody>()->SetVelocity({0, 0, 1.5f});
    float worst = 0;
    // Runs 180 frames of 1/60 second, three seconds in all, one at a time. A joint may stretch for
    // a moment during the impact and close again, which a single look at the end would miss.
    for (int i = 0; i < 180; ++i) {
        world->Frame(1.0 / 60.0);
        worst = std::max(worst, WorstGap());
    }
    EXPECT_LT(worst, 0.2f) << "a joint came apart";
    const Transform* head = main->Find("Pelvis/Spine/Head");
    // The head's bone must end up below 0.8, while the standing robot's head tops out near 1.88.
    EXPECT_LT(head->position().y, 0.8f) << "the robot did not fall";
    EXPECT_GT(head->position().y, 0.f) << "the robot went through the floor";
    for (auto* rb : main->gameObject()->GetComponentsInChildren<RigidBody>()) {
        const Vector3 p = rb->transform()->position();
        // Needed beside the gap check, which cannot see a broken simulation: comparing with NaN is
        // false, so std::max keeps the earlier value and the gap would still look small.
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
        EXPECT_GT(p.y, -0.05f) << rb->gameObject()->name() << " sank into the floor";
    }
}

}  // namespace
