#pragma once
// What the end-of-level screens ask of the services around them, in one place: adverts,
// touch blocking, the coin burst and the press feedback every button gives. The advert
// entries default to AdvertisingManager; tests put a recording network of theirs in.
#include "platform/core/Types.h"

#include <functional>
#include <string>

namespace Quillo::Scripts::UI {

struct EndScreenServices {
    static inline std::function<bool()> IsRewardedAdAvailable;
    static inline std::function<void(const std::string& placement, std::function<void(bool isRewarded)>)> ShowRewardedAd;
    static inline std::function<void(const std::string& placement, std::function<void()>)> ShowInterstitial;

    // Back to the real services.
    static void ResetStatics();

    static void DeactivateTouch();
    static void ActivateTouch();
    static void ShowMoneyAnimation(const Engine::Vector3& startPos);
    // The light-impact haptic, and the button sound unless told not to.
    static void ButtonPressFeedback(bool withSound = true);
};

}  // namespace Quillo::Scripts::UI
