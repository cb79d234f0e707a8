#pragma once
// The single entry to the advertising network: screens ask whether a rewarded advert is
// ready and ask to show one; the manager pauses the game while it is on screen and tells
// the caller whether the reward was earned.
#include "platform/core/Event.h"

#include <functional>
#include <string>

namespace Vantor::Scripts::Systems::Advertising {

using RewardedAdClosedDelegate = std::function<void(bool isRewarded)>;
using InterstitialAdClosedDelegate = std::function<void()>;

class AdvertisingManager {
public:
    static void Initialize();
    static void ResetStatics();

    static bool IsRewardedAdAvailable();
    static bool IsConsentReceived();
    // placement: "get_x2_money", "revive", "open_common_skin", ...
    static void ShowRewardedAd(const std::string& placement, RewardedAdClosedDelegate callback);
    // Interstitials are not shown: the callback runs at once.
    static void ShowInterstitial(const std::string& placement, InterstitialAdClosedDelegate callback);

    // Raised once, when consent is known. Handlers remove themselves after running.
    static inline Engine::Action<> ConsentReceived;
};

}  // namespace Vantor::Scripts::Systems::Advertising
