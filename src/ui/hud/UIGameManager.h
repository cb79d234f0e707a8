#pragma once
// The game scene's screen switcher: shows the screen bound to each new game state, keeps
// the money display out of the way while a level is played, and lets the debug console
// switch the whole interface off and on (for clean captures).
#include "framework/screens/UIManager.h"
#include "game/FrameworkNames.h"
#include "platform/core/Object.h"

#include <map>

namespace Quillo::Scripts::UI {

class UIGameManager : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "UIGameManager"; }
    unsigned WantedFrameHooks() const override { return 0; }

    void Awake() override;
    void OnDestroy() override;

    void HandleGameStateChange(Systems::State::GameState gameState);
    void ActivateDeactivateUI();

    Engine::Ref<Engine::GameObject> moneyPanel;  // set in the template

private:
    std::map<Systems::State::GameState, Vantor::Scripts::UI::UIScreen*> screens;
    bool subscribed = false;
};

}  // namespace Quillo::Scripts::UI
