// The whole run of locations as CI plays it, beside the solutions of LevelSolutionTests:
// every level lost when nobody taps, and the levels after the last location, which replay
// the locations of "LocationsAfterEndGame" and end in their pinned states.
#include "game/levels/LevelFixture.h"

#include "framework/state/GameStateManager.h"
#include "game/managers/GameDataManager.h"
#include "game/rope/SpecialRopes.h"
#include "game/solution/SolutionPlayer.h"

#include <gtest/gtest.h>


namespace {
using Json = nlohmann::json;
using Quillo::Scripts::Game::Solution::SolutionOptions;
using Quillo::Scripts::Game::Solution::SolutionPlayer;
using Vantor::Scripts::Systems::State::GameState;
using Vantor::Scripts::Systems::State::GameStateManager;

constexpr int kLocations = 90;

std::string Name(const ::testing::TestParamInfo<int>& i) { return "Level" + std::to_string(i.param); }

class LocationTable : public QuilloTest::LevelFixture, public ::testing::WithParamInterface<int> {};

TEST_P(LocationTable, PinnedEndState) {
    const int level = GetParam();
    const auto result = SolutionPlayer::Play(level);
    ASSERT_TRUE(result.won) << result.message;
    QuilloTest::ExpectPinnedEndState(level, result);
}

// The first loop after the last location: its first, its fifteenth and its last level.
INSTANTIATE_TEST_SUITE_P(AfterTheEnd, LocationTable, ::testing::Values(91, 105, 120), Name);

class LeftAlone : public QuilloTest::LevelFixture, public ::testing::WithParamInterface<int> {};

// From the first fighting point on nobody taps: the robots must win.
TEST_P(LeftAlone, TheLevelIsLost) {
    const int level = GetParam();
    SolutionOptions o;
    o.stopWhen = [](const std::string& step) { return step == "fight 1"; };
    const auto r = SolutionPlayer::Play(level, o);
    ASSERT_TRUE(r.stopped) << r.message;
    double seconds = 0;
    while (GameStateManager::CurrentState() == GameState::Game && seconds < 60) {
        Engine::Automation::AdvanceFrames(30);
        seconds += 0.5;
    }
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::LevelFailed) << "after " << seconds << " s without a tap";
}

INSTANTIATE_TEST_SUITE_P(Levels, LeftAlone, ::testing::Range(1, kLocations + 1), Name);

class AfterTheLastLocation : public QuilloTest::LevelFixture {};

// Levels after the last location take theirs from the replay list, in turn.
TEST_F(AfterTheLastLocation, LevelsReplayTheListInTurn) {
    namespace Managers = Quillo::Scripts::Game::Managers;
    const auto& list = Managers::GameDataManager::LocationsAfterEndGame;
    ASSERT_EQ(list.size(), 30u);
    EXPECT_EQ(Managers::GameDataManager::LocationIndexForLevel(90), 89);
    EXPECT_EQ(Managers::GameDataManager::LocationIndexForLevel(91), list[0] - 1);
    EXPECT_EQ(Managers::GameDataManager::LocationIndexForLevel(105), list[14] - 1);
    EXPECT_EQ(Managers::GameDataManager::LocationIndexForLevel(120), list[29] - 1);
    EXPECT_EQ(Managers::GameDataManager::LocationIndexForLevel(121), list[0] - 1);
}

}  // namespace

namespace {

class SolutionPace : public QuilloTest::LevelFixture {};

// A paced player waits before each of its pairs; level 3 has five.
TEST_F(SolutionPace, APacedRunWaitsBeforeEveryPairAndStillWins) {
    const auto quick = SolutionPlayer::Play(3);
    ASSERT_TRUE(quick.won) << quick.message;
    FreshProcess();
    SolutionOptions o;
    o.pace = 2.5;
    const auto paced = SolutionPlayer::Play(3, o);
    ASSERT_TRUE(paced.won) << paced.message;
    EXPECT_GE(paced.simulatedSeconds - quick.simulatedSeconds, 5 * 2.5 - 0.5);
}

TEST_F(SolutionPace, TheProtocolRefusesAPaceThatIsNotAFewSeconds) {
    for (const char* pace : {R"("slow")", "-1", "11"}) {
        const Json r = Run(std::string(R"({"cmd":"solution","level":3,"pace":)") + pace + "}");
        EXPECT_FALSE(r.value("ok", true)) << pace;
        EXPECT_NE(r.value("error", std::string()).find("\"pace\""), std::string::npos) << r.dump();
    }
}

}  // namespace

