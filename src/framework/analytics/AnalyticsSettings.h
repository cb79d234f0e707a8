#pragma once
#include "platform/assets/Fields.h"

#include <string>

namespace Vantor::Scripts::Systems::Analytics {

// Settings asset "Analytics System/Settings".
struct AnalyticsSettings {
    // Every sent event is also written to the log (when the logger is on).
    bool debugMode = false;
    // The attribution service's developer key (22 letters and digits).
    std::string appsFlyerDevKey;

    static const Engine::FieldTable<AnalyticsSettings>& Fields();
};

}  // namespace Vantor::Scripts::Systems::Analytics
