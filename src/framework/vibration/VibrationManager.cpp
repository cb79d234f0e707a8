/*
 * Keeps the vibration switch in memory, loaded from the save, and lets haptic patterns through to
 * the platform only while it is on.
 */
#include "framework/vibration/VibrationManager.h"
#include "framework/save/SaveManager.h"
#include "framework/save/VantorSaveKeys.h"
#include "framework/vibration/HapticsBridge.h"

namespace Vantor::Scripts::Systems::Vibration {

void VibrationManager::Initialize() {
    canVibrate = Save::SaveManager::Load<bool>(Save::VantorSaveKeys::IsVibrationOn, true);
}

void VibrationManager::ResetStatics() {
    canVibrate = true;
    OnVibrationStateChange.Reset();
}

void VibrationManager::SetCanVibrate(bool value) {
    // Stored before the event, so a listener that reads CanVibrate sees the new value; the save
    // follows the listeners.
    canVibrate = value;
    OnVibrationStateChange.Invoke();
    Save::SaveManager::Save<bool>(Save::VantorSaveKeys::IsVibrationOn, value);
}

void VibrationManager::Vibrate(HapticTypes hapticType) {
    if (!canVibrate) return;
    // The plain cast relies on the enum keeping the platform's preset numbers.
    PlayPlatformHaptic(static_cast<int>(hapticType));
}

void VibrationManager::AndroidManifestTrigger() { PlayPlatformVibration(); }

}  // namespace Vantor::Scripts::Systems::Vibration
