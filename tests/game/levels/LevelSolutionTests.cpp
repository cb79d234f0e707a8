// The authored levels played headlessly by their recorded solutions, the lesson's taps on
// level 1, a robot thrown off its platform, and the same run twice giving the same end.
#include "game/levels/LevelFixture.h"

#include "framework/state/GameStateManager.h"
#include "game/GameComponents.h"
#include "game/locations/LocationManager.h"
#include "game/locations/PlatformManager.h"
#include "game/player/PlayerMoveController.h"
#include "game/rope/RopeController.h"
#include "game/solution/LevelSolution.h"
#include "platform/assets/Resources.h"
#include "platform/assets/Template.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/rope/Rope.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
using Json = nlohmann::json;
using Quillo::Scripts::Game::Solution::LevelSolution;
using Quillo::Scripts::Game::Solution::SolutionPlayer;
using Vantor::Scripts::Systems::State::GameState;
using Vantor::Scripts::Systems::State::GameStateManager;
namespace Game = Quillo::Scripts::Game;

constexpr int kLevels = 90;

class LevelTest : public QuilloTest::LevelFixture {
protected:
    Game::Locations::LocationManager* Location() { return world().FindObjectOfType<Game::Locations::LocationManager>(); }
    Engine::GameObject* InLocation(const std::string& relative) {
        auto* l = Location();
        return l ? world().Find(l->gameObject()->Path() + "/" + relative) : nullptr;
    }
    // Starts the level and walks to its first fighting point.
    void ToFirstFight(int level) {
        Quillo::Scripts::Game::Solution::SolutionOptions o;
        o.stopWhen = [](const std::string& step) { return step == "fight 1"; };
        auto r = SolutionPlayer::Play(level, o);
        ASSERT_TRUE(r.stopped) << r.message;
    }
    Json TapAt(Engine::Vector3 world) {
        const Engine::Vector3 s = Engine::Camera::main()->WorldToScreenPoint(world);
        return Run(Json{{"cmd", "tap"}, {"screen", {std::round(s.x), std::round(s.y)}}}.dump());
    }
    int Ropes() {
        int n = 0;
        for (auto* r : world().FindObjectsOfType<Game::Rope::RopeController>())
            if (!r->gameObject()->isDestroyPending()) ++n;
        return n;
    }
    void Seconds(double s) { Engine::Automation::AdvanceFrames(static_cast<long>(std::lround(s * 60))); }
};

class LevelSolutions : public LevelTest, public ::testing::WithParamInterface<int> {};

// Won by the recorded solution tapped as soon as the character stops, ending in the
// pinned state (tests/game/levels/EndStateHashes.json, written by scripts/pin-end-states.sh).
TEST_P(LevelSolutions, TheRecordedSolutionWinsTheLevel) {
    QuilloTest::LogCapture logs;
    const int level = GetParam();
    const auto result = SolutionPlayer::Play(level);
    EXPECT_TRUE(result.won) << result.message;
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::LevelComplete);
    // Quick for the player's reflexes, but no level is a minute of robots walking.
    EXPECT_LT(result.simulatedSeconds, 60);
    const Json state = Run(R"({"cmd":"state"})");
    EXPECT_EQ(state["level"], level + 1);  // the level complete screen advanced the progression on opening
    ASSERT_TRUE(state["enemies"].is_array());
    EXPECT_FALSE(state["enemies"].empty());
    int bosses = 0;
    for (const Json& e : state["enemies"]) {
        EXPECT_EQ(e["alive"], false) << e.dump();
        bosses += e["isBoss"].get<bool>() ? 1 : 0;
    }
    EXPECT_EQ(bosses, level % 10 == 0 ? 1 : 0);  // each block of ten ends with its boss
    for (const auto& l : logs.lines()) EXPECT_NE(l.level, Engine::LogLevel::Error) << l.text;
    QuilloTest::ExpectPinnedEndState(level, result);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelSolutions, ::testing::Range(1, kLevels + 1),
                         [](const ::testing::TestParamInfo<int>& i) { return "Level" + std::to_string(i.param); });

class PacedSolutions : public LevelTest, public ::testing::WithParamInterface<int> {};

