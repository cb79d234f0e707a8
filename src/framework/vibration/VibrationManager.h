#pragma once

namespace Vantor::Scripts::Systems::Vibration {

// Vibration on/off switch and haptic patterns.
// Its launch operation is in the registry now; its behaviour comes with its own work.
class VibrationManager {
public:
    static void Initialize();
    static void ResetStatics();
};

}  // namespace Vantor::Scripts::Systems::Vibration
