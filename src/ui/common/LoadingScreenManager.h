#pragma once
// The cover shown over the first scene of a run until the advertising consent step has
// finished; later loads of the scene drop it at once.
#include "platform/core/Component.h"

namespace Quillo::Scripts::UI {

class LoadingScreenManager : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "LoadingScreenManager"; }
    unsigned WantedFrameHooks() const override { return 0; }

    void Awake() override;
    void OnDestroy() override;
    void HandleConsentReceived();

    static void ResetStatics() { isDisabled = false; }

private:
    static inline bool isDisabled = false;
    bool listening = false;
};

}  // namespace Quillo::Scripts::UI
