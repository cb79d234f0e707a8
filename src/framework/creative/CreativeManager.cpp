/*
 * Both bodies are empty but needed, since the launch table takes their addresses.
 */
#include "framework/creative/CreativeManager.h"

namespace Vantor::Scripts::Systems::Creative {

void CreativeManager::Initialize() {}
void CreativeManager::ResetStatics() {}

}  // namespace Vantor::Scripts::Systems::Creative
