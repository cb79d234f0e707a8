#pragma once
#include "framework/currency/GameCurrencySettings.h"
#include "platform/core/Event.h"

#include <string>

namespace Vantor::Scripts::Systems::Currency {

// The game's one soft currency. Writes clamp at 0 and raise the change event; the
// amount reaches the store when the application goes to the background, and wherever a
// payer saves it at once (the level screens' pay-outs).
class GameCurrencyManager {
public:
    // A stored amount is clamped into [0, MaxSavedAmount] at load: the most a float still
    // counts coin by coin, far beyond what play earns.
    static constexpr float MaxSavedAmount = 16'777'216.f;

    static void Initialize();
    static void ResetStatics();

    static float CurrencyAmount() { return currencyAmount; }
    static void SetCurrencyAmount(float value);
    static void SaveCurrencyAmount();
    static void ResetSessionCurrencyAmount() { SessionCurrencyAmount = 0; }
    static std::string GetDisplayString(float amount);

    static inline float CurrencyMultiplier = 1;
    static inline float SessionCurrencyAmount = 0;
    static inline Engine::Action<float, float> OnGameCurrencyChange;  // (amount, deltaAmount)

    static const GameCurrencySettings& Settings() { return settings; }
    static void SetSettings(GameCurrencySettings s) { settings = std::move(s); }

private:
    static inline float currencyAmount = 0;
    static inline GameCurrencySettings settings;
    static inline std::string displayString;
};

}  // namespace Vantor::Scripts::Systems::Currency
