#include "framework/analytics/AnalyticsManager.h"

#include "framework/core/Settings.h"
#include "framework/core/VantorResourcesPaths.h"
#include "framework/save/SaveManager.h"
#include "platform/core/Log.h"
#include "platform/services/analytics/AnalyticsServices.h"

#include <exception>
#include <filesystem>
#include <thread>

namespace Vantor::Scripts::Systems::Analytics {

namespace {
std::map<std::type_index, std::vector<AnalyticsManager::Handler>>& Subscribers() {
    static std::map<std::type_index, std::vector<AnalyticsManager::Handler>> m;
    return m;
}
// The thread the hub was started on; subscribers are only ever added there.
std::thread::id& MainThread() {
    static std::thread::id id = std::this_thread::get_id();
    return id;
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
    MainThread() = std::this_thread::get_id();
    // The clients' outbox sits beside the save store; a store kept in memory keeps it there too.
    std::string folder;
    if (Save::SaveManager::IsOpen() && Save::SaveManager::Store().persistent())
        folder = std::filesystem::path(Save::SaveManager::Store().path()).parent_path().string();
    Engine::AnalyticsServices::Open(folder);
}

void AnalyticsManager::ResetStatics() {
    Subscribers().clear();
    SettingsValue() = AnalyticsSettings{};
    Engine::AnalyticsServices::Close();
}

const AnalyticsSettings& AnalyticsManager::Settings() { return SettingsValue(); }

bool AnalyticsManager::HasSubscribers(const std::type_info& markerInterface) {
    auto it = Subscribers().find(markerInterface);
    return it != Subscribers().end() && !it->second.empty();
}

void AnalyticsManager::AddSubscriber(const std::type_info& markerInterface, Handler handler) {
    // A provider finishing its start-up elsewhere must not touch the table the main thread
    // reads on every send: its subscription waits for the next frame there.
    if (std::this_thread::get_id() != MainThread()) {
        Engine::AnalyticsServices::PostToMainThread(
            [type = std::type_index(markerInterface), h = std::move(handler)]() mutable {
                Subscribers()[type].push_back(std::move(h));
            });
        return;
    }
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
