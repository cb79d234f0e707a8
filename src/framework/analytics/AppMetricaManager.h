#pragma once
// AppMetrica provider: reports every AppMetrica event and flushes the client at once.
#include "framework/analytics/IAnalyticsEvent.h"

namespace Vantor::Scripts::Systems::Analytics {

class AppMetricaManager {
public:
    static constexpr const char* ConfigurationResource = "AppMetrica";

    static void Initialize();
    static void ResetStatics();
    static void SendEvent(const IAnalyticsEvent& e);
};

}  // namespace Vantor::Scripts::Systems::Analytics
