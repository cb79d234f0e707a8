#pragma once
// Firebase provider: subscribes once the client's asynchronous dependency check reports
// the platform ready; sends parameters typed the way that client takes them.
#include "framework/analytics/IAnalyticsEvent.h"
#include "platform/services/analytics/AnalyticsClients.h"

#include <vector>

namespace Vantor::Scripts::Systems::Analytics {

class FirebaseAnalyticsManager {
public:
    static constexpr double SessionTimeoutSeconds = 300;

    static void Initialize();
    static void ResetStatics();
    static void SendEvent(const IAnalyticsEvent& e);
    // Floats and doubles as doubles, 64-bit integers as integers, everything else
    // (32-bit ints and bools included) as its text.
    static std::vector<Engine::FirebaseClient::Parameter> GetFirebaseParameters(const AnalyticsParameters& parameters);
};

}  // namespace Vantor::Scripts::Systems::Analytics
