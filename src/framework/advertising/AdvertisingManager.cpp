#include "framework/advertising/AdvertisingManager.h"

#include "platform/core/Log.h"

namespace Vantor::Scripts::Systems::Advertising {

// Until the advert network is brought up no advert is ever loaded: offers stay hidden and
// a request is answered "not rewarded".
void AdvertisingManager::Initialize() {}
void AdvertisingManager::ResetStatics() { ConsentReceived.Reset(); }
bool AdvertisingManager::IsRewardedAdAvailable() { return false; }
bool AdvertisingManager::IsConsentReceived() { return false; }

void AdvertisingManager::ShowRewardedAd(const std::string& placement, RewardedAdClosedDelegate callback) {
    Engine::Log::Warning("AdvertisingManager: no rewarded advert is loaded for \"" + placement + "\"");
    if (callback) callback(false);
}

void AdvertisingManager::ShowInterstitial(const std::string&, InterstitialAdClosedDelegate callback) {
    if (callback) callback();
}

}  // namespace Vantor::Scripts::Systems::Advertising
