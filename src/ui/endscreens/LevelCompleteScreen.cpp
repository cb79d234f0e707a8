#include "ui/endscreens/LevelCompleteScreen.h"
#include "game/FrameworkNames.h"
#include "game/data/GameSounds.h"

#include "framework/audio/AudioManager.h"
#include "framework/save/SaveManager.h"
#include "framework/state/GameStateManager.h"
#include "framework/vibration/VibrationManager.h"
#include "game/analytics/LevelAnalytics.h"
#include "game/managers/GameDataManager.h"
#include "game/managers/GameDataReports.h"
#include "game/session/GameManager.h"
#include "game/session/LevelMoney.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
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
constexpr double SecondsPerDay = 24.0 * 60.0 * 60.0;
constexpr auto SetActive = &EndScreenServices::SetActive;
}  // namespace

bool LevelCompleteScreen::ShouldShowRateUs() {
    return GameDataManager::CanShowRateUs() && GameDataManager::CurrentLevel() > 1 &&
           Engine::SecondsBetween(Engine::Clock::Now(), GameDataManager::LastTimeRateUsFiveStarsDate()) >= SecondsPerDay;
}

void LevelCompleteScreen::OnEnable() {
    // Only a switch to the won state opens the screen; the scene building it, or a second
    // showing in the same attempt, must not pay or advance the level again.
    if (opened || GameStateManager::CurrentState() != State()) return;
    opened = true;
    // The new level and the pay-out (when no rate-us popup comes first) are saved together.
    Vantor::Scripts::Systems::Save::SaveManager::Transaction together;

    VibrationManager::Vibrate(HapticTypes::Success);
    AudioManager::PlaySfx(Quillo::Scripts::Game::Data::GameSounds::LevelCompleteAudio, 1);
    GameManager::IsFinish = true;
    // Reported before the progression moves on, so it names the level just won.
    Game::Analytics::LevelAnalytics::SendLevelFinish("win", 100);
    GameDataManager::LevelComplete();

    SetActive(rateUsPopup, false);
    SetActive(mainPanel, false);
    SetActive(_nextButton, false);
    if (rateUsPopup && ShouldShowRateUs()) {
        rateUsPopup->SetActive(true);  // it calls ShowMainPanel when it closes
        return;
    }
    ShowMainPanel();
}

void LevelCompleteScreen::ShowMainPanel() {
    SetActive(rateUsPopup, false);
    SetActive(mainPanel, true);
    SetActive(_nextButton, true);
    if (_nextButton) {
        Engine::Transform* t = _nextButton->transform();
        Engine::Tweens::Kill(t);
        t->SetLocalScale(Engine::Vector3(0));
        Engine::Tweens::Scale(t, 1.f, 0.3f).SetDelay(2.f).SetEase(Engine::Ease::InOutSine);
    }
    SetActive(levelBossCompleteIcon, GameManager::IsBossFightLevel);
    SetActive(levelCompleteIcon, !GameManager::IsBossFightLevel);
    RefreshX2Buttons();  // right away, not a frame late
    CalculateMoney();
}

void LevelCompleteScreen::CalculateMoney() {
    const int amount = Game::Session::LevelMoney::Won();
    EndScreenServices::PayOut(amount, moneyText, target, *transform());
    Game::Managers::GameDataReports::ReportTask(Game::Tasks::DailyTaskType::EarnMoney, amount);
}

void LevelCompleteScreen::Update() { RefreshX2Buttons(); }

void LevelCompleteScreen::RefreshX2Buttons() {
    EndScreenServices::ShowAdvertOffer(getX2ActiveButton, getX2InactiveButton, !moneyBonusActivated);
}

void LevelCompleteScreen::OnGetX2ButtonClick() {
    EndScreenServices::ButtonPressFeedback();
    // One advert at a time: a second press while one is on its way asks for nothing more.
    if (moneyBonusActivated || waitingForAdvert || leaving) return;
    waitingForAdvert = true;
    EndScreenServices::RequestRewardedAd("get_x2_money", this, &LevelCompleteScreen::GetMoneyBonus);
}

void LevelCompleteScreen::OnInactiveAdvertButtonClick() { EndScreenServices::ButtonPressFeedback(); }

void LevelCompleteScreen::GetMoneyBonus(bool success) {
    waitingForAdvert = false;
    if (!success || moneyBonusActivated) return;
    const int amount = Game::Session::LevelMoney::Won();
    if (moneyText) {
        Engine::Transform* t = moneyText->transform();
        Engine::Ref<Engine::UI::Text> label = moneyText;
        Engine::Tweens::Kill(t);
        Engine::Tweens::Scale(t, 1.1f, 0.1f).OnComplete([label, amount] {
            if (!label) return;
            Engine::Tweens::Scale(label->transform(), 1.f, 0.1f).SetEase(Engine::Ease::InSine);
            label->SetText("+" + std::to_string(2 * amount));
        });
    }
    CalculateMoney();
    moneyBonusActivated = true;
}

void LevelCompleteScreen::OnNextButtonClick() {
    EndScreenServices::ButtonPressFeedback();
    LoadMenu();
}

void LevelCompleteScreen::LoadMenu() {
    if (leaving) return;  // one scene load per win, however often Next is pressed
    leaving = true;
    // The progression already moved on when the screen opened: the reload plays the next level.
    EndScreenServices::LeaveForGameScene("level_complete", moneyBonusActivated);
}

}  // namespace Quillo::Scripts::UI
