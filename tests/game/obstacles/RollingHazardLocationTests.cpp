// The rolling-hazard development location played through the protocol: left alone the
// nearer ball reaches the character and the level is lost; roped, both balls drop out
// and the character walks on; a revive knocks out the ball still on its way.
#include "game/obstacles/DevLocationFixture.h"

#include "framework/advertising/AdvertisingManager.h"
#include "game/obstacles/DangerousObstacleController.h"
#include "game/player/PlayerMoveController.h"
#include "platform/core/Transform.h"
#include "platform/physics/RigidBody.h"

#include <gtest/gtest.h>

namespace {
using Quillo::Scripts::Game::Obstacles::DangerousObstacleController;

class RollingHazardLocation : public QuilloTest::DevLocationTest {
protected:
    // Balls are numbered from 1, as in the location. The lookup runs afresh on each call and gives
    // null when the ball is not found.
    DangerousObstacleController* Ball(int i) { return Get<DangerousObstacleController>("Platform 1/Ball " + std::to_string(i)); }
};

TEST_F(RollingHazardLocation, LeftAloneTheNearerBallArrivesAndTheLevelIsLost) {
    Start("Rolling Hazard");
    // The object is held by reference because its active flag is checked after the ball has
    // arrived and been switched off.
    Engine::Ref<Engine::GameObject> first = InLocation("Platform 1/Ball 1");
    ASSERT_TRUE(first);
    auto* mover = world().FindObjectOfType<Quillo::Scripts::Game::Player::PlayerMoveController>();
    ASSERT_TRUE(Within(5, [&] { return mover->IsFighting(); })) << "the character never stopped to fight the balls";
    EXPECT_TRUE(Ball(1)->IsRolling());
    // About five units to roll at one unit a second.
    Seconds(4.5);
    // Still playing after 4.5 s and lost within another 1.5 s puts the arrival between 4.5 and 6 s
    // after the fight began, which fits five units at one unit a second.
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::Game);
    ASSERT_TRUE(Within(1.5, [] { return GameStateManager::CurrentState() == GameState::LevelFailed; }));
    EXPECT_FALSE(first->activeSelf()) << "the ball that arrived is gone";
    // Read once the level is lost, so any roll during the next second would show as a distance.
    const Engine::Vector3 stopped = Ball(2)->transform()->position();
    Seconds(1);
    EXPECT_LT(glm::distance(Ball(2)->transform()->position(), stopped), 1e-3f) << "a lost level stops the other ball where it is";
}

TEST_F(RollingHazardLocation, ARopeBetweenTheTwoBallsKnocksBothOutAndTheCharacterWalksOn) {
    // Start would set the path, but it is not called here: the solution player begins the level
    // itself and needs only the path.
    path = "Locations/Dev/Rolling Hazard";
    const auto result = PlaySolution();
    EXPECT_TRUE(result.won) << result.message;
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::LevelComplete);
}

TEST_F(RollingHazardLocation, ARevivalKnocksOutTheBallStillOnItsWayAndTheLevelGoesOn) {
    using Vantor::Scripts::Systems::Advertising::AdvertisingManager;
    Start("Rolling Hazard");
    // No rope is fired, so the first ball arrives and loses the level while the second is still
    // rolling.
    ASSERT_TRUE(Within(12, [] { return GameStateManager::CurrentState() == GameState::LevelFailed; }));
    ASSERT_TRUE(Within(8, [] { return AdvertisingManager::IsRewardedAdAvailable(); })) << "no advert to revive with";
    Seconds(0.5);
    // The advert's outcome is set before the click, because the click on revive is what uses it.
    ASSERT_EQ(Run(R"({"cmd":"ads","next":"watch"})")["ok"], true);
    ASSERT_EQ(Run(R"({"cmd":"click","handler":"OnReviveButtonClick"})")["ok"], true);
    ASSERT_TRUE(Within(10, [] { return GameStateManager::CurrentState() == GameState::Game; })) << "the advert did not revive";
    // The first ball was switched off when it arrived, so the second is the one the revive has to
    // deal with.
    DangerousObstacleController* second = Ball(2);
    EXPECT_TRUE(second->IsNotDangerous());
    EXPECT_TRUE(second->IsActive);
    auto* body = second->GetComponent<Engine::RigidBody>();
    EXPECT_FALSE(body->isKinematic());
    // The throw starts at about 7 units a second upwards (10 / √2). The lower limit of 3 leaves
    // room for gravity acting before the check.
    EXPECT_GT(body->velocity().y, 3.f) << "thrown up";
    EXPECT_TRUE(Within(15, [] { return GameStateManager::CurrentState() == GameState::LevelComplete; }))
        << "no threat is left, so the character walks to the end";
}

}  // namespace
