#include "framework/vibration/HapticsBridge.h"
#include "platform/services/haptics/Haptics.h"

namespace Vantor::Scripts::Systems::Vibration {

void PlayPlatformHaptic(int preset) { Engine::Haptics::Current().Play(preset); }

// The platform's plain vibration: the strongest preset stands in for it here.
void PlayPlatformVibration() { Engine::Haptics::Current().Play(Engine::HapticType::HeavyImpact); }

}  // namespace Vantor::Scripts::Systems::Vibration
