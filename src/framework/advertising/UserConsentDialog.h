#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"

#include <functional>
#include <string>

namespace Vantor::Scripts::Systems::Advertising {

// The advertising consent dialog (template "Advertising System/User Consent Dialog"): the
// accept button runs what the manager handed over and closes the dialog; the link opens
// the privacy policy.
class UserConsentDialog : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "UserConsentDialog"; }
    unsigned WantedFrameHooks() const override { return 0; }

    // Stores the accept action and, after it, the dialog's own closing.
    void Initialize(std::function<void()> acceptAction);
    void Accept();
    void OpenPrivacyPolicyLink();

    std::string privacyPolicyUrl;  // set in the template

private:
    Engine::Event<> acceptActions;
    bool accepted = false;
};

}  // namespace Vantor::Scripts::Systems::Advertising
