/*
 * Lists the serialized names of the pooling settings and of their entries, each tied to a struct
 * member, in static tables built once on first use and then shared.
 */
#include "framework/pooling/PoolingSettings.h"
#include "platform/assets/FieldReaders.h"

namespace Vantor::Scripts::Systems::Pooling {

const Engine::FieldTable<PoolSettings>& PoolSettings::Fields() {
    static const Engine::FieldTable<PoolSettings> t{{"Original", &PoolSettings::Original}, {"Amount", &PoolSettings::Amount}};
    return t;
}

const Engine::FieldTable<PoolingSettings>& PoolingSettings::Fields() {
    static const Engine::FieldTable<PoolingSettings> t{{"poolsSettings", &PoolingSettings::poolsSettings}};
    return t;
}

}  // namespace Vantor::Scripts::Systems::Pooling
