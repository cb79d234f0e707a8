#include "ui/hud/HudScreen.h"

#include "game/enemy/EnemyController.h"
#include "game/managers/GameDataManager.h"
#include "game/player/PlayerMoveController.h"
#include "game/session/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiTweens.h"

namespace Quillo::Scripts::UI {

using Game::Managers::GameDataManager;
using Game::Session::GameManager;
using Engine::UI::UiTweens;

float HudScreen::BossIconPosition(int enemiesCount, float w) {
    if (enemiesCount <= 0) return -0.5f * w;  // no enemies counted: the bar's start
    const float f = static_cast<float>(enemiesCount - 1) / static_cast<float>(enemiesCount);
    return f > 0.85f ? 160.f : f * w - 0.5f * w;
}

void HudScreen::Awake() {
    if (bossIcon) {
        const bool boss = GameManager::IsBossFightLevel;
        bossIcon->gameObject()->SetActive(boss);
        if (boss && bar) {
            // The bar's own components may not be awake yet: ask its object, not the graphic.
            auto* barRect = bar->gameObject()->GetComponent<Engine::UI::RectTransform>();
            const float w = barRect ? barRect->rect().size.x : 0.f;
            Engine::Vector2 p = bossIcon->anchoredPosition();
            p.x = BossIconPosition(GameManager::EnemiesCount, w);
            bossIcon->SetAnchoredPosition(p);
        }
    }
    if (bar) bar->SetFillAmount(0);
    const int level = GameDataManager::CurrentLevel();
    if (level > 98) {  // three digits: let the labels fit them
        for (Engine::UI::Text* t : {currentLevelText.get(), nextLevelText.get()})
            if (t) t->SetResizeTextForBestFit(true);
    }
    if (currentLevelText) currentLevelText->SetText(std::to_string(level));
    if (nextLevelText) nextLevelText->SetText(std::to_string(level + 1));
    if (healthPointPanel) healthPointPanel->SetActive(false);

    GameManager::UpdateBar.Add(this, &HudScreen::UpdateBar);
    subscribed = true;
    // The walk wakes the boss and the boss loses health: the panel hears both.
    Game::Player::PlayerMoveController::OnBossWoken.Add(this, &HudScreen::ActivateHpPanel);
    Game::Enemy::EnemyController::OnBossHealthChanged.Add(this, &HudScreen::UpdateHPanel);
}

void HudScreen::OnDestroy() {
    if (!subscribed) return;
    GameManager::UpdateBar.Remove(this, &HudScreen::UpdateBar);
    Game::Player::PlayerMoveController::OnBossWoken.Remove(this, &HudScreen::ActivateHpPanel);
    Game::Enemy::EnemyController::OnBossHealthChanged.Remove(this, &HudScreen::UpdateHPanel);
    subscribed = false;
}

void HudScreen::UpdateBar() {
    if (!bar) return;
    const int n = GameManager::EnemiesCount;
    const float share = n > 0 ? static_cast<float>(GameManager::EnemiesDead + GameManager::BossesDead) / n : 0.f;
    Engine::Tweens::Kill(bar.get());
    UiTweens::FillAmount(bar.get(), share, BarTime);
}

void HudScreen::FadePanel(float from, float to) {
    for (Engine::UI::Image* image : {bgForHPpBar.get(), linesHPpBar.get(), hpBar.get()}) {
        if (!image) continue;
        if (from >= 0) image->SetAlpha(from);
        UiTweens::Fade(image, to, HpTime).SetEase(Engine::Ease::InOutSine);
    }
}

void HudScreen::ActivateHpPanel(bool isActive) {
    if (healthPointPanel) healthPointPanel->SetActive(isActive);
    for (Engine::UI::Image* image : {bgForHPpBar.get(), linesHPpBar.get(), hpBar.get()})
        if (image) Engine::Tweens::Kill(image);
    FadePanel(0, 1);
    if (hpBar) hpBar->SetFillAmount(1);
}

void HudScreen::UpdateHPanel(float healthPercent) {
    if (!hpBar) return;
    Engine::Tweens::Kill(hpBar.get());
    // The fill and the fade share the image as their target; a fade still running from
    // the panel's appearance is finished first so that the bar is never left see-through.
    hpBar->SetAlpha(1);
    Engine::Ref<HudScreen> self(this);
    UiTweens::FillAmount(hpBar.get(), healthPercent, HpTime)
        .SetEase(Engine::Ease::InOutSine)
        .OnComplete([self, healthPercent] {
            if (self && healthPercent == 0) self->FadePanel(-1, 0);
        });
}

}  // namespace Quillo::Scripts::UI
