#pragma once
// Our own advert network, the one that runs on this machine. It behaves like a real
// mediation network from the game's side: the SDK initialises a moment after it is asked,
// a rewarded advert loads after a delay, a shown advert covers the screen with a countdown,
// a close button (closing before the end forfeits the reward) and an install button, and
// each impression pays revenue. Everything it does is recorded.
//
// Test mode lets a tester or a script choose what the next adverts do: the outcomes queue
// up and each is taken by the operation it concerns (a load takes load_failure or no_fill,
// a show takes watch, cancel, click_then_watch or display_failure). In test mode an advert
// with no outcome queued plays as "watch"; outside it, the player closes it.
#include "platform/core/Object.h"
#include "platform/services/ads/AdNetwork.h"

#include <deque>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AdvertOverlay;
class GameObject;

enum class TestAdOutcome { Watch, Cancel, ClickThenWatch, DisplayFailure, LoadFailure, NoFill };
const char* TestAdOutcomeName(TestAdOutcome o);  // "click_then_watch"
// The protocol's names, and the short ones testers type ("click_watch", "display_fail",
// "load_fail"); nullopt for anything else.
std::optional<TestAdOutcome> ParseTestAdOutcome(std::string_view name);
bool IsLoadOutcome(TestAdOutcome o);

struct LocalAdNetworkConfig {
    float initSeconds = 0.3f;       // from InitializeSdk to the initialised callback
    float loadSeconds = 1.0f;       // from a load request to loaded or load failed
    float advertSeconds = 5.0f;     // countdown until the reward is earned
    float scriptedClickAt = 1.0f;   // click_then_watch clicks this far in
    float scriptedCancelAt = 1.5f;  // cancel closes this far in
    float closeAfterReward = 0.5f;  // a scripted advert closes this long after its reward
    ConsentDialogState consentDialogState = ConsentDialogState::Applies;
    std::string countryCode = "US";
    std::string networkName = "Quillo House Ads";
    double ecpmUsd = 12.0;  // revenue per thousand impressions
};

// One thing the network did: "sdk_initialized", "load_requested", "loaded",
// "load_failed", "shown", "display_failed", "revenue", "clicked", "rewarded", "hidden",
// "consent", "keywords", "mediation_debugger", "outcome_queued", ...
struct AdNetworkRecord {
    double time = 0;  // unscaled seconds
    std::string what;
    std::string adUnitIdentifier;
    std::string placement;
    std::string detail;
};

class LocalAdNetwork : public AdNetwork {
public:
    explicit LocalAdNetwork(LocalAdNetworkConfig config = {});
    ~LocalAdNetwork() override;

    void SetSdkKey(const std::string& sdkKey) override;
    void SetIsAgeRestrictedUser(bool restricted) override;
    void InitializeSdk() override;
    void SetHasUserConsent(bool consent) override;
    void SetTargetingKeywords(std::vector<std::string> keywords) override;
    void LoadRewardedAd(const std::string& adUnitIdentifier) override;
    void ShowRewardedAd(const std::string& adUnitIdentifier, const std::string& placement) override;
    void ShowMediationDebugger() override;
    void Shutdown() override;

    // ---- test mode ----
    void QueueOutcome(TestAdOutcome outcome);
    const std::deque<TestAdOutcome>& QueuedOutcomes() const { return queued_; }
    void ClearOutcomes() { queued_.clear(); }
    bool testMode() const { return testMode_; }
    void SetTestMode(bool on) { testMode_ = on; }

    // ---- the advert on screen (its buttons) ----
    bool IsShowing() const { return showing_.has_value(); }
    void CloseAdvert();
    void ClickAdvert();
    float AdvertElapsed() const { return showing_ ? showing_->elapsed : 0; }
    float AdvertRemaining() const;
    bool AdvertRewarded() const { return showing_ && showing_->rewarded; }
    const std::string& ShowingPlacement() const;
    GameObject* OverlayObject() const;

    // ---- what it is ----
    bool IsInitialized() const { return initialized_; }
    bool IsLoaded(const std::string& adUnitIdentifier) const { return loaded_.count(adUnitIdentifier) > 0; }
    bool IsLoading(const std::string& adUnitIdentifier) const { return loading_.count(adUnitIdentifier) > 0; }
    const std::string& sdkKey() const { return sdkKey_; }
    bool hasUserConsent() const { return hasUserConsent_; }
    bool isAgeRestrictedUser() const { return ageRestricted_; }
    const std::vector<std::string>& targetingKeywords() const { return keywords_; }
    const LocalAdNetworkConfig& config() const { return config_; }
    void SetConfig(const LocalAdNetworkConfig& c) { config_ = c; }
    int impressions() const { return impressions_; }

    // The latest records, oldest first (bounded), and each as it happens.
    const std::deque<AdNetworkRecord>& records() const { return records_; }
    static constexpr std::size_t kRecordLimit = 2000;
    Event<const AdNetworkRecord&> onRecord;

    // The network's clock: the host object calls this every frame with unscaled time, so
    // adverts keep running while the game's time scale is 0.
    void Tick(float unscaledSeconds);

    // A key has the shape of one the network issues: letters, digits, '-' and '_'.
    static bool IsWellFormedSdkKey(std::string_view key);

private:
    struct Pending {
        float remaining;
        std::uint64_t generation;
        std::function<void()> fire;
    };
    struct Showing {
        AdInfo info;
        std::optional<TestAdOutcome> script;
        float elapsed = 0;
        bool clicked = false;
        bool rewarded = false;
        float closeIn = -1;  // >= 0: a scripted close is on its way
    };

    void Record(std::string what, std::string unit = {}, std::string placement = {}, std::string detail = {});
    void After(float seconds, std::function<void()> fire);
    std::optional<TestAdOutcome> TakeOutcome(bool forLoad);
    void EnsureHost();
    AdInfo MakeInfo(const std::string& unit, const std::string& placement) const;
    void Hide();

    LocalAdNetworkConfig config_;
    std::string sdkKey_;
    bool ageRestricted_ = true;
    bool hasUserConsent_ = false;
    bool initializing_ = false;
    bool initialized_ = false;
    bool testMode_ = false;
    std::vector<std::string> keywords_;
    std::set<std::string> loading_, loaded_;
    std::deque<TestAdOutcome> queued_;
    std::optional<Showing> showing_;
    std::vector<Pending> pending_;
    std::uint64_t generation_ = 1;  // Shutdown drops what was pending
    int impressions_ = 0;
    std::deque<AdNetworkRecord> records_;
    Ref<GameObject> host_;
    AdvertOverlay* overlay_ = nullptr;  // lives on host_
};

}  // namespace Engine
