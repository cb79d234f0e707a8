#include "framework/analytics/AnalyticsManager.h"

namespace Vantor::Scripts::Systems::Analytics {

void AnalyticsManager::Initialize() {}
void AnalyticsManager::ResetStatics() {}

}  // namespace Vantor::Scripts::Systems::Analytics
