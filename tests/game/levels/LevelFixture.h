#pragma once
// The whole game in this process, as `quillo --headless` runs it: the automation tables,
// the game scene on a fresh data folder, a fixed seed. Levels are played through the
// solution player.
#include "support/DailyRewardSeed.h"
#include "game/GameProcessFixture.h"
#include "framework/composition/FrameworkAutomation.h"
#include "app/GameSceneRegistration.h"
#include "game/GameScene.h"
#include "game/managers/GameDataAutomation.h"
#include "game/solution/SolutionPlayer.h"
#include "platform/automation/Automation.h"
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace QuilloTest {

class LevelFixture : public GameProcessFixture {
protected:
    void SetUp() override {
        ProcessFixture::SetUp();
        LaunchGame();
    }
    void TearDown() override {
        Engine::Automation::Reset();
        ProcessFixture::TearDown();
    }
    void LaunchGame(int seed = 7) {
        namespace Core = Vantor::Scripts::Systems::Core;
        Engine::Automation::Reset();
        Engine::Automation::RegisterEngineCommands();
        Core::RegisterFrameworkAutomation();
        Quillo::Scripts::Game::Managers::RegisterGameDataAutomation();
        Engine::Automation::SetWorldProvider([] { return Core::AppProcess::Running() ? &Core::AppProcess::World() : nullptr; });
        Engine::Automation::SetWriter([this](const std::string& l) { lines.push_back(nlohmann::json::parse(l)); });
        Engine::Random::InitState(seed);
        // The day's login reward counts as claimed: its pop-up would cover Play.
        SeedDailyRewardClaimed(dataDir, Engine::Clock::Now());
        Core::AppProcess::Options o;
        o.dataDir = dataDir;
        o.assetsDir = SourcePath("assets");
        o.registry = Quillo::Scripts::Game::Managers::ManagerRegistry::Declarations();
        o.registerScenes = [](Engine::World& w) { Quillo::Scripts::App::RegisterGameScene(w); };
        o.firstScene = Quillo::Scripts::Game::GameScene::BuildIndex;
        Core::AppProcess::Launch(std::move(o));
    }
    // Ends this process and starts a new one on a new empty data folder.
    void FreshProcess(int seed = 7) {
        Vantor::Scripts::Systems::Core::AppProcess::End();
        dataDir = TempDir("process");
        lines.clear();
        LaunchGame(seed);
    }
    nlohmann::json Run(const std::string& line) {
        lines.clear();
        return Engine::Automation::RunCommand(line);
    }
    bool Saw(const std::string& event, const std::string& key, const std::string& value) const {
        for (const auto& l : lines)
            if (l.value("event", "") == event && l.contains(key) && l[key] == value) return true;
        return false;
    }

    std::vector<nlohmann::json> lines;
};

// The one table of pinned end states, every authored level and the replayed ones
// (tests/game/levels/EndStateHashes.json, written by scripts/pin-end-states.sh): a change
// that alters how a level ends shows here.
inline const nlohmann::json& PinnedEndStates() {
    static const nlohmann::json table = [] {
        std::ifstream in(SourcePath("tests/game/levels/EndStateHashes.json"));
        nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        return j.is_object() ? j : nlohmann::json::object();
    }();
    return table;
}

inline void ExpectPinnedEndState(int level, const Quillo::Scripts::Game::Solution::SolutionResult& result) {
    const std::string key = std::to_string(level);
    ASSERT_TRUE(PinnedEndStates().contains(key) && PinnedEndStates()[key].is_string())
        << "level " << level << " has no pinned end state; its hash is " << result.endStateHash
        << "\nPin it with scripts/pin-end-states.sh.";
    EXPECT_EQ(result.endStateHash, PinnedEndStates()[key].get<std::string>())
        << "level " << level << " ends differently: " << Quillo::Scripts::Game::Solution::SolutionPlayer::EndState().dump()
        << "\nIf that is meant, run scripts/pin-end-states.sh and say why in the commit.";
}

}  // namespace QuilloTest
