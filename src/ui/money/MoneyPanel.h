#pragma once
// The money display: shows the player's money as a whole number and counts to each new
// total over one second of real time, so pay-outs read as a count-up.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/ui/Text.h"

namespace Quillo::Scripts::UI {

class MoneyPanel : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "MoneyPanel"; }
    unsigned WantedFrameHooks() const override { return 0; }

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void GameCurrencyChange(float amount, float deltaAmount);
    // The count from the shown value to amount; one new value a frame, 1 s in all.
    Engine::Routine ShowMoneyAnimation(float amount);

    int CurrentAmount() const { return _currentAmount; }

    Engine::Ref<Engine::UI::Text> _moneyText;  // set in the template

private:
    void StartCount(float amount);
    void Show();

    int _currentAmount = 0;
    Engine::RoutineHandle count;
    bool subscribed = false;
};

}  // namespace Quillo::Scripts::UI
