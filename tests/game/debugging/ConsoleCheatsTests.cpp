/*
 * Drives the cheats through the debug console and checks their effect in the game managers. Every
 * test starts with a launched game, because SetUp launches the process, and then uses the entries
 * registered in the current console. Two tests launch again, to change the logging setting or to
 * see what outlives a restart.
 */
#include "framework/currency/GameCurrencyManager.h"
#include "framework/debugging/DebuggingManager.h"
#include "framework/debugging/DebuggingSettings.h"
#include "platform/core/Log.h"
#include "game/GameProcessFixture.h"
#include "game/managers/GameDataManager.h"
#include "platform/services/console/DebugConsole.h"

using namespace Vantor::Scripts::Systems;
using Quillo::Scripts::Game::Managers::GameDataManager;

namespace {
class Cheats : public QuilloTest::GameProcessFixture {
protected:
    void SetUp() override {
        // The base set-up has to come first; Launch then starts the game on top of it.
        ProcessFixture::SetUp();
        Launch();
    }
};
}  // namespace

TEST_F(Cheats, EntriesAreRegisteredInOrder) {
    // The strings must match the registered labels letter for letter, and the vector comparison
    // also fixes their order.
    const std::vector<std::string> actions = {"Reset Game (Restart Required)", "Unlock All Skins", "Activate/Deactivate UI",
                                              "On/Off Daily Task Debug", "On/Off Analitics Debug", "On/Off Notifications Debug"};
    EXPECT_EQ(Engine::DebugConsole::Current().ActionNames(), actions);
    std::vector<std::string> vars;
    for (auto* v : Engine::DebugConsole::Current().Variables()) vars.push_back(v->name());
    EXPECT_EQ(vars, (std::vector<std::string>{"Money Amount", "Level", "SpecialRope", "Task Type", "Enemy Skin"}));
}

TEST_F(Cheats, MoneyVariableAddsToTheBalance) {
    // Sets a known balance first, so that 120 + 500 = 620 shows the cheat adding its value;
    // replacing the balance would leave 500.
    Currency::GameCurrencyManager::SetCurrencyAmount(120);
    ASSERT_TRUE(Engine::DebugConsole::Current().SetVariable("Money Amount", 500).ok);
    EXPECT_EQ(Currency::GameCurrencyManager::CurrencyAmount(), 620.f);
}

// Testers and the automation protocol still reach the cheats without the console window.
TEST_F(Cheats, WithLogsOffTheCheatsStillWork) {
    // SetUp has already launched with the usual settings, so that process ends first and the
    // override is in place before the next launch.
    Vantor::Scripts::Systems::Core::AppProcess::End();
    Core::SettingsRegistry::Override(Debugging::DebuggingManager::SettingsPath, Debugging::DebuggingSettings{false});
    Launch();
    EXPECT_FALSE(Engine::Log::Enabled());
    // This test sets no balance of its own, so it compares against whatever the launch left.
    const float before = Currency::GameCurrencyManager::CurrencyAmount();
    ASSERT_TRUE(Engine::DebugConsole::Current().SetVariable("Money Amount", 100).ok);
    EXPECT_FLOAT_EQ(Currency::GameCurrencyManager::CurrencyAmount(), before + 100);
}

TEST_F(Cheats, LevelVariableReachesTheProgressionAndSurvivesARelaunch) {
    ASSERT_TRUE(Engine::DebugConsole::Current().SetVariable("Level", 95).ok);
    EXPECT_EQ(GameDataManager::CurrentLevel(), 95);
    // Reading 95 again after this shows that the level was stored and not merely held in memory.
    Relaunch();
    EXPECT_EQ(GameDataManager::CurrentLevel(), 95);
    EXPECT_EQ(Engine::DebugConsole::Current().ActionNames().size(), 6u);  // registered once again, not twice
}
