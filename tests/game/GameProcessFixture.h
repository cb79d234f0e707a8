#pragma once
// One process of the whole game: the game's launch table (its managers and the
// framework's), and the launch that opens on the game scene.
#include "app/GameSceneRegistration.h"
#include "framework/ProcessFixture.h"
#include "game/GameScene.h"
#include "game/managers/ManagerRegistry.h"
#include "support/DailyRewardSeed.h"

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
    o.registerScenes = [](Engine::World& w) { Quillo::Scripts::App::RegisterGameScene(w); };
    o.firstScene = Quillo::Scripts::Game::GameScene::BuildIndex;
    return o;
}

class GameProcessFixture : public ProcessFixture {
protected:
    std::vector<Vantor::Scripts::Systems::Core::InvokeOnAppLaunch> Declarations() const override {
        return Quillo::Scripts::Game::Managers::ManagerRegistry::Declarations();
    }
};

}  // namespace QuilloTest
