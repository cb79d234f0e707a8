#pragma once
#include "platform/assets/Fields.h"

#include <optional>
#include <string>

namespace Vantor::Scripts::Systems::Advertising {

// Settings asset "Advertising System/Android Live Ads": the network's advert units.
struct AdUnitsSettings {
    std::string bannerAdUnit;
    std::string interstitialAdUnit;
    std::string rewardedAdUnit;
    static const Engine::FieldTable<AdUnitsSettings>& Fields();
};

// Settings asset "Advertising System/Settings".
struct AdvertisingSettings {
    static constexpr const char* AndroidLiveAdsPath = "Advertising System/Android Live Ads";

    std::string appId;                    // the network's SDK key
    int firstInterstitialShowDelay = 0;   // seconds
    int interstitialShowCooldown = 0;     // seconds
    float adLoadDelay = 0;                // seconds between a failed load and the next attempt
    std::optional<AdUnitsSettings> adUnitsSettings;  // empty: loaded from AndroidLiveAdsPath

    // The advert units, loaded on first use when none were given.
    const AdUnitsSettings& UnitsSettings();

    static const Engine::FieldTable<AdvertisingSettings>& Fields();
};

}  // namespace Vantor::Scripts::Systems::Advertising
