#include "framework/vibration/VibrationManager.h"

namespace Vantor::Scripts::Systems::Vibration {

void VibrationManager::Initialize() {}
void VibrationManager::ResetStatics() {}

}  // namespace Vantor::Scripts::Systems::Vibration
