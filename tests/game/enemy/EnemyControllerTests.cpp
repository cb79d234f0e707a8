/*
 * Tests the enemy robot from standing to removal: following its animation, being knocked down,
 * dying, walking, attacking and reviving. Tests spawn a prefab through the fixture and strike it
 * with ropes through a body part's Activate, with direct Hit or ConnectWithElectricity calls, or
 * with physical hazards. They then advance time and read the controller along with the fixture's
 * records deaths, hpPanel and states. Those records grow during a test, so the tests that loop
 * over cases clear the ones they compare. Hazards count only after ActivateEnemy has woken the
 * robot, while rope hits need no waking.
 */
#include "game/enemy/EnemyFixture.h"

#include <algorithm>

#include "game/builders/RobotSkin.h"
#include "game/enemy/Attack.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/tween/Tweens.h"

#include <gtest/gtest.h>

#include <functional>

namespace QuilloTest {
namespace {

using Engine::Vector3;

// Lists the root and its descendants, parents before children and siblings in order. Two skeletons
// built alike therefore give lists whose entries match by index.
std::vector<Engine::Transform*> Tree(Engine::Transform* root) {
    std::vector<Engine::Transform*> out{root};
    // A std::function held by name, because the lambda has to call itself through the captured
    // reference.
    std::function<void(Engine::Transform*)> visit = [&](Engine::Transform* t) {
        for (Engine::Transform* c : t->children()) {
            out.push_back(c);
            visit(c);
        }
    };
    visit(root);
    return out;
}

// Returns the largest distance between a bone of the body and the same bone of the animated
// skeleton. A size mismatch is reported as a failure, and the loop then stops at the shorter list
// so that it stays in range. Both roots must exist under the enemy.
float WorstBoneGap(Quillo::Scripts::Game::Enemy::EnemyController* e) {
    auto main = Tree(e->transform()->Find("Main Root"));
    auto target = Tree(e->transform()->Find("Target Root"));
    EXPECT_EQ(main.size(), target.size());
    float worst = 0;
    for (std::size_t i = 0; i < std::min(main.size(), target.size()); ++i)
        worst = std::max(worst, glm::length(main[i]->position() - target[i]->position()));
    return worst;
}

using Enemies = EnemyFixture;

TEST_F(Enemies, StandingEnemyIsKinematicAndCopiesItsAnimatedSkeleton) {
    Ground();
    EnemyController* e = Spawn("Prefabs/Enemy");
    ASSERT_NE(e, nullptr);
    Advance(1.0);
    ASSERT_EQ(e->RigidBodies().size(), 11u);
    // Kinematic bodies are moved by code and not by forces, which lets the body track the
    // animation exactly.
    EXPECT_TRUE(AllKinematic(e, true));
    EXPECT_FALSE(e->PhysicIsActive());
    EXPECT_TRUE(e->IsUp());
    EXPECT_LT(WorstBoneGap(e), 1e-3f);
    // Every body part carries the enemy, so ropes and hazards reach it.
    for (auto* b : e->RigidBodies()) {
        auto* part = b->gameObject()->GetComponent<Quillo::Scripts::Game::Interactables::BodyController>();
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(part->EnemyController(), e);
    }
    // The idle animation moves the animated skeleton; the body must have followed it.
    EXPECT_NE(e->gameObject()->GetComponentInChildren<Engine::Animator>(), nullptr);
    EXPECT_NE(e->transform()->Find("Target Root")->gameObject()->GetComponent<Quillo::Scripts::Game::Enemy::Attack>(), nullptr);
}

TEST_F(Enemies, RopeImpactsKnockDownAndAddUpToAKill) {
    // The damages are applied in turn, one frame apart, and dead tells whether the enemy should be
    // dead after the last.
    struct Case { std::vector<int> damages; bool dead; };
    const Case cases[] = {
        {{1}, false},           // knocked down, alive
        {{4}, true},            // heavy rope: dead on the first impact
        {{1, 1, 1}, false},
        {{1, 1, 1, 1}, true},   // the impact that brings the count to four kills
        {{3, 2}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.damages));
        // The record still holds the previous case's death, which would spoil the comparison
        // below.
        deaths.clear();
        Ground();
        EnemyController* e = Spawn("Prefabs/Enemy");
        ASSERT_NE(e, nullptr);
        Frames(2);
        for (int d : c.damages) {
            Part(e, 1)->Activate(d, TagType::Default);
            Frames(1);
        }
        EXPECT_TRUE(e->PhysicIsActive());
        EXPECT_FALSE(e->IsUp());
        EXPECT_TRUE(AllKinematic(e, false));
        EXPECT_EQ(e->IsDead(), c.dead);
        // One entry for a death and none for survival. In {3, 2} the total passes four, to 5, and
        // still gives a single entry. The value is false here and true in the boss tests.
        EXPECT_EQ(deaths, c.dead ? std::vector<bool>{false} : std::vector<bool>{});
        // Removes the robot at once, so the next case does not spawn into the ragdoll left lying
        // there.
        world->DestroyImmediate(e->gameObject());
    }
}

TEST_F(Enemies, KnockedDownBodyStopsFollowingTheAnimation) {
    Ground();
    EnemyController* e = Spawn("Prefabs/Enemy", {0, 0, 0});
    Frames(2);
    Part(e)->Activate(1, TagType::Default);
    // Gives the ragdoll time to fall while the animated skeleton keeps standing.
    Advance(1.5);
    EXPECT_TRUE(AllKinematic(e, false));
    EXPECT_GT(WorstBoneGap(e), 0.2f);  // the ragdoll collapsed while the animation stands
}

TEST_F(Enemies, RopeImpactOutsideTheGameDoesNothing) {
    EnemyController* e = Spawn("Prefabs/Enemy");
    Frames(1);
    // Damage 4 would kill during play; outside it the hit is not even counted.
    GameStateManager::SetCurrentState(GameState::Menu);
    Part(e)->Activate(4, TagType::Default);
    Frames(1);
    EXPECT_FALSE(e->PhysicIsActive());
    EXPECT_FALSE(e->IsDead());
    EXPECT_EQ(e->HitCount(), 0);
}

TEST_F(Enemies, DeadlySawTouchingABodyPartKillsOnce) {
    Ground();
    EnemyController* e = Spawn("Prefabs/Enemy");
    // Keeps the robot in place once woken, so that it does not walk out from under the falling
    // blade.
    e->isStaticEnemy = true;
    Frames(1);
    auto* character = Character({0, 0, 5}, 180);
    // Waking is what makes the robot vulnerable here; the later test without this call sees no
    // harm from a falling saw.
    e->ActivateEnemy(character->transform());
    Frames(2);
    // A saw blade falls onto the robot's head.
    Engine::RigidBody* saw = Box("Saw", {0, 3, 0}, {0.6f, 0.2f, 0.6f}, 3.f);
    saw->gameObject()->SetTag("Deadly");
    saw->gameObject()->AddComponent<Quillo::Scripts::Game::Interactables::TagController>()->_tagType = TagType::Saw;
    Advance(2.0);
    EXPECT_TRUE(e->IsDead());
    // The blade has two seconds to touch several parts, yet exactly one death may be recorded.
    EXPECT_EQ(deaths, std::vector<bool>{false});
    EXPECT_TRUE(AllKinematic(e, false));
}

TEST_F(Enemies, DeadlyTriggerKillsAWokenEnemyOnce) {
    EnemyController* e = Spawn("Prefabs/Enemy");
    e->isStaticEnemy = true;
    Frames(1);
    e->ActivateEnemy(Character({0, 0, 5}, 180)->transform());
    Frames(1);
    // A gas bottle's blast: a trigger over the whole robot, so every part enters at once.
    Engine::GameObject* blast = StaticBox("Blast", {0, 1, 0}, {3, 3, 3}, true);
    blast->SetTag("Deadly");
    blast->AddComponent<Quillo::Scripts::Game::Interactables::TagController>()->_tagType = TagType::Balloon;
    Advance(0.5);
    EXPECT_TRUE(e->IsDead());
    EXPECT_EQ(deaths, std::vector<bool>{false});
}

// The same falling saw as above, but nobody calls ActivateEnemy, so the robot must survive the
// contact.
TEST_F(Enemies, HazardBeforeTheEnemyWakesLeavesItUnharmed) {
    Ground();
    EnemyController* e = Spawn("Prefabs/Enemy");
    Frames(1);
    Engine::RigidBody* saw = Box("Saw", {0, 3, 0}, {0.6f, 0.2f, 0.6f}, 3.f);
    saw->gameObject()->SetTag("Deadly");
    Advance(2.0);
    EXPECT_FALSE(e->IsDead());
    EXPECT_TRUE(deaths.empty());
}

TEST_F(Enemies, BossLosesOnePointPerDeadlyHitAndDiesAtZero) {
    EnemyController* boss = Spawn("Prefabs/Enemy Boss");
    ASSERT_NE(boss, nullptr);
    ASSERT_TRUE(boss->IsBoss());
    Frames(1);
    // Starts from five points: the first hit leaves 4, and the fifth, at i = 4, leaves 0 and is
    // the only one that kills.
    for (int i = 0; i < 5; ++i) {
        boss->Hit(TagType::Saw);
        EXPECT_EQ(boss->HealthPoints(), 4 - i);
        EXPECT_EQ(boss->IsDead(), i == 4);
        Frames(1);
    }
    boss->Hit(TagType::Saw);  // a dead boss takes no more
    EXPECT_EQ(deaths, std::vector<bool>{true});
    // Shares of the five points: 4/5 is 0.8, then down by 0.2 per hit. The second zero is sent at
    // death, and the extra hit on the dead boss adds nothing.
    const std::vector<float> expected{0.8f, 0.6f, 0.4f, 0.2f, 0.0f, 0.0f};
    ASSERT_EQ(hpPanel.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(hpPanel[i], expected[i], 1e-6f);
    for (auto* b : boss->RigidBodies()) EXPECT_FLOAT_EQ(b->mass(), 2.0f);
}

TEST_F(Enemies, BossTakesAPointOnlyWhenRopeDamageReachesFour) {
    EnemyController* boss = Spawn("Prefabs/Enemy Boss");
    Frames(1);
    Part(boss)->Activate(3, TagType::Default);
    EXPECT_FALSE(boss->PhysicIsActive());  // below four: not even knocked down
    EXPECT_EQ(boss->HealthPoints(), 5);
    // The count goes from 3 to 6, which reaches four and costs one point. The 2 left over are not
    // carried on.
    Part(boss)->Activate(3, TagType::Default);
    EXPECT_EQ(boss->HealthPoints(), 4);
    EXPECT_EQ(boss->HitCount(), 0);  // the excess is dropped
    EXPECT_TRUE(boss->PhysicIsActive());
}

// What each blow costs a boss: rope damage counts to four and the excess is dropped; a
// deadly hit or an electrified object takes a point at once and clears the rope count.
TEST_F(Enemies, BossHealthAcrossMixedBlows) {
    struct Blow { char kind; int damage = 0; };  // 'r' rope, 'd' deadly hit, 'e' electrified object
    // hp and hitCount are the values expected after the last blow. For rope 3, deadly hit, rope 3,
    // the hit takes a point and clears the count, so the end is 4 points with a count of 3.
    struct Case { const char* name; std::vector<Blow> blows; int hp; int hitCount; };
    const Case cases[] = {
        {"two ropes of two", {{'r', 2}, {'r', 2}}, 4, 0},
        {"rope of three, no more", {{'r', 3}}, 5, 3},
        {"rope of nine is still one point", {{'r', 9}}, 4, 0},
        {"a deadly hit clears the rope count", {{'r', 3}, {'d'}, {'r', 3}}, 4, 3},
        {"electrified object, twice", {{'e'}, {'e'}}, 3, 0},
        {"five ropes of four", {{'r', 4}, {'r', 4}, {'r', 4}, {'r', 4}, {'r', 4}}, 0, 0},
        {"nothing more after death", {{'d'}, {'d'}, {'d'}, {'d'}, {'d'}, {'r', 4}, {'e'}}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        deaths.clear();
        // Cleared along with deaths, since the checks below count the entries from this case
        // alone.
        hpPanel.clear();
        EnemyController* boss = Spawn("Prefabs/Enemy Boss");
        Frames(1);
        for (const Blow& b : c.blows) {
            if (b.kind == 'r') Part(boss)->Activate(b.damage, TagType::Default);
            if (b.kind == 'd') boss->Hit(TagType::Saw);
            if (b.kind == 'e') boss->ConnectWithElectricity(TagType::Tesla);
            // Lets a frame pass between blows, so that they do not land in the same one.
            Frames(1);
        }
        EXPECT_EQ(boss->HealthPoints(), c.hp);
        EXPECT_EQ(boss->HitCount(), c.hitCount);
        EXPECT_EQ(boss->IsDead(), c.hp == 0);
        EXPECT_EQ(deaths, c.hp == 0 ? std::vector<bool>{true} : std::vector<bool>{});
        // The bar hears every point lost, and zero once more at death.
        const std::size_t lost = static_cast<std::size_t>(5 - c.hp);
        ASSERT_EQ(hpPanel.size(), lost + (c.hp == 0 ? 1 : 0));
        // With no point lost there is no entry, and lost - 1 would wrap round. For two electrified
        // objects lost is 2, and hpPanel[1] must be 3/5 = 0.6.
        if (lost) { EXPECT_NEAR(hpPanel[lost - 1], c.hp / 5.0f, 1e-6f); }
        world->DestroyImmediate(boss->gameObject());
    }
}

// A shocked boss flickers its skin with a tween that holds the material by address; a
// boss destroyed mid-flicker must take the tween with it, or the next frames write to
// freed memory.
TEST_F(Enemies, DestroyedBossLeavesNoSkinTweenBehind) {
    EnemyController* boss = Spawn("Prefabs/Enemy Boss");
    Frames(1);
    auto* skin = boss->gameObject()->GetComponentInChildren<Quillo::Scripts::Game::Builders::RobotSkin>();
    ASSERT_NE(skin, nullptr);
    // Kept as a bare address because it serves only as the tween's key; the material is not read
    // through it after the boss is gone.
    const void* material = skin->material();
    boss->ConnectWithElectricity(TagType::Tesla);
    Frames(1);
    world->DestroyImmediate(boss->gameObject());
    // Kill returns how many tweens it ended, so zero shows that none was still tied to this
    // address.
    EXPECT_EQ(Engine::Tweens::Kill(material), 0);
    Frames(3);
}

TEST_F(Enemies, WokenEnemyWalksToTheCharacterAndItsAttackFailsTheLevelOnce) {
    EnemyController* e = Spawn("Prefabs/Enemy", {0, 0, 0});
    Frames(1);
    // The character stands 4 units ahead, facing the robot: the attack point is 1 unit in front of it.
    auto* character = Character({0, 0, 4}, 180);
    e->ActivateEnemy(character->transform());
    Advance(3.0);
    EXPECT_TRUE(e->IsMove());
    float z = e->transform()->position().z;
    EXPECT_GT(z, 0.5f);
    // The upper bound of 2.9 catches an enemy that jumps to its goal or arrives far too early.
    EXPECT_LT(z, 2.9f);  // six seconds for three units, eased
    Advance(6.0);
    // The character at z = 4 faces back along z, which puts the attack point at 4 - 1 = 3.
    EXPECT_NEAR(e->transform()->position().z, 3.0f, 0.05f);
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::LevelFailed);
    Advance(4.0);  // the attack loops on: the level fails only once
    EXPECT_EQ(std::count(states.begin(), states.end(), GameState::LevelFailed), 1);
}

TEST_F(Enemies, OnLevelFailedAnActiveStandingEnemyStopsWalking) {
    EnemyController* e = Spawn("Prefabs/Enemy", {0, 0, 0});
    Frames(1);
    auto* character = Character({0, 0, 6}, 180);
    e->ActivateEnemy(character->transform());
    Advance(1.0);
    // The state is set from outside, not by this enemy's attack, so the stop must come from its
    // reaction to the change.
    GameStateManager::SetCurrentState(GameState::LevelFailed);
    Frames(1);
    // Taken one frame after the change, so that the enemy has had its chance to react before the
    // position is compared.
    Vector3 stopped = e->transform()->position();
    Advance(2.0);
    EXPECT_LT(glm::length(e->transform()->position() - stopped), 1e-4f);
    EXPECT_FALSE(e->PhysicIsActive());
}

TEST_F(Enemies, BlockedWayHoldsTheEnemyBack) {
    EnemyController* e = Spawn("Prefabs/Enemy", {0, 0, 0});
    // Stands 1.2 units ahead, between the enemy and the character at z = 6.
    EnemyController* blocker = Spawn("Prefabs/Enemy", {0, 0, 1.2f});
    // Side on, so its legs stand across the ray that runs low between a robot's feet.
    blocker->transform()->SetRotation(Engine::Quaternion(glm::radians(Vector3(0, 90, 0))));
    Frames(1);
    auto* character = Character({0, 0, 6}, 180);
    e->ActivateEnemy(character->transform());
    Advance(2.0);
    EXPECT_FALSE(e->IsMove());
    EXPECT_NEAR(e->transform()->position().z, 0.0f, 1e-4f);
    // Clearing the way must be noticed without a new ActivateEnemy call; 0.6 seconds has to be
    // enough for the enemy to look again and set off.
    blocker->gameObject()->SetActive(false);
    Advance(0.6);
    EXPECT_TRUE(e->IsMove());
}

TEST_F(Enemies, DeadEnemyShowsTheDeadTextureAndIsRemovedAfterTheDelay) {
    Ground();
    EnemyController* e = Spawn("Prefabs/Enemy");
    Frames(1);
    auto* skin = e->GetComponent<Quillo::Scripts::Game::Builders::RobotSkin>();
    ASSERT_NE(skin, nullptr);
    ASSERT_NE(e->CurrentDeadTexture(), nullptr);
    // The live robot must not wear the dead texture yet, or the check after the kill would prove
    // nothing.
    EXPECT_NE(skin->material()->mainTexture, e->CurrentDeadTexture());
    EXPECT_FALSE(Part(e)->BelongsToDeadEnemy());
    Part(e)->Activate(4, TagType::Default);
    EXPECT_TRUE(e->IsDead());
    EXPECT_TRUE(Part(e)->BelongsToDeadEnemy()) << "rope ends landing on a dead robot must know";
    EXPECT_EQ(skin->material()->mainTexture, e->CurrentDeadTexture());
    EXPECT_FALSE(e->gameObject()->GetComponentInChildren<Engine::Animator>()->enabled());
    // Refs, because the parts are expected to be destroyed and raw pointers could not be tested
    // afterwards.
    std::vector<Engine::Ref<Engine::GameObject>> parts;
    for (auto* b : e->RigidBodies()) parts.push_back(b->gameObject());
    Advance(1.9);
    EXPECT_TRUE(e->gameObject()->activeSelf());
    // Brings the total to 1.9 + 3.2 = 5.1 seconds, so removal must fall between those two checks.
    // The enemy object itself is only switched off, while its body parts are destroyed.
    Advance(3.2);
    EXPECT_FALSE(e->gameObject()->activeSelf());
    for (auto& p : parts) EXPECT_FALSE(p) << "a body part outlived its enemy";
}

TEST_F(Enemies, ReviveThrowsBackOnlyStandingActiveEnemies) {
    Ground();
    EnemyController* standing = Spawn("Prefabs/Enemy", {-2, 0, 0});
    EnemyController* lying = Spawn("Prefabs/Enemy", {2, 0, 0});
    // Both stay where they are after waking, so the speeds measured below come from the throw and
    // not from walking.
    standing->isStaticEnemy = lying->isStaticEnemy = true;
    Frames(1);
    auto* character = Character({0, 0, 5}, 180);
    standing->ActivateEnemy(character->transform());
    lying->ActivateEnemy(character->transform());
    // Knocks one robot down without killing it. Both have been woken, so lying is what sets it
    // apart when the revive comes.
    Part(lying)->Activate(1, TagType::Default);
    Frames(1);
    GameManager::ReviveAction.Invoke();
    EXPECT_TRUE(standing->PhysicIsActive());
    ASSERT_NE(standing->MainRigidBody(), nullptr);
    // The character stands at positive z, so -20 sends the robot away from it.
    EXPECT_NEAR(standing->MainRigidBody()->velocity().z, -20.0f, 1e-3f);
    // The fallen robot may still be moving a little as a ragdoll, so the check allows up to 5 and
    // only rules out the throw of 20.
    EXPECT_LT(glm::length(lying->MainRigidBody()->velocity()), 5.0f);
}

}  // namespace
}  // namespace QuilloTest
