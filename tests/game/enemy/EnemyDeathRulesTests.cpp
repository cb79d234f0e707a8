#include "game/enemy/EnemyFixture.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/RigidBody.h"

#include <gtest/gtest.h>

namespace QuilloTest {
namespace {

using Engine::Vector3;

class DeathRules : public EnemyFixture {
protected:
    // Runs frames until the condition holds or the time is up; the simulated time it took.
    template <class F>
    double AdvanceUntil(F&& done, double limit) {
        double t = 0;
        while (!done() && t < limit) {
            Frames(1);
            t += 1.0 / 60.0;
        }
        return t;
    }
};

TEST_F(DeathRules, BossGetsUpBetweenItsFiveDeadlyHitsThenDiesAndTheSessionCountsIt) {
    PlayLevel(10);
    Ground();
    // The level's session counts the dead; it has no location to build here.
    world->CreateObject("Game Manager")->AddComponent<GameManager>();
    EnemyController* boss = Spawn("Prefabs/Enemy Boss");
    ASSERT_NE(boss, nullptr);
    Frames(2);
    auto* animator = boss->gameObject()->GetComponentInChildren<Engine::Animator>();
    ASSERT_NE(animator, nullptr);
    for (int hit = 1; hit <= 4; ++hit) {
        SCOPED_TRACE(hit);
        boss->Hit(TagType::Saw);
        EXPECT_EQ(boss->HealthPoints(), 5 - hit);
        EXPECT_TRUE(boss->PhysicIsActive());
        EXPECT_FALSE(boss->IsUp());
        // It falls, lies still for more than a second, then blends back over one second.
        double t = AdvanceUntil([&] { return boss->IsUp(); }, 8.0);
        ASSERT_TRUE(boss->IsUp()) << "the boss never got up";
        EXPECT_GT(t, 1.5);
        EXPECT_FALSE(boss->IsDead());
        EXPECT_FALSE(boss->PhysicIsActive());
        EXPECT_TRUE(AllKinematic(boss, true));
        EXPECT_FALSE(boss->isStaticEnemy) << "on the platform's own ground it walks again";
        // Standing on the ground where it fell, body and animation together again.
        EXPECT_NEAR(boss->transform()->position().y, 0.0f, 0.05f);
        Frames(2);
        EXPECT_LT(glm::length(boss->MainRigidBody()->transform()->position() -
                              boss->transform()->Find("Target Root")->Find("Pelvis")->position()),
                  0.05f);
        EXPECT_EQ(GameManager::BossesDead, 0);
    }
    boss->Hit(TagType::Saw);
    EXPECT_TRUE(boss->IsDead());
    EXPECT_EQ(boss->HealthPoints(), 0);
    EXPECT_EQ(GameManager::BossesDead, 1);
    EXPECT_EQ(GameManager::EnemiesDead, 0);
    const std::vector<float> expected{0.8f, 0.6f, 0.4f, 0.2f, 0.0f, 0.0f};
    ASSERT_EQ(hpPanel.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(hpPanel[i], expected[i], 1e-6f);
    Advance(3.0);
    EXPECT_FALSE(boss->IsUp()) << "a dead boss stays down";
}

}  // namespace
}  // namespace QuilloTest
