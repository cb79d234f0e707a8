/*
 * Builds the level start and finish records from progression data and the session's counters, then
 * sends them. A finish record always passes through a snapshot, so an attempt reported at once and
 * one kept for later are filled in the same way.
 */
#include "game/analytics/LevelAnalytics.h"

#include "game/managers/GameDataManager.h"
#include "game/managers/GameDataReports.h"
#include "game/session/GameManager.h"
#include "platform/core/Clock.h"

namespace Quillo::Scripts::Game::Analytics {

using Managers::GameDataManager;
using Session::GameManager;

int LevelAnalytics::Progress() {
    // Also keeps the division below from dividing by zero.
    if (GameManager::EnemiesCount <= 0) return 0;
    // Working in double keeps the fraction until the final cast: 2 of 3 enemies gives 66.67, sent
    // as 66.
    return static_cast<int>(static_cast<double>(GameManager::EnemiesDead) * 100.0 / GameManager::EnemiesCount);
}

int LevelAnalytics::ElapsedSeconds() {
    return Engine::WholeSecondsBetween(Engine::Clock::Now(), GameDataManager::StartLevelTime);
}

namespace {
// The index counts from zero, so location 0 is reported as "level_1".
std::string LevelName() { return "level_" + std::to_string(GameDataManager::CurrentLocationIndex() + 1); }
const char* LevelType() { return GameManager::IsBossFightLevel ? "boss" : "normal"; }
}  // namespace

Level_startEvent LevelAnalytics::LevelStart() {
    Level_startEvent e;
    e.Level_number = GameDataManager::CurrentLevel();
    e.Level_name = LevelName();
    e.Level_count = GameDataManager::TotalNumberOfGames();
    e.Level_loop = GameDataManager::GetLevelLoop();
    e.Level_type = LevelType();
    return e;
}

CurrentGamePlayProgress LevelAnalytics::Snapshot(const std::string& result) {
    CurrentGamePlayProgress p;
    p.Level_number = GameDataManager::CurrentLevel();
    p.Level_name = LevelName();
    p.Level_count = GameDataManager::TotalNumberOfGames();
    p.Result = result;
    p.Time = ElapsedSeconds();
    p.Progress = Progress();
    p.Continue = GameDataManager::ReviveCount;
    p.Level_loop = GameDataManager::GetLevelLoop();
    p.Level_type = LevelType();
    return p;
}

// Copies only what the snapshot holds and reads no live state, so a kept attempt is reported as it
// stood when taken. A field added to the record must be added here and in Snapshot.
Level_finishEvent LevelAnalytics::FromSnapshot(const CurrentGamePlayProgress& p) {
    Level_finishEvent e;
    e.Level_number = p.Level_number;
    e.Level_name = p.Level_name;
    e.Level_count = p.Level_count;
    e.Result = p.Result;
    e.Time = p.Time;
    e.Progress = p.Progress;
    e.Continue = p.Continue;
    e.Level_loop = p.Level_loop;
    e.Level_type = p.Level_type;
    return e;
}

Level_finishEvent LevelAnalytics::LevelFinish(const std::string& result, int progress) {
    CurrentGamePlayProgress p = Snapshot(result);
    // The caller's figure replaces the counted one, so a win can report 100 whatever the counters
    // say.
    p.Progress = progress;
    return FromSnapshot(p);
}

void LevelAnalytics::SendLevelStart() { Managers::GameDataReports::SendAnalytics(LevelStart()); }

void LevelAnalytics::SendLevelFinish(const std::string& result, int progress) {
    Managers::GameDataReports::SendAnalytics(LevelFinish(result, progress));
}

}  // namespace Quillo::Scripts::Game::Analytics
