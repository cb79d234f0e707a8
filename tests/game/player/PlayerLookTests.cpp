/*
 * Checks that an object carrying the look controller stands where the transform it is given stands
 * within one frame, while its facing catches up over time. The test moves the character, runs
 * frames and compares the two forward vectors by their dot product, where 1 means the same
 * direction.
 */
#include "game/player/PlayerLookController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "support/WorldFixture.h"

#include <glm/glm.hpp>

namespace QuilloTest {
namespace {

using Quillo::Scripts::Game::Player::PlayerLookController;

class PlayerLook : public WorldFixture {};

TEST_F(PlayerLook, FollowsTheCharacterAndTurnsAfterItSmoothly) {
    auto* character = world->CreateObject("Character");
    auto* follower = world->CreateObject("Look");
    auto* look = follower->AddComponent<PlayerLookController>();
    look->playerMoveControllerTransform = character->transform();
    character->transform()->SetPosition({3, 0, 5});
    character->transform()->SetEulerAngles({0, 90, 0});
    Frames(1);
    EXPECT_LT(glm::distance(follower->transform()->position(), Engine::Vector3(3, 0, 5)), 1e-4f);
    const float after1 = glm::dot(follower->transform()->forward(), character->transform()->forward());
    EXPECT_LT(after1, 0.99f) << "0.4 s of smoothing does not turn in one frame";
    Advance(2);
    EXPECT_GT(glm::dot(follower->transform()->forward(), character->transform()->forward()), 0.999f);

    // Turning the character back opens a new gap of 90 degrees; without it the last check would
    // pass on the facing already reached.
    character->transform()->SetEulerAngles({0, 0, 0});
    look->DeactivateSmoothTime();
    Frames(1);
    EXPECT_GT(glm::dot(follower->transform()->forward(), character->transform()->forward()), 0.999f) << "0 turns at once";
}

}  // namespace
}  // namespace QuilloTest
