#include "framework/debugging/DebuggingManager.h"

namespace Vantor::Scripts::Systems::Debugging {

void DebuggingManager::InitializeDebuggers() { initialized = true; }
void DebuggingManager::ResetStatics() { initialized = false; }

}  // namespace Vantor::Scripts::Systems::Debugging
