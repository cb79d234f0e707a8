/*
 * Maps each game state to one screen and shows the matching one when the state changes. Awake
 * builds the table, subscribes and then requests the menu; later changes arrive through
 * HandleGameStateChange.
 */
#include "framework/screens/UIManager.h"
#include "framework/state/GameStateManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace Vantor::Scripts::UI {

using Systems::State::GameState;
using Systems::State::GameStateManager;

bool UIManager::BuildScreenTable(Engine::GameObject* root, std::map<GameState, UIScreen*>& out) {
    out.clear();
    for (UIScreen* s : root->GetComponentsInChildren<UIScreen>(true)) {
        // emplace keeps the first entry when the state is already taken, so the message can name
        // both screens.
        auto [it, added] = out.emplace(s->State(), s);
        if (!added) {
            Engine::Log::Error(std::string("Two screens are bound to the state ") + Systems::State::ToString(s->State()) + ": '" +
                               it->second->gameObject()->Path() + "' and '" + s->gameObject()->Path() + "'");
            out.clear();
            return false;
        }
    }
    return true;
}

// Switches every screen in the table off before the target goes on, so no two of them are left
// showing.
void UIManager::SwitchScreens(const std::map<GameState, UIScreen*>& table, GameState state) {
    auto target = table.find(state);
    if (target == table.end()) return;  // no screen for this state: keep what shows
    for (auto& [s, screen] : table) screen->gameObject()->SetActive(false);
    target->second->gameObject()->SetActive(true);
}

void UIManager::Awake() {
    // With a duplicate state nothing is subscribed, and OnDestroy then has nothing to remove.
    if (!BuildScreenTable(gameObject(), screens)) return;
    GameStateManager::OnGameStateChange.Add(this, &UIManager::HandleGameStateChange);
    subscribed = true;
    // Comes after the subscription, so the handler is already in place for this first change.
    GameStateManager::SetCurrentState(GameState::Menu);
}

void UIManager::OnDestroy() {
    if (subscribed) GameStateManager::OnGameStateChange.Remove(this, &UIManager::HandleGameStateChange);
    subscribed = false;
}

void UIManager::HandleGameStateChange(GameState gameState) { SwitchScreens(screens, gameState); }

}  // namespace Vantor::Scripts::UI
