/*
 * Ties each serialized field name to its struct member in one function-local static table, built
 * on the first call and returned by reference afterwards.
 */
#include "framework/offline/OfflineSettings.h"
#include "platform/assets/FieldReaders.h"

namespace Vantor::Scripts::Systems::Offline {

const Engine::FieldTable<OfflineSettings>& OfflineSettings::Fields() {
    static const Engine::FieldTable<OfflineSettings> t{{"minDeltaSeconds", &OfflineSettings::minDeltaSeconds},
                                                       {"maxDeltaSeconds", &OfflineSettings::maxDeltaSeconds}};
    return t;
}

}  // namespace Vantor::Scripts::Systems::Offline
