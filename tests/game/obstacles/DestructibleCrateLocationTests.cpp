// The shattering crate's development location played through the protocol: a living
// robot yanked into the crate bursts it, a dead robot's parts leave another whole.
#include "game/obstacles/DevLocationFixture.h"

#include "game/enemy/EnemyController.h"
#include "game/obstacles/DestructibleObstacleController.h"

#include <gtest/gtest.h>

namespace {
using Quillo::Scripts::Game::Obstacles::DestructibleObstacleController;

class DestructibleCrateLocation : public QuilloTest::DevLocationTest {};

TEST_F(DestructibleCrateLocation, ALivingRobotYankedIntoTheCrateBurstsItAndTheLevelIsWon) {
    Seconds(1.5);
    Quillo::Scripts::Game::Solution::SolutionOptions o;
    o.locationPath = "Locations/Dev/Destructible Crate";
    Engine::Ref<DestructibleObstacleController> crate;
    bool burstByTheLiving = false;
    o.onFrame = [&](double) {
        if (!crate) crate = Get<DestructibleObstacleController>("Platform 1/Crate");
        auto* enemy = Get<Quillo::Scripts::Game::Enemy::EnemyController>("Platform 1/Enemy 1");
        if (crate && crate->IsDestroyed() && enemy && !burstByTheLiving) burstByTheLiving = !enemy->IsDead();
    };
    const auto result = Quillo::Scripts::Game::Solution::SolutionPlayer::Play(0, o);
    EXPECT_TRUE(result.won) << result.message;
    ASSERT_TRUE(crate);
    EXPECT_TRUE(crate->IsDestroyed());
    EXPECT_TRUE(burstByTheLiving) << "the robot was already dead when the crate burst";
}

}  // namespace