namespace {

// The proving grounds (assets/Locations/Dev/Fights ..., written by make_locations.py):
// every fight of the newer object kinds on a platform of its own, won by its pairs at
// once and at a player's pace, before and apart from the levels that use it.
struct Ground {
    const char* location;
    double pace;
};

void PrintTo(const Ground& g, std::ostream* os) { *os << g.location << " at " << g.pace << " s a pair"; }

class ProvingGrounds : public QuilloTest::LevelFixture, public ::testing::WithParamInterface<Ground> {};

TEST_P(ProvingGrounds, EveryFightIsWonAtThisPace) {
    SolutionOptions o;
    o.locationPath = std::string("Locations/Dev/Fights ") + GetParam().location;
    o.pace = GetParam().pace;
    const auto r = SolutionPlayer::Play(3, o);
    EXPECT_TRUE(r.won) << r.message;
}

INSTANTIATE_TEST_SUITE_P(Fights, ProvingGrounds,
                         ::testing::Values(Ground{"Electric", 0}, Ground{"Electric", 2.5}, Ground{"Bounce", 0}, Ground{"Bounce", 2.5},
                                           Ground{"Swing", 0}, Ground{"Swing", 2.5}, Ground{"Machines", 0}, Ground{"Machines", 2.5},
                                           Ground{"Wheel", 0}, Ground{"Wheel", 2.5}),
                         [](const ::testing::TestParamInfo<Ground>& i) {
                             return std::string(i.param.location) + (i.param.pace > 0 ? "Paced" : "Quick");
                         });

}  // namespace

namespace {

// The special ropes in the levels that place their partners: a level played from its
// first fight on with each special rope is still won, and where a robot is roped to a
// tesla coil the electric rope discharges there.
struct RopeLevel {
    int level;
    int rope;  // the console's "SpecialRope": 1 fire, 2 ice, 3 electric, 4 dart
    const char* kind;
};

void PrintTo(const RopeLevel& r, std::ostream* os) { *os << r.kind << " on level " << r.level; }

class SpecialRopesInTheLevels : public QuilloTest::LevelFixture, public ::testing::WithParamInterface<RopeLevel> {};

TEST_P(SpecialRopesInTheLevels, TheLevelIsWonWithThisRope) {
    namespace Rope = Quillo::Scripts::Game::Rope;
    const RopeLevel& c = GetParam();
    SolutionOptions o;
    o.stopWhen = [&](const std::string& step) {
        if (step == "fight 1") {
            const Json reply = Run(Json{{"cmd", "console"}, {"variable", "SpecialRope"}, {"value", c.rope}}.dump());
            EXPECT_EQ(reply["ok"], true) << reply.dump();
        }
        return false;
    };
    bool used = false, discharged = false;
    o.onFrame = [&](double) {
        auto& w = Vantor::Scripts::Systems::Core::AppProcess::World();
        for (auto* r : w.FindObjectsOfType<Rope::RopeController>()) {
            used = used || std::string(r->TypeName()) == c.kind;
            if (auto* e = dynamic_cast<Rope::SpecialRopeElectric*>(r); e && e->Exploded()) discharged = true;
        }
    };
    const auto result = SolutionPlayer::Play(c.level, o);
    EXPECT_TRUE(result.won) << result.message;
    EXPECT_TRUE(used) << "no " << c.kind << " was shot";
    if (c.rope == 3) {
        EXPECT_TRUE(discharged) << "the electric rope did not discharge at the tesla coil";
    }
}

INSTANTIATE_TEST_SUITE_P(Ropes, SpecialRopesInTheLevels,
                         ::testing::Values(RopeLevel{16, 3, "SpecialRopeElectric"}, RopeLevel{11, 3, "SpecialRopeElectric"},
                                           RopeLevel{31, 1, "SpecialRopeFire"}, RopeLevel{21, 2, "SpecialRopeIce"},
                                           RopeLevel{13, 4, "SpecialRopeDart"}),
                         [](const ::testing::TestParamInfo<RopeLevel>& i) {
                             return std::string(i.param.kind).substr(11) + "Level" + std::to_string(i.param.level);
                         });

}  // namespace
