#pragma once
// Facebook provider: its behaviour brings the client up and reports app activations; no
// event of the game is a Facebook event, so SendEvent stays idle.
#include "framework/analytics/IAnalyticsEvent.h"
#include "platform/core/Component.h"

namespace Vantor::Scripts::Systems::Analytics {

class FacebookManagerBehaviour : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "FacebookManagerBehaviour"; }
    unsigned WantedFrameHooks() const override { return 0; }
    void Awake() override { ActivateFacebook(); }
    void OnApplicationPause(bool pauseStatus) override {
        if (!pauseStatus) ActivateFacebook();
    }
    // Initialises the client once, then reports that the app was activated.
    void ActivateFacebook();

    bool isInitializing = false;
};

class FacebookManager {
public:
    static void Initialize();
    static void ResetStatics();
    static void SendEvent(const IAnalyticsEvent& e);
    static FacebookManagerBehaviour* Behaviour() { return facebookManagerBehaviour; }

private:
    static inline FacebookManagerBehaviour* facebookManagerBehaviour = nullptr;
};

}  // namespace Vantor::Scripts::Systems::Analytics
