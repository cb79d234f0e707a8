#pragma once

namespace Quillo::Scripts::Game::Managers {

// Play-time and level-progress analytics.
// Its launch operation is in the registry now; its behaviour comes with its own work.
class SpecialAnalyticsManager {
public:
    static void Initialize();
    static void ResetStatics();
    static void CheckLevelCompleteEvent();
    static void SaveCurrentGamePlayProgress(bool isFinished);
    static void CheckCurrentGamePlayProgress();
    static void CheckPlayTimeEvent();
};

}  // namespace Quillo::Scripts::Game::Managers
