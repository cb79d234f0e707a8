#pragma once
#include "platform/assets/Fields.h"

#include <string>
#include <vector>

namespace Vantor::Scripts::Systems::Currency {

struct CurrencyDisplaySettings {
    std::string suffix;
    float amount = 0;  // threshold, entries in increasing order
    static const Engine::FieldTable<CurrencyDisplaySettings>& Fields();
};

// Settings asset "Game Currency System/Settings".
struct GameCurrencySettings {
    std::vector<CurrencyDisplaySettings> currencyDisplaySettings;
    static const Engine::FieldTable<GameCurrencySettings>& Fields();
};

}  // namespace Vantor::Scripts::Systems::Currency
