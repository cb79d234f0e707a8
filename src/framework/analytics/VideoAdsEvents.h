#pragma once
// What the advertising manager reports about rewarded adverts: asked for, started, and how
// the showing ended; the three share their parameters and differ by name.
#include "framework/analytics/IAnalyticsEvent.h"

#include <string>

namespace Vantor::Scripts::Systems::Analytics {

class VideoAdsEvent : public AnalyticsEventOf<IAppMetricaEvent, IFirebaseEvent> {
public:
    std::string AdType;     // "rewarded"
    std::string Placement;  // "get_x2_money", "revive", ...
    std::string Result;     // "success", "not_available", "start", "watched", ...
    bool Connection = false;  // the device had some internet reachability

    VideoAdsEvent() = default;
    VideoAdsEvent(std::string adType, std::string placement, std::string result, bool connection)
        : AdType(std::move(adType)), Placement(std::move(placement)), Result(std::move(result)),
          Connection(connection) {}

    AnalyticsParameters GetEventParameters() const override {
        return {{"ad_type", AdType}, {"placement", Placement}, {"result", Result}, {"connection", Connection}};
    }
};

class VideoAdsAvailableEvent : public VideoAdsEvent {
public:
    using VideoAdsEvent::VideoAdsEvent;
    std::string GetEventName() const override { return "video_ads_available"; }
};

class VideoAdsStartedEvent : public VideoAdsEvent {
public:
    using VideoAdsEvent::VideoAdsEvent;
    std::string GetEventName() const override { return "video_ads_started"; }
};

class VideoAdsWatchEvent : public VideoAdsEvent {
public:
    using VideoAdsEvent::VideoAdsEvent;
    std::string GetEventName() const override { return "video_ads_watch"; }
};

}  // namespace Vantor::Scripts::Systems::Analytics
