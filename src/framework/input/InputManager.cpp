#include "framework/input/InputManager.h"

namespace Vantor::Scripts::Systems::Input {

void InputManager::Initialize() {}
void InputManager::ResetStatics() {}

}  // namespace Vantor::Scripts::Systems::Input
