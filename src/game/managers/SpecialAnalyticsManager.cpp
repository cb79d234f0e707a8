/*
 * Keeps a few analytics facts in static fields that mirror saved records, and sends events when
 * they reach set marks. Initialize has to load the records before the checks run, since the
 * play-time flags and the first-launch moment decide what may still be sent. The play-time check
 * counts in memory and writes only now and then. The record of a level attempt lives in the save
 * alone: it is written during play, and turned into an event and cleared when it is next checked.
 */
#include "game/managers/SpecialAnalyticsManager.h"
#include "game/FrameworkNames.h"

#include "game/data/SaveKeys.h"
#include "framework/save/SaveManager.h"
#include "game/analytics/AnalyticsEvents.h"
#include "game/analytics/LevelAnalytics.h"
#include "game/managers/GameDataManager.h"
#include "game/managers/GameDataReports.h"

#include <optional>

namespace Quillo::Scripts::Game::Managers {

using Quillo::Scripts::Game::Data::SaveKeys;
using Systems::Save::SaveManager;
using SavedProgress = std::optional<Analytics::CurrentGamePlayProgress>;

void SpecialAnalyticsManager::Initialize() {
    // Written straight back, so the first launch's moment is stored once and kept.
    firstTimeLaunchGame = SaveManager::Load<Engine::DateTime>(SaveKeys::FirstTimeLaunchGame, Engine::Clock::Now());
    SaveManager::Save<Engine::DateTime>(SaveKeys::FirstTimeLaunchGame, firstTimeLaunchGame);
    totalPlayGameTime = SaveManager::Load<int>(SaveKeys::TotalPlayGameTime, 0);
    playtime500EventActivated = SaveManager::Load<bool>(SaveKeys::Playtime500EventActivated, false);
    playtime800EventActivated = SaveManager::Load<bool>(SaveKeys::Playtime800EventActivated, false);
    playtime1100EventActivated = SaveManager::Load<bool>(SaveKeys::Playtime1100EventActivated, false);
    counter = 0;
}

// Resets memory only; the saved records stay, and Initialize reads them back.
void SpecialAnalyticsManager::ResetStatics() {
    totalPlayGameTime = 0;
    playtime500EventActivated = playtime800EventActivated = playtime1100EventActivated = false;
    counter = 0;
    firstTimeLaunchGame = {};
}

namespace {
// Sends one milestone event and stores its flag at once, so a restart does not send it again. The
// test is "at least" rather than "equal", so a total that has already passed the threshold still
// counts. saveTotal is only ever raised here, which lets the three checks share it.
template <class Event>
void CheckPlaytime(int total, int threshold, bool& activated, const char* key, bool& saveTotal) {
    if (activated || total < threshold) return;
    GameDataReports::SendAnalytics(Event{});
    activated = true;
    SaveManager::Save<bool>(key, true);
    saveTotal = true;
}
}  // namespace

void SpecialAnalyticsManager::CheckPlayTimeEvent() {
    totalPlayGameTime += 1;
    counter += 1;
    bool saveTotal = false;
    CheckPlaytime<Analytics::Playtime500>(totalPlayGameTime, Playtime500Threshold, playtime500EventActivated,
                                          SaveKeys::Playtime500EventActivated, saveTotal);
    CheckPlaytime<Analytics::Playtime800>(totalPlayGameTime, Playtime800Threshold, playtime800EventActivated,
                                          SaveKeys::Playtime800EventActivated, saveTotal);
    CheckPlaytime<Analytics::Playtime1100>(totalPlayGameTime, Playtime1100Threshold, playtime1100EventActivated,
                                           SaveKeys::Playtime1100EventActivated, saveTotal);
    // The total is written on every tenth call or along with a milestone, so closing the app loses
    // at most nine counts. Both cases restart the counter: a milestone at 500 puts the next
    // routine write at 510.
    if (saveTotal || counter > 9) SaveTotalPlayTime();
}

void SpecialAnalyticsManager::SaveTotalPlayTime() {
    counter = 0;
    SaveManager::Save<int>(SaveKeys::TotalPlayGameTime, totalPlayGameTime);
}

void SpecialAnalyticsManager::SaveCurrentGamePlayProgress(bool isFinished) {
    if (isFinished) {
        SaveManager::Save<SavedProgress>(SaveKeys::CurrentGamePlayProgress, std::nullopt);
        return;
    }
    // The "lose" result is provisional: if the record is still there at the next check, it is
    // replaced by "game_closed" before sending.
    SaveManager::Save<SavedProgress>(SaveKeys::CurrentGamePlayProgress, Analytics::LevelAnalytics::Snapshot("lose"));
}

void SpecialAnalyticsManager::CheckCurrentGamePlayProgress() {
    const SavedProgress saved = SaveManager::Load<SavedProgress>(SaveKeys::CurrentGamePlayProgress, std::nullopt);
    if (saved) {
        Analytics::CurrentGamePlayProgress closed = *saved;
        closed.Result = "game_closed";
        GameDataReports::SendAnalytics(Analytics::LevelAnalytics::FromSnapshot(closed));
    }
    // Cleared even when unreadable (reported by the load), so a damaged record is not met again.
    if (saved || SaveManager::Exists(SaveKeys::CurrentGamePlayProgress))
        SaveManager::Save<SavedProgress>(SaveKeys::CurrentGamePlayProgress, std::nullopt);
}

void SpecialAnalyticsManager::CheckLevelCompleteEvent() {
    // The later moment goes first, so the result is positive after the first launch. For example,
    // 90000 seconds give 25 hours, which misses the first window but is inside the second.
    const double hours = Engine::SecondsBetween(Engine::Clock::Now(), firstTimeLaunchGame) / 3600.0;
    const int level = GameDataManager::CurrentLevel();
    if (hours < 0) return;  // the clock set before the first launch is no day of it
    if (hours < 24) {
        // Levels are compared for equality, so a milestone is sent only if this runs while the
        // level number is exactly that one.
        if (level == 40) GameDataReports::SendAnalytics(Analytics::LevelD040{});
        if (level == 35) GameDataReports::SendAnalytics(Analytics::LevelD035{});
        if (level == 30) GameDataReports::SendAnalytics(Analytics::LevelD030{});
    }
    // The first day also falls in this window, so a fast player can reach level 50 on day one and
    // still be counted. The two level sets do not overlap, so one call sends at most one event.
    if (hours < 168) {
        if (level == 70) GameDataReports::SendAnalytics(Analytics::LevelD770{});
        if (level == 60) GameDataReports::SendAnalytics(Analytics::LevelD760{});
        if (level == 50) GameDataReports::SendAnalytics(Analytics::LevelD750{});
    }
}

}  // namespace Quillo::Scripts::Game::Managers
