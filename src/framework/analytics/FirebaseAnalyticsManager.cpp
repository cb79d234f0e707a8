#include "framework/analytics/FirebaseAnalyticsManager.h"

namespace Vantor::Scripts::Systems::Analytics {

void FirebaseAnalyticsManager::Initialize() {}
void FirebaseAnalyticsManager::ResetStatics() {}

}  // namespace Vantor::Scripts::Systems::Analytics
