#pragma once
#include "platform/assets/Fields.h"

#include <string>
#include <vector>

namespace Vantor::Scripts::Systems::Currency {

struct CurrencyDisplaySettings {
    std::string suffix;
    float amount = 0;  // threshold, entries in increasing order
    static const Engine::FieldTable<CurrencyDisplaySettings>& Fields() {
        static const Engine::FieldTable<CurrencyDisplaySettings> t{{"suffix", &CurrencyDisplaySettings::suffix},
                                                                   {"amount", &CurrencyDisplaySettings::amount}};
        return t;
    }
};

// Settings asset "Game Currency System/Settings".
struct GameCurrencySettings {
    std::vector<CurrencyDisplaySettings> currencyDisplaySettings;
    static const Engine::FieldTable<GameCurrencySettings>& Fields() {
        static const Engine::FieldTable<GameCurrencySettings> t{{"currencyDisplaySettings", &GameCurrencySettings::currencyDisplaySettings}};
        return t;
    }
};

}  // namespace Vantor::Scripts::Systems::Currency