// The same solution by a player who looks 2.5 s before each pair: the robots walk on
// meanwhile, so a fight tuned only to quick taps is lost here. The generated levels also
// keep to the length a level should have at that pace; the two lessons are shorter and
// the hand-made first ten are as they were written.
TEST_P(PacedSolutions, AThinkingPlayerWinsTheLevelTooInReasonableTime) {
    const int level = GetParam();
    Quillo::Scripts::Game::Solution::SolutionOptions o;
    o.pace = 2.5;
    const auto result = SolutionPlayer::Play(level, o);
    ASSERT_TRUE(result.won) << result.message;
    if (level > 10) {
        EXPECT_GE(result.simulatedSeconds, 20) << "level " << level << " is over too soon at a player's pace";
        EXPECT_LE(result.simulatedSeconds, 60) << "level " << level << " drags at a player's pace";
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, PacedSolutions, ::testing::Range(1, kLevels + 1),
                         [](const ::testing::TestParamInfo<int>& i) { return "Level" + std::to_string(i.param); });

TEST_F(LevelTest, OnTheFirstLessonSceneryTakesNoTapButTheRobotThenTheBottleShoot) {
    ToFirstFight(1);
    Seconds(0.6);  // the shooter's throw-away first rope is gone by now
    ASSERT_EQ(Ropes(), 0);
    Engine::GameObject* bollard = InLocation("Platform 1/Lamp Post");
    ASSERT_NE(bollard, nullptr);
    ASSERT_TRUE(TapAt(bollard->transform()->position() + Engine::Vector3(0, 1.5f, 0))["ok"]);
    Seconds(0.2);
    EXPECT_EQ(Ropes(), 0) << "a tap on scenery shot a rope";
    EXPECT_FALSE(Saw("sfx", "clip", "KX_shoot_rope"));

    Engine::GameObject* spine = InLocation("Platform 1/Enemy 1/Main Root/Pelvis/Spine");
    Engine::GameObject* bottle = InLocation("Platform 1/Gas Bottle");
    ASSERT_NE(spine, nullptr);
    ASSERT_NE(bottle, nullptr);
    TapAt(spine->transform()->position() + Engine::Vector3(0, 0.15f, 0));
    EXPECT_TRUE(Saw("sfx", "clip", "KX_shoot_rope"));
    Seconds(0.3);
    ASSERT_EQ(Ropes(), 1);
    TapAt(bottle->transform()->position() + Engine::Vector3(0, 0.45f, 0));
    Seconds(0.3);
    auto ropes = world().FindObjectsOfType<Game::Rope::RopeController>();
    ASSERT_EQ(ropes.size(), 1u);
    EXPECT_EQ(ropes[0]->HitCount(), 2) << "the rope did not connect robot and bottle";
    Seconds(2.5);
    const Json enemies = Run(R"({"cmd":"state"})")["enemies"];
    ASSERT_EQ(enemies.size(), 1u);
    EXPECT_EQ(enemies[0]["alive"], false) << "the bottle's flight and blast left the robot alive";
}

TEST_F(LevelTest, ARobotYankedEightUnitsOffItsPlatformDies) {
    ToFirstFight(3);
    auto* enemy = InLocation("Platform 1/Enemy 1")->GetComponent<Game::Enemy::EnemyController>();
    ASSERT_NE(enemy, nullptr);
    Engine::GameObject* spine = InLocation("Platform 1/Enemy 1/Main Root/Pelvis/Spine");
    // An anchor high beyond the platform's far end, about nine units from the robot.
    Engine::GameObject* anchor = world().CreateObject("Anchor");
    anchor->transform()->SetPosition({1, 5, 11.5f});
    anchor->AddComponent<Engine::BoxCollider>()->SetSize({1.5f, 1.5f, 0.5f});
    Seconds(0.1);
    const Engine::Vector3 start = spine->transform()->position();
    EXPECT_GT(glm::distance(start, anchor->transform()->position()), 8.f);
    TapAt(start + Engine::Vector3(0, 0.15f, 0));
    Seconds(0.3);
    TapAt(anchor->transform()->position());
    bool dead = false;
    for (int i = 0; i < 120 && !dead; ++i) {
        Seconds(1.0 / 60);
        dead = enemy->IsDead();
    }
    EXPECT_TRUE(dead) << "still alive at " << glm::distance(spine->transform()->position(), start) << " units from its place";
    EXPECT_GT(glm::distance(spine->transform()->position(), start), 6.f);
    Seconds(0.5);
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::Game);
}

