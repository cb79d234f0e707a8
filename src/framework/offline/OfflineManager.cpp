/*
 * Measures how long the player was away and raises the offline and online events. Leaving saves
 * timestamps; returning, or launching, loads them and works out offlineTime and offlineTimeRate
 * before listeners are called. LastTimeOnline moves at each departure, while
 * LastTimeOnlineEarnings stays put once the threshold is passed, until ResetLastTimeOnline
 * releases it.
 */
#include "framework/offline/OfflineManager.h"
#include "framework/core/Settings.h"
#include "framework/core/VantorCore.h"
#include "framework/core/VantorResourcesPaths.h"
#include "framework/save/VantorSaveKeys.h"
#include "framework/save/SaveManager.h"
#include "platform/core/Clock.h"

#include <algorithm>

namespace Vantor::Scripts::Systems::Offline {

using Save::SaveManager;
using Save::VantorSaveKeys;

double OfflineManager::NowSeconds() { return Engine::Clock::Now().TotalSeconds(); }

void OfflineManager::Initialize() {
    settings = Core::LoadSettings<OfflineSettings>(Core::VantorResourcesPaths::OfflineSettings);
    behaviour = Core::VantorCore::InitializeManagerBehaviour<OfflineManagerBehaviour>();
    // Both actions are set before the launch check below.
    behaviour->GoToOfflineAction.Set(&OfflineManager::ProcessGoToOfflineAction);
    behaviour->ReturnToOnlineAction.Set(&OfflineManager::CheckOfflineThreshold);
    CheckOfflineThreshold();  // the launch counts as a return
}

void OfflineManager::ResetStatics() {
    settings = {};
    lastTimeOnline = lastTimeOnlineEarnings = 0;
    isOfflineThresholdPassed = false;
    offlineTime = offlineTimeRate = 0;
    OnGoToOffline.Reset();
    OnReturnToOnline.Reset();
    OnOfflineThresholdPassed.Reset();
    behaviour = nullptr;
}

void OfflineManager::ProcessGoToOfflineAction() {
    const double now = NowSeconds();
    SaveManager::Save<double>(VantorSaveKeys::LastTimeOnline, now);
    // Leaving at 10:00, returning past the threshold and leaving again at 12:05 without a reset
    // keeps 10:00 as the start for earnings.
    if (!isOfflineThresholdPassed) SaveManager::Save<double>(VantorSaveKeys::LastTimeOnlineEarnings, now);
    OnGoToOffline.Invoke();
}

void OfflineManager::CheckOfflineThreshold() {
    const double now = NowSeconds();
    // Falling back to now makes a first launch count as no time away.
    lastTimeOnlineEarnings = SaveManager::Load<double>(VantorSaveKeys::LastTimeOnlineEarnings, now);
    lastTimeOnline = SaveManager::Load<double>(VantorSaveKeys::LastTimeOnline, now);
    offlineTime = static_cast<float>(now - lastTimeOnline);
    // A later short absence does not clear the flag.
    if (offlineTime >= static_cast<float>(settings.minDeltaSeconds)) isOfflineThresholdPassed = true;
    // With maxDeltaSeconds 0 the rate has no meaning; keep it 0 instead of dividing by zero.
    offlineTimeRate = settings.maxDeltaSeconds > 0
                          ? static_cast<float>(std::clamp(now - lastTimeOnlineEarnings, 0.0, static_cast<double>(settings.maxDeltaSeconds)) /
                                               settings.maxDeltaSeconds)
                          : 0.f;
    // Raised on every return, before the threshold event.
    OnReturnToOnline.Invoke();
    if (settings.maxDeltaSeconds >= 1 && isOfflineThresholdPassed) OnOfflineThresholdPassed.Invoke();
}

// With the key gone, the next check falls back to now and gives a rate of 0, unless a departure
// has saved a new time.
void OfflineManager::ResetLastTimeOnline() {
    isOfflineThresholdPassed = false;
    SaveManager::Delete(VantorSaveKeys::LastTimeOnlineEarnings);
}

}  // namespace Vantor::Scripts::Systems::Offline
