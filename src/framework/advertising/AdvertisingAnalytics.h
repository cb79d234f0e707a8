#pragma once
// Every analytics event the advertising manager sends leaves through here, to the hub.
#include "framework/analytics/AnalyticsManager.h"
#include "platform/core/Event.h"

#include <nlohmann/json.hpp>

#include <string>

namespace Vantor::Scripts::Systems::Advertising {

struct AdvertisingAnalyticsRecord {
    std::string name;           // "video_ads_watch"
    nlohmann::json parameters;  // {"ad_type": "rewarded", ...}
};

class AdvertisingAnalytics {
public:
    template <class T> static void Send(const T& event) {
        Analytics::AnalyticsManager::SendEvent(event);
        OnSent(ToRecord(event));
    }
    // The three video-advert events: ad type "rewarded" and the connection flag filled in.
    template <class T> static void SendVideoAdsEvent(const std::string& placement, const std::string& result) {
        Send(T("rewarded", placement, result, HasConnection()));
    }
    static bool HasConnection();

    // A copy of each event after the hub had it (tests).
    static inline Engine::Event<const AdvertisingAnalyticsRecord&> OnSent;

private:
    static AdvertisingAnalyticsRecord ToRecord(const Analytics::IAnalyticsEvent& event);
};

}  // namespace Vantor::Scripts::Systems::Advertising
