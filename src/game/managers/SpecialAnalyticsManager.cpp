#include "game/managers/SpecialAnalyticsManager.h"

namespace Quillo::Scripts::Game::Managers {

void SpecialAnalyticsManager::Initialize() {}
void SpecialAnalyticsManager::ResetStatics() {}
// Sends the early-days level milestones once the analytics events exist.
void SpecialAnalyticsManager::CheckLevelCompleteEvent() {}
// Keeps the attempt in progress for reporting once the analytics events exist.
void SpecialAnalyticsManager::SaveCurrentGamePlayProgress(bool) {}
// Reports an attempt the player abandoned last time, once the analytics events exist.
void SpecialAnalyticsManager::CheckCurrentGamePlayProgress() {}
// Counts play time towards its milestones, once the analytics events exist.
void SpecialAnalyticsManager::CheckPlayTimeEvent() {}

}  // namespace Quillo::Scripts::Game::Managers
