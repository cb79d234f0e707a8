#pragma once

namespace Vantor::Scripts::Systems::Analytics {

// AppMetrica provider.
// Its launch operation is in the registry now; its behaviour comes with its own work.
class AppMetricaManager {
public:
    static void Initialize();
    static void ResetStatics();
};

}  // namespace Vantor::Scripts::Systems::Analytics
