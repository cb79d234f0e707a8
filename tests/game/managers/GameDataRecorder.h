#pragma once
// Records what progression reported outward (daily task reports, analytics events) and
// counts game scene loads, for tests that launch the whole process.
#include "game/managers/GameDataReports.h"
#include "platform/core/World.h"

#include <utility>
#include <vector>

namespace QuilloTest {

class GameDataRecorder {
public:
    GameDataRecorder() {
        using Quillo::Scripts::Game::Managers::GameDataReports;
        GameDataReports::OnTaskReported.Add(Key(), [this](Quillo::Scripts::Game::Tasks::DailyTaskType t, int n) {
            tasks.emplace_back(t, n);
        });
        GameDataReports::OnAnalyticsSent.Add(
            Key(), [this](const Quillo::Scripts::Game::Managers::AnalyticsEventRecord& r) { analytics.push_back(r); });
    }
    ~GameDataRecorder() {
        using Quillo::Scripts::Game::Managers::GameDataReports;
        GameDataReports::OnTaskReported.Remove(Key());
        GameDataReports::OnAnalyticsSent.Remove(Key());
    }
    GameDataRecorder(const GameDataRecorder&) = delete;
    GameDataRecorder& operator=(const GameDataRecorder&) = delete;

    // The game scene, so that a level jump has something to reload.
    void RegisterGameScene(Engine::World& w) {
        w.RegisterScene(0, [this](Engine::World& world) {
            ++sceneLoads;
            world.CreateObject("Game Scene");
        });
    }

    std::vector<std::pair<Quillo::Scripts::Game::Tasks::DailyTaskType, int>> tasks;
    std::vector<Quillo::Scripts::Game::Managers::AnalyticsEventRecord> analytics;
    int sceneLoads = 0;

private:
    Engine::HandlerKey Key() const { return Engine::HandlerKey::Token(this, 1); }
};

}  // namespace QuilloTest
