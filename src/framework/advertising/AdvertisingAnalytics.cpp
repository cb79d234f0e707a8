/*
 * Turns an analytics event into a plain JSON record for listeners, and supplies the connection
 * flag that the video advert events carry.
 */
#include "framework/advertising/AdvertisingAnalytics.h"
#include "platform/services/network/Reachability.h"

#include <variant>

namespace Vantor::Scripts::Systems::Advertising {

bool AdvertisingAnalytics::HasConnection() { return Engine::Reachability::IsReachable(); }

AdvertisingAnalyticsRecord AdvertisingAnalytics::ToRecord(const Analytics::IAnalyticsEvent& event) {
    // Starting from object() makes an event without parameters give {} and not null.
    AdvertisingAnalyticsRecord r{event.GetEventName(), nlohmann::json::object()};
    for (const auto& [name, value] : event.GetEventParameters())
        std::visit([&r, &name](const auto& v) { r.parameters[name] = v; }, value);
    return r;
}

}  // namespace Vantor::Scripts::Systems::Advertising
