/*
 * Checks what ropes, ice, shocks, a trampoline and electrified objects do to an ordinary robot and
 * to a boss. SetUp puts the progression on level 3 and lays a ground. A test then takes a robot,
 * usually one that Walker has already set walking, triggers an effect by a direct call or by
 * physical contact, and runs frames until a death or a time limit. Outcomes are read from the
 * controller and from the fixture's deaths list, which gets true for a boss and false for an
 * ordinary robot.
 */
#include "game/vfx/VfxComponents.h"
#include "game/vfx/VfxManager.h"
#include "platform/fx/ParticleSystem.h"
#include "game/enemy/EnemyFixture.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

#include <gtest/gtest.h>

#include <optional>

namespace QuilloTest {
namespace {

using Engine::Vector3;

// Time advances in frames of 1/60 s, so the tolerance of 0.05 s used for measured delays is three
// frames.
class Effects : public EnemyFixture {
protected:
    // The base goes first: it sets the resource root and resets the session statics before a level
    // is opened on top of them.
    void SetUp() override {
        EnemyFixture::SetUp();
        // Level 3: lying still kills no one, so only the effect under test can.
        PlayLevel(3);
        Ground();
    }
    // A woken robot walking from the origin towards a character 10 units ahead.
    EnemyController* Walker(const std::string& prefab = "Prefabs/Enemy") {
        // The prefab must load and carry an EnemyController, because the pointer is used directly.
        // A frame runs before waking the robot and another after it, so a test gets it already
        // under way. The character is turned 180 degrees, so it faces back along -z towards the
        // robot.
        EnemyController* e = Spawn(prefab);
        Frames(1);
        e->ActivateEnemy(Character({0, 0, 10}, 180)->transform());
        Frames(1);
        return e;
    }
    // Counts frames from the call, not from the spawn, so call it right after the effect starts. A
    // robot that is already dead gives 0. IsDead is asked again after the loop, so a death in the
    // last frame still counts.
    std::optional<double> DeathTime(EnemyController* e, double limit) {
        double t = 0;
        while (!e->IsDead() && t < limit) {
            Frames(1);
            t += 1.0 / 60.0;
        }
        return e->IsDead() ? std::optional<double>(t) : std::nullopt;
    }
    // Gives the colour at the moment of the call, so ask again after advancing time.
    Engine::Color SkinColor(EnemyController* e) {
        return e->GetComponent<Quillo::Scripts::Game::Builders::RobotSkin>()->material()->color;
    }
};

// Fire and the electric rope kill an ordinary robot two seconds later; a boss only shows them.
TEST_F(Effects, FireAndElectricRopesKillAfterTwoSecondsButOnlyDecorateABoss) {
    struct Case { const char* name; bool electric; bool boss; };
    for (const Case& c : {Case{"fire", false, false}, Case{"electric", true, false}, Case{"fire on a boss", false, true},
                          Case{"electric on a boss", true, true}}) {
        SCOPED_TRACE(c.name);
        // The list is shared by all cases; without this the second death would make it two entries
        // long and the comparison below would fail.
        deaths.clear();
        EnemyController* e = Walker(c.boss ? "Prefabs/Enemy Boss" : "Prefabs/Enemy");
        c.electric ? e->ActivateElectric() : e->ActivateFire();
        // The limit runs a second past the expected two, so a boss is seen to outlive the moment
        // an ordinary robot dies.
        auto died = DeathTime(e, 3.0);
        if (c.boss) {
            EXPECT_FALSE(died.has_value());
            EXPECT_FALSE(e->PhysicIsActive());
            EXPECT_TRUE(e->IsMove()) << "a boss keeps walking";
            EXPECT_FLOAT_EQ(e->CurrentMoveSpeed(), EnemyController::MoveSpeed);
            EXPECT_EQ(e->HealthPoints(), 5);
        } else {
            ASSERT_TRUE(died.has_value());
            EXPECT_NEAR(*died, 2.0, 0.05);
            // One entry also proves that the death was reported just once.
            EXPECT_EQ(deaths, std::vector<bool>{false});
        }
        // The next case spawns at the same origin, so this robot has to be gone first.
        world->DestroyImmediate(e->gameObject());
    }
}

TEST_F(Effects, ElectricRopeHalvesAStandingRobotsPaceUntilItDies) {
    EnemyController* e = Walker();
    auto* animator = e->gameObject()->GetComponentInChildren<Engine::Animator>();
    // Read before the rope takes hold, as the reference for the halved animation speed.
    const float walkSpeed = animator->GetFloat(EnemyController::Speed);
    e->ActivateElectric();
    EXPECT_TRUE(e->IsMove()) << "it walks on";
    EXPECT_FLOAT_EQ(e->CurrentMoveSpeed(), 0.25f);
    EXPECT_FLOAT_EQ(animator->GetFloat(EnemyController::Speed), walkSpeed * 0.5f);
    // Its skin flickers dark blue and ends white.
    Frames(3);
    // White has a red value of 1, so a drop below 0.9 after 0.05 s shows the tint; at 0.65 s the
    // colour must be exactly white.
    EXPECT_LT(SkinColor(e).r, 0.9f);
    Advance(0.6);
    EXPECT_EQ(SkinColor(e), Engine::Color::White());
    // Beside it, a robot that set off at the same moment and was left alone.
    EnemyController* plain = Spawn("Prefabs/Enemy", {3, 0, e->transform()->position().z});
    Frames(1);
    plain->ActivateEnemy(Character({3, 0, 10}, 180)->transform());
    Frames(1);
    // Both starting points are taken once the second robot is awake, so the two distances cover
    // the same second.
    const float e0 = e->transform()->position().z, p0 = plain->transform()->position().z;
    // The roped robot is still alive throughout: 0.05 + 0.6 s, two frames and this second make
    // about 1.68 s, short of its two-second death.
    Advance(1.0);
    const float slow = e->transform()->position().z - e0, normal = plain->transform()->position().z - p0;
    // The lower bound rules out a robot that merely stopped, which would pass the comparison with
    // the normal pace.
    EXPECT_GT(slow, 0.05f);
    EXPECT_LT(slow, normal * 0.7f) << "half the pace";
}

TEST_F(Effects, ARopeThatGoesAwayInTimeSparesTheRobotAndALaterOneStartsAFreshTimer) {
    EnemyController* e = Walker();
    e->ActivateFire();
    Advance(1.5);
    // Cancelled at 1.5 s; the next second carries the clock to 2.5 s, well past the original
    // deadline of 2 s.
    e->DeactivateTimerForDieFromFireOrElectric();
    Advance(1.0);
    EXPECT_FALSE(e->IsDead());
    EXPECT_FALSE(e->HasDieTimer());
    e->ActivateFire();
    // Had the old timer resumed, the remaining half second would have killed it by now. The later
    // 0.6 s brings the total to 2.1 s.
    Advance(1.5);
    EXPECT_FALSE(e->IsDead()) << "two full seconds again";
    Advance(0.6);
    EXPECT_TRUE(e->IsDead());
    // A second fire rope during a running timer does not make it longer or shorter.
    EnemyController* f = Walker();
    f->ActivateFire();
    Advance(1.0);
    f->ActivateFire();
    auto died = DeathTime(f, 2.0);
    ASSERT_TRUE(died.has_value());
    // One of the two seconds had already passed. A restarted timer would give about 2 here, not 1.
    EXPECT_NEAR(*died, 1.0, 0.05);
}

TEST_F(Effects, IceFreezesARobotIntoOneHeavyBlockThatShattersWhenItDies) {
    // The game's effects, so the shatter's ice shards can be counted.
    using Quillo::Scripts::Game::Vfx::VfxManager;
    Quillo::Scripts::Game::Vfx::RegisterVfxComponents();
    ASSERT_TRUE(Engine::InstantiateResource("Prefabs/Vfx").ok());
    EnemyController* e = Walker();
    // Kept from before the freeze, because the list shrinks to one body while the robot is ice.
    const std::size_t parts = e->RigidBodies().size();
    ASSERT_GT(parts, 1u);
    e->ActivateIce();
    EXPECT_TRUE(e->IsIceActivated());
    EXPECT_TRUE(e->PhysicIsActive());
    ASSERT_EQ(e->RigidBodies().size(), 1u);
    EXPECT_FLOAT_EQ(e->MainRigidBody()->mass(), 10.0f);
    EXPECT_TRUE(e->CharacterJoints().empty());
    Advance(1.0);
    // The block fell as one: the head kept its place against the pelvis.
    Engine::Transform* pelvis = e->MainRigidBody()->transform();
    Engine::Transform* head = e->transform()->Find("Main Root/Pelvis/Spine/Head");
    ASSERT_NE(head, nullptr);
    EXPECT_TRUE(head->IsChildOf(pelvis));
    EXPECT_FALSE(e->IsDead());

    e->Hit(TagType::Saw);
    ASSERT_TRUE(e->IsDead());
    // The death undoes the merge: the list is back to its length before the freeze.
    ASSERT_EQ(e->RigidBodies().size(), parts) << "every bone a piece again";
    // Index 0 is left out of these checks. The others now hang directly under the robot's root
    // instead of along the bone chain, so each can fly off by itself.
    for (std::size_t i = 1; i < parts; ++i) {
        EXPECT_FLOAT_EQ(e->RigidBodies()[i]->mass(), 5.0f);
        EXPECT_EQ(e->RigidBodies()[i]->transform()->parent(), e->transform());
        EXPECT_FALSE(e->RigidBodies()[i]->isKinematic());
    }
    ASSERT_TRUE(VfxManager::bodyIceVFX);
    // Counted straight after the hit, before another frame runs.
    EXPECT_EQ(VfxManager::bodyIceVFX->particleCount(), static_cast<int>(parts) * VfxManager::BodyIceParticles)
        << "one burst of shards per frozen piece";
    Advance(0.5);
    for (auto* b : e->RigidBodies()) EXPECT_TRUE(Finite(b->transform()->position()));
    // The fixture's TearDown does not reset this class, so its static effects would otherwise
    // carry over into the next test.
    VfxManager::ResetStatics();
}

TEST_F(Effects, IceLeavesABossStandingAndADeadRobotAlone) {
    EnemyController* boss = Walker("Prefabs/Enemy Boss");
    const std::size_t parts = boss->RigidBodies().size();
    boss->ActivateIce();
    EXPECT_FALSE(boss->PhysicIsActive());
    EXPECT_EQ(boss->RigidBodies().size(), parts);
    EXPECT_TRUE(boss->IsMove());

    EnemyController* dead = Spawn("Prefabs/Enemy", {3, 0, 0});
    Frames(1);
    // Four points in a single call are deadly, while the two points used in the shock area test
    // are not.
    Part(dead)->Activate(4, TagType::Default);
    ASSERT_TRUE(dead->IsDead());
    dead->ActivateIce();
    EXPECT_FALSE(dead->IsIceActivated());
    EXPECT_EQ(dead->RigidBodies().size(), parts);
}

TEST_F(Effects, AShockStunsThenSlowsARobotAndASecondShockKillsIt) {
    EnemyController* e = Walker();
    e->ActivateShock();
    EXPECT_TRUE(e->IsShoking());
    EXPECT_FALSE(e->IsMove()) << "stunned where it stands";
    // The first shock sets the count to 2. The repeat comes while the stun is still running and
    // must leave it there.
    EXPECT_EQ(e->HitCount(), 2);
    e->ActivateShock();  // one shock at a time
    EXPECT_EQ(e->HitCount(), 2);
    const float z = e->transform()->position().z;
    // The checks at 1.4 s and 1.6 s bracket the end of the stun: no movement up to the first,
    // walking again by the second.
    Advance(1.4);
    EXPECT_NEAR(e->transform()->position().z, z, 1e-3f);
    Advance(0.2);
    EXPECT_FALSE(e->IsShoking());
    EXPECT_TRUE(e->IsMove());
    EXPECT_FLOAT_EQ(e->CurrentMoveSpeed(), 0.25f);
    EXPECT_FALSE(e->IsDead());
    // The stun is over, so this shock counts and finishes the robot.
    e->ActivateShock();
    EXPECT_TRUE(e->IsDead());
    EXPECT_EQ(deaths, std::vector<bool>{false});
}

TEST_F(Effects, AShockAreaReachedThroughABodyPartAddsToTheRopeDamage) {
    EnemyController* e = Walker();
    e->isStaticEnemy = true;
    // Two points alone leave it alive, so the death below has to come from the area's shock on top
    // of them.
    Part(e, 1)->Activate(2, TagType::Default);  // knocked down, two points
    ASSERT_FALSE(e->IsDead());
    Engine::GameObject* area = StaticBox("Shock Area", {0, 0.5f, 0}, {3, 2, 3}, true);
    // Tagged before the next frame runs, so the first contact already finds the tag.
    area->SetTag("ElectricShock");
    Advance(0.3);
    EXPECT_TRUE(e->IsDead());
    // Lying, it did not stand up to walk when its stun would have ended.
    Advance(1.6);
    EXPECT_FALSE(e->IsMove());
}

TEST_F(Effects, TrampolineLaunchesARobotThatFallsOnItAndKillsItOnceHalfASecondLater) {
    for (const char* prefab : {"Prefabs/Enemy", "Prefabs/Enemy Boss"}) {
        SCOPED_TRACE(prefab);
        deaths.clear();
        // The top is at height 0.3, so a robot spawned at 1.5 has room to fall before it touches.
        Engine::GameObject* trampoline = StaticBox("Trampoline", {0, 0.15f, 0}, {3, 0.3f, 3}, false);
        trampoline->SetTag("Trampoline");
        EnemyController* e = Spawn(prefab, {0, 1.5f, 0});
        e->isStaticEnemy = true;
        Frames(1);
        e->ActivateEnemy(Character({0, 0, 10}, 180)->transform());
        e->ActivatePhysic();  // it drops onto the trampoline
        double t = 0;
        // The time limit turns a miss into a failed assertion instead of an endless loop.
        while (!e->IsConnectedWithTrampolineOrElectricity() && t < 2.0) {
            Frames(1);
            t += 1.0 / 60.0;
        }
        ASSERT_TRUE(e->IsConnectedWithTrampolineOrElectricity()) << "it never touched the trampoline";
        // Further bounces within the half second change nothing.
        e->ConnectWithTrampoline({0, 1, 0});
        float highest = 0;
        double dt = 0;
        while (!e->IsDead() && dt < 1.0) {
            Frames(1);
            dt += 1.0 / 60.0;
            highest = std::max(highest, e->MainRigidBody()->transform()->position().y);
        }
        ASSERT_TRUE(e->IsDead());
        EXPECT_NEAR(dt, 0.5, 0.05);
        // Twice the spawn height of 1.5, which a plain fall could not reach.
        EXPECT_GT(highest, 3.0f) << "thrown high";
        Advance(1.0);
        // The extra second would expose a second death report. The expected flag comes from the
        // prefab's path: true for the boss, false for the ordinary robot.
        EXPECT_EQ(deaths, std::vector<bool>{std::string(prefab).find("Boss") != std::string::npos});
        world->DestroyImmediate(trampoline);
        world->DestroyImmediate(e->gameObject());
        Frames(1);
    }
}

TEST_F(Effects, ElectrifiedObjectHoldsARobotFrozenAndKillsItButCostsABossOnePointPerTouch) {
    EnemyController* e = Walker();
    e->ConnectWithElectricity(TagType::Tesla);
    EXPECT_TRUE(AllKinematic(e, true)) << "it hangs where it was touched";
    EXPECT_FALSE(e->PhysicIsActive());
    e->ConnectWithElectricity(TagType::Tesla);  // ignored while its death is pending
    // 0.45 s and 0.55 s bracket the half second between the touch and the death.
    Advance(0.45);
    EXPECT_FALSE(e->IsDead());
    Advance(0.1);
    EXPECT_TRUE(e->IsDead());
    EXPECT_EQ(deaths, std::vector<bool>{false});
    EXPECT_TRUE(AllKinematic(e, false)) << "dead, it falls apart";

    EnemyController* boss = Walker("Prefabs/Enemy Boss");
    boss->ConnectWithElectricity(TagType::Tesla);
    EXPECT_EQ(boss->HealthPoints(), 4);
    EXPECT_TRUE(boss->PhysicIsActive());
    EXPECT_TRUE(AllKinematic(boss, false));
    // No time passes between the touches, yet both count, 5 to 4 to 3. An ordinary robot ignores
    // the second one.
    boss->ConnectWithElectricity(TagType::Tesla);
    EXPECT_EQ(boss->HealthPoints(), 3);
    Advance(1.0);
    EXPECT_FALSE(boss->IsDead());
}

TEST_F(Effects, ARobotFallingOntoAnElectrifiedObjectHangsThereAndDies) {
    EnemyController* e = Walker();
    e->isStaticEnemy = true;
    // The box is 1 deep around z = 1.2, so its near face is at z = 0.7, in the path of a robot
    // thrown along +z.
    Engine::GameObject* coil = StaticBox("Coil", {0, 0.4f, 1.2f}, {2, 0.8f, 1}, false);
    coil->SetTag("Electricity");
    coil->AddComponent<Quillo::Scripts::Game::Interactables::TagController>()->_tagType = TagType::Tesla;
    Part(e)->Activate(1, TagType::Default);
    // Every part gets the same velocity, so the body travels as a whole and the joints are not
    // wrenched.
    for (auto* b : e->RigidBodies()) b->SetVelocity({0, 0, 2});
    double t = 0;
    while (!e->IsConnectedWithTrampolineOrElectricity() && t < 2.0) {
        Frames(1);
        t += 1.0 / 60.0;
    }
    ASSERT_TRUE(e->IsConnectedWithTrampolineOrElectricity()) << "it never touched the coil";
    EXPECT_TRUE(AllKinematic(e, true));
    // The clock starts at the touch, so the delay excludes the slide towards the coil.
    auto died = DeathTime(e, 1.0);
    ASSERT_TRUE(died.has_value());
    EXPECT_NEAR(*died, 0.5, 0.05);
    EXPECT_EQ(deaths, std::vector<bool>{false});
}

TEST_F(Effects, DeathCancelsAPendingTrampolineDeath) {
    EnemyController* e = Walker();
    e->ConnectWithTrampoline({0, 1, 0});
    e->Hit(TagType::Saw);
    ASSERT_TRUE(e->IsDead());
    // Outlasts the trampoline's half second; if its timer still fired, a second entry would appear
    // in deaths.
    Advance(1.0);
    EXPECT_EQ(deaths.size(), 1u);
}

}  // namespace
}  // namespace QuilloTest
