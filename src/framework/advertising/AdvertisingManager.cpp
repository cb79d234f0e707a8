/*
 * Runs a rewarded advert from consent to reward. Once the SDK is initialized, consent is taken as
 * settled or asked for in a dialog, and InitializeAds then subscribes the callbacks and schedules
 * the first load. From there the shared rewardedAdState decides what happens: ShowRewardedAd needs
 * Loaded, and the closing handler reads it to tell whether a reward was earned. Closing and a
 * display failure both request the next load, and a failed load is retried after a delay.
 * Initialize must come first, since it supplies the settings and the behaviour that runs the
 * delays.
 */
#include "framework/advertising/AdvertisingManager.h"
#include "framework/advertising/AdvertisingAnalytics.h"
#include "framework/advertising/AdvertisingManagerBehaviour.h"
#include "framework/advertising/UserConsentDialog.h"
#include "framework/analytics/AdsWatchedEvents.h"
#include "framework/analytics/RevenueEvent.h"
#include "framework/analytics/VideoAdsEvents.h"
#include "framework/core/Settings.h"
#include "framework/core/VantorCore.h"
#include "framework/core/VantorResourcesPaths.h"
#include "framework/save/SaveManager.h"
#include "platform/app/Application.h"
#include "platform/app/SystemInfo.h"
#include "platform/assets/Template.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/services/ads/AdNetwork.h"
#include "platform/services/console/DebugConsole.h"

