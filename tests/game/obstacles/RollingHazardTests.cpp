// The rolling hazard on its prefab: the roll's time and spin, a rope's knock-out a frame
// after it connects (not when both ends are on the hazard), and the revive's throw.
#include "game/builders/ContentFixture.h"
#include "framework/state/GameStateManager.h"
#include "game/obstacles/DangerousObstacleController.h"
#include "game/session/GameManager.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace {
using Quillo::Scripts::Game::Interactables::TagType;
using Quillo::Scripts::Game::Obstacles::DangerousObstacleController;
using Quillo::Scripts::Game::Session::GameManager;
using Vantor::Scripts::Systems::State::GameState;
using Vantor::Scripts::Systems::State::GameStateManager;

// Stands in for a running level with just a game state and a character to roll towards. Every ball
// made through Ball reports its knock-out to one shared counter.
class RollingHazard : public QuilloTest::ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        // Statics outlive a test, so they are reset here and again in TearDown; otherwise a lost
        // level or a left-over revive handler could reach the next test.
        GameManager::ResetStatics();
        // A ball rolls only while the level is being played; a lost level freezes it.
        GameStateManager::SetCurrentState(GameState::Game);
        character = world->CreateObject("Character");
        // The goal lies one unit in front of the character, so a ball at z = 3 has six units to
        // go.
        character->transform()->SetPosition({0, 0.5f, -4});  // facing +z: the goal is at z = -3
    }
    void TearDown() override {
        GameStateManager::ResetStatics();
        GameManager::ResetStatics();
        ContentFixture::TearDown();
    }
    DangerousObstacleController* Ball(const Engine::Vector3& at) {
        Engine::GameObject* go = Spawn("Prefabs/Spiked Ball", at);
        auto* ball = go ? go->GetComponent<DangerousObstacleController>() : nullptr;
        EXPECT_NE(ball, nullptr);
        // The counter is shared by all balls of a test, so a test that makes one after another has
        // to set it back to 0.
        if (ball) ball->obstacleDeactivatedAction.Add(Engine::HandlerKey::Token(this, 1), [this](DangerousObstacleController*) { ++deactivated; });
        return ball;
    }
    Engine::GameObject* character = nullptr;
    int deactivated = 0;
};

TEST_F(RollingHazard, SixUnitsFromItsGoalItArrivesAfterSixSecondsHavingTurnedWithTheDistance) {
    DangerousObstacleController* ball = Ball({0, 0.5f, 3});
    Frames(1);
    for (auto* c : ball->gameObject()->GetComponentsInChildren<Engine::Collider>()) EXPECT_TRUE(c->isTrigger()) << "it rolls through things";
    const Engine::Quaternion start = ball->model->localRotation();
    ball->ActivateObstacle(character->transform());
    Advance(3);
    EXPECT_NEAR(ball->transform()->position().z, 0.f, 0.05f) << "one unit a second";
    // Half way, the model has turned half of 6 x rotationSpeed turns about its x axis.
    const float turned = glm::degrees(glm::angle(glm::inverse(start) * ball->model->localRotation()));
    // Three units at rotationSpeed turns each, less the whole turns, which a rotation cannot show.
    // Both angles are then folded to the shorter way round, so that 270 and 90 degrees compare as
    // equal.
    const float expected = std::fmod(3 * ball->rotationSpeed * 360.f, 360.f);
    EXPECT_NEAR(std::min(turned, 360.f - turned), std::min(expected, 360.f - expected), 2.f);
    // The checks close in on the arrival: at 5.9 s the level still runs, at 6.1 s it is lost.
    Advance(2.9);
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::Game);
    Advance(0.2);
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::LevelFailed);
    EXPECT_FALSE(ball->gameObject()->activeSelf());
    EXPECT_TRUE(ball->IsNotDangerous());
    EXPECT_EQ(deactivated, 0) << "arriving is no knock-out";
}

