/*
 * Pairs field names with the members of the currency settings, the outer table leading to a list
 * of suffix and threshold entries. Both tables are built on first call and shared afterwards.
 */
#include "framework/currency/GameCurrencySettings.h"
#include "platform/assets/FieldReaders.h"

namespace Vantor::Scripts::Systems::Currency {

const Engine::FieldTable<CurrencyDisplaySettings>& CurrencyDisplaySettings::Fields() {
    static const Engine::FieldTable<CurrencyDisplaySettings> t{{"suffix", &CurrencyDisplaySettings::suffix},
                                                               {"amount", &CurrencyDisplaySettings::amount}};
    return t;
}

const Engine::FieldTable<GameCurrencySettings>& GameCurrencySettings::Fields() {
    // The quoted name is a plain string, so renaming the member does not change it.
    static const Engine::FieldTable<GameCurrencySettings> t{{"currencyDisplaySettings", &GameCurrencySettings::currencyDisplaySettings}};
    return t;
}

}  // namespace Vantor::Scripts::Systems::Currency
