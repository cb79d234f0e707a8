// The machines' development location played through the protocol: the machine gun's
// bullets kill the robot in their line, a robot roped to the catapult's shot is carried
// off, a robot yanked onto the trampoline is launched to its death, one yanked into the
// pendulum's ball dies, and the wheel hops to the platform's end and back.
#include "game/obstacles/DevLocationFixture.h"

#include "game/enemy/EnemyController.h"
#include "game/obstacles/MiniGunController.h"
#include "game/obstacles/WheelController.h"
#include "game/player/PlayerMoveController.h"
#include "platform/core/Transform.h"
#include "platform/physics/RigidBody.h"

#include <gtest/gtest.h>

namespace {
using Quillo::Scripts::Game::Enemy::EnemyController;
namespace Obstacles = Quillo::Scripts::Game::Obstacles;

class MachinesLocation : public QuilloTest::DevLocationTest {};

TEST_F(MachinesLocation, EveryMachineDoesItsWorkAndTheLevelIsWon) {
    // Start is not used here: the solution player gets the location's path and brings the level up
    // itself. The wait lets the consent cover pass first.
    Seconds(1.5);
    Quillo::Scripts::Game::Solution::SolutionOptions o;
    o.locationPath = "Locations/Dev/Machines";
    bool bulletsFlew = false;
    float launchedHeight = 0;
    // Bullets and robots come and go during play, so what they do is noted frame by frame; a look
    // after Play returns could find neither.
    o.onFrame = [&](double) {
        if (!world().FindObjectsOfType<Obstacles::BulletController>().empty()) bulletsFlew = true;
        // The robot is looked up anew on each call, because it may not exist yet or may be gone.
        // Only the greatest height is kept.
        if (auto* e = Get<EnemyController>("Platform 3/Enemy 1"))
            if (e->MainRigidBody()) launchedHeight = std::max(launchedHeight, e->MainRigidBody()->transform()->position().y);
    };
    const auto result = Quillo::Scripts::Game::Solution::SolutionPlayer::Play(0, o);
    EXPECT_TRUE(result.won) << result.message;
    EXPECT_TRUE(bulletsFlew);
    EXPECT_GT(launchedHeight, 4.f) << "the trampoline threw the robot high";
    for (const char* clip : {"KX_machine gun", "KX_catapult", "KX_trampoline"}) EXPECT_TRUE(Saw("sfx", "clip", clip)) << clip << " never played";
}

TEST_F(MachinesLocation, TheMachineGunsBulletsKillTheRobotInTheirLine) {
    Start("Machines");
    // No rope is fired in this test, so the bullets alone must kill the robot. The lookup sits
    // inside the condition and copes with a robot that is not there.
    ASSERT_TRUE(Within(6, [&] {
        auto* e = Get<EnemyController>("Platform 1/Enemy 1");
        return e && e->IsDead();
    })) << "the robot in the line of fire lives";
    // This robot's death alone must not end the level.
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::Game);
}

TEST_F(MachinesLocation, TheWheelHopsToThePlatformsEndAndTurnsBackWhileItsPlatformIsOn) {
    Start("Wheel");
    auto* wheel = Get<Obstacles::WheelController>("Platform 1/Wheel");
    ASSERT_NE(wheel, nullptr);
    // Starts far below any z the wheel can have on its platform, so the first sample replaces it.
    float farthest = -100;
    // The position is sampled before the direction is tested, so the frame on which the wheel
    // turns counts as well. Positions are local to the wheel's parent, which makes the limits of 4
    // and 5 independent of where the platform stands.
    const bool turned = Within(8, [&] {
        farthest = std::max(farthest, wheel->transform()->localPosition().z);
        return wheel->Direction() < 0;
    });
    EXPECT_TRUE(turned) << "the wheel never turned back";
    EXPECT_GT(farthest, 4.f) << "it went as far as the floor allowed";
    EXPECT_LT(farthest, 5.f) << "and never hopped off the platform";
    // The path that Start stored tells PlaySolution which location to play, this time from its
    // beginning to the win.
    const auto result = PlaySolution();
    EXPECT_TRUE(result.won) << result.message;
}

}  // namespace

namespace {

class ShocksLocation : public QuilloTest::DevLocationTest {};

TEST_F(ShocksLocation, AnElectrifiedPostKillsTheRobotRopedToItAndAShockAreaStunsTheOneYankedIn) {
    Seconds(1.5);
    Quillo::Scripts::Game::Solution::SolutionOptions o;
    o.locationPath = "Locations/Dev/Shocks";
    bool electrified = false, shocked = false;
    // Both states can pass before the level ends, so each flag stays true once it has been seen.
    // EnemyController is still visible here because unnamed namespaces in one source file are the
    // same namespace.
    o.onFrame = [&](double) {
        if (auto* e = Get<EnemyController>("Platform 1/Enemy 1")) electrified = electrified || e->IsConnectedWithTrampolineOrElectricity();
        if (auto* e = Get<EnemyController>("Platform 2/Enemy 1")) shocked = shocked || e->IsShoking();
    };
    const auto result = Quillo::Scripts::Game::Solution::SolutionPlayer::Play(0, o);
    EXPECT_TRUE(result.won) << result.message;
    EXPECT_TRUE(electrified) << "the post never electrified its robot";
    EXPECT_TRUE(shocked) << "the shock area never shocked its robot";
}

}  // namespace
