#pragma once

namespace Vantor::Scripts::Systems::Analytics {

// The analytics hub.
// Its launch operation is in the registry now; its behaviour comes with its own work.
class AnalyticsManager {
public:
    static void Initialize();
    static void ResetStatics();
};

}  // namespace Vantor::Scripts::Systems::Analytics
