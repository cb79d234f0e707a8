/*
 * Brings the Facebook client up and keeps reporting activations. The behaviour calls
 * ActivateFacebook on waking and on each resume, while the manager subscribes the event handler.
 */
#include "framework/analytics/FacebookManager.h"

#include "framework/analytics/AnalyticsManager.h"
#include "framework/core/VantorCore.h"
#include "platform/services/analytics/AnalyticsClients.h"

namespace Vantor::Scripts::Systems::Analytics {

void FacebookManagerBehaviour::ActivateFacebook() {
    // A resume during a pending Init returns here; that Init's callback reports the activation.
    if (isInitializing) return;
    auto& client = Engine::FacebookClient::Current();
    if (client.IsInitialized()) {
        client.ActivateApp();
        return;
    }
    // Set before Init, because a callback run inside that call would otherwise have its reset
    // overwritten, blocking later activations.
    isInitializing = true;
    // The behaviour may be gone (a process ending) before the client answers.
    Engine::Ref<FacebookManagerBehaviour> self(this);
    client.Init([self] {
        Engine::FacebookClient::Current().ActivateApp();
        if (self) self->isInitializing = false;
    });
}

void FacebookManager::Initialize() {
    facebookManagerBehaviour = Core::VantorCore::InitializeManagerBehaviour<FacebookManagerBehaviour>();
    AnalyticsManager::Subscribe<IFacebookEvent>(&SendEvent);
}

void FacebookManager::ResetStatics() { facebookManagerBehaviour = nullptr; }

void FacebookManager::SendEvent(const IAnalyticsEvent& e) {
    Engine::FacebookClient::Current().LogAppEvent(e.GetEventName(), std::nullopt, ToJson(e.GetEventParameters()));
}

}  // namespace Vantor::Scripts::Systems::Analytics
