/*
 * Keeps a whole-number copy of the player's money and moves it towards each new total. Currency
 * events and OnEnable both lead to StartCount, which runs one counting routine at a time.
 */
#include "ui/money/MoneyPanel.h"
#include "game/FrameworkNames.h"

#include "framework/currency/GameCurrencyManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

#include <algorithm>

namespace Quillo::Scripts::UI {

using Systems::Currency::GameCurrencyManager;

// Cuts the fraction off: 12.9 shows as 12.
static int Whole(float amount) { return static_cast<int>(amount); }

void MoneyPanel::Awake() {
    GameCurrencyManager::OnGameCurrencyChange.Add(this, &MoneyPanel::GameCurrencyChange);
    subscribed = true;
    // The first value is shown at once, without a count.
    _currentAmount = Whole(GameCurrencyManager::CurrencyAmount());
    Show();
}

void MoneyPanel::OnEnable() {
    // Changes made while the panel was hidden are counted now that it shows again.
    if (_currentAmount != Whole(GameCurrencyManager::CurrencyAmount())) StartCount(GameCurrencyManager::CurrencyAmount());
}

void MoneyPanel::OnDestroy() {
    if (subscribed) GameCurrencyManager::OnGameCurrencyChange.Remove(this, &MoneyPanel::GameCurrencyChange);
    subscribed = false;
}

void MoneyPanel::GameCurrencyChange(float amount, float) {
    if (!gameObject()->activeInHierarchy()) return;
    StartCount(amount);
}

void MoneyPanel::StartCount(float amount) {
    // A count still running is replaced; the new one starts from the number now on display.
    StopCoroutine(count);
    count = StartCoroutine(ShowMoneyAnimation(amount));
}

Engine::Routine MoneyPanel::ShowMoneyAnimation(float amount) {
    const float start = static_cast<float>(_currentAmount);
    const float end = static_cast<float>(Whole(amount));
    float t = 0;
    while (t < 1) {
        co_await Engine::NextFrame{};
        t += Engine::Time::unscaledDeltaTime();
        // Capping at 1 makes the last step land exactly on the total. From 100 to 200, half a
        // second in shows 150.
        const float k = std::min(t, 1.f);
        _currentAmount = Whole(start + (end - start) * k);
        Show();
    }
}

void MoneyPanel::Show() {
    if (_moneyText) _moneyText->SetText(std::to_string(_currentAmount));
}

}  // namespace Quillo::Scripts::UI