namespace Vantor::Scripts::Systems::Advertising {

using Save::SaveManager;
namespace An = Analytics;

const AdUnitsSettings& AdvertisingSettings::UnitsSettings() {
    // Loaded on the first request and kept, so later calls return the same object without loading
    // again.
    if (!adUnitsSettings) adUnitsSettings = Core::LoadSettings<AdUnitsSettings>(AndroidLiveAdsPath);
    return *adUnitsSettings;
}

Engine::AdNetwork& AdvertisingManager::Network() { return Engine::AdNetwork::Current(); }

// ---- launch ------------------------------------------------------------------------------

void AdvertisingManager::Initialize() {
    settings = Core::LoadSettings<AdvertisingSettings>(Core::VantorResourcesPaths::AdvertisingSettings);

    advertisingManagerBehaviour = Core::VantorCore::InitializeManagerBehaviour<AdvertisingManagerBehaviour>();
    // The behaviour owns the delays but not the loading: its delayed routine invokes the delegate
    // set here, so this must happen before a load is scheduled.
    advertisingManagerBehaviour->interstitialLoad.Set(&AdvertisingManager::LoadInterstitial);
    advertisingManagerBehaviour->rewardedAdLoad.Set(&AdvertisingManager::LoadRewardedAd);

    if (!SaveManager::Exists(IsFirstLaunchSaveKey)) {
        // Places the last show so that a cooldown counted from it ends at
        // firstInterstitialShowDelay. With a delay of 60 and a cooldown of 90, for example, it is
        // -30, and -30 + 90 = 60.
        lastAdShowTime = static_cast<float>(settings.firstInterstitialShowDelay - settings.interstitialShowCooldown);
        SaveManager::Save(IsFirstLaunchSaveKey, true);
    }

    Engine::AdNetwork& network = Network();
    // Subscribed before InitializeSdk, so the answer is heard even if the network raises it during
    // that call.
    network.OnSdkInitializedEvent.Add(&AdvertisingManager::HandleSdkInitialization);
    network.SetIsAgeRestrictedUser(false);
    network.SetSdkKey(settings.appId);
    network.InitializeSdk();
}

void AdvertisingManager::ResetStatics() {
    // The network goes with the process: nothing it had pending may reach the next one.
    Network().Shutdown();
    advertisingManagerBehaviour = nullptr;
    settings = {};
    lastAdShowTime = 0;
    currentTimeScale = 1;
    rewardedAdPlacement.clear();
    interstitialAdPlacement.clear();
    disableInterstitials = false;
    interstitialAdState = rewardedAdState = AdWatchState::NotAvailable;
    isConsentReceived = false;
    adsInitialized = false;
    countryCode.clear();
    onRewardedAdClosedEvent = nullptr;
    onInterstitialAdClosedEvent = [] {};
    ConsentReceived.Reset();
}

void AdvertisingManager::HandleSdkInitialization(const Engine::AdSdkConfiguration& configuration) {
    countryCode = configuration.countryCode;
    // The dialog is needed only on Android, with no stored answer, and with a consent state other
    // than DoesNotApply.
    if (Engine::Application::platform() != Engine::RuntimePlatform::Android || SaveManager::Exists(UserConsentSaveKey) ||
        configuration.consentDialogState == Engine::ConsentDialogState::DoesNotApply) {
        InitializeAds();
    } else {
        RequireGDPR();
    }
    // The limit is strict: 3000 gives "ram:bad" and 3001 gives "ram:good".
    Network().SetTargetingKeywords({Engine::SystemInfo::systemMemorySize() < 3001 ? "ram:bad" : "ram:good"});
}

namespace {
void AcceptConsent() {
    // Saved under the key HandleSdkInitialization looks for, so later launches skip the dialog.
    // The network is told of the consent before InitializeAds schedules a load.
    SaveManager::Save(AdvertisingManager::UserConsentSaveKey, true);
    Engine::AdNetwork::Current().SetHasUserConsent(true);
    AdvertisingManager::InitializeAds();
}
}  // namespace

void AdvertisingManager::RequireGDPR() {
    auto dialog = Engine::Resources::Load<Engine::Template>(UserConsentDialogPath);
    // Without a dialog nobody can accept, so InitializeAds is not reached from here and
    // IsConsentReceived stays false.
    if (!dialog.ok()) {
        Engine::Log::Error(std::string("AdvertisingManager: ") + dialog.error);
        return;
    }
    // The dialog sits with the manager's behaviour, so a scene load cannot take it away
    // before it has been answered.
    Engine::Transform* parent = advertisingManagerBehaviour ? advertisingManagerBehaviour->transform() : nullptr;
    Engine::GameObject* go = Engine::Instantiate(*dialog.value, parent);
    auto* consent = go ? go->GetComponentInChildren<UserConsentDialog>(true) : nullptr;
    if (!consent) {
        Engine::Log::Error(std::string(UserConsentDialogPath) + " has no UserConsentDialog");
        return;
    }
    consent->Initialize(&AcceptConsent);
}

void AdvertisingManager::InitializeAds() {
    // Once only: the network's callbacks must not be subscribed twice (each advert would
    // then pay its reward twice).
    if (adsInitialized) return;
    adsInitialized = true;
    // Set even when no rewarded unit is configured: the behaviour's consent wait watches this
    // flag, and ConsentReceived is raised either way.
    isConsentReceived = true;
    if (UseRewardedAds()) {
        Engine::AdNetwork& n = Network();
        n.OnRewardedAdLoadFailedEvent.Add(&AdvertisingManager::OnRewardedAdLoadFailed);
        n.OnRewardedAdDisplayFailedEvent.Add(&AdvertisingManager::OnRewardedAdFailedToDisplay);
        n.OnRewardedAdClickedEvent.Add(&AdvertisingManager::OnRewardedAdClickedEvent);
        n.OnRewardedAdHiddenEvent.Add(&AdvertisingManager::OnRewardedAdClosed);
        n.OnRewardedAdLoadedEvent.Add(&AdvertisingManager::OnRewardedAdLoaded);
        n.OnRewardedAdReceivedRewardEvent.Add(&AdvertisingManager::OnRewardedAdReceivedReward);
        n.OnAdRevenuePaidEvent.Add(&AdvertisingManager::OnAdRevenuePaidEvent);
        // Until this 5 second delay ends the state stays NotAvailable, and ShowRewardedAd answers
        // false.
        if (advertisingManagerBehaviour) advertisingManagerBehaviour->StartDelayedRewardedAdLoad(FirstRewardedAdLoadDelay);
    }
    Engine::DebugConsole::Current().RegisterAction(MediationDebuggerAction, [] { Engine::AdNetwork::Current().ShowMediationDebugger(); });
}

// ---- queries -----------------------------------------------------------------------------

bool AdvertisingManager::IsRewardedAdAvailable() { return rewardedAdState == AdWatchState::Loaded; }
bool AdvertisingManager::IsConsentReceived() { return isConsentReceived; }
int AdvertisingManager::WatchedAdsCounter() { return SaveManager::Load<int>(AdsWatchCounterSaveKey, 0); }
bool AdvertisingManager::UseRewardedAds() { return !settings.UnitsSettings().rewardedAdUnit.empty(); }
bool AdvertisingManager::UseInterstitials() { return !settings.UnitsSettings().interstitialAdUnit.empty(); }
bool AdvertisingManager::UseBanner() { return !settings.UnitsSettings().bannerAdUnit.empty(); }

void AdvertisingManager::SetRewardedAdState(AdWatchState value) {
    Engine::Log::Info(std::string("Rewarded Ad State: ") + ToString(rewardedAdState) + " --> " + ToString(value));
    rewardedAdState = value;
}

// ---- loading -----------------------------------------------------------------------------

void AdvertisingManager::LoadRewardedAd() {
    // Goes to Loading before the request, so a network that answers within the call does not have
    // its result overwritten.
    SetRewardedAdState(AdWatchState::Loading);
    Network().LoadRewardedAd(settings.UnitsSettings().rewardedAdUnit);
}

// Interstitials are never shown, so nothing is loaded for them.
void AdvertisingManager::LoadInterstitial() {}

void AdvertisingManager::OnRewardedAdLoaded(const std::string&, const Engine::AdInfo&) {
    SetRewardedAdState(AdWatchState::Loaded);
}

void AdvertisingManager::OnRewardedAdLoadFailed(const std::string&, const Engine::AdErrorInfo&) {
    // Each failure schedules one more attempt, with no limit on their number. The state stays
    // LoadFailed during adLoadDelay, so requests to show are refused in the meantime.
    SetRewardedAdState(AdWatchState::LoadFailed);
    if (advertisingManagerBehaviour) advertisingManagerBehaviour->StartDelayedRewardedAdLoad(settings.adLoadDelay);
}

// ---- showing -----------------------------------------------------------------------------

void AdvertisingManager::ShowRewardedAd(const std::string& placement, RewardedAdClosedDelegate callback) {
    rewardedAdPlacement = placement;
    const bool loaded = rewardedAdState == AdWatchState::Loaded;
    // Sent for refused requests too, so the result parameter tells whether an advert was ready.
    AdvertisingAnalytics::SendVideoAdsEvent<An::VideoAdsAvailableEvent>(placement, loaded ? "success" : "not_available");
    if (!loaded) {
        if (callback) callback(false);
        return;
    }
    // State, callback and pause are in place before the network is asked, because it may answer
    // inside the call: OnRewardedAdFailedToDisplay ignores a failure unless the state is Started
    // or Clicked, and it needs the callback to answer the caller.
    SetRewardedAdState(AdWatchState::Started);
    onRewardedAdClosedEvent = std::move(callback);
    HandleAdDisplay();
    AdvertisingAnalytics::SendVideoAdsEvent<An::VideoAdsStartedEvent>(placement, "start");
    Network().ShowRewardedAd(settings.UnitsSettings().rewardedAdUnit, placement);
}

void AdvertisingManager::ShowInterstitial(const std::string& placement, InterstitialAdClosedDelegate callback) {
    interstitialAdPlacement = placement;
    if (callback) callback();
}

void AdvertisingManager::HandleAdDisplay() {
    // Saved so the game resumes at its own speed: a scale of 0.5 goes to 0 and later returns to
    // 0.5. Calls must pair with HandleAdHide, since a second one in between would save the 0
    // itself.
    currentTimeScale = Engine::Time::timeScale();
    Engine::Time::SetTimeScale(0);
}

void AdvertisingManager::HandleAdHide() { Engine::Time::SetTimeScale(currentTimeScale); }

void AdvertisingManager::OnRewardedAdClickedEvent(const std::string&, const Engine::AdInfo&) {
    SetRewardedAdState(AdWatchState::Clicked);
}

void AdvertisingManager::OnRewardedAdReceivedReward(const std::string&, const Engine::AdInfo&) {
    // A click that came first is kept, so OnRewardedAdClosed can pick both its label and the
    // reward from the state.
    SetRewardedAdState(rewardedAdState == AdWatchState::Clicked ? AdWatchState::ClickedAndRewarded : AdWatchState::Rewarded);
}

void AdvertisingManager::OnRewardedAdFailedToDisplay(const std::string&, const Engine::AdErrorInfo&, const Engine::AdInfo&) {
    // Only an advert that was started and not yet rewarded can fail here. A repeated report that
    // finds Loading is ignored, so the time scale is not restored a second time.
    if (rewardedAdState != AdWatchState::Started && rewardedAdState != AdWatchState::Clicked) return;
    SetRewardedAdState(AdWatchState::DisplayFailed);
    AdvertisingAnalytics::SendVideoAdsEvent<An::VideoAdsWatchEvent>(rewardedAdPlacement, "failed");
    LoadRewardedAd();
    RewardedAdClosedDelegate callback = std::move(onRewardedAdClosedEvent);
    // A moved-from std::function has an unspecified state, so the field is cleared explicitly;
    // HasPendingRewardedCallback then reads false when the callback starts.
    onRewardedAdClosedEvent = nullptr;
    if (callback) callback(false);
    HandleAdHide();
}

void AdvertisingManager::OnRewardedAdClosed(const std::string&, const Engine::AdInfo&) {
    const char* label = nullptr;
    bool watched = false;
    // Started gives "canceled" and no reward, Rewarded gives "watched" and a reward.
    // ClickedAndRewarded is labelled "clicked" yet still pays, so the label alone does not tell
    // whether a reward was earned.
    switch (rewardedAdState) {
        case AdWatchState::Started: label = "canceled"; break;
        case AdWatchState::Clicked: label = "clicked"; break;
        case AdWatchState::Rewarded: label = "watched"; watched = true; break;
        case AdWatchState::ClickedAndRewarded: label = "clicked"; watched = true; break;
        default:
            Engine::Log::Error(std::string("Unexpected behaviour: Rewarded Ad closed with previous state -> ") + ToString(rewardedAdState));
            return;
    }
    if (watched) {
        // Only a rewarded advert moves this time, and it is set 20 seconds back: closing at 100
        // seconds stores 80.
        lastAdShowTime = static_cast<float>(Engine::Time::realtimeSinceStartup()) - 20.f;
        IncrementAdsWatchCounter();
    }
    AdvertisingAnalytics::SendVideoAdsEvent<An::VideoAdsWatchEvent>(rewardedAdPlacement, label);
    // Cleared before the call, so a callback that shows the next advert keeps its own.
    RewardedAdClosedDelegate callback = std::move(onRewardedAdClosedEvent);
    onRewardedAdClosedEvent = nullptr;
    // The caller gets its answer while the game is still paused. HandleAdHide comes last and puts
    // back the saved scale, so a scale set inside the callback does not last.
    if (callback) callback(watched);
    LoadRewardedAd();
    HandleAdHide();
}

void AdvertisingManager::OnAdRevenuePaidEvent(const std::string& adUnit, const Engine::AdInfo& info) {
    An::RevenueEvent e;
    e.Currency = "USD";
    e.Price = static_cast<float>(info.revenue);
    e.ItemId = adUnit;
    e.Affiliation = info.networkName;
    // The country is the one reported at SDK initialization, not one read per advert.
    e.Location = countryCode;
    AdvertisingAnalytics::Send(e);
}

// ---- watched adverts ---------------------------------------------------------------------

void AdvertisingManager::IncrementAdsWatchCounter() {
    // A missing counter loads as 0, so the first watched advert gives 1.
    const int n = WatchedAdsCounter() + 1;
    CheckAdsWatchEvent(n);
    SaveManager::Save(AdsWatchCounterSaveKey, n);
}

void AdvertisingManager::CheckAdsWatchEvent(int n) {
    const Engine::DateTime now = Engine::Clock::Now();
    // A stored first launch the store cannot read (it reports it) counts as long ago, not as
    // today: a damaged date must not start the install's first week again.
    const Engine::DateTime firstLaunch = SaveManager::Exists(FirstTimeLaunchGameSaveKey)
        ? SaveManager::Load<Engine::DateTime>(FirstTimeLaunchGameSaveKey, Engine::DateTime::MinValue())
        : now;
    // Kept as a fraction: 36 hours are 129600 / 86400 = 1.5, past the first window but inside the
    // second. Without a stored first launch the result is 0 and both windows are open.
    const double days = Engine::SecondsBetween(now, firstLaunch) / 86400.0;
    // A clock set before the first launch (or a damaged stored date) is no day of the
    // install's first week: the milestones of day 0 are not sent again from there.
    if (days < 0) return;
    if (days <= 1.0) {
        if (n == 8) AdvertisingAnalytics::Send(An::AdsWatchedD0C8{});
        if (n == 15) AdvertisingAnalytics::Send(An::AdsWatchedD0C15{});
        if (n == 20) AdvertisingAnalytics::Send(An::AdsWatchedD0C20{});
    }
    // The first day also lies in this window, so a 20th advert watched then sends both D0C20 and
    // D7C20. Counts are compared for equality, so a milestone reached after its window has closed
    // is not sent later.
    if (days <= 7.0) {
        if (n == 10) AdvertisingAnalytics::Send(An::AdsWatchedD7C10{});
        if (n == 20) AdvertisingAnalytics::Send(An::AdsWatchedD7C20{});
        if (n == 30) AdvertisingAnalytics::Send(An::AdsWatchedD7C30{});
    }
}

}  // namespace Vantor::Scripts::Systems::Advertising
