#pragma once
#include "framework/offline/OfflineSettings.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Vantor::Scripts::Systems::Offline {

class OfflineManagerBehaviour;

// Notices the application leaving (going offline) and coming back, stores when it left
// and tells listeners.
class OfflineManager {
public:
    static void Initialize();
    static void ResetStatics();

    static void CheckOfflineThreshold();
    static void ProcessGoToOfflineAction();
    static void ResetLastTimeOnline();

    static bool IsOfflineThresholdPassed() { return isOfflineThresholdPassed; }
    static float OfflineTime() { return offlineTime; }
    static float OfflineTimeRate() { return offlineTimeRate; }

    static inline Engine::Action<> OnGoToOffline;
    static inline Engine::Action<> OnReturnToOnline;
    static inline Engine::Action<> OnOfflineThresholdPassed;

    static const OfflineSettings& Settings() { return settings; }
    static void SetSettings(OfflineSettings s) { settings = s; }
    static OfflineManagerBehaviour* Behaviour() { return behaviour; }

    // "Now" as seconds since the start of year 1 of the local clock.
    static double NowSeconds();

private:
    static inline OfflineSettings settings;
    static inline double lastTimeOnline = 0;
    static inline double lastTimeOnlineEarnings = 0;
    static inline bool isOfflineThresholdPassed = false;
    static inline float offlineTime = 0;
    static inline float offlineTimeRate = 0;
    static inline OfflineManagerBehaviour* behaviour = nullptr;
};

// Manager behaviour: turns focus and pause notifications into the two steps.
class OfflineManagerBehaviour : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "OfflineManagerBehaviour"; }
    unsigned WantedFrameHooks() const override { return 0; }

    Engine::Action<> GoToOfflineAction;
    Engine::Action<> ReturnToOnlineAction;

    void OnApplicationFocus(bool hasFocus) override {
        if (hasFocus) ReturnToOnlineAction.Invoke();
        else GoToOfflineAction.Invoke();
    }
    void OnApplicationPause(bool paused) override {
        if (paused) GoToOfflineAction.Invoke();
        else ReturnToOnlineAction.Invoke();
    }
};

}  // namespace Vantor::Scripts::Systems::Offline
