#pragma once

namespace Vantor::Scripts::Systems::Vibration {

// The platform's haptic presets, by preset number.
void PlayPlatformHaptic(int preset);
void PlayPlatformVibration();

}  // namespace Vantor::Scripts::Systems::Vibration