TEST_F(RollingHazard, ARopeToSomethingElseKnocksItOutAFrameLaterButBothEndsOnItDoNot) {
    // One activation stands for a rope whose other end is elsewhere, two for a rope with both ends
    // on the ball.
    struct Case { int activations; bool knockedOut; };
    for (const Case c : {Case{2, false}, Case{1, true}}) {
        SCOPED_TRACE(c.activations);
        DangerousObstacleController* ball = Ball({0, 0.5f, 3});
        deactivated = 0;
        Frames(1);
        ball->ActivateObstacle(character->transform());
        Advance(0.5);
        // All activations fall in the same frame. The ball waits a frame before it decides, so
        // that a second end can still arrive and call the knock-out off.
        for (int i = 0; i < c.activations; ++i) ball->Activate(1, TagType::Default);
        EXPECT_FALSE(ball->IsNotDangerous()) << "not in the same frame";
        Frames(2);
        EXPECT_EQ(ball->IsNotDangerous(), c.knockedOut);
        EXPECT_EQ(deactivated, c.knockedOut ? 1 : 0);
        auto* body = ball->GetComponent<Engine::RigidBody>();
        // A knocked-out ball becomes a solid body moved by physics; one that still rolls stays
        // kinematic with trigger colliders.
        EXPECT_EQ(body->isKinematic(), !c.knockedOut);
        for (auto* col : ball->gameObject()->GetComponentsInChildren<Engine::Collider>()) EXPECT_EQ(col->isTrigger(), !c.knockedOut);
        const float z = ball->transform()->position().z;
        Advance(0.5);
        if (c.knockedOut) {
            EXPECT_NEAR(ball->transform()->position().z, z, 0.05f) << "it no longer rolls";
            ball->Activate(1, TagType::Default);  // a later rope changes nothing
            Frames(2);
            EXPECT_EQ(deactivated, 1);
        } else {
            // Half a second of rolling covers about 0.5 units, so 0.3 tells it clearly from
            // standing still.
            EXPECT_LT(ball->transform()->position().z, z - 0.3f) << "still rolling";
        }
        // Removed so that the next case has only its own ball in the world.
        world->DestroyImmediate(ball->gameObject());
    }
}

TEST_F(RollingHazard, ARevivalThrowsEveryWokenBallUpAndBackAndALostLevelFreezesTheRoll) {
    DangerousObstacleController* woken = Ball({0, 0.5f, 3});
    // This ball is never given a target, so it stays asleep and must ignore the revive.
    DangerousObstacleController* asleep = Ball({2, 0.5f, 3});
    Frames(1);
    woken->ActivateObstacle(character->transform());
    Advance(1);
    GameStateManager::SetCurrentState(GameState::LevelFailed);
    // Read before another frame runs, so even one step of rolling after the loss would show.
    const Engine::Vector3 frozen = woken->transform()->position();
    Advance(0.5);
    EXPECT_LT(glm::distance(woken->transform()->position(), frozen), 1e-4f);
    GameStateManager::SetCurrentState(GameState::Game);
    // The revive is raised directly, without an advert or a menu, once the state is back to Game.
    GameManager::ReviveAction.Invoke();
    EXPECT_TRUE(woken->IsNotDangerous());
    EXPECT_FALSE(asleep->IsNotDangerous()) << "only woken balls hear the revive";
    // Facing the character (-z), so back is +z and up is +y.
    const Engine::Vector3 v = woken->GetComponent<Engine::RigidBody>()->velocity();
    // The throw has a speed of 10, split evenly between up and back: 10 / √2 is about 7.07 for
    // each. No frame has run since the revive, so gravity has not yet changed it.
    EXPECT_NEAR(v.y, 10.f / std::sqrt(2.f), 0.5f);
    EXPECT_NEAR(v.z, 10.f / std::sqrt(2.f), 0.5f);
}

}  // namespace
