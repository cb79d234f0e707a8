/*
 * Runs the main menu from a button press to the start of a level. Awake subscribes to the
 * vibration, sound, currency and skin events and folds the settings bar; Start fills in what
 * depends on the level. Play asks for a special-skin offer first: either the offer opens and calls
 * PlayGame when it is closed, or PlayGame runs at once. PlayGame hands over by setting the Game
 * state, and UIGameManager, which listens for that change, switches the screens. settingsIsActive
 * holds the state the bar is heading for, while its tweens catch up on their own.
 */
#include "ui/menu/MainMenuScreen.h"
#include "ui/common/SetActive.h"
#include "game/FrameworkNames.h"
#include "game/data/GameSounds.h"
#include "ui/offers/SpecialSkinPanel.h"

#include "framework/audio/AudioManager.h"
#include "framework/currency/GameCurrencyManager.h"
#include "framework/state/GameStateManager.h"
#include "framework/vibration/VibrationManager.h"
#include "game/analytics/LevelAnalytics.h"
#include "game/managers/GameDataManager.h"
#include "game/session/GameManager.h"
#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiTweens.h"

namespace Quillo::Scripts::UI {

using Game::Locations::LocationType;
using Game::Managers::GameDataManager;
using Game::Session::GameManager;
using Systems::Audio::AudioManager;
using Systems::Currency::GameCurrencyManager;
using Systems::State::GameState;
using Systems::State::GameStateManager;
using Systems::Vibration::HapticTypes;
using Systems::Vibration::VibrationManager;


void MainMenuScreen::ButtonFeedback() {
    VibrationManager::Vibrate(HapticTypes::LightImpact);
    AudioManager::PlaySfx(Quillo::Scripts::Game::Data::GameSounds::ButtonAudio, 1);
}

// The last level of a block of ten has remainder 0, so it needs its own case: level 11 gives
// remainder 1 and dot 0, level 23 gives 3 and dot 2, level 20 gives 0 and dot 9.
int MainMenuScreen::CurrentDotIndex(int level) {
    const int r = level % 10;
    return r == 0 ? 9 : r - 1;
}

void MainMenuScreen::Awake() {
    VibrationManager::OnVibrationStateChange.Add(this, &MainMenuScreen::HandleVibrationStateChange);
    AudioManager::OnAudioStateChange.Add(this, &MainMenuScreen::HandleSoundStateChange);
    GameCurrencyManager::OnGameCurrencyChange.Add(this, &MainMenuScreen::GameCurrencyChange);
    GameDataManager::UnlockEpicSkinAction.Add(this, &MainMenuScreen::UpdateNotificationForShop);
    // Tells OnDestroy that there are listeners to take off again.
    subscribed = true;

    // The events report changes, so the handlers are called once by hand to show the settings and
    // the shop badge as they stand now.
    HandleVibrationStateChange();
    HandleSoundStateChange();
    UpdateNotificationForShop();

    // The settings bar starts folded.
    if (settingsPanel) settingsPanel->SetSizeDelta({FoldedWidth, BarHeight});
    // Same end state as HideSettingsButton, reached without a tween. It has to agree with
    // settingsIsActive = false below, or the first press on the settings button would go the wrong
    // way.
    for (Engine::UI::Button* b : {vibrationButton.get(), soundButton.get(), privacyPolicyButton.get()}) {
        if (!b) continue;
        b->SetInteractable(false);
        b->gameObject()->SetActive(false);
    }
    settingsIsActive = false;
}

void MainMenuScreen::Start() {
    // The level's session has built its location by now (it starts first in the scene).
    if (currentLevelText) currentLevelText->SetText("关卡 " + std::to_string(GameDataManager::CurrentLevel()));
    ShowLocationIcons();
    ShowLevelDots();
}

// The event sources belong to the managers and not to this screen, so a listener left behind would
// be called on a destroyed object. Each Add in Awake needs its Remove here. The flag covers a
// screen destroyed before Awake ran, and a second call.
void MainMenuScreen::OnDestroy() {
    if (!subscribed) return;
    VibrationManager::OnVibrationStateChange.Remove(this, &MainMenuScreen::HandleVibrationStateChange);
    AudioManager::OnAudioStateChange.Remove(this, &MainMenuScreen::HandleSoundStateChange);
    GameCurrencyManager::OnGameCurrencyChange.Remove(this, &MainMenuScreen::GameCurrencyChange);
    GameDataManager::UnlockEpicSkinAction.Remove(this, &MainMenuScreen::UpdateNotificationForShop);
    subscribed = false;
}

void MainMenuScreen::ShowLocationIcons() {
    const Engine::Image* current = nullptr;
    const Engine::Image* next = nullptr;
    // The locations follow each other in a ring: Port, City, Airport, then Port again. The
    // right-hand icon is therefore the place after the current one. With an unknown location the
    // method returns before touching either image.
    switch (GameManager::LocationType) {
        case LocationType::Port: current = portIcon.get(), next = cityIcon.get(); break;
        case LocationType::City: current = cityIcon.get(), next = airportIcon.get(); break;
        case LocationType::Airport: current = airportIcon.get(), next = portIcon.get(); break;
        default: Engine::Log::Info("Error?"); return;
    }
    if (currentLocationImage) currentLocationImage->SetSprite(current);
    if (targetLocationImage) targetLocationImage->SetSprite(next);
}

void MainMenuScreen::ShowLevelDots() {
    const int k = CurrentDotIndex(GameDataManager::CurrentLevel());
    // On level 23 the current dot is 2: dots 0 and 1 get the complete colour, dot 2 the current
    // one and dots 3 to 9 the target one. The loop follows the size of the list, so a shorter list
    // or an empty entry does no harm.
    for (int i = 0; i < static_cast<int>(levels.size()); ++i) {
        if (!levels[i]) continue;
        levels[i]->SetColor(i < k ? completeLevelColor : i == k ? currentLevelColor : targetLevelColor);
    }
}

void MainMenuScreen::HandleVibrationStateChange() { SetActive(turnedOffVibrationIcon, !VibrationManager::CanVibrate()); }
void MainMenuScreen::HandleSoundStateChange() { SetActive(turnedOffSoundIcon, AudioManager::IsMuted()); }
// Both amounts are ignored: the badge is worked out afresh by GameDataManager, and a change of
// money is just the moment to ask again.
void MainMenuScreen::GameCurrencyChange(float, float) { UpdateNotificationForShop(); }
void MainMenuScreen::UpdateNotificationForShop() { SetActive(notificationForShop, GameDataManager::CheckNotificationForShop()); }

// ---- Play ------------------------------------------------------------------------------

void MainMenuScreen::OnPlayButtonClick() {
    ButtonFeedback();
    // The order gives the enemy skin precedence. The rope check is not even asked when the enemy
    // check succeeds, so one press opens at most one offer and leaves the rope offer's own
    // schedule alone.
    if (GameDataManager::CheckLevelForSpecialEnemySkin()) ShowSpecialSkinPanel(SpecialSkinType::EnemySkin);
    else if (GameDataManager::CheckLevelForSpecialRopeSkin()) ShowSpecialSkinPanel(SpecialSkinType::RopeSkin);
    else PlayGame();
}

void MainMenuScreen::ShowSpecialSkinPanel(SpecialSkinType specialSkinType) {
    // The check above has already moved the next offer on by ten levels; without the offer
    // panel in the scene the level must still start, or Play would do nothing.
    if (!specialSkinPanel) {
        Engine::Log::Info("MainMenuScreen: no special skin panel in the scene, the level starts without the offer");
        PlayGame();
        return;
    }
    // From here the level waits for the offer: SpecialSkinPanel calls PlayGame from its Next and
    // No thanks buttons. The panel is switched on before it is told the kind, and listeners of
    // OnSpecialSkinOffered hear of it last, when the panel is already set up.
    SetActive(mainScreen, false);
    SetActive(moneyPanel, false);
    specialSkinPanel->SetActive(true);
    if (auto* offer = specialSkinPanel->GetComponent<SpecialSkinPanel>()) offer->SetSpecialSkinType(specialSkinType);
    OnSpecialSkinOffered.Invoke(specialSkinType);
}

// No feedback here: the press that leads here (Play, the offer's buttons) gives its own,
// and the offer's "No thanks" gives none.
void MainMenuScreen::PlayGame() {
    // A level whose location could not be built would be an empty world that never ends:
    // the player stays in the menu and is told, and no attempt is started or reported.
    if (!GameManager::IsLevelBuilt) {
        ShowLevelError();
        return;
    }
    // The state change comes last, so that its listeners find the level already started and its
    // start already reported.
    GameDataManager::StartLevel();
    Game::Analytics::LevelAnalytics::SendLevelStart();
    GameStateManager::SetCurrentState(GameState::Game);
}

void MainMenuScreen::ShowLevelError() {
    Engine::Log::Info("MainMenuScreen: level " + std::to_string(GameDataManager::CurrentLevel()) +
                      " cannot be played, its location was not built; the menu stays");
    // Without a notice panel the log line above is the sole sign of the failure, and no timer is
    // started.
    if (!levelErrorPanel) return;
    levelErrorPanel->SetActive(true);
    // A second press while the notice is up drops the earlier timer, so the notice stays for the
    // full LevelErrorSeconds after the latest press. Without this the first timer would cut it
    // short.
    if (levelErrorHide != 0) CancelInvoke(levelErrorHide);
    Engine::Ref<Engine::GameObject> panel = levelErrorPanel;
    levelErrorHide = Invoke(
        [this, panel] {
            // Zero means no hide is pending; clearing it keeps a later call from cancelling a
            // timer that has already run.
            levelErrorHide = 0;
            if (panel) panel->SetActive(false);
        },
        LevelErrorSeconds, true);
}

// ---- Shop and daily tasks -----------------------------------------------------------------

void MainMenuScreen::OnShopButtonClick() {
    ButtonFeedback();
    // The bar is folded on the way out, so it is not found open on return. The shop opens with
    // mainScreen still active, whereas the daily tasks below replace it.
    if (settingsIsActive) HideSettings();
    SetActive(shopScreen, true);
}

void MainMenuScreen::OnDailyTasksButtonClick() {
    ButtonFeedback();
    if (settingsIsActive) HideSettings();
    SetActive(mainScreen, false);
    SetActive(dailyTaskPanel, true);
}

// ---- Settings bar ---------------------------------------------------------------------------

void MainMenuScreen::OnSettingsButtonClick() {
    ButtonFeedback();
    if (settingsIsActive) HideSettings();
    else ShowSettings();
}

void MainMenuScreen::ShowSettings() {
    if (settingsIcon) {
        // The running turn is stopped first, or a quick second press would leave two tweens
        // pulling the icon towards different angles.
        Engine::Tweens::Kill(settingsIcon.get());
        Engine::Tweens::LocalRotate(settingsIcon.get(), {0, 0, -90}, 0.3f);
    }
    if (settingsPanel) {
        Engine::Tweens::Kill(settingsPanel.get());
        Engine::UI::UiTweens::SizeDelta(settingsPanel.get(), {OpenWidth, BarHeight}, 0.3f);
    }
    // The delays let the bar open before the buttons pop up: the first two finish at 0.2 + 0.1 =
    // 0.3 s, together with the bar, and the last at 0.35 s.
    ShowSettingsButton(vibrationButton.get(), 0.2f);
    ShowSettingsButton(soundButton.get(), 0.2f);
    ShowSettingsButton(privacyPolicyButton.get(), 0.25f);
    // Set at once and not when the tweens end, so a press during the opening already counts as a
    // request to close.
    settingsIsActive = true;
}

void MainMenuScreen::HideSettings() {
    // The buttons shrink in 0.05 s, well before the bar has folded in 0.4 s, so they do not hang
    // outside the narrowing bar.
    HideSettingsButton(vibrationButton.get());
    HideSettingsButton(soundButton.get());
    HideSettingsButton(privacyPolicyButton.get());
    if (settingsIcon) {
        Engine::Tweens::Kill(settingsIcon.get());
        Engine::Tweens::LocalRotate(settingsIcon.get(), {0, 0, 0}, 0.4f, Engine::RotateMode::Shortest);
    }
    if (settingsPanel) {
        Engine::Tweens::Kill(settingsPanel.get());
        Engine::UI::UiTweens::SizeDelta(settingsPanel.get(), {FoldedWidth, BarHeight}, 0.4f);
    }
    settingsIsActive = false;
}

// A pending tween of the other direction is stopped first, so a quick open-close cannot
// leave a hidden button clickable or an open bar's button hidden.
void MainMenuScreen::ShowSettingsButton(Engine::UI::Button* button, float delay) {
    if (!button) return;
    Engine::Transform* t = button->transform();
    Engine::Tweens::Kill(t);
    button->gameObject()->SetActive(true);
    // The button is visible but not clickable while it waits and grows; the completion handler
    // below makes it clickable at full size.
    button->SetInteractable(false);
    t->SetLocalScale(Engine::Vector3(0));
    // The tween may outlive the button when the scene is reloaded, so the handler holds a Ref and
    // tests it instead of using the raw pointer.
    Engine::Ref<Engine::UI::Button> ref(button);
    Engine::Tweens::Scale(t, 1.f, 0.1f).SetEase(Engine::Ease::OutBack).SetDelay(delay).OnComplete([ref] {
        if (ref) ref->SetInteractable(true);
    });
}

void MainMenuScreen::HideSettingsButton(Engine::UI::Button* button) {
    if (!button) return;
    Engine::Transform* t = button->transform();
    Engine::Tweens::Kill(t);
    // Clicks are refused from the first moment of the shrinking; the object itself is switched off
    // once the scale has reached 0.
    button->SetInteractable(false);
    Engine::Ref<Engine::GameObject> go(button->gameObject());
    Engine::Tweens::Scale(t, 0.f, 0.05f).OnComplete([go] {
        if (go) go->SetActive(false);
    });
}

// ---- Toggles and the privacy link ---------------------------------------------------------

void MainMenuScreen::OnToggleVibrationButtonClick() {
    // The crossed-out icon is not touched here: HandleVibrationStateChange listens for the change
    // and redraws it.
    VibrationManager::SetCanVibrate(!VibrationManager::CanVibrate());
    ButtonFeedback();  // after the switch: turning vibration on is felt, turning it off is not
}

void MainMenuScreen::OnToggleSoundButtonClick() {
    if (AudioManager::IsMuted()) AudioManager::UnMute();
    else AudioManager::Mute();
    ButtonFeedback();  // after the switch: turning sound on is heard, turning it off is not
}

void MainMenuScreen::OnPrivacyPolicyButtonClick() {
    // With no address set the press is logged as an error and nothing is opened.
    if (privacyPolicyUrl.empty()) {
        Engine::Log::Error("MainMenuScreen: no privacy policy address is set");
        return;
    }
    Engine::Application::OpenURL(privacyPolicyUrl);
}

}  // namespace Quillo::Scripts::UI
