#pragma once
// The level events every screen builds the same way: "level_start" when a level begins and
// "level_finish" when it ends, with the level fields filled from progression and the
// session.
#include "game/analytics/AnalyticsEvents.h"
#include "game/data/CurrentGamePlayProgress.h"

#include <string>

namespace Quillo::Scripts::Game::Analytics {

struct LevelAnalytics {
    // Enemies destroyed as a whole percent of the level's enemies (truncated); 0 for a
    // level without enemies.
    static int Progress();
    // Whole seconds since the level started (truncated).
    static int ElapsedSeconds();
    static void SendLevelStart();
    // result: "win", "lose"; progress as Progress() gives it, or 100 for a win.
    static void SendLevelFinish(const std::string& result, int progress);

    // The records with the common level fields of this moment.
    static Level_startEvent LevelStart();
    static Level_finishEvent LevelFinish(const std::string& result, int progress);
    // The attempt so far, as kept for reporting an attempt the player closed the app in.
    static CurrentGamePlayProgress Snapshot(const std::string& result);
    static Level_finishEvent FromSnapshot(const CurrentGamePlayProgress& progress);
};

}  // namespace Quillo::Scripts::Game::Analytics
