#pragma once
// What the end-of-level screens ask of the services around them, in one place: adverts,
// touch blocking, the coin burst, the press feedback every button gives, and the steps
// both screens share (paying, asking for a rewarded advert, leaving for a new scene).
// Adverts are AdvertisingManager's; tests put an advert network of theirs behind it.
#include "platform/core/Object.h"
#include "platform/core/Types.h"

#include <functional>
#include <string>

namespace Engine { class GameObject; class Transform; }
namespace Engine::UI { class Text; }

namespace Quillo::Scripts::UI {

struct EndScreenServices {
    static bool RewardedAdAvailable();
    static void DeactivateTouch();
    static void ActivateTouch();
    static void ShowMoneyAnimation(const Engine::Vector3& startPos);
    // The light-impact haptic, and the button sound unless told not to.
    static void ButtonPressFeedback(bool withSound = true);
    static void SetActive(const Engine::Ref<Engine::GameObject>& go, bool on);

    // Adds amount to the money, shows "+amount" and, for a pay-out above 0, flies the
    // coins from `from` (or `fallback` when it is gone).
    static void PayOut(int amount, const Engine::Ref<Engine::UI::Text>& label, const Engine::Ref<Engine::Transform>& from,
                       const Engine::Transform& fallback);

    // An advert offer's two looks: the active button while an advert is ready, the greyed
    // one while none is; neither once the offer is gone.
    static void ShowAdvertOffer(const Engine::Ref<Engine::GameObject>& active, const Engine::Ref<Engine::GameObject>& inactive,
                                bool offerOpen);

    // Blocks touches and asks for a rewarded advert; when it answers the touches are
    // unblocked and the answer reaches screen->*result, while the screen lives.
    template <class Screen>
    static void RequestRewardedAd(const std::string& placement, Screen* screen, void (Screen::*result)(bool)) {
        DeactivateTouch();
        Engine::Ref<Screen> self(screen);
        ShowRewardedAd(placement, [self, result](bool success) {
            ActivateTouch();
            if (Screen* s = self.get()) (s->*result)(success);
        });
    }

    // Blocks touches, then, after the interstitial of this placement unless it is skipped,
    // stops every tween, reloads the location and loads the game scene again.
    static void LeaveForGameScene(const std::string& interstitialPlacement, bool skipInterstitial);

private:
    static void ShowRewardedAd(const std::string& placement, std::function<void(bool isRewarded)> callback);
};

}  // namespace Quillo::Scripts::UI
