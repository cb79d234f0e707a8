#include "framework/analytics/FacebookManager.h"

namespace Vantor::Scripts::Systems::Analytics {

void FacebookManager::Initialize() {}
void FacebookManager::ResetStatics() {}

}  // namespace Vantor::Scripts::Systems::Analytics
