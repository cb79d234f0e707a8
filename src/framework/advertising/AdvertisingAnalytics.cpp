#include "framework/advertising/AdvertisingAnalytics.h"
#include "platform/services/network/Reachability.h"

namespace Vantor::Scripts::Systems::Advertising {

void AdvertisingAnalytics::SendVideoAdsEvent(const std::string& name, const std::string& placement, const std::string& result) {
    Send({name, {{"ad_type", "rewarded"}, {"placement", placement}, {"result", result}, {"connection", Engine::Reachability::IsReachable()}}});
}

void AdvertisingAnalytics::SendRevenueEvent(float price, const std::string& itemId, const std::string& affiliation,
                                            const std::string& location) {
    Send({"purchase", {{"currency", "USD"}, {"value", price}, {"networkName", affiliation}, {"adUnitIdentifier", itemId}, {"location", location}}});
}

void AdvertisingAnalytics::SendAdsWatchedEvent(const std::string& name) { Send({name, nlohmann::json::object()}); }

void AdvertisingAnalytics::Send(const AdvertisingAnalyticsRecord& record) { OnSent(record); }

}  // namespace Vantor::Scripts::Systems::Advertising
