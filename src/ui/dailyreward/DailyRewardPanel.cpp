/*
 * Runs the daily reward pop-up from the consent event to the claim. ConsentReceived asks
 * CheckReward, which starts Delay when a reward is due; Delay leads to ShowPanel, and the button
 * pays and leads to HidePanel. Touches are blocked from the start of the delay until the pop-up
 * has grown, and again from the claim until it has shrunk. The flags showing and claimed guard the
 * button, and showing also tells OnDestroy to release the touches.
 */
#include "ui/dailyreward/DailyRewardPanel.h"
#include "ui/common/SetActive.h"
#include "game/data/GameSounds.h"

#include "framework/advertising/AdvertisingManager.h"
#include "framework/audio/AudioManager.h"
#include "framework/vibration/VibrationManager.h"
#include "game/managers/GameDataManager.h"
#include "game/reward/DailyRewardManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "ui/common/DeactivateTouchManager.h"
#include "ui/money/MoneyAnimation.h"

namespace Quillo::Scripts::UI {

namespace {
using Game::Managers::GameDataManager;
using Game::Reward::DailyRewardManager;
using Vantor::Scripts::Systems::Advertising::AdvertisingManager;
using Vantor::Scripts::Systems::Audio::AudioManager;
using Vantor::Scripts::Systems::Vibration::HapticTypes;
using Vantor::Scripts::Systems::Vibration::VibrationManager;

}  // namespace

void DailyRewardPanel::Awake() {
    SetActive(_bg, false);
    SetActive(_popup, false);
    // The flag is static, so a panel made by a scene reload hides its parts above but does not
    // subscribe a second time.
    if (_isInitialized) return;
    AdvertisingManager::ConsentReceived.Add(this, &DailyRewardPanel::ConsentReceived);
    subscribed = true;
    _isInitialized = true;
}

void DailyRewardPanel::OnDestroy() {
    if (subscribed) AdvertisingManager::ConsentReceived.Remove(this, &DailyRewardPanel::ConsentReceived);
    subscribed = false;
    // Leaving with the pop-up up (a scene reload) must not leave the touches blocked.
    if (showing) DeactivateTouchManager::ActivateTouch();
}

void DailyRewardPanel::ConsentReceived() {
    if (subscribed) AdvertisingManager::ConsentReceived.Remove(this, &DailyRewardPanel::ConsentReceived);
    subscribed = false;
    CheckReward();
}

void DailyRewardPanel::CheckReward() {
    if (DailyRewardManager::CheckReward()) StartCoroutine(Delay());
}

Engine::Routine DailyRewardPanel::Delay() {
    // This also cancels the blocker's own delayed opening if consent has already started it; that
    // one would otherwise let touches through around the moment the pop-up appears.
    DeactivateTouchManager::DeactivateTouch();
    co_await Engine::Seconds(DelaySeconds);
    ShowPanel();
}

void DailyRewardPanel::ShowPanel() {
    showing = true;
    claimed = false;
    SetActive(_mainScreen, false);
    SetActive(_bg, true);
    SetActive(_popup, true);

    const int counter = DailyRewardManager::DailyRewardDayCounter();
    const auto* skin = DailyRewardManager::SkinReward();
    // One of the three reward pictures is chosen: money below CycleDays, and from CycleDays on the
    // skin if there is one, else the super money. A skin known earlier in the cycle does not
    // change the picture.
    SetActive(_moneyReward, counter < DailyRewardManager::CycleDays);
    SetActive(_superMoneyReward, counter >= DailyRewardManager::CycleDays && !skin);
    SetActive(_skinReward, counter >= DailyRewardManager::CycleDays && skin);
    if (skin && _skinIcon) {
        // The skin's own icon; without one, its colour on the glove shape.
        if (skinIconTexture.Set(skin->asset().skinIcon).ok() && skinIconTexture) {
            _skinIcon->SetSprite(skinIconTexture.get());
            _skinIcon->SetColor(Engine::Color::White());
        } else {
            _skinIcon->SetColor(skin->ropeColor());
        }
    }
    // Ticks stand on the days before the current one. With counter 4, i <= 2 shows icons 0, 1 and
    // 2, and icon 3 waits for the claim; with counter 1 none is shown.
    for (int i = 0; i < static_cast<int>(_activatedIcons.size()); ++i) SetActive(_activatedIcons[i], i <= counter - 2);

    DeactivateTouchManager::DeactivateTouch();
    if (!_popup) return;
    Engine::Transform* t = _popup->transform();
    // A tween still running on the pop-up would compete with the new one for the same scale.
    Engine::Tweens::Kill(t);
    t->SetLocalScale(Engine::Vector3(0));
    Engine::Tweens::Scale(t, 1.f, PopSeconds).SetEase(Engine::Ease::OutBack).OnComplete([] {
        DeactivateTouchManager::ActivateTouch();
    });
}

void DailyRewardPanel::OnGetButtonClick() {
    // One claim per pop-up: a second tap while it closes pays nothing more.
    if (!showing || claimed) return;
    claimed = true;
    VibrationManager::Vibrate(HapticTypes::LightImpact);
    AudioManager::PlaySfx(Quillo::Scripts::Game::Data::GameSounds::ButtonAudio, 1);
    DeactivateTouchManager::DeactivateTouch();

    // Read before GetReward runs below, so the tick lands on the day shown even if paying moves
    // the counter. With counter 4 this is icon 3, the first one ShowPanel left hidden.
    const int marker = DailyRewardManager::DailyRewardDayCounter() - 1;
    Engine::Ref<DailyRewardPanel> self(this);
    if (marker >= 0 && marker < static_cast<int>(_activatedIcons.size()) && _activatedIcons[marker]) {
        Engine::GameObject* icon = _activatedIcons[marker].get();
        icon->SetActive(true);
        icon->transform()->SetLocalScale(Engine::Vector3(0));
        Engine::Tweens::Scale(icon->transform(), 1.f, PopSeconds).SetEase(Engine::Ease::OutBack).OnComplete([self] {
            if (self) self->HidePanel();
        });
    } else {
        // With no icon for this day there is no tween to wait for, so closing starts at once.
        HidePanel();
    }

    // Paid while the animations still run, so leaving the scene before they end does not cost the
    // player the reward.
    const auto paid = DailyRewardManager::GetReward();
    if (paid.money > 0) {
        const Engine::Vector3 from = _moneyTarget ? _moneyTarget->position() : transform()->position();
        MoneyAnimation::ShowMoneyAnimation(from);
    }
}

void DailyRewardPanel::HidePanel() {
    Engine::Ref<DailyRewardPanel> self(this);
    auto done = [self] {
        // Comes before the test of self, so touches open even when the panel was destroyed while
        // closing.
        DeactivateTouchManager::ActivateTouch();
        if (!self) return;
        self->showing = false;
        SetActive(self->_bg, false);
        SetActive(self->_popup, false);
        SetActive(self->_mainScreen, true);
    };
    if (!_popup) {
        done();
        return;
    }
    Engine::Transform* t = _popup->transform();
    Engine::Tweens::Kill(t);
    Engine::Tweens::Scale(t, 0.f, PopSeconds).SetEase(Engine::Ease::InBack).OnComplete(done);
}

}  // namespace Quillo::Scripts::UI
