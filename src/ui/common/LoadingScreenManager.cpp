/*
 * Hides its own object, either in Awake or when consent arrives. The first Awake sets the static
 * isDisabled before it looks at consent, so a later instance hides itself without subscribing
 * until ResetStatics clears the flag.
 */
#include "ui/common/LoadingScreenManager.h"
#include "game/FrameworkNames.h"

#include "framework/advertising/AdvertisingManager.h"
#include "platform/core/GameObject.h"

namespace Quillo::Scripts::UI {

using Systems::Advertising::AdvertisingManager;

void LoadingScreenManager::Awake() {
    if (isDisabled) {
        gameObject()->SetActive(false);
        return;
    }
    isDisabled = true;
    if (AdvertisingManager::IsConsentReceived()) {  // settled before the cover existed
        gameObject()->SetActive(false);
        return;
    }
    AdvertisingManager::ConsentReceived.Add(this, &LoadingScreenManager::HandleConsentReceived);
    listening = true;
}

void LoadingScreenManager::OnDestroy() {
    // The flag is true just while this instance is subscribed, so the event keeps no handler of a
    // destroyed cover.
    if (listening) AdvertisingManager::ConsentReceived.Remove(this, &LoadingScreenManager::HandleConsentReceived);
    listening = false;
}

void LoadingScreenManager::HandleConsentReceived() {
    AdvertisingManager::ConsentReceived.Remove(this, &LoadingScreenManager::HandleConsentReceived);
    listening = false;
    gameObject()->SetActive(false);
}

}  // namespace Quillo::Scripts::UI
