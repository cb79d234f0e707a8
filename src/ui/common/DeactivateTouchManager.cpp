/*
 * Static calls switch one shared blocker object on and off; the latest instance to wake supplies
 * both that object and the timer for a delayed opening. The first Awake after a reset waits for
 * consent and then for UnblockDelay, while later ones open at once. DeactivateTouch cancels a
 * pending opening, so a block asked for during the delay is not undone by it.
 */
#include "ui/common/DeactivateTouchManager.h"
#include "game/FrameworkNames.h"

#include "framework/advertising/AdvertisingManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace Quillo::Scripts::UI {

using Systems::Advertising::AdvertisingManager;

void DeactivateTouchManager::ResetStatics() {
    deactivateTouch = nullptr;
    instance = nullptr;
    pendingUnblock = 0;
    _isInitialized = false;
}

void DeactivateTouchManager::Awake() {
    instance = this;
    Engine::GameObject* image = blocker.get();
    if (!image && transform()->childCount() > 0) image = transform()->GetChild(0)->gameObject();
    deactivateTouch = image;
    pendingUnblock = 0;  // a delay of an earlier scene died with it
    if (_isInitialized) {
        ActivateTouch();
        return;
    }
    _isInitialized = true;
    // Consent settled before this blocker existed would never be announced to it again.
    if (AdvertisingManager::IsConsentReceived()) StartUnblockDelay();
    else AdvertisingManager::ConsentReceived.Add(&DeactivateTouchManager::HandleConsentReceived);
}

void DeactivateTouchManager::OnDestroy() {
    // A newer blocker may have taken over the statics in its own Awake; an older one that dies
    // later must not clear them.
    if (instance.get() == this) {
        instance = nullptr;
        pendingUnblock = 0;
    }
}

void DeactivateTouchManager::HandleConsentReceived() {
    // The handler is static and stays subscribed after its scene has gone, so it removes itself to
    // run once.
    AdvertisingManager::ConsentReceived.Remove(&DeactivateTouchManager::HandleConsentReceived);
    StartUnblockDelay();
}

void DeactivateTouchManager::StartUnblockDelay() {
    if (!instance) {  // the scene went before consent came: the next blocker opens at once
        return;
    }
    pendingUnblock = instance->Invoke(
        [] {
            pendingUnblock = 0;
            ActivateTouch();
        },
        UnblockDelay);
}

void DeactivateTouchManager::DeactivateTouch() {
    if (pendingUnblock != 0) {
        if (instance) instance->CancelInvoke(pendingUnblock);
        pendingUnblock = 0;
    }
    if (deactivateTouch) deactivateTouch->SetActive(true);
}

void DeactivateTouchManager::ActivateTouch() {
    if (deactivateTouch) deactivateTouch->SetActive(false);
}

}  // namespace Quillo::Scripts::UI
