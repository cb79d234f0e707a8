/*
 * Pairs the names logsEnabled and graphicsTier with their members, in a table built on first call
 * and then shared by later settings loads.
 */
#include "framework/debugging/DebuggingSettings.h"
#include "platform/assets/FieldReaders.h"

namespace Vantor::Scripts::Systems::Debugging {

const Engine::FieldTable<DebuggingSettings>& DebuggingSettings::Fields() {
    static const Engine::FieldTable<DebuggingSettings> t{{"logsEnabled", &DebuggingSettings::logsEnabled},
                                                         {"graphicsTier", &DebuggingSettings::graphicsTier}};
    return t;
}

}  // namespace Vantor::Scripts::Systems::Debugging
