#pragma once
// Every analytics event the advertising manager sends leaves through here.
#include "platform/core/Event.h"

#include <nlohmann/json.hpp>

#include <string>

namespace Vantor::Scripts::Systems::Advertising {

struct AdvertisingAnalyticsRecord {
    std::string name;           // "video_ads_watch"
    nlohmann::json parameters;  // in the order they are added
};

class AdvertisingAnalytics {
public:
    // "video_ads_available", "video_ads_started" and "video_ads_watch".
    static void SendVideoAdsEvent(const std::string& name, const std::string& placement, const std::string& result);
    static void SendRevenueEvent(float price, const std::string& itemId, const std::string& affiliation,
                                 const std::string& location);
    // "ads_watched_d0_8" and the other five milestones.
    static void SendAdsWatchedEvent(const std::string& name);

    // A copy of each event after it was handed on (tests, the automation trace).
    static inline Engine::Event<const AdvertisingAnalyticsRecord&> OnSent;

private:
    static void Send(const AdvertisingAnalyticsRecord& record);
};

}  // namespace Vantor::Scripts::Systems::Advertising
