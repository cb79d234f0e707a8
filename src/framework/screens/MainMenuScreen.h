#pragma once
#include "framework/screens/UIScreen.h"
#include "platform/core/Object.h"

#include <vector>

namespace Vantor::Scripts::UI {

// The framework's small generic main menu: Play and the vibration toggle.
class MainMenuScreen : public UIScreen {
public:
    const char* TypeName() const override { return "MainMenuScreen"; }

    void Awake() override;
    void OnDestroy() override;

    void HandleVibrationStateChange();
    void OnToggleVibrationButtonClick();
    void OnPlayButtonClick();

    std::vector<Engine::Ref<Engine::GameObject>> turnedOffVibrationIcons;  // set in the template

private:
    bool subscribed = false;
};

}  // namespace Vantor::Scripts::UI
