#include "framework/input/InputManager.h"
#include "platform/input/Input.h"

namespace Vantor::Scripts::Systems::Input {

// Only one touch at a time is reported to the game.
void InputManager::Initialize() { Engine::Input::SetMultiTouchEnabled(false); }
void InputManager::ResetStatics() { Engine::Input::SetMultiTouchEnabled(true); }

}  // namespace Vantor::Scripts::Systems::Input
