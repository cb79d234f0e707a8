/*
 * Connects the hub to the AppMetrica client. Initialize instantiates the configuration template,
 * whose Awake activates the client, and subscribes SendEvent, which turns the hub's events into
 * client reports.
 */
#include "framework/analytics/AppMetricaManager.h"

#include "framework/analytics/AnalyticsManager.h"
#include "framework/analytics/AppMetrica.h"
#include "platform/assets/Template.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/services/analytics/AnalyticsClients.h"

namespace Vantor::Scripts::Systems::Analytics {

void AppMetrica::Awake() {
    Engine::World::Current().DontDestroyOnLoad(gameObject());
    Engine::AppMetricaClient::Current().Activate({ApiKey, SessionTimeoutSec, StatisticsSending});
}

void AppMetricaManager::Initialize() {
    auto configuration = Engine::InstantiateResource(ConfigurationResource);
    // Without its configuration the client is never activated and keeps its events buffered.
    if (!configuration.ok()) Engine::Log::Error("AppMetricaManager: " + configuration.error);
    // Subscribes even when the template failed to load, so events still reach the client's buffer.
    AnalyticsManager::Subscribe<IAppMetricaEvent>(&SendEvent);
}

void AppMetricaManager::ResetStatics() {}

void AppMetricaManager::SendEvent(const IAnalyticsEvent& e) {
    auto& client = Engine::AppMetricaClient::Current();
    // The parameters travel as one JSON object; an event without parameters sends {}.
    client.ReportEvent(e.GetEventName(), ToJson(e.GetEventParameters()));
    client.SendEventsBuffer();
}

}  // namespace Vantor::Scripts::Systems::Analytics
