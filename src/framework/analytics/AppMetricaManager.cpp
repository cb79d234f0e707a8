#include "framework/analytics/AppMetricaManager.h"

namespace Vantor::Scripts::Systems::Analytics {

void AppMetricaManager::Initialize() {}
void AppMetricaManager::ResetStatics() {}

}  // namespace Vantor::Scripts::Systems::Analytics
