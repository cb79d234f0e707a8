/*
 * Pins down the rules of the state event: it is raised only when the value changes, handlers run
 * in the order they were added, one added twice runs twice, and a write from inside a handler
 * finishes before the outer raise goes on. The manager's state and handlers are static and would
 * leak from test to test, so the fixture resets them on both sides. No process is launched, as the
 * manager works without one.
 */
#include "framework/state/GameStateManager.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Vantor::Scripts::Systems::State;

namespace {
std::vector<GameState> g_seen;
void Record(GameState s) { g_seen.push_back(s); }
// Same body as Record but a different function, so removing it must not touch the entries for
// Record.
void RecordAgain(GameState s) { g_seen.push_back(s); }

class StateMachine : public ::testing::Test {
protected:
    void SetUp() override { GameStateManager::ResetStatics(); g_seen.clear(); }
    void TearDown() override { GameStateManager::ResetStatics(); }
};
}  // namespace

TEST_F(StateMachine, StartsAsNoneAndRaisesOnlyOnChange) {
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::None);
    GameStateManager::OnGameStateChange.Add(&Record);
    GameStateManager::SetCurrentState(GameState::Menu);
    // Writing the current value again raises nothing: three writes, two entries.
    GameStateManager::SetCurrentState(GameState::Menu);
    GameStateManager::SetCurrentState(GameState::Game);
    EXPECT_EQ(g_seen, (std::vector<GameState>{GameState::Menu, GameState::Game}));
}

TEST_F(StateMachine, HandlerAddedTwiceRunsTwiceAndRemovingOnceLeavesOne) {
    GameStateManager::OnGameStateChange.Add(&Record);
    GameStateManager::OnGameStateChange.Add(&Record);
    GameStateManager::SetCurrentState(GameState::Menu);
    EXPECT_EQ(g_seen.size(), 2u);
    // Removes one of the two entries, so the next change adds a single record: 2 + 1 = 3.
    GameStateManager::OnGameStateChange.Remove(&Record);
    GameStateManager::SetCurrentState(GameState::Game);
    EXPECT_EQ(g_seen.size(), 3u);
    GameStateManager::OnGameStateChange.Remove(&RecordAgain);  // not present: nothing happens
    GameStateManager::SetCurrentState(GameState::Menu);
    EXPECT_EQ(g_seen.size(), 4u);
}

TEST_F(StateMachine, NestedWriteCompletesBeforeOuterRaiseContinues) {
    // The first handler turns LevelFailed into Game at once; the later handler then hears
    // the nested Game first and the outer LevelFailed after it, while the state is Game.
    struct Nested {
        static void Revive(GameState s) {
            if (s == GameState::LevelFailed) GameStateManager::SetCurrentState(GameState::Game);
        }
    };
    std::vector<std::pair<GameState, GameState>> heard;  // (argument, current state)
    // Has to be added before the listener. The other way round, the listener would hear
    // LevelFailed first, while that was still the current state.
    GameStateManager::OnGameStateChange.Add(&Nested::Revive);
    GameStateManager::OnGameStateChange.Add(Engine::HandlerKey::Token(&heard, 1),
                                            [&](GameState s) { heard.emplace_back(s, GameStateManager::CurrentState()); });
    GameStateManager::SetCurrentState(GameState::LevelFailed);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0], std::make_pair(GameState::Game, GameState::Game));
    EXPECT_EQ(heard[1], std::make_pair(GameState::LevelFailed, GameState::Game));
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::Game);
}

TEST_F(StateMachine, EventStartsWithOneHandlerThatDoesNothing) {
    // Because of this built-in handler, an event without listeners counts 1, not 0.
    EXPECT_EQ(GameStateManager::OnGameStateChange.Count(), 1u);
    GameStateManager::SetCurrentState(GameState::Game);  // no listeners of ours: nothing breaks
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::Game);
}
