/*
 * Both launch hooks are empty, so calling them changes nothing.
 */
#include "framework/upgrades/UpgradesManager.h"

namespace Vantor::Scripts::Systems::Upgrades {

void UpgradesManager::Initialize() {}
void UpgradesManager::ResetStatics() {}

}  // namespace Vantor::Scripts::Systems::Upgrades
