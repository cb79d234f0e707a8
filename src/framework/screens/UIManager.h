#pragma once
#include "framework/screens/UIScreen.h"

#include <map>

namespace Vantor::Scripts::UI {

// The screen switcher on the interface root: shows the screen bound to each new state.
class UIManager : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "UIManager"; }
    unsigned WantedFrameHooks() const override { return 0; }

    void Awake() override;
    void OnDestroy() override;
    void HandleGameStateChange(Systems::State::GameState gameState);

    const std::map<Systems::State::GameState, UIScreen*>& Screens() const { return screens; }

    // Builds a state → screen table from every UIScreen below root, inactive ones included.
    // Two screens bound to one state are a set-up error: logged, and false returned.
    static bool BuildScreenTable(Engine::GameObject* root, std::map<Systems::State::GameState, UIScreen*>& out);
    // Hides every screen of the table, then shows the one bound to the state, if any.
    static void SwitchScreens(const std::map<Systems::State::GameState, UIScreen*>& table, Systems::State::GameState state);

private:
    std::map<Systems::State::GameState, UIScreen*> screens;
    bool subscribed = false;
};

}  // namespace Vantor::Scripts::UI
