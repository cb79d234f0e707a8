#pragma once
// A full-screen blocker that swallows every touch while adverts play and before scene
// loads. On the first load of a run it also holds the screen until the advertising consent
// step has finished (and one second more); later loads open it at once.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

#include <cstdint>

namespace Quillo::Scripts::UI {

class DeactivateTouchManager : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "DeactivateTouchManager"; }
    unsigned WantedFrameHooks() const override { return 0; }

    void Awake() override;
    void OnDestroy() override;

    static void DeactivateTouch();
    static void ActivateTouch();
    static bool IsTouchBlocked() { return deactivateTouch && deactivateTouch->activeSelf(); }
    static bool IsUnblockPending() { return pendingUnblock != 0; }

    static constexpr float UnblockDelay = 1;

    Engine::Ref<Engine::GameObject> blocker;  // the child image; set in the template

    static void ResetStatics();

private:
    static void HandleConsentReceived();
    static void StartUnblockDelay();

    static inline Engine::Ref<Engine::GameObject> deactivateTouch;
    static inline Engine::Ref<DeactivateTouchManager> instance;
    static inline std::uint64_t pendingUnblock = 0;
    static inline bool _isInitialized = false;
};

}  // namespace Quillo::Scripts::UI
