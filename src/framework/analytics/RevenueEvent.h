#pragma once
// Advert revenue as the advertising network reports it.
#include "framework/analytics/IAnalyticsEvent.h"

#include <string>

namespace Vantor::Scripts::Systems::Analytics {

class RevenueEvent : public AnalyticsEventOf<IFirebaseEvent> {
public:
    std::string Currency;     // "USD"
    float Price = 0.0f;
    std::string ItemId;       // the advert unit identifier
    std::string Affiliation;  // the network's name
    std::string Location;     // the country code

    std::string GetEventName() const override { return "purchase"; }
    AnalyticsParameters GetEventParameters() const override {
        return {{"currency", Currency},
                {"value", Price},
                {"networkName", Affiliation},
                {"adUnitIdentifier", ItemId},
                {"location", Location}};
    }
};

}  // namespace Vantor::Scripts::Systems::Analytics
