#pragma once
// The advertising network as the game reaches it: the operations it calls and the
// callbacks it hears. The implementation that runs here is LocalAdNetwork; a phone build
// puts its network behind the same interface.
#include "platform/core/Event.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

// Whether the network thinks a consent dialog must be shown (the network's numbering).
enum class ConsentDialogState { Unknown = 0, Applies = 1, DoesNotApply = 2 };
const char* ConsentDialogStateName(ConsentDialogState s);

struct AdSdkConfiguration {
    ConsentDialogState consentDialogState = ConsentDialogState::Unknown;
    std::string countryCode;  // "US"
};

// What the network says about one advert.
struct AdInfo {
    std::string adUnitIdentifier;
    std::string networkName;
    std::string placement;
    double revenue = 0;  // US dollars of one impression
};

struct AdErrorInfo {
    int code = 0;
    std::string message;
};

// Error codes of the network's failures.
struct AdErrorCode {
    static constexpr int NoFill = 204;
    static constexpr int NetworkError = -1000;
    static constexpr int InvalidSdkKey = -5001;
    static constexpr int NotInitialized = -5002;
    static constexpr int AdNotReady = -24;
    static constexpr int DisplayFailed = -23;
};

class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    virtual void SetSdkKey(const std::string& sdkKey) = 0;
    virtual void SetIsAgeRestrictedUser(bool restricted) = 0;
    // Completes later through OnSdkInitializedEvent.
    virtual void InitializeSdk() = 0;
    virtual void SetHasUserConsent(bool consent) = 0;
    virtual void SetTargetingKeywords(std::vector<std::string> keywords) = 0;
    virtual void LoadRewardedAd(const std::string& adUnitIdentifier) = 0;
    virtual void ShowRewardedAd(const std::string& adUnitIdentifier, const std::string& placement) = 0;
    virtual void ShowMediationDebugger() = 0;
    // The process ends: adverts on screen go, nothing pending is delivered, every
    // subscription is dropped.
    virtual void Shutdown() = 0;

    // Callbacks, all on the main thread.
    Event<const AdSdkConfiguration&> OnSdkInitializedEvent;
    Event<const std::string&, const AdInfo&> OnRewardedAdLoadedEvent;
    Event<const std::string&, const AdErrorInfo&> OnRewardedAdLoadFailedEvent;
    Event<const std::string&, const AdErrorInfo&, const AdInfo&> OnRewardedAdDisplayFailedEvent;
    Event<const std::string&, const AdInfo&> OnRewardedAdDisplayedEvent;
    Event<const std::string&, const AdInfo&> OnRewardedAdClickedEvent;
    Event<const std::string&, const AdInfo&> OnRewardedAdHiddenEvent;
    Event<const std::string&, const AdInfo&> OnRewardedAdReceivedRewardEvent;
    Event<const std::string&, const AdInfo&> OnAdRevenuePaidEvent;

    void ClearCallbacks();

    static AdNetwork& Current();
    // Installs an implementation (null puts a fresh LocalAdNetwork back); returns the previous.
    static std::unique_ptr<AdNetwork> SetCurrent(std::unique_ptr<AdNetwork> network);
};

}  // namespace Engine
