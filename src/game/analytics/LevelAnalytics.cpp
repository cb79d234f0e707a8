#include "game/analytics/LevelAnalytics.h"

#include "game/managers/GameDataManager.h"
#include "game/managers/GameDataReports.h"
#include "game/session/GameManager.h"
#include "platform/core/Clock.h"

namespace Quillo::Scripts::Game::Analytics {

using Managers::GameDataManager;
using Session::GameManager;

int LevelAnalytics::Progress() {
    if (GameManager::EnemiesCount <= 0) return 0;
    return static_cast<int>(static_cast<double>(GameManager::EnemiesDead) * 100.0 / GameManager::EnemiesCount);
}

int LevelAnalytics::ElapsedSeconds() {
    return static_cast<int>(Engine::SecondsBetween(Engine::Clock::Now(), GameDataManager::StartLevelTime));
}

static nlohmann::json CommonFields() {
    return {{"level_number", GameDataManager::CurrentLevel()},
            {"level_name", "level_" + std::to_string(GameDataManager::CurrentLocationIndex() + 1)},
            {"level_count", GameDataManager::TotalNumberOfGames()}};
}

static const char* LevelType() { return GameManager::IsBossFightLevel ? "boss" : "normal"; }

void LevelAnalytics::SendLevelStart() {
    nlohmann::json p = CommonFields();
    p["level_loop"] = GameDataManager::GetLevelLoop();
    p["level_type"] = LevelType();
    Managers::GameDataReports::SendAnalytics({"level_start", std::move(p)});
}

void LevelAnalytics::SendLevelFinish(const std::string& result, int progress) {
    nlohmann::json p = CommonFields();
    p["result"] = result;
    p["time"] = ElapsedSeconds();
    p["progress"] = progress;
    p["continue"] = GameDataManager::ReviveCount;
    p["level_loop"] = GameDataManager::GetLevelLoop();
    p["level_type"] = LevelType();
    Managers::GameDataReports::SendAnalytics({"level_finish", std::move(p)});
}

}  // namespace Quillo::Scripts::Game::Analytics
