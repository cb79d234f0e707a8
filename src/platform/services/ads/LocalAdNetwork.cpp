/*
 * Plays a rewarded advert network with timers instead of traffic. A request puts a closure in
 * pending_ through After, and Tick, called each frame by the host object, counts it down and runs
 * it, which raises the matching event. A unit moves from loading_ to loaded_ to showing_, and Tick
 * then carries the shown advert through its scripted click or cancel, its reward and its close.
 * Shutdown returns the network to its uninitialised state. The names of the enums and the slot
 * that holds the current network are here too.
 */
#include "platform/services/ads/LocalAdNetwork.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/services/ads/AdvertOverlay.h"
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cctype>

namespace Engine {

const char* ConsentDialogStateName(ConsentDialogState s) {
    switch (s) {
        case ConsentDialogState::Unknown: return "Unknown";
        case ConsentDialogState::Applies: return "Applies";
        case ConsentDialogState::DoesNotApply: return "DoesNotApply";
    }
    // Reached only by a value outside the enum, such as a cast integer.
    return "Unknown";
}

const char* TestAdOutcomeName(TestAdOutcome o) {
    switch (o) {
        case TestAdOutcome::Watch: return "watch";
        case TestAdOutcome::Cancel: return "cancel";
        case TestAdOutcome::ClickThenWatch: return "click_then_watch";
        case TestAdOutcome::DisplayFailure: return "display_failure";
        case TestAdOutcome::LoadFailure: return "load_failure";
        case TestAdOutcome::NoFill: return "no_fill";
    }
    return "watch";
}

// The match is exact, including case: "watch" is found, "Watch" gives nullopt. Each name that
// TestAdOutcomeName returns is in the table, so names can be turned into outcomes and back.
std::optional<TestAdOutcome> ParseTestAdOutcome(std::string_view name) {
    struct Entry { std::string_view name; TestAdOutcome outcome; };
    static constexpr Entry kNames[] = {
        {"watch", TestAdOutcome::Watch},
        {"cancel", TestAdOutcome::Cancel},
        {"click_then_watch", TestAdOutcome::ClickThenWatch},
        {"click_watch", TestAdOutcome::ClickThenWatch},
        {"display_failure", TestAdOutcome::DisplayFailure},
        {"display_fail", TestAdOutcome::DisplayFailure},
        {"load_failure", TestAdOutcome::LoadFailure},
        {"load_fail", TestAdOutcome::LoadFailure},
        {"no_fill", TestAdOutcome::NoFill},
    };
    for (const auto& e : kNames)
        if (e.name == name) return e.outcome;
    return std::nullopt;
}

// Splits the outcomes in two: these belong to a load, the rest to a show. TakeOutcome relies on
// it.
bool IsLoadOutcome(TestAdOutcome o) { return o == TestAdOutcome::LoadFailure || o == TestAdOutcome::NoFill; }

// An event added to AdNetwork has to be added here as well, or its subscribers outlive Shutdown.
void AdNetwork::ClearCallbacks() {
    OnSdkInitializedEvent.Clear();
    OnRewardedAdLoadedEvent.Clear();
    OnRewardedAdLoadFailedEvent.Clear();
    OnRewardedAdDisplayFailedEvent.Clear();
    OnRewardedAdDisplayedEvent.Clear();
    OnRewardedAdClickedEvent.Clear();
    OnRewardedAdHiddenEvent.Clear();
    OnRewardedAdReceivedRewardEvent.Clear();
    OnAdRevenuePaidEvent.Clear();
}

namespace {
// Created on first use, so code that runs during static initialisation can already reach it.
// SetCurrent never leaves it null, which lets Current dereference it unchecked.
std::unique_ptr<AdNetwork>& Slot() {
    static std::unique_ptr<AdNetwork> current = std::make_unique<LocalAdNetwork>();
    return current;
}
}  // namespace

AdNetwork& AdNetwork::Current() { return *Slot(); }

std::unique_ptr<AdNetwork> AdNetwork::SetCurrent(std::unique_ptr<AdNetwork> network) {
    // The old network's advert and host leave the screen with it.
    Slot()->Shutdown();
    // Shutdown has dropped the old network's subscribers, and nothing moves them over: listeners
    // must subscribe again on the new one.
    auto old = std::move(Slot());
    Slot() = network ? std::move(network) : std::make_unique<LocalAdNetwork>();
    return old;
}

// ---- LocalAdNetwork --------------------------------------------------------------------

LocalAdNetwork::LocalAdNetwork(LocalAdNetworkConfig config) : config_(std::move(config)) {}
LocalAdNetwork::~LocalAdNetwork() = default;

bool LocalAdNetwork::IsWellFormedSdkKey(std::string_view key) {
    if (key.empty()) return false;
    return std::all_of(key.begin(), key.end(), [](char c) {
        // The cast matters because isalnum is undefined for negative char values.
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
    });
}

void LocalAdNetwork::Record(std::string what, std::string unit, std::string placement, std::string detail) {
    AdNetworkRecord r{Time::unscaledTime(), std::move(what), std::move(unit), std::move(placement), std::move(detail)};
    // Stored before listeners hear of it, so records() already contains the entry. Past the limit
    // the oldest goes: the 2001st record pushes out the first.
    records_.push_back(r);
    if (records_.size() > kRecordLimit) records_.pop_front();
    onRecord(records_.back());
}

// Even a delay of 0 waits for a Tick, so a callback never runs inside the call that asked for it.
// The host is needed because without it nothing calls Tick. The generation ties the entry to the
// time before the next Shutdown.
void LocalAdNetwork::After(float seconds, std::function<void()> fire) {
    EnsureHost();
    pending_.push_back({std::max(0.f, seconds), generation_, std::move(fire)});
}

void LocalAdNetwork::EnsureHost() {
    if (host_) return;
    GameObject* go = World::Current().CreateObject("Ad Network");
    // Survives scene changes, so loads and adverts under way carry on.
    World::Current().DontDestroyOnLoad(go);
    // Has to be on the object before the overlay is hidden below, since the overlay looks for it
    // there to switch it off.
    auto* canvas = go->AddComponent<UI::Canvas>();
    canvas->SetSortingOrder(AdvertOverlay::kSortingOrder);
    go->AddComponent<AdNetworkHost>();
    overlay_ = go->AddComponent<AdvertOverlay>();
    // The page starts out active once built; this hides it and disables the canvas until an advert
    // is shown.
    overlay_->Hide();
    host_ = go;
}

GameObject* LocalAdNetwork::OverlayObject() const { return host_.get(); }

AdInfo LocalAdNetwork::MakeInfo(const std::string& unit, const std::string& placement) const {
    // Revenue per thousand becomes revenue per impression: 12.0 / 1000 = 0.012 dollars.
    return AdInfo{unit, config_.networkName, placement, config_.ecpmUsd / 1000.0};
}

// Looks only at the front of the queue, so outcomes keep their order and one of the other kind
// blocks those behind it. With cancel, no_fill queued, a load takes nothing and runs normally, the
// next show takes cancel, and the load after that takes no_fill.
std::optional<TestAdOutcome> LocalAdNetwork::TakeOutcome(bool forLoad) {
    if (queued_.empty() || IsLoadOutcome(queued_.front()) != forLoad) return std::nullopt;
    TestAdOutcome o = queued_.front();
    queued_.pop_front();
    return o;
}

void LocalAdNetwork::QueueOutcome(TestAdOutcome outcome) {
    // Test mode stays on after the queue runs empty, so later adverts play as "watch" until
    // SetTestMode turns it off.
    testMode_ = true;
    queued_.push_back(outcome);
    Record("outcome_queued", {}, {}, TestAdOutcomeName(outcome));
}

void LocalAdNetwork::SetSdkKey(const std::string& sdkKey) { sdkKey_ = sdkKey; }
void LocalAdNetwork::SetIsAgeRestrictedUser(bool restricted) { ageRestricted_ = restricted; }

void LocalAdNetwork::SetHasUserConsent(bool consent) {
    hasUserConsent_ = consent;
    Record("consent", {}, {}, consent ? "true" : "false");
}

void LocalAdNetwork::SetTargetingKeywords(std::vector<std::string> keywords) {
    keywords_ = std::move(keywords);
    std::string joined;
    for (const auto& k : keywords_) joined += (joined.empty() ? "" : ",") + k;
    Record("keywords", {}, {}, joined);
}

void LocalAdNetwork::InitializeSdk() {
    // Repeated calls are ignored, both while waiting and once done, so the event fires once until
    // a Shutdown.
    if (initializing_ || initialized_) return;
    initializing_ = true;
    Record("sdk_initialize_requested");
    // The key is checked when the timer fires, so one set after this call but before then still
    // counts.
    After(config_.initSeconds, [this] {
        initializing_ = false;
        initialized_ = true;
        // A bad key still lets the SDK report back (as real ones do), so the game's start
        // is not held up; every load then fails and says why.
        if (!IsWellFormedSdkKey(sdkKey_))
            Log::Error("Ad network: the SDK key \"" + sdkKey_ + "\" is not valid; adverts will not load");
        AdSdkConfiguration c{config_.consentDialogState, config_.countryCode};
        Record("sdk_initialized", {}, {}, std::string(ConsentDialogStateName(c.consentDialogState)) + " " + c.countryCode);
        OnSdkInitializedEvent(c);
    });
}

void LocalAdNetwork::LoadRewardedAd(const std::string& unit) {
    // One load at a time for each unit; an ignored request gets no callback of its own. Different
    // units can load side by side.
    if (loading_.count(unit)) {
        Record("load_ignored", unit, {}, "a load is already in flight");
        return;
    }
    loading_.insert(unit);
    // A new request gives up the advert that was ready, so if this load fails the unit has none.
    loaded_.erase(unit);
    // Taken at the request, not when the timer ends, so scripted outcomes go to loads in the order
    // they were asked for.
    const std::optional<TestAdOutcome> outcome = TakeOutcome(true);
    Record("load_requested", unit, {}, outcome ? TestAdOutcomeName(*outcome) : "");
    After(config_.loadSeconds, [this, unit, outcome] {
        // Done before any event, so a listener that hears of a failure can ask for the same unit
        // again at once.
        loading_.erase(unit);
        AdErrorInfo error;
        // Judged when the load ends, so a load requested before initialisation can succeed: with
        // the default delays, asked for together, the SDK is ready at 0.3 s and the load ends at
        // 1.0 s. These checks come before the scripted outcome, which is used up either way.
        if (!initialized_) error = {AdErrorCode::NotInitialized, "The SDK is not initialised"};
        else if (!IsWellFormedSdkKey(sdkKey_)) error = {AdErrorCode::InvalidSdkKey, "Invalid SDK key"};
        else if (unit.empty()) error = {AdErrorCode::NoFill, "No advert unit given"};
        else if (outcome == TestAdOutcome::NoFill) error = {AdErrorCode::NoFill, "No fill"};
        else if (outcome == TestAdOutcome::LoadFailure) error = {AdErrorCode::NetworkError, "Network error"};
        if (error.code != 0) {
            Record("load_failed", unit, {}, std::to_string(error.code) + " " + error.message);
            OnRewardedAdLoadFailedEvent(unit, error);
            return;
        }
        loaded_.insert(unit);
        Record("loaded", unit);
        OnRewardedAdLoadedEvent(unit, MakeInfo(unit, {}));
    });
}

void LocalAdNetwork::ShowRewardedAd(const std::string& unit, const std::string& placement) {
    const AdInfo info = MakeInfo(unit, placement);
    // The record is made at once, but the event waits for a Tick. The inner closure copies its
    // values because the caller's strings may be gone by then.
    auto fail = [&](int code, const std::string& message) {
        Record("display_failed", unit, placement, std::to_string(code) + " " + message);
        After(0, [this, unit, info, code, message] { OnRewardedAdDisplayFailedEvent(unit, AdErrorInfo{code, message}, info); });
    };
    // A refusal here or on the next check uses up neither a loaded advert nor a queued outcome. A
    // scripted display failure uses up both.
    if (showing_) return fail(AdErrorCode::AdNotReady, "Another advert is on screen");
    if (!loaded_.count(unit)) return fail(AdErrorCode::AdNotReady, "No advert is ready for this unit");
    loaded_.erase(unit);  // an advert is shown once, whatever happens to it
    std::optional<TestAdOutcome> script = TakeOutcome(false);
    // Without a script the advert stays up until the player closes it.
    if (!script && testMode_) script = TestAdOutcome::Watch;
    if (script == TestAdOutcome::DisplayFailure) return fail(AdErrorCode::DisplayFailed, "The advert could not be displayed");

    // Set right away, so a second show before the next Tick is refused.
    showing_ = Showing{info, script};
    ++impressions_;
    EnsureHost();
    overlay_->Show(placement);
    Record("shown", unit, placement, script ? TestAdOutcomeName(*script) : "player");
    // Closing the advert does not cancel this, so the impression is still reported from the copied
    // info.
    After(0, [this, unit, info] {
        OnRewardedAdDisplayedEvent(unit, info);
        Record("revenue", unit, info.placement, std::to_string(info.revenue) + " USD " + info.networkName);
        OnAdRevenuePaidEvent(unit, info);
    });
}

float LocalAdNetwork::AdvertRemaining() const {
    return showing_ ? std::max(0.f, config_.advertSeconds - showing_->elapsed) : 0.f;
}

const std::string& LocalAdNetwork::ShowingPlacement() const {
    // Gives the returned reference something to point at when nothing shows. Otherwise it points
    // into showing_ and is valid only while that advert is up.
    static const std::string none;
    return showing_ ? showing_->info.placement : none;
}

void LocalAdNetwork::ClickAdvert() {
    if (!showing_) return;
    showing_->clicked = true;
    // A copy, because a listener may close the advert and so destroy showing_ during the event.
    const AdInfo info = showing_->info;
    Record("clicked", info.adUnitIdentifier, info.placement);
    OnRewardedAdClickedEvent(info.adUnitIdentifier, info);
}

void LocalAdNetwork::CloseAdvert() {
    if (!showing_) return;
    const AdInfo info = showing_->info;
    const bool rewarded = showing_->rewarded;
    // The advert is gone before the event goes out, so a listener can show the next one straight
    // away. The info and the reward flag are copied first because Hide clears them.
    Hide();
    Record("hidden", info.adUnitIdentifier, info.placement, rewarded ? "after the reward" : "before the end");
    OnRewardedAdHiddenEvent(info.adUnitIdentifier, info);
}

void LocalAdNetwork::Hide() {
    showing_.reset();
    // The overlay lives on the host, so its pointer is used only while the host exists.
    if (host_ && overlay_) overlay_->Hide();
}

void LocalAdNetwork::ShowMediationDebugger() {
    // Works for the vector, set and deque below; name turns an item into text, and an empty list
    // reads "none".
    auto join = [](const auto& items, auto name) {
        std::string out;
        for (const auto& i : items) out += (out.empty() ? "" : ", ") + std::string(name(i));
        return out.empty() ? std::string("none") : out;
    };
    auto same = [](const std::string& s) { return s; };
    // The key appears only as valid or not and by its length. Adding 0.99 before cutting to an
    // integer rounds the seconds up: 1.2 gives 2.
    const std::vector<std::string> lines = {
        "Network: " + config_.networkName,
        "SDK key: " + std::string(IsWellFormedSdkKey(sdkKey_) ? "valid" : "NOT VALID") + " (" + std::to_string(sdkKey_.size()) + " characters)",
        "SDK: " + std::string(initialized_ ? "initialised" : initializing_ ? "initialising" : "not initialised"),
        "User consent: " + std::string(hasUserConsent_ ? "given" : "not given") + ", age restricted: " + (ageRestricted_ ? "yes" : "no"),
        "Keywords: " + join(keywords_, same),
        "Loaded: " + join(loaded_, same),
        "Loading: " + join(loading_, same),
        "On screen: " + (showing_ ? showing_->info.placement + " (" + std::to_string(static_cast<int>(AdvertRemaining() + 0.99f)) + " s left)" : std::string("nothing")),
        "Impressions: " + std::to_string(impressions_),
        "Country: " + config_.countryCode + ", consent dialog: " + ConsentDialogStateName(config_.consentDialogState),
        "Test mode: " + std::string(testMode_ ? "on" : "off") + ", queued: " + join(queued_, TestAdOutcomeName),
    };
    std::string summary = "Mediation debugger:";
    for (const auto& l : lines) summary += " " + l + ";";
    Log::Info(summary);
    EnsureHost();
    overlay_->ShowDebugger(lines);
    Record("mediation_debugger", {}, {}, summary);
}

void LocalAdNetwork::Shutdown() {
    // Clearing pending_ is not enough when Shutdown is called from a callback: Tick has already
    // moved the due entries into its own list, and the new generation makes it skip the rest of
    // them.
    ++generation_;
    pending_.clear();
    showing_.reset();
    if (host_) World::Current().Destroy(host_.get());
    host_.reset();
    overlay_ = nullptr;
    loading_.clear();
    loaded_.clear();
    // From here on the values return to their declared defaults. The configuration, records, test
    // mode, queued outcomes and onRecord listeners are kept.
    initializing_ = initialized_ = false;
    hasUserConsent_ = false;
    ageRestricted_ = true;
    sdkKey_.clear();
    keywords_.clear();
    impressions_ = 0;
    ClearCallbacks();
}

void LocalAdNetwork::Tick(float dt) {
    // Callbacks may queue more: deliver only what was due before this tick began.
    std::vector<Pending> due;
    // Entries come due in the order they were queued, not by which ran out first within this step.
    for (auto it = pending_.begin(); it != pending_.end();) {
        it->remaining -= dt;
        if (it->remaining <= 0) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& p : due)
        if (p.generation == generation_) p.fire();

    if (!showing_) return;
    Showing& s = *showing_;
    s.elapsed += dt;
    // With a cancel time later than the countdown, the reward comes first and the advert then
    // closes through closeIn instead.
    if (s.script == TestAdOutcome::Cancel && s.elapsed >= config_.scriptedCancelAt && !s.rewarded) {
        CloseAdvert();
        return;
    }
    // The clicked flag makes this happen once, and a press by the player counts too.
    if (s.script == TestAdOutcome::ClickThenWatch && !s.clicked && s.elapsed >= config_.scriptedClickAt) {
        ClickAdvert();
        // A listener of the click may have closed the advert; from here on showing_ is read
        // afresh.
        if (!showing_) return;
    }
    // The reward is given once. With the defaults, click_then_watch clicks at 1 s, earns the
    // reward at 5 s and closes about 0.5 s later.
    if (!showing_->rewarded && showing_->elapsed >= config_.advertSeconds) {
        showing_->rewarded = true;
        const AdInfo info = showing_->info;
        Record("rewarded", info.adUnitIdentifier, info.placement);
        OnRewardedAdReceivedRewardEvent(info.adUnitIdentifier, info);
        // The reward's listener may have closed the advert already. One without a script keeps
        // closeIn at -1 and waits for the player.
        if (showing_ && showing_->script) showing_->closeIn = config_.closeAfterReward;
    } else if (showing_->closeIn >= 0) {
        // Starts on the Tick after the reward, so even a delay of 0 leaves the advert up until
        // then.
        showing_->closeIn -= dt;
        if (showing_->closeIn <= 0) {
            CloseAdvert();
            return;
        }
    }
    if (showing_ && overlay_)
        overlay_->Refresh(showing_->elapsed, config_.advertSeconds, showing_->rewarded, showing_->clicked);
}

}  // namespace Engine
