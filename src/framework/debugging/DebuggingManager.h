#pragma once

namespace Vantor::Scripts::Systems::Debugging {

// Brings up the debugging tools before any manager launches. The console, its gestures
// and the logging switch from the debugging settings are filled in with the console.
class DebuggingManager {
public:
    static void InitializeDebuggers();
    static void ResetStatics();
    static bool IsInitialized() { return initialized; }

private:
    static inline bool initialized = false;
};

}  // namespace Vantor::Scripts::Systems::Debugging
