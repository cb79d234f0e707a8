/*
 * Keeps the currency balance in memory between a load at launch and explicit saves.
 * SetCurrencyAmount updates the balance and session total and notifies listeners, but does not
 * save. GetDisplayString only formats the amount it is given, using the thresholds from the
 * settings.
 */
#include "framework/currency/GameCurrencyManager.h"
#include "framework/core/Settings.h"
#include "framework/core/VantorResourcesPaths.h"
#include "framework/offline/OfflineManager.h"
#include "framework/save/VantorSaveKeys.h"
#include "framework/save/SaveManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Vantor::Scripts::Systems::Currency {

using Save::SaveManager;
using Save::VantorSaveKeys;

void GameCurrencyManager::Initialize() {
    settings = Core::LoadSettings<GameCurrencySettings>(Core::VantorResourcesPaths::GameCurrencySettings);
    CurrencyMultiplier = 1;
    currencyAmount = SaveManager::LoadInRange<float>(VantorSaveKeys::CurrencyAmount, 0.f, 0.f, MaxSavedAmount,
                                                     SaveManager::OutOfRange::Clamp);
    // OfflineManager must have launched already, which this manager's row in the launch table
    // ensures.
    Offline::OfflineManager::OnGoToOffline.Add(&GameCurrencyManager::SaveCurrencyAmount);
}

void GameCurrencyManager::ResetStatics() {
    currencyAmount = 0;
    CurrencyMultiplier = 1;
    SessionCurrencyAmount = 0;
    OnGameCurrencyChange.Reset();
    settings = {};
    displayString.clear();
}

void GameCurrencyManager::SetCurrencyAmount(float value) {
    value = std::max(value, 0.f);
    float delta = value - currencyAmount;
    // The multiplier applies to gains only, so spending costs its face value. With a balance of
    // 100 and a multiplier of 2, setting 150 turns the gain of 50 into 100 and ends at 200;
    // listeners receive 200 and 100.
    if (delta > 0) delta *= CurrencyMultiplier;
    SessionCurrencyAmount += delta;
    currencyAmount += delta;
    OnGameCurrencyChange.Invoke(currencyAmount, delta);
}

void GameCurrencyManager::SaveCurrencyAmount() { SaveManager::Save<float>(VantorSaveKeys::CurrencyAmount, currencyAmount); }

std::string GameCurrencyManager::GetDisplayString(float amount) {
    char buf[64];
    // Amounts from 0.1 to below 1 keep one decimal, so 0.5 stays "0.5", while 0.05 gives "0" and
    // 2.5 gives "3".
    if (amount < 0.1f || std::fabs(amount) >= 1.f) {
        // Whole numbers round half away from zero, as the platform's "0" format does.
        std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(std::llround(amount)));
    } else {
        std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(amount));
    }
    displayString = buf;

    const auto& list = settings.currencyDisplaySettings;
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        // Walking from the largest threshold down, the first one not above the amount wins.
        // Thresholds of 0 or less are skipped, which also prevents a division by zero.
        if (it->amount > amount || it->amount <= 0) continue;
        // Truncated, not rounded, so the text never overstates the balance: 1999 at threshold 1000
        // gives 1.9.
        double shortAmount = std::trunc(static_cast<double>(amount) * 10.0 / it->amount) / 10.0;
        std::snprintf(buf, sizeof buf, "%.1f", shortAmount);
        displayString = std::string(buf) + it->suffix;
        return displayString;
    }
    return displayString;
}

}  // namespace Vantor::Scripts::Systems::Currency
