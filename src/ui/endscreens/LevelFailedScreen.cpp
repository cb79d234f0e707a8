/*
 * Runs the lost-level screen, which either offers a revive or goes straight to the failure panel.
 * The offer runs against a countdown coroutine and ends in one of two ways: Revive returns the
 * game to play, or ShowFailurePanel settles the loss. Declining, running out of time and a failed
 * advert all pass through OnNoThanksButtonClick to that panel. The lost flag keeps the settlement
 * to one per showing, while isRevived outlives a showing and limits the revive to one.
 */
#include "ui/endscreens/LevelFailedScreen.h"
#include "game/FrameworkNames.h"
#include "game/data/GameSounds.h"

#include "framework/audio/AudioManager.h"
#include "framework/state/GameStateManager.h"
#include "framework/vibration/VibrationManager.h"
#include "game/analytics/LevelAnalytics.h"
#include "game/managers/GameDataManager.h"
#include "game/session/GameManager.h"
#include "game/session/LevelMoney.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "ui/endscreens/EndScreenServices.h"

#include <string>

namespace Quillo::Scripts::UI {

using Game::Managers::GameDataManager;
using Game::Session::GameManager;
using Systems::Audio::AudioManager;
using Systems::State::GameState;
using Systems::State::GameStateManager;
using Systems::Vibration::HapticTypes;
using Systems::Vibration::VibrationManager;

namespace {
constexpr auto SetActive = &EndScreenServices::SetActive;
}  // namespace

void LevelFailedScreen::OnEnable() {
    // Only a switch to the lost state shows it (not the scene building it).
    if (GameStateManager::CurrentState() != State()) return;
    VibrationManager::Vibrate(HapticTypes::Failure);
    AudioManager::PlaySfx(Quillo::Scripts::Game::Data::GameSounds::LevelFailAudio, 1);
    // Set again on each showing, because a countdown that ran out earlier leaves it false.
    canSoundOnContinueButton = true;
    lost = false;
    waitingForAdvert = false;
    // The flags above must be reset before this branch: ShowFailurePanel returns at once if lost
    // is still true from an earlier showing. A second loss after a revive always lands here, even
    // with an advert ready.
    if (!EndScreenServices::RewardedAdAvailable() || isRevived) {
        ShowFailurePanel();
        return;
    }
    SetActive(mainPanel, false);
    SetActive(revivePanel, true);
    SetActive(reviveActiveButton, true);
    SetActive(reviveInactiveButton, false);
    // Hidden at first; ReviveAnimation brings it in after one second.
    SetActive(noThanksButton, false);
    if (avdIcon) avdIcon->SetColor(Engine::Color::White());
    if (reviveBar) reviveBar->SetFillAmount(1);
    countdown = StartCoroutine(ReviveAnimation());
}

// Hiding the screen also ends the countdown, which would otherwise go on to declare the level
// lost.
void LevelFailedScreen::OnDisable() { StopCountdown(); }

// From the start of the offer, the bar empties over 3 seconds, the decline button appears at 1
// second, and at 3 seconds the offer is declined on the player's behalf.
Engine::Routine LevelFailedScreen::ReviveAnimation() {
    // The delayed call captures this copy rather than the screen, so it does not depend on the
    // screen's members.
    Engine::Ref<Engine::GameObject> declineButton = noThanksButton;
    noThanksCall = Invoke([declineButton] { SetActive(declineButton, true); }, 1.0f, true);
    if (reviveBar) Engine::UI::UiTweens::FillAmount(reviveBar.get(), 0, 3.f);
    co_await Engine::Seconds(3.f);
    // Cleared before OnNoThanksButtonClick, which calls StopCountdown: with the handle still set,
    // the coroutine would ask to stop itself while running.
    countdown = {};
    if (avdIcon) avdIcon->SetColor(Engine::Color(0.5f, 0.5f, 0.5f, 1));
    SetActive(reviveActiveButton, false);
    // Nobody pressed a button here, so the click sound is muted; the haptic is still felt.
    canSoundOnContinueButton = false;
    OnNoThanksButtonClick();
}

// Ends all three parts of the countdown: the coroutine, the delayed decline button and the bar's
// tween. The handles are cleared as it goes, so calling it again, or with no countdown running,
// does no harm.
void LevelFailedScreen::StopCountdown() {
    if (countdown) StopCoroutine(countdown);
    countdown = {};
    if (noThanksCall) CancelInvoke(noThanksCall);
    noThanksCall = 0;
    if (reviveBar) Engine::Tweens::Kill(reviveBar.get());
}

void LevelFailedScreen::OnNoThanksButtonClick() {
    VibrationManager::Vibrate(HapticTypes::LightImpact);
    if (canSoundOnContinueButton) AudioManager::PlaySfx(Quillo::Scripts::Game::Data::GameSounds::ButtonAudio, 1);
    StopCountdown();
    ShowFailurePanel();
}

void LevelFailedScreen::ShowFailurePanel() {
    // Once per showing: a late advert answer or a second press must not pay again.
    if (lost) return;
    // Set before the work below, so that any call arriving later in this showing stops at the
    // check above.
    lost = true;
    GameDataManager::LevelFailed();
    SetActive(revivePanel, false);
    SetActive(mainPanel, true);
    GameManager::IsFinish = true;
    Game::Analytics::LevelAnalytics::SendLevelFinish("lose", Game::Analytics::LevelAnalytics::Progress());
    CalculateMoney();
}

void LevelFailedScreen::CalculateMoney() {
    EndScreenServices::PayOut(Game::Session::LevelMoney::Lost(), moneyText, target, *transform());
}

// Checked every frame because an advert may become ready or run out while the offer is up.
void LevelFailedScreen::Update() { EndScreenServices::ShowAdvertOffer(reviveActiveButton, reviveInactiveButton, !isRevived); }

void LevelFailedScreen::OnReviveButtonClick() {
    EndScreenServices::ButtonPressFeedback();
    // The countdown is not paused by the request, so the level can be lost before the advert
    // answers; Revive deals with that case.
    if (isRevived || lost || waitingForAdvert) return;
    waitingForAdvert = true;
    EndScreenServices::RequestRewardedAd("revive", this, &LevelFailedScreen::Revive);
}

void LevelFailedScreen::OnInactiveAdvertButtonClick() { EndScreenServices::ButtonPressFeedback(); }

void LevelFailedScreen::Revive(bool success) {
    waitingForAdvert = false;
    if (lost) {
        // The countdown ran out while the advert was on its way: the level is already lost
        // and paid, so the answer changes nothing.
        Engine::Log::Info("LevelFailedScreen: the advert answered after the level was lost");
        return;
    }
    if (!success) {
        // An advert without a reward counts as declining, so the level is lost at once and the
        // offer is not made again in this showing.
        OnNoThanksButtonClick();
        return;
    }
    // The countdown goes first, so it cannot declare a loss after the revive. ReviveAction comes
    // last, once the saved data, isRevived and the game state have been dealt with.
    StopCountdown();
    GameDataManager::Revive();
    isRevived = true;
    GameStateManager::SetCurrentState(GameState::Game);
    GameManager::ReviveAction.Invoke();
}

void LevelFailedScreen::OnRestartButtonClick() {
    EndScreenServices::ButtonPressFeedback();
    if (restarting) return;  // one scene load, however often Restart is pressed
    restarting = true;
    // A loss leaves the progression where it was: the reload plays the same level.
    EndScreenServices::LeaveForGameScene("level_failed", isRevived);
}

}  // namespace Quillo::Scripts::UI
