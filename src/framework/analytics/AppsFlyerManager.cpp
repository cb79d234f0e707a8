#include "framework/analytics/AppsFlyerManager.h"

namespace Vantor::Scripts::Systems::Analytics {

void AppsFlyerManager::Initialize() {}
void AppsFlyerManager::ResetStatics() {}

}  // namespace Vantor::Scripts::Systems::Analytics
