/*
 * Maps the analytics settings asset's field names to the members they fill, through one static
 * table built on the first call and shared afterwards.
 */
#include "framework/analytics/AnalyticsSettings.h"
#include "platform/assets/FieldReaders.h"

namespace Vantor::Scripts::Systems::Analytics {

const Engine::FieldTable<AnalyticsSettings>& AnalyticsSettings::Fields() {
    static const Engine::FieldTable<AnalyticsSettings> t{{"debugMode", &AnalyticsSettings::debugMode},
                                                         {"appsFlyerDevKey", &AnalyticsSettings::appsFlyerDevKey}};
    return t;
}

}  // namespace Vantor::Scripts::Systems::Analytics
