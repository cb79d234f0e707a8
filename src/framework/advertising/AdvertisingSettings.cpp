/*
 * Maps the field names of the two advertising settings assets to the struct members they fill.
 * Each table is a function-local static, built on the first call and returned by reference from
 * then on.
 */
#include "framework/advertising/AdvertisingSettings.h"
#include "platform/assets/FieldReaders.h"

namespace Vantor::Scripts::Systems::Advertising {

const Engine::FieldTable<AdUnitsSettings>& AdUnitsSettings::Fields() {
    static const Engine::FieldTable<AdUnitsSettings> t{{"bannerAdUnit", &AdUnitsSettings::bannerAdUnit},
                                                       {"interstitialAdUnit", &AdUnitsSettings::interstitialAdUnit},
                                                       {"rewardedAdUnit", &AdUnitsSettings::rewardedAdUnit}};
    return t;
}

// adUnitsSettings has no entry here, so reading this asset through the table leaves it empty.
const Engine::FieldTable<AdvertisingSettings>& AdvertisingSettings::Fields() {
    static const Engine::FieldTable<AdvertisingSettings> t{
        {"appId", &AdvertisingSettings::appId},
        {"firstInterstitialShowDelay", &AdvertisingSettings::firstInterstitialShowDelay},
        {"interstitialShowCooldown", &AdvertisingSettings::interstitialShowCooldown},
        {"adLoadDelay", &AdvertisingSettings::adLoadDelay}};
    return t;
}

}  // namespace Vantor::Scripts::Systems::Advertising
