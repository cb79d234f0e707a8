#include "ui/endscreens/EndScreenServices.h"

#include "framework/advertising/AdvertisingManager.h"
#include "framework/audio/AudioManager.h"
#include "framework/vibration/VibrationManager.h"
#include "game/managers/GameDataManager.h"

namespace Quillo::Scripts::UI {

using Vantor::Scripts::Systems::Advertising::AdvertisingManager;

void EndScreenServices::ResetStatics() {
    IsRewardedAdAvailable = [] { return AdvertisingManager::IsRewardedAdAvailable(); };
    ShowRewardedAd = [](const std::string& placement, std::function<void(bool)> callback) {
        AdvertisingManager::ShowRewardedAd(placement, std::move(callback));
    };
    ShowInterstitial = [](const std::string& placement, std::function<void()> callback) {
        AdvertisingManager::ShowInterstitial(placement, std::move(callback));
    };
}

void EndScreenServices::DeactivateTouch() {}
void EndScreenServices::ActivateTouch() {}
void EndScreenServices::ShowMoneyAnimation(const Engine::Vector3&) {}

void EndScreenServices::ButtonPressFeedback(bool withSound) {
    Vantor::Scripts::Systems::Vibration::VibrationManager::Vibrate(
        Vantor::Scripts::Systems::Vibration::HapticTypes::LightImpact);
    if (withSound) Vantor::Scripts::Systems::Audio::AudioManager::PlaySfx(Game::Managers::GameDataManager::ButtonAudio, 1);
}

}  // namespace Quillo::Scripts::UI
