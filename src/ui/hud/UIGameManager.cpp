#include "ui/hud/UIGameManager.h"
#include "game/FrameworkNames.h"

#include "framework/bus/PubSubManager.h"
#include "framework/debugging/DebugEvents.h"
#include "framework/state/GameStateManager.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"

namespace Quillo::Scripts::UI {

using Systems::Debugging::ActivateDeactivateUIEvent;
using Systems::PubSub::PubSubManager;
using Systems::State::GameState;
using Systems::State::GameStateManager;
using Vantor::Scripts::UI::UIManager;

void UIGameManager::Awake() {
    GameStateManager::OnGameStateChange.Add(this, &UIGameManager::HandleGameStateChange);
    PubSubManager::RegisterListener<ActivateDeactivateUIEvent>(this, &UIGameManager::ActivateDeactivateUI);
    subscribed = true;
    UIManager::BuildScreenTable(gameObject(), screens);  // a doubled state is logged and leaves no table
    GameStateManager::SetCurrentState(GameState::Menu);
    // A scene loaded while the state already was Menu raises no change: show it anyway.
    HandleGameStateChange(GameStateManager::CurrentState());
}

void UIGameManager::OnDestroy() {
    if (!subscribed) return;
    GameStateManager::OnGameStateChange.Remove(this, &UIGameManager::HandleGameStateChange);
    PubSubManager::UnregisterListener<ActivateDeactivateUIEvent>(this, &UIGameManager::ActivateDeactivateUI);
    subscribed = false;
}

void UIGameManager::HandleGameStateChange(GameState gameState) {
    // Another screen: a touch that began on the last one must not act on this one.
    Engine::Input::NewScreen();
    UIManager::SwitchScreens(screens, gameState);
    if (moneyPanel) moneyPanel->SetActive(gameState != GameState::Game);
}

void UIGameManager::ActivateDeactivateUI() { gameObject()->SetActive(!gameObject()->activeSelf()); }

}  // namespace Quillo::Scripts::UI
