#include "framework/vibration/HapticsBridge.h"

namespace Vantor::Scripts::Systems::Vibration {

// Wired to the platform haptics service once it is part of the build.
void PlayPlatformHaptic(int) {}
void PlayPlatformVibration() {}

}  // namespace Vantor::Scripts::Systems::Vibration
