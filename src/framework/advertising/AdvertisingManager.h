#pragma once
// The single entry to the advertising network: screens ask whether a rewarded advert is
// ready and ask to show one; the manager pauses the game while it is on screen and tells
// the caller whether the reward was earned. It brings the network up once consent is
// settled, keeps one rewarded advert in flight at all times, counts watched adverts and
// reports every step to analytics.
#include "framework/advertising/AdWatchState.h"
#include "framework/advertising/AdvertisingSettings.h"
#include "platform/core/Event.h"

#include <functional>
#include <string>

namespace Engine {
class AdNetwork;
struct AdSdkConfiguration;
struct AdInfo;
struct AdErrorInfo;
}  // namespace Engine

namespace Vantor::Scripts::Systems::Advertising {

class AdvertisingManagerBehaviour;

using RewardedAdClosedDelegate = std::function<void(bool isRewarded)>;
using InterstitialAdClosedDelegate = std::function<void()>;

class AdvertisingManager {
public:
    static constexpr const char* IsFirstLaunchSaveKey = "VT_IFL";
    static constexpr const char* AdsWatchCounterSaveKey = "VT_AWC";
    static constexpr const char* UserConsentSaveKey = "UserConsent";
    static constexpr const char* FirstTimeLaunchGameSaveKey = "FirstTimeLaunchGame";
    static constexpr const char* UserConsentDialogPath = "Advertising System/User Consent Dialog";
    static constexpr const char* MediationDebuggerAction = "Mediation Debugger";
    static constexpr float FirstRewardedAdLoadDelay = 5.f;  // seconds after consent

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

    // ---- state ----
    static AdWatchState RewardedAdState() { return rewardedAdState; }
    // Every change is logged as "Rewarded Ad State: Old --> New".
    static void SetRewardedAdState(AdWatchState value);
    static AdWatchState InterstitialAdState() { return interstitialAdState; }
    static float LastAdShowTime() { return lastAdShowTime; }
    static const std::string& RewardedAdPlacement() { return rewardedAdPlacement; }
    // The last interstitial asked for (none are shown); empty before the first.
    static const std::string& InterstitialAdPlacement() { return interstitialAdPlacement; }
    static bool HasPendingRewardedCallback() { return static_cast<bool>(onRewardedAdClosedEvent); }
    static int WatchedAdsCounter();
    static bool UseRewardedAds();
    static bool UseInterstitials();
    static bool UseBanner();
    static AdvertisingSettings& Settings() { return settings; }
    static AdvertisingManagerBehaviour* Behaviour() { return advertisingManagerBehaviour; }

    // ---- the steps, in the order they happen ----
    static void HandleSdkInitialization(const Engine::AdSdkConfiguration& configuration);
    static void RequireGDPR();
    static void InitializeAds();
    static void LoadRewardedAd();
    static void LoadInterstitial();
    static void HandleAdDisplay();
    static void HandleAdHide();
    static void IncrementAdsWatchCounter();
    // n: the watched count after this advert; sends the "ads_watched" milestones.
    static void CheckAdsWatchEvent(int n);

    // ---- the network's rewarded callbacks ----
    static void OnRewardedAdLoaded(const std::string& adUnit, const Engine::AdInfo& info);
    static void OnRewardedAdLoadFailed(const std::string& adUnit, const Engine::AdErrorInfo& error);
    static void OnRewardedAdFailedToDisplay(const std::string& adUnit, const Engine::AdErrorInfo& error, const Engine::AdInfo& info);
    static void OnRewardedAdClickedEvent(const std::string& adUnit, const Engine::AdInfo& info);
    static void OnRewardedAdClosed(const std::string& adUnit, const Engine::AdInfo& info);
    static void OnRewardedAdReceivedReward(const std::string& adUnit, const Engine::AdInfo& info);
    static void OnAdRevenuePaidEvent(const std::string& adUnit, const Engine::AdInfo& info);

private:
    static Engine::AdNetwork& Network();

    static inline AdvertisingManagerBehaviour* advertisingManagerBehaviour = nullptr;
    static inline AdvertisingSettings settings;
    static inline float lastAdShowTime = 0;
    static inline float currentTimeScale = 1;
    static inline std::string rewardedAdPlacement;
    static inline std::string interstitialAdPlacement;
    static inline bool disableInterstitials = false;
    static inline AdWatchState interstitialAdState = AdWatchState::NotAvailable;
    static inline AdWatchState rewardedAdState = AdWatchState::NotAvailable;
    static inline bool isConsentReceived = false;
    static inline bool adsInitialized = false;
    static inline std::string countryCode;
    static inline RewardedAdClosedDelegate onRewardedAdClosedEvent;
    static inline InterstitialAdClosedDelegate onInterstitialAdClosedEvent = [] {};
};

}  // namespace Vantor::Scripts::Systems::Advertising
