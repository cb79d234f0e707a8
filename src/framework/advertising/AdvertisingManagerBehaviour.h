#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"

namespace Vantor::Scripts::Systems::Advertising {

// The advertising manager's companion on the framework's holder: its waits run in game
// time, and it raises ConsentReceived once consent is settled.
class AdvertisingManagerBehaviour : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "AdvertisingManagerBehaviour"; }
    unsigned WantedFrameHooks() const override { return 0; }

    Engine::Action<> interstitialLoad;
    Engine::Action<> rewardedAdLoad;

    void Start() override;
    void StartDelayedRewardedAdLoad(float delay);
    Engine::Routine DelayedRewardedAdLoadRoutine(float delay);
    bool HasRaisedConsent() const { return consentRaised; }

private:
    Engine::Routine WaitForConsent();
    bool consentRaised = false;
};

}  // namespace Vantor::Scripts::Systems::Advertising
