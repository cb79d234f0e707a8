/*
 * Keeps the menu's vibration icons in step with VibrationManager and passes button clicks on to
 * the managers. The setting itself lives in VibrationManager, so the screen only reads it.
 */
#include "framework/screens/MainMenuScreen.h"
#include "framework/state/GameStateManager.h"
#include "framework/vibration/VibrationManager.h"
#include "platform/core/GameObject.h"

namespace Vantor::Scripts::UI {

using Systems::Vibration::VibrationManager;

void MainMenuScreen::Awake() {
    VibrationManager::OnVibrationStateChange.Add(this, &MainMenuScreen::HandleVibrationStateChange);
    subscribed = true;
    // Called once by hand to give the icons their starting state, before any change is announced.
    HandleVibrationStateChange();
}

void MainMenuScreen::OnDestroy() {
    if (subscribed) VibrationManager::OnVibrationStateChange.Remove(this, &MainMenuScreen::HandleVibrationStateChange);
    subscribed = false;
}

void MainMenuScreen::HandleVibrationStateChange() {
    const bool off = !VibrationManager::CanVibrate();
    for (auto& icon : turnedOffVibrationIcons)
        if (icon) icon->SetActive(off);
}

// Does not touch the icons; they are refreshed by HandleVibrationStateChange.
void MainMenuScreen::OnToggleVibrationButtonClick() { VibrationManager::SetCanVibrate(!VibrationManager::CanVibrate()); }

void MainMenuScreen::OnPlayButtonClick() {
    Systems::State::GameStateManager::SetCurrentState(Systems::State::GameState::Game);
}

}  // namespace Vantor::Scripts::UI
