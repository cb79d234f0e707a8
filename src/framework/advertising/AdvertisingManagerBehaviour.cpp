/*
 * Gives the static manager its two waits as coroutines on a component: one holds until consent is
 * known and then raises ConsentReceived, the other delays a rewarded load and then invokes the
 * delegate the manager set.
 */
#include "framework/advertising/AdvertisingManagerBehaviour.h"
#include "framework/advertising/AdvertisingManager.h"

namespace Vantor::Scripts::Systems::Advertising {

void AdvertisingManagerBehaviour::Start() { StartCoroutine(WaitForConsent()); }

Engine::Routine AdvertisingManagerBehaviour::WaitForConsent() {
    co_await Engine::WaitUntil{[] { return AdvertisingManager::IsConsentReceived(); }};
    // Set before the handlers run, so it already reads true inside them.
    consentRaised = true;
    AdvertisingManager::ConsentReceived.Invoke();
}

void AdvertisingManagerBehaviour::StartDelayedRewardedAdLoad(float delay) { StartCoroutine(DelayedRewardedAdLoadRoutine(delay)); }

Engine::Routine AdvertisingManagerBehaviour::DelayedRewardedAdLoadRoutine(float delay) {
    co_await Engine::Seconds{delay};
    rewardedAdLoad.Invoke();
}

}  // namespace Vantor::Scripts::Systems::Advertising
