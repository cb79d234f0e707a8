/*
 * Runs the consent dialog's two buttons. Initialize queues the caller's action and then the
 * dialog's destruction, and Accept fires both once. It must therefore run before Accept, which
 * otherwise uses up its single shot on an empty list.
 */
#include "framework/advertising/UserConsentDialog.h"
#include "framework/vibration/VibrationManager.h"
#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace Vantor::Scripts::Systems::Advertising {

void UserConsentDialog::Initialize(std::function<void()> acceptAction) {
    // A null action is skipped, so accepting then only closes the dialog.
    if (acceptAction) acceptActions.Add(Engine::HandlerKey::Token(this, 1), std::move(acceptAction));
    acceptActions.Add(Engine::HandlerKey::Token(this, 2), [this] { Engine::World::Current().Destroy(gameObject()); });
}

void UserConsentDialog::Accept() {
    // A second tap before the dialog has gone (it leaves at the end of the frame) must not
    // consent twice.
    if (accepted) return;
    // Set before Invoke, so a handler that calls Accept again returns at once.
    accepted = true;
    Vibration::VibrationManager::Vibrate(Vibration::HapticTypes::LightImpact);
    acceptActions.Invoke();
}

void UserConsentDialog::OpenPrivacyPolicyLink() {
    Vibration::VibrationManager::Vibrate(Vibration::HapticTypes::LightImpact);
    if (privacyPolicyUrl.empty()) {
        Engine::Log::Error("UserConsentDialog: no privacy policy address is set");
        return;
    }
    Engine::Application::OpenURL(privacyPolicyUrl);
}

}  // namespace Vantor::Scripts::Systems::Advertising
