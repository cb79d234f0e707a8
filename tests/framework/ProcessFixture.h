#pragma once
// One "process" of the game on a temporary data folder, with relaunch.
#include "framework/core/AppProcess.h"
#include "framework/core/Settings.h"
#include "game/GameScene.h"
#include "game/managers/ManagerRegistry.h"
#include "platform/core/Clock.h"
#include "support/DailyRewardSeed.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

namespace QuilloTest {

// A launch of the whole game on dataDir, opening on the game scene. Unless the test is
// about it, the day's login reward counts as claimed, so the menu opens without it.
inline Vantor::Scripts::Systems::Core::AppProcess::Options GameSceneLaunch(const std::string& dataDir,
                                                                          bool dailyRewardDue = false) {
    if (!dailyRewardDue) SeedDailyRewardClaimed(dataDir, Engine::Clock::Now());
    Vantor::Scripts::Systems::Core::AppProcess::Options o;
    o.dataDir = dataDir;
    o.assetsDir = SourcePath("assets");
    o.registry = Quillo::Scripts::Game::Managers::ManagerRegistry::Declarations();
    o.registerScenes = [](Engine::World& w) { Quillo::Scripts::Game::GameScene::Register(w); };
    o.firstScene = Quillo::Scripts::Game::GameScene::BuildIndex;
    return o;
}

class ProcessFixture : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir = TempDir("process");
        Engine::Clock::Set(*Engine::DateTime::ParseIso("2026-12-22T10:00:00"));
    }
    void TearDown() override {
        Vantor::Scripts::Systems::Core::AppProcess::End();
        Vantor::Scripts::Systems::Core::SettingsRegistry::ClearOverrides();
        Engine::Clock::UseSystemTime();
    }
    void Launch() {
        Vantor::Scripts::Systems::Core::AppProcess::Options o;
        o.dataDir = dataDir;
        o.assetsDir = SourcePath("assets");
        o.registry = Quillo::Scripts::Game::Managers::ManagerRegistry::Declarations();
        // The clock keeps its moment across the relaunch, as a real clock would.
        const Engine::DateTime now = Engine::Clock::Now();
        Vantor::Scripts::Systems::Core::AppProcess::Launch(std::move(o));
        Engine::Clock::Set(now);
    }
    void Relaunch() {
        const Engine::DateTime now = Engine::Clock::Now();
        Vantor::Scripts::Systems::Core::AppProcess::Relaunch();
        Engine::Clock::Set(now);
    }
    Engine::World& world() { return Vantor::Scripts::Systems::Core::AppProcess::World(); }
    void Frames(int n) { for (int i = 0; i < n; ++i) world().Frame(1.0 / 60.0); }

    std::string dataDir;
};

}  // namespace QuilloTest
