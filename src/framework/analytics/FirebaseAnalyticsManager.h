#pragma once

namespace Vantor::Scripts::Systems::Analytics {

// Firebase provider.
// Its launch operation is in the registry now; its behaviour comes with its own work.
class FirebaseAnalyticsManager {
public:
    static void Initialize();
    static void ResetStatics();
};

}  // namespace Vantor::Scripts::Systems::Analytics
