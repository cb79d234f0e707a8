#include "PlayerFixture.h"
#include "game/session/GameManager.h"

#include <algorithm>

#include <glm/glm.hpp>

namespace QuilloTest {
namespace {

class PlayerMove : public PlayerFixture {};

bool Near(const Engine::Vector3& a, const Engine::Vector3& b, float tolerance = 0.05f) { return glm::distance(a, b) < tolerance; }

// Two platforms; the first zigzags to a fight with one enemy.
const std::vector<PlatformSpec> TwoPlatforms = {
    {{{"Move", {0, 0, 0}}, {"Move", {2, 0, 2}}, {"Jump", {0, 0, 4}}, {"Enemies", {0, 0, 6}}}, 1},
    {{{"Move", {0, 0, 9}}, {"Move", {0, 0, 12}}}, 0},
};

TEST_F(PlayerMove, WaitsForPlayThenWalksThePointsInOrderAndStopsAtTheFight) {
    Start(TwoPlatforms);
    EXPECT_TRUE(Near(CharacterAt(), {0, 0, 0}));
    StepSeconds(1);
    EXPECT_TRUE(Near(CharacterAt(), {0, 0, 0})) << "no walk before play";
    EXPECT_FALSE(shooter->CanShoot());

    GameStateManager::SetCurrentState(GameState::Game);
    // Sample the walk: it must pass the zigzag's corner before the jump's landing.
    std::vector<int> reached;
    const Engine::Vector3 points[] = {{2, 0, 2}, {0, 0, 4}, {0, 0, 6}};
    for (int f = 0; f < 240; ++f) {
        Step();
        for (int i = 0; i < 3; ++i)
            if (Near(CharacterAt(), points[i], 0.15f) && (reached.empty() || reached.back() != i)) reached.push_back(i);
    }
    EXPECT_EQ(reached, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(Near(CharacterAt(), {0, 0, 6}));
    EXPECT_TRUE(move->IsFighting());
    EXPECT_TRUE(shooter->CanShoot());
    EXPECT_EQ(move->PlatformIndex(), 0);
    // It stays while the enemy lives.
    StepSeconds(3);
    EXPECT_TRUE(Near(CharacterAt(), {0, 0, 6}));
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::Game);
}

// The level is won after the last point, whatever kind it is; an empty fight is passed.
TEST_F(PlayerMove, WithNoThreatLeftItWalksOnAndWinsAfterTheLastPoint) {
    for (const char* last : {"Move", "Jump", "Enemies"}) {
        SCOPED_TRACE(last);
        Start({{{{"Move", {0, 0, 0}}, {"Enemies", {0, 0, 3}}}, 1},
               {{{"Move", {0, 0, 6}}, {"Enemies", {0, 0, 8}}}, 0},
               {{{"Move", {0, 0, 10}}, {last, {0, 0, 13}}}, 0}});
        GameStateManager::SetCurrentState(GameState::Game);
        StepSeconds(1.5f);
        ASSERT_TRUE(move->IsFighting());
        EXPECT_TRUE(PlatformObject(1)->activeSelf());
        EXPECT_FALSE(PlatformObject(2)->activeSelf()) << "platforms from the third on start switched off";

        world().Destroy(EnemyOn(0, 0));
        StepSeconds(4);
        EXPECT_EQ(GameStateManager::CurrentState(), GameState::LevelComplete);
        EXPECT_TRUE(Near(CharacterAt(), {0, 0, 13}));
        EXPECT_FALSE(shooter->CanShoot());
        // Leaving the first point of a platform switches the one before it off; the next
        // one was switched on on the way.
        EXPECT_FALSE(PlatformObject(0)->activeSelf());
        EXPECT_FALSE(PlatformObject(1)->activeSelf());
        EXPECT_TRUE(PlatformObject(2)->activeSelf());
        Vantor::Scripts::Systems::Core::AppProcess::End();
    }
}

TEST_F(PlayerMove, AReviveStartsNoSecondWalkAndWalksOnOnlyWhenTheFightIsOver) {
    Start(TwoPlatforms);
    GameStateManager::SetCurrentState(GameState::Game);
    StepSeconds(3);
    ASSERT_TRUE(move->IsFighting());
    const Engine::Vector3 fight = CharacterAt();

    // Lost, then revived with the enemy still standing: the character stays and may shoot.
    GameStateManager::SetCurrentState(GameState::LevelFailed);
    Step();
    GameStateManager::SetCurrentState(GameState::Game);
    Quillo::Scripts::Game::Session::GameManager::ReviveAction.Invoke();
    StepSeconds(2);
    EXPECT_TRUE(Near(CharacterAt(), fight));
    EXPECT_TRUE(shooter->CanShoot());

    // The enemy dies while the level is lost: no walk until the revive.
    GameStateManager::SetCurrentState(GameState::LevelFailed);
    world().Destroy(EnemyOn(0, 0));
    StepSeconds(1);
    EXPECT_TRUE(Near(CharacterAt(), fight));
    GameStateManager::SetCurrentState(GameState::Game);
    StepSeconds(1);
    EXPECT_TRUE(Near(CharacterAt(), fight)) << "re-entering the game does not move the character";
    Quillo::Scripts::Game::Session::GameManager::ReviveAction.Invoke();
    StepSeconds(3);
    EXPECT_EQ(move->PlatformIndex(), 1);
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::LevelComplete);
}

}  // namespace
}  // namespace QuilloTest

