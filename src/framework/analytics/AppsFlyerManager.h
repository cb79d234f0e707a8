#pragma once
// AppsFlyer provider: starts its client one second after advertising consent is settled,
// then sends every AppsFlyer event with its parameters as text.
#include "framework/analytics/IAnalyticsEvent.h"
#include "platform/services/analytics/AnalyticsClients.h"

#include <string>

namespace Vantor::Scripts::Systems::Analytics {

class AppsFlyerManager {
public:
    static constexpr double StartDelaySeconds = 1.0;

    static void Initialize();
    static void ResetStatics();
    // The consent handler: schedules the asynchronous start-up.
    static void InitializeAppsFlyer();
    static void SendEvent(const IAnalyticsEvent& e);
    static Engine::AppsFlyerClient::Values GetAppsFlyerParameters(const AnalyticsParameters& parameters);
};

}  // namespace Vantor::Scripts::Systems::Analytics
