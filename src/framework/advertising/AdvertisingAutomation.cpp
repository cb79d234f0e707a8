/*
 * Lets automated runs steer and observe rewarded adverts. The "ads" command queues outcomes on the
 * local test network, the "ads" state field joins the manager's view with that network's, and the
 * network's records are passed on as "ads" events. Access to the test network goes through one
 * cast, so with another network the state has fewer fields and the command is refused.
 */
#include "framework/advertising/AdvertisingAutomation.h"
#include "framework/advertising/AdvertisingManager.h"
#include "framework/advertising/AdvertisingManagerBehaviour.h"
#include "framework/advertising/UserConsentDialog.h"
#include "framework/composition/AppProcess.h"
#include "framework/save/SaveManager.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/automation/Automation.h"
#include "platform/services/ads/AdvertOverlay.h"
#include "platform/services/ads/LocalAdNetwork.h"

namespace Vantor::Scripts::Systems::Advertising {
namespace {
using Json = Engine::Automation::Json;

// Null when the network in use is of another kind, so callers check it first. The cast runs on
// each call because the current network can be replaced, and a kept pointer could go stale.
Engine::LocalAdNetwork* LocalNetwork() { return dynamic_cast<Engine::LocalAdNetwork*>(&Engine::AdNetwork::Current()); }

Json Queued(const Engine::LocalAdNetwork& n) {
    Json list = Json::array();
    for (Engine::TestAdOutcome o : n.QueuedOutcomes()) list.push_back(Engine::TestAdOutcomeName(o));
    return list;
}

Json AdsState() {
    // The watched count is read only once the save is open; until then 0 is reported.
    Json s{{"state", ToString(AdvertisingManager::RewardedAdState())},
           {"available", AdvertisingManager::IsRewardedAdAvailable()},
           {"consent", AdvertisingManager::IsConsentReceived()},
           {"watched", Save::SaveManager::IsOpen() ? AdvertisingManager::WatchedAdsCounter() : 0}};
    if (auto* n = LocalNetwork()) {
        s["showing"] = n->IsShowing();
        // Readers must test showing first: placement and remaining are present only while an
        // advert is on screen.
        if (n->IsShowing()) {
            s["placement"] = n->ShowingPlacement();
            s["remaining"] = n->AdvertRemaining();
        }
        s["testMode"] = n->testMode();
        s["queued"] = Queued(*n);
    }
    return s;
}

void AnnounceRecord(const Engine::AdNetworkRecord& r) {
    Json e{{"what", r.what}};
    if (!r.adUnitIdentifier.empty()) e["adUnit"] = r.adUnitIdentifier;
    if (!r.placement.empty()) e["placement"] = r.placement;
    if (!r.detail.empty()) e["detail"] = r.detail;
    Engine::Automation::Event("ads", std::move(e));
}

// The network may have been replaced since the last launch: make sure this one is heard.
void ListenToNetwork() {
    if (auto* n = LocalNetwork()) {
        // A key built from the function itself finds an earlier subscription. Without this check,
        // each relaunch on the same network would add another handler and records would be
        // announced more than once.
        const auto key = Engine::HandlerKey::Of(nullptr, &AnnounceRecord);
        if (!n->onRecord.Contains(key)) n->onRecord.Add(&AnnounceRecord);
    }
}

Json AdsCommand(const Json& c) {
    Engine::LocalAdNetwork* n = LocalNetwork();
    if (!n) throw Engine::Automation::CommandError{"ads: the advert network in use has no test mode"};
    const auto it = c.find("next");
    if (it == c.end()) throw Engine::Automation::CommandError{
        "ads: \"next\" is missing (watch, cancel, click_then_watch, display_failure, load_failure or no_fill)"};
    // A single value is wrapped into a list, so "watch" and ["watch"] take the same path. An empty
    // list queues nothing and only returns the current state.
    Json names = it->is_array() ? *it : Json::array({*it});
    std::vector<Engine::TestAdOutcome> outcomes;
    for (const Json& name : names) {
        // A value that is not a string gives no outcome instead of failing in the JSON conversion,
        // so 5 is refused with the same message as an unknown name.
        const auto o = name.is_string() ? Engine::ParseTestAdOutcome(name.get<std::string>()) : std::nullopt;
        if (!o) throw Engine::Automation::CommandError{
            "ads: unknown outcome " + name.dump() +
            " (watch, cancel, click_then_watch, display_failure, load_failure or no_fill)"};
        outcomes.push_back(*o);
    }
    // Checked whole before any is queued, so a bad line changes nothing.
    for (Engine::TestAdOutcome o : outcomes) n->QueueOutcome(o);
    return {{"queued", Queued(*n)}, {"state", ToString(AdvertisingManager::RewardedAdState())},
            {"available", AdvertisingManager::IsRewardedAdAvailable()}};
}
}  // namespace

void RegisterAdvertisingAutomation() {
    Engine::Automation::RegisterCommand("ads", &AdsCommand);
    Engine::Automation::RegisterStateField("ads", &AdsState);
    // Subscribes at once for the network already in place; the launch handler below does it again
    // for one that has replaced it.
    ListenToNetwork();
    const auto key = Engine::HandlerKey::Of(nullptr, &ListenToNetwork);
    if (!Core::AppProcess::AfterLaunch().Contains(key)) Core::AppProcess::AfterLaunch().Add(&ListenToNetwork);
}

void RegisterAdvertisingComponents() {
    using Engine::ComponentRegistry;
    // Static, so the field table outlives this call and stays valid even if the registry keeps a
    // reference to it.
    static const Engine::FieldTable<UserConsentDialog> dialogFields{{"privacyPolicyUrl", &UserConsentDialog::privacyPolicyUrl}};
    ComponentRegistry::Register<UserConsentDialog>("UserConsentDialog")
        .WithFields(dialogFields)
        .Method("Accept", &UserConsentDialog::Accept)
        .Method("OpenPrivacyPolicyLink", &UserConsentDialog::OpenPrivacyPolicyLink);
    ComponentRegistry::Register<AdvertisingManagerBehaviour>("AdvertisingManagerBehaviour");
    ComponentRegistry::Register<Engine::AdvertOverlay>("AdvertOverlay")
        .Method("OnCloseButtonClick", &Engine::AdvertOverlay::OnCloseButtonClick)
        .Method("OnInstallButtonClick", &Engine::AdvertOverlay::OnInstallButtonClick);
    ComponentRegistry::Register<Engine::AdNetworkHost>("AdNetworkHost");
}

}  // namespace Vantor::Scripts::Systems::Advertising
