#include "framework/analytics/AppsFlyerManager.h"

#include "framework/advertising/AdvertisingManager.h"
#include "framework/analytics/AnalyticsManager.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/services/analytics/AnalyticsClients.h"
#include "platform/services/analytics/AnalyticsServices.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <future>

namespace Vantor::Scripts::Systems::Analytics {

namespace {
bool IsDeveloperKey(const std::string& key) {
    return key.size() == 22 && std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isalnum(c); });
}

// The start-up proper, on another thread: the client's initialisation and start.
std::string StartClient(std::string devKey) {
    auto& client = Engine::AppsFlyerClient::Current();
    client.InitSDK(devKey, nullptr);
    client.StartSDK();
    return client.GetSdkVersion();
}

// Back on the main thread: the start-up's end. A start-up that threw ends here, and the
// provider never subscribes.
void FinishStartUp(std::future<std::string>& startUp) {
    std::string version;
    try {
        version = startUp.get();
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("AppsFlyer start-up failed: ") + e.what());
        return;
    }
    Engine::Log::Info("AppsFlyer Version - " + version);
    AnalyticsManager::Subscribe<IAppsFlyerEvent>(&AppsFlyerManager::SendEvent);
}
}  // namespace

void AppsFlyerManager::Initialize() {
    Advertising::AdvertisingManager::ConsentReceived.Add(&InitializeAppsFlyer);
}

void AppsFlyerManager::ResetStatics() {}

void AppsFlyerManager::InitializeAppsFlyer() {
    Advertising::AdvertisingManager::ConsentReceived.Remove(&InitializeAppsFlyer);
    const std::string devKey = AnalyticsManager::Settings().appsFlyerDevKey;
    if (!IsDeveloperKey(devKey))
        Engine::Log::Error("AppsFlyerManager: \"Analytics System/Settings\" field appsFlyerDevKey is not 22 letters "
                           "and digits");
    // The second's wait runs on the engine's real-time clock, which headless runs advance by
    // frame time, so the subscription lands on the same frame in every replay. The start-up
    // itself runs elsewhere; only its end, the subscription, comes back to the main thread.
    Engine::AnalyticsServices::PostToMainThread(
        [devKey] {
            Engine::AnalyticsServices::ContinueOnMainThread<std::string>(
                std::async(std::launch::async, StartClient, devKey), &FinishStartUp);
        },
        Engine::Time::realtimeSinceStartup() + StartDelaySeconds);
}

Engine::AppsFlyerClient::Values AppsFlyerManager::GetAppsFlyerParameters(const AnalyticsParameters& parameters) {
    Engine::AppsFlyerClient::Values values;
    values.reserve(parameters.size());
    for (const auto& [key, value] : parameters) values.emplace_back(key, ToText(value));
    return values;
}

void AppsFlyerManager::SendEvent(const IAnalyticsEvent& e) {
    Engine::AppsFlyerClient::Current().SendEvent(e.GetEventName(), GetAppsFlyerParameters(e.GetEventParameters()));
}

}  // namespace Vantor::Scripts::Systems::Analytics
