/*
 * Carries out the steps the end screens share by forwarding to the advert, audio, vibration,
 * currency and touch managers. It keeps no state, so guards against paying or leaving twice belong
 * to the screens. A rewarded advert comes back to the screen through a callback, whereas leaving
 * ends in ReloadGameScene, which needs no screen at all.
 */
#include "ui/endscreens/EndScreenServices.h"
#include "game/FrameworkNames.h"
#include "game/data/GameSounds.h"

#include "framework/advertising/AdvertisingManager.h"
#include "framework/audio/AudioManager.h"
#include "framework/currency/GameCurrencyManager.h"
#include "framework/vibration/VibrationManager.h"
#include "game/GameScene.h"
#include "game/managers/GameDataManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "ui/common/DeactivateTouchManager.h"
#include "ui/money/MoneyAnimation.h"

namespace Quillo::Scripts::UI {

using Systems::Advertising::AdvertisingManager;

bool EndScreenServices::RewardedAdAvailable() { return AdvertisingManager::IsRewardedAdAvailable(); }

// Reached through RequestRewardedAd, whose callback unblocks touches and checks that the screen
// still lives before passing the answer on.
void EndScreenServices::ShowRewardedAd(const std::string& placement, std::function<void(bool)> callback) {
    AdvertisingManager::ShowRewardedAd(placement, std::move(callback));
}

void EndScreenServices::DeactivateTouch() { DeactivateTouchManager::DeactivateTouch(); }
void EndScreenServices::ActivateTouch() { DeactivateTouchManager::ActivateTouch(); }
void EndScreenServices::ShowMoneyAnimation(const Engine::Vector3& startPos) { MoneyAnimation::ShowMoneyAnimation(startPos); }

void EndScreenServices::ButtonPressFeedback(bool withSound) {
    Systems::Vibration::VibrationManager::Vibrate(
        Systems::Vibration::HapticTypes::LightImpact);
    if (withSound) Systems::Audio::AudioManager::PlaySfx(Quillo::Scripts::Game::Data::GameSounds::ButtonAudio, 1);
}

// An empty reference is skipped, so a template may leave out a panel or button without breaking
// the screen.
void EndScreenServices::SetActive(const Engine::Ref<Engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

void EndScreenServices::ShowAdvertOffer(const Engine::Ref<Engine::GameObject>& active, const Engine::Ref<Engine::GameObject>& inactive,
                                        bool offerOpen) {
    // Read once, so both buttons follow the same answer and are never shown together. With an
    // advert ready and the offer open, the active one is on and the inactive one off; with the
    // offer closed both are off.
    const bool available = RewardedAdAvailable();
    SetActive(active, available && offerOpen);
    SetActive(inactive, !available && offerOpen);
}

void EndScreenServices::PayOut(int amount, const Engine::Ref<Engine::UI::Text>& label, const Engine::Ref<Engine::Transform>& from,
                               const Engine::Transform& fallback) {
    using Systems::Currency::GameCurrencyManager;
    // The amount is added to the balance, so every call pays again: the caller must make sure it
    // calls once per reward.
    GameCurrencyManager::SetCurrencyAmount(GameCurrencyManager::CurrencyAmount() + static_cast<float>(amount));
    // Saved at once: a kill or a crash after the pay-out must not take the coins back.
    GameCurrencyManager::SaveCurrencyAmount();
    if (label) label->SetText("+" + std::to_string(amount));
    // A pay-out of 0 still shows "+0" but flies no coins.
    if (amount > 0) ShowMoneyAnimation(from ? from->position() : fallback.position());
}

namespace {
// Tweens are stopped first so that none goes on working on objects of the scene being replaced,
// and the location is loaded before the scene that is built on it. Being a free function, it can
// serve as the interstitial's callback without holding on to a screen.
void ReloadGameScene() {
    Engine::Tweens::KillAll();
    Game::Managers::GameDataManager::LoadLocation();
    Engine::World::Current().LoadScene(Game::GameScene::BuildIndex);
}
}  // namespace

// Both screens pass true for skipInterstitial once the player has earned a rewarded advert's
// bonus, so that player is not shown a second advert. Touches are blocked first, so no button can
// be pressed while the interstitial is on its way.
void EndScreenServices::LeaveForGameScene(const std::string& interstitialPlacement, bool skipInterstitial) {
    DeactivateTouch();
    if (skipInterstitial) ReloadGameScene();
    else AdvertisingManager::ShowInterstitial(interstitialPlacement, &ReloadGameScene);
}

}  // namespace Quillo::Scripts::UI
