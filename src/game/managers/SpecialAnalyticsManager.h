#pragma once
// The game's own trackers for analytics: the first launch, total play time and its
// milestones, early level milestones, and level attempts ended by closing the app (kept
// every few seconds, reported at the next level session).
#include "platform/core/Clock.h"

namespace Quillo::Scripts::Game::Managers {

class SpecialAnalyticsManager {
public:
    static void Initialize();
    static void ResetStatics();
    // Before the level number advances: level 30, 35, 40 within 24 hours of the first
    // launch, level 50, 60, 70 within 168 hours.
    static void CheckLevelCompleteEvent();
    // false: keep the attempt so far (as lost); true: the attempt ended, forget it.
    static void SaveCurrentGamePlayProgress(bool isFinished);
    // Reports an attempt kept from before as "game_closed", once.
    static void CheckCurrentGamePlayProgress();
    // One second of play: counts it and sends the play-time milestones, each once.
    static void CheckPlayTimeEvent();

    static Engine::DateTime FirstTimeLaunchGame() { return firstTimeLaunchGame; }
    static int TotalPlayGameTime() { return totalPlayGameTime; }

    static constexpr int Playtime500Threshold = 500, Playtime800Threshold = 800, Playtime1100Threshold = 1100;

private:
    static void SaveTotalPlayTime();

    static inline int totalPlayGameTime = 0;
    static inline bool playtime500EventActivated = false;
    static inline bool playtime800EventActivated = false;
    static inline bool playtime1100EventActivated = false;
    static inline int counter = 0;
    static inline Engine::DateTime firstTimeLaunchGame{};
};

}  // namespace Quillo::Scripts::Game::Managers
