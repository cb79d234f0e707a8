#pragma once
// The analytics hub. Providers subscribe a handler under the marker interface of their
// service; an event goes to the handlers of every marker its class lists, in that order.
// Everything runs on the main thread: providers that start up asynchronously hand their
// subscription back to it (AnalyticsMainThread).
#include "framework/analytics/AnalyticsSettings.h"
#include "framework/analytics/IAnalyticsEvent.h"

#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace Vantor::Scripts::Systems::Analytics {

class AnalyticsManager {
public:
    using Handler = std::function<void(const IAnalyticsEvent&)>;

    static void Initialize();
    static void ResetStatics();

    // T is a marker interface. Later subscribers are called after earlier ones.
    template <class T>
    static void Subscribe(std::function<void(const T&)> handler) {
        static_assert(std::is_base_of_v<IAnalyticsEvent, T> && !std::is_same_v<IAnalyticsEvent, T>,
                      "subscribe under a marker interface");
        // The cast fails (std::bad_cast) only if an event reaches a list it does not belong to.
        AddSubscriber(typeid(T), [h = std::move(handler)](const IAnalyticsEvent& e) { h(dynamic_cast<const T&>(e)); });
    }

    // T is the event's own class (it lists its markers through AnalyticsEventOf).
    template <class T>
    static void SendEvent(const T& event) {
        SendThrough(event, typename T::Interfaces{});
    }

    static bool HasSubscribers(const std::type_info& markerInterface);
    static const AnalyticsSettings& Settings();

    // The debug dump of one event: its name, the services its markers name (in order), then
    // one "[name]: value" line per parameter; every line ends with a line break.
    static std::string DebugText(const IAnalyticsEvent& event, const std::vector<const char*>& interfaceNames);

private:
    template <class... Markers>
    static void SendThrough(const IAnalyticsEvent& event, InterfaceList<Markers...>) {
        (Deliver(typeid(Markers), Markers::Name, event), ...);
        DebugEvent(event, {Markers::Name...});
    }

    static void AddSubscriber(const std::type_info& markerInterface, Handler handler);
    static void Deliver(const std::type_info& markerInterface, const char* markerName, const IAnalyticsEvent& event);
    static void DebugEvent(const IAnalyticsEvent& event, const std::vector<const char*>& interfaceNames);
};

}  // namespace Vantor::Scripts::Systems::Analytics
