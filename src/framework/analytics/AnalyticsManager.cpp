#include "framework/analytics/AnalyticsManager.h"

#include "framework/core/Settings.h"
#include "framework/core/VantorResourcesPaths.h"
#include "platform/core/Log.h"

#include <exception>

namespace Vantor::Scripts::Systems::Analytics {

namespace {
std::map<std::type_index, std::vector<AnalyticsManager::Handler>>& Subscribers() {
    static std::map<std::type_index, std::vector<AnalyticsManager::Handler>> m;
    return m;
}
AnalyticsSettings& SettingsValue() {
    static AnalyticsSettings s;
    return s;
}

// "IFirebaseEvent" -> "Firebase"
std::string ServiceName(std::string name) {
    for (auto at = name.find("Event"); at != std::string::npos; at = name.find("Event")) name.erase(at, 5);
    if (!name.empty()) name.erase(0, 1);
    return name;
}
}  // namespace

void AnalyticsManager::Initialize() {
    SettingsValue() = Core::LoadSettings<AnalyticsSettings>(Core::VantorResourcesPaths::AnalyticsSettings);
}

void AnalyticsManager::ResetStatics() {
    Subscribers().clear();
    SettingsValue() = AnalyticsSettings{};
}

const AnalyticsSettings& AnalyticsManager::Settings() { return SettingsValue(); }

bool AnalyticsManager::HasSubscribers(const std::type_info& markerInterface) {
    auto it = Subscribers().find(markerInterface);
    return it != Subscribers().end() && !it->second.empty();
}

void AnalyticsManager::AddSubscriber(const std::type_info& markerInterface, Handler handler) {
    Subscribers()[markerInterface].push_back(std::move(handler));
}

void AnalyticsManager::Deliver(const std::type_info& markerInterface, const char* markerName,
                               const IAnalyticsEvent& event) {
    auto it = Subscribers().find(markerInterface);
    if (it == Subscribers().end()) return;
    // A copy: a handler that subscribes another changes the next send only.
    const auto handlers = it->second;
    for (const auto& handler : handlers) {
        // A failing service must not cost the sender the rest of its work (the screen that
        // reports a level also pays and advances it), nor the other services their copy.
        try {
            handler(event);
        } catch (const std::exception& e) {
            Engine::Log::Error("Analytics: the " + ServiceName(markerName) + " handler failed on " +
                               event.GetEventName() + ": " + e.what());
        } catch (...) {
            Engine::Log::Error("Analytics: the " + ServiceName(markerName) + " handler failed on " +
                               event.GetEventName());
        }
    }
}

std::string AnalyticsManager::DebugText(const IAnalyticsEvent& event, const std::vector<const char*>& interfaceNames) {
    std::string text = "Analytics Event Name: " + event.GetEventName() + "\n" + "Type(s):";
    for (const char* name : interfaceNames) text += " " + ServiceName(name) + ",";
    text.pop_back();
    text += "\nParameters:\n";
    for (const auto& [key, value] : event.GetEventParameters()) text += "[" + key + "]: " + ToText(value) + "\n";
    return text;
}

void AnalyticsManager::DebugEvent(const IAnalyticsEvent& event, const std::vector<const char*>& interfaceNames) {
    if (!SettingsValue().debugMode || !Engine::Log::Enabled()) return;
    Engine::Log::Info(DebugText(event, interfaceNames));
}

}  // namespace Vantor::Scripts::Systems::Analytics
