// What level 1's solution counts for the balloon task: its robot, roped to the gas bottle,
// is carried off by the bottle's flight and dies of that before the blast, still tied to
// it. That is a kill with a balloon (a death of a robot tied to one), counted once.
#include "game/levels/LevelFixture.h"
#include "game/rope/RopeController.h"
#include "game/tasks/DailyTasksEventsManager.h"
#include "platform/core/Exists.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

namespace {

using Quillo::Scripts::Game::Tasks::DailyTasksEventsManager;
using Quillo::Scripts::Game::Tasks::DailyTaskType;
namespace Core = Vantor::Scripts::Systems::Core;

class BalloonKill : public QuilloTest::LevelFixture {};

TEST_F(BalloonKill, LevelOnesRobotDiesTiedToTheFlyingBottleAndCountsOnce) {
    struct Report {
        bool bottleThere;
        int ropes;
    };
    std::vector<Report> balloon;
    int kills = 0, others = 0;
    const auto key = Engine::HandlerKey::Token(this, 0);
    DailyTasksEventsManager::Events(DailyTaskType::KillEnemyWithBalloon).Add(key, [&](int) {
        Engine::World& w = Core::AppProcess::World();
        balloon.push_back({w.Find("Game/Game Manager/Location 1/Platform 1/Gas Bottle") != nullptr,
                           static_cast<int>(w.FindObjectsOfType<Quillo::Scripts::Game::Rope::RopeController>(false).size())});
    });
    DailyTasksEventsManager::Events(DailyTaskType::KillEnemy).Add(key, [&](int) { ++kills; });
    for (DailyTaskType t : {DailyTaskType::KillEnemyWithBox, DailyTaskType::KillEnemyWithMinigun, DailyTaskType::KillEnemyWithRope,
                            DailyTaskType::KillEnemyWithSaw, DailyTaskType::KillEnemyWithTesla})
        DailyTasksEventsManager::Events(t).Add(key, [&](int) { ++others; });

    const auto result = Quillo::Scripts::Game::Solution::SolutionPlayer::Play(1);
    ASSERT_TRUE(result.won) << result.message;
    EXPECT_EQ(kills, 1);
    ASSERT_EQ(balloon.size(), 1u) << "one robot, one balloon kill";
    EXPECT_TRUE(balloon[0].bottleThere) << "it died before the bottle went off";
    EXPECT_GE(balloon[0].ropes, 1) << "still roped to it";
    EXPECT_EQ(others, 0) << "nothing else killed it";
    for (int t = 0; t < Quillo::Scripts::Game::Tasks::DailyTaskTypeCount; ++t)
        DailyTasksEventsManager::Events(static_cast<DailyTaskType>(t)).Remove(key);
}

}  // namespace
