#pragma once
#include <string>
#include <vector>

namespace Vantor::Scripts::Systems::Currency {

struct CurrencyDisplaySettings {
    std::string suffix;
    float amount = 0;  // threshold, entries in increasing order
};

// Settings asset "Game Currency System/Settings".
struct GameCurrencySettings {
    std::vector<CurrencyDisplaySettings> currencyDisplaySettings;
};

}  // namespace Vantor::Scripts::Systems::Currency
