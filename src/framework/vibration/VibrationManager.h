#pragma once
#include "platform/core/Event.h"

namespace Vantor::Scripts::Systems::Vibration {

// The haptic pattern kinds, in the platform's preset order and numbering.
enum class HapticTypes { Selection = 0, Success = 1, Warning = 2, Failure = 3, LightImpact = 4, MediumImpact = 5,
                         HeavyImpact = 6, RigidImpact = 7, SoftImpact = 8 };

// The saved vibration switch and haptic patterns.
class VibrationManager {
public:
    static void Initialize();
    static void ResetStatics();

    static bool CanVibrate() { return canVibrate; }
    // No same-value check: every write raises the event and saves.
    static void SetCanVibrate(bool value);
    static void Vibrate(HapticTypes hapticType);
    // Refers to the platform's plain vibration so the build declares the permission; never called.
    static void AndroidManifestTrigger();

    static inline Engine::Action<> OnVibrationStateChange;

private:
    static inline bool canVibrate = true;
};

}  // namespace Vantor::Scripts::Systems::Vibration