// The first end pays the rope out for a second; a second tap inside that second must
// still leave the short rope that yanks.
TEST_F(LevelTest, AQuickSecondTapStillYanksTheRobotIntoTheSaw) {
    ToFirstFight(3);
    Engine::GameObject* spine = InLocation("Platform 1/Enemy 1/Main Root/Pelvis/Spine");
    Engine::GameObject* saw = InLocation("Platform 1/Saw 1");
    ASSERT_NE(spine, nullptr);
    ASSERT_NE(saw, nullptr);
    Seconds(0.6);  // the throw-away first rope is gone
    TapAt(spine->transform()->position() + Engine::Vector3(0, 0.15f, 0));
    Seconds(0.25);
    TapAt(saw->transform()->position());
    Seconds(1.0);
    auto ropes = world().FindObjectsOfType<Engine::Rope>();
    ASSERT_EQ(ropes.size(), 1u);
    EXPECT_FLOAT_EQ(ropes[0]->restLength(), 1.f) << "the rope paid out past its second shot";
    EXPECT_TRUE(InLocation("Platform 1/Enemy 1")->GetComponent<Game::Enemy::EnemyController>()->IsDead());
}

TEST_F(LevelTest, TheSameSolutionPlayedTwiceEndsTheSame) {
    const auto first = SolutionPlayer::Play(4);
    ASSERT_TRUE(first.won) << first.message;
    const Json firstState = SolutionPlayer::EndState();
    FreshProcess();
    const auto second = SolutionPlayer::Play(4);
    ASSERT_TRUE(second.won) << second.message;
    EXPECT_EQ(first.endStateHash, second.endStateHash) << firstState.dump() << "\n" << SolutionPlayer::EndState().dump();
    EXPECT_DOUBLE_EQ(first.simulatedSeconds, second.simulatedSeconds);
}

// Every authored location carries a solution naming its own fighting points, one for
// each platform that has robots to fight.
TEST_F(LevelTest, EveryLocationRecordsAWellFormedSolutionForEachFight) {
    for (int n = 1; n <= kLevels; ++n) {
        SCOPED_TRACE("Location " + std::to_string(n));
        auto t = Engine::Resources::Load<Engine::Template>("Locations/Location " + std::to_string(n));
        ASSERT_TRUE(t.ok()) << t.error;
        Engine::GameObject* root = Engine::Instantiate(*t.value);
        ASSERT_NE(root, nullptr);
        auto* solution = root->GetComponent<LevelSolution>();
        ASSERT_NE(solution, nullptr);
        EXPECT_EQ(solution->Check(), "");
        auto* location = root->GetComponent<Game::Locations::LocationManager>();
        ASSERT_NE(location, nullptr);
        std::size_t fights = 0;
        for (const auto& platform : location->Platforms)
            if (!platform->Enemies.empty()) ++fights;
        EXPECT_EQ(solution->fightPoints.size(), fights);
        for (const auto& f : solution->fightPoints) {
            Engine::Transform* point = root->transform()->Find(f.fightPoint);
            ASSERT_NE(point, nullptr) << f.fightPoint;
            auto* p = point->gameObject()->GetComponent<Game::Locations::PathPoint>();
            ASSERT_NE(p, nullptr) << f.fightPoint;
            EXPECT_EQ(p->pathPointType, Game::Locations::PathPointType::Enemies) << f.fightPoint;
            EXPECT_FALSE(f.pairs.empty()) << f.fightPoint;
        }
        world().DestroyImmediate(root);
    }
}

TEST(LevelSolutionCheck, NamesTheEntryThatIsWrong) {
    using Game::Solution::FightPointSolution;
    struct Case {
        std::vector<FightPointSolution> fights;
        const char* error;
    };
    const Case cases[] = {
        {{}, "fightPoints: empty"},
        {{{"", {{"a", "b"}}}}, "fightPoints[0].fightPoint: empty"},
        {{{"P/F", {{"a", "b"}}}, {"P/G", {{"a"}}}}, "fightPoints[1].pairs[0]: expected two paths, got 1"},
        {{{"P/F", {{"a", ""}}}}, "fightPoints[0].pairs[0]: an empty path"},
        {{{"P/F", {{"a", "b"}, {"c", "d"}}}}, ""},
    };
    for (const Case& c : cases) {
        LevelSolution s;
        s.fightPoints = c.fights;
        EXPECT_EQ(s.Check(), c.error);
    }
}

}  // namespace