namespace QuilloTest {
namespace {

class PlayerThreats : public PlayerFixture {};

// Enemies already dead on arrival are neither woken nor waited for.
TEST_F(PlayerThreats, OnlyLivingEnemiesAreWokenAndAFightWithNoneIsPassed) {
    struct Case { std::vector<bool> dead; int woken; bool stops; };
    const Case cases[] = {{{false, true}, 1, true}, {{true, true}, 0, false}, {{false, false}, 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.dead));
        Start({{{{"Move", {0, 0, 0}}, {"Enemies", {0, 0, 3}}}, 2}, {{{"Move", {0, 0, 6}}}, 0}});
        const auto& enemies = Session()->location->Platforms[0]->Enemies;
        GameStateManager::SetCurrentState(GameState::Game);
        // Killed before the walk reaches them.
        for (int e = 0; e < 2; ++e)
            if (c.dead[e]) enemies[e]->Hit(Quillo::Scripts::Game::Interactables::TagType::Default);
        StepSeconds(2);
        int woken = 0;
        for (const auto& e : enemies) {
            if (!e->IsActive()) continue;
            ++woken;
            EXPECT_EQ(e->Target(), move->transform()) << "woken to walk at the character";
        }
        EXPECT_EQ(woken, c.woken);
        EXPECT_EQ(move->IsFighting(), c.stops);
        EXPECT_EQ(GameStateManager::CurrentState(), c.stops ? GameState::Game : GameState::LevelComplete);
        Vantor::Scripts::Systems::Core::AppProcess::End();
    }
}

// A platform of one point is a pass-through: the next platform is headed for on arrival.
TEST_F(PlayerThreats, ASinglePointPlatformIsWalkedThrough) {
    Start({{{{"Move", {0, 0, 0}}}, 0}, {{{"Jump", {0, 0, 3}}}, 0}, {{{"Move", {0, 0, 6}}, {"Enemies", {0, 0, 8}}}, 1}});
    GameStateManager::SetCurrentState(GameState::Game);
    StepSeconds(3);
    EXPECT_EQ(move->PlatformIndex(), 2);
    EXPECT_TRUE(move->IsFighting());
    // Only leaving a first point that is not the platform's last switches the one before
    // off: the one-point platform's visit left platform 0 on, the two-point one's took 1.
    EXPECT_TRUE(PlatformObject(0)->activeSelf());
    EXPECT_FALSE(PlatformObject(1)->activeSelf());
}

}  // namespace
}  // namespace QuilloTest
