/*
 * Feeds the hub's Firebase events to the client once its dependencies are known to be available.
 * Initialize starts the asynchronous check, and its continuation either subscribes SendEvent or
 * logs the failure and leaves the provider out. The hub does not queue events, so those sent
 * before the subscription never reach this client.
 */
#include "framework/analytics/FirebaseAnalyticsManager.h"

#include "framework/analytics/AnalyticsManager.h"
#include "platform/core/Log.h"
#include "platform/services/analytics/AnalyticsServices.h"

#include <cstdlib>
#include <exception>

namespace Vantor::Scripts::Systems::Analytics {

namespace {
using Status = Engine::FirebaseClient::DependencyStatus;

// The check's continuation, on the main thread: only there does the hub take subscribers.
void OnDependenciesChecked(std::future<Status>& check) {
    Status status = Status::UnavailableOther;
    try {
        // get() rethrows whatever the check threw; that path logs the error and ends without
        // subscribing.
        status = check.get();
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("Could not resolve all Firebase dependencies: ") + e.what());
        return;
    }
    if (status != Status::Available) {
        Engine::Log::Error(std::string("Could not resolve all Firebase dependencies: ") +
                           Engine::FirebaseClient::ToString(status));
        return;
    }
    AnalyticsManager::Subscribe<IFirebaseEvent>(&FirebaseAnalyticsManager::SendEvent);
    Engine::FirebaseClient::Current().SetSessionTimeoutDuration(FirebaseAnalyticsManager::SessionTimeoutSeconds);
}
}  // namespace

void FirebaseAnalyticsManager::Initialize() {
    Engine::AnalyticsServices::ContinueOnMainThread<Status>(
        Engine::FirebaseClient::Current().CheckAndFixDependenciesAsync(), &OnDependenciesChecked);
}

void FirebaseAnalyticsManager::ResetStatics() {}

// Converts each value by way of ToText, keeping the order of the parameters. For example, float
// 0.1f becomes "0.1" and then double 0.1, where a direct cast would give 0.10000000149011612. An
// int 12 goes out as the text "12" and true as "True".
std::vector<Engine::FirebaseClient::Parameter> FirebaseAnalyticsManager::GetFirebaseParameters(
    const AnalyticsParameters& parameters) {
    std::vector<Engine::FirebaseClient::Parameter> out;
    out.reserve(parameters.size());
    for (const auto& [key, value] : parameters) {
        const std::string text = ToText(value);
        if (std::holds_alternative<float>(value) || std::holds_alternative<double>(value))
            out.push_back({key, std::strtod(text.c_str(), nullptr)});
        else if (std::holds_alternative<std::int64_t>(value))
            out.push_back({key, static_cast<std::int64_t>(std::strtoll(text.c_str(), nullptr, 10))});
        else
            out.push_back({key, text});
    }
    return out;
}

void FirebaseAnalyticsManager::SendEvent(const IAnalyticsEvent& e) {
    auto& client = Engine::FirebaseClient::Current();
    const AnalyticsParameters parameters = e.GetEventParameters();
    // An event without parameters uses the overload that takes only a name.
    if (parameters.empty()) client.LogEvent(e.GetEventName());
    else client.LogEvent(e.GetEventName(), GetFirebaseParameters(parameters));
}

}  // namespace Vantor::Scripts::Systems::Analytics
