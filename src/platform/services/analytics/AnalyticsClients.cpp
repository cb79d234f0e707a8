/*
 * Buffers the events of four analytics clients and hands them on later. A logging call turns its
 * arguments into an ordered JSON object and passes it to Buffer, which appends it to the outbox
 * under the client's service name. DeliverPending drains that service's entries into
 * AnalyticsServices::onDelivered; clients differ in the state they must reach first, and Firebase
 * needs none. Each interface has one static slot for its current client, which SetCurrent swaps.
 */
#include "platform/services/analytics/AnalyticsClients.h"

#include "platform/services/analytics/AnalyticsOutbox.h"
#include "platform/services/analytics/AnalyticsServices.h"

namespace Engine {

// ---- the shared outbox part -------------------------------------------------------------

std::size_t OutboxClient::PendingCount() const { return AnalyticsOutbox::PendingCount(service_); }

void OutboxClient::Buffer(const std::string& name, AnalyticsParams params) {
    AnalyticsOutbox::Append(service_, {{"name", name}, {"params", std::move(params)}});
}

// Loops over the copy that Pending returns, so removing entries or a listener buffering more
// events cannot upset the iteration. The network is checked once, before the first entry.
void OutboxClient::DeliverPending() {
    if (!AnalyticsServices::NetworkAvailable()) return;
    for (auto& entry : AnalyticsOutbox::Pending(service_)) {
        // Taken out first: a listener that sends another event must not see this one twice.
        AnalyticsOutbox::Remove(entry.key);
        AnalyticsParams params = entry.record.value("params", AnalyticsParams::object());
        AnalyticsServices::onDelivered.Invoke({service_, entry.record["name"].get<std::string>(), std::move(params)});
    }
}

// ---- current clients --------------------------------------------------------------------

namespace {
// The static exists once per Interface and Local pair, so Current and SetCurrent must name the
// same pair to reach the same client.
template <class Interface, class Local> std::unique_ptr<Interface>& Slot() {
    static std::unique_ptr<Interface> current = std::make_unique<Local>();
    return current;
}
template <class Interface, class Local> std::unique_ptr<Interface> Replace(std::unique_ptr<Interface> next) {
    auto& slot = Slot<Interface, Local>();
    auto previous = std::move(slot);
    // Null installs a fresh local client, so the slot is filled again and Current can dereference
    // it.
    slot = next ? std::move(next) : std::make_unique<Local>();
    return previous;
}
}  // namespace

AppMetricaClient& AppMetricaClient::Current() { return *Slot<AppMetricaClient, LocalAppMetricaClient>(); }
// The caller owns the returned client; references taken earlier from Current point to it and last
// only as long as it does.
std::unique_ptr<AppMetricaClient> AppMetricaClient::SetCurrent(std::unique_ptr<AppMetricaClient> c) {
    return Replace<AppMetricaClient, LocalAppMetricaClient>(std::move(c));
}
AppsFlyerClient& AppsFlyerClient::Current() { return *Slot<AppsFlyerClient, LocalAppsFlyerClient>(); }
std::unique_ptr<AppsFlyerClient> AppsFlyerClient::SetCurrent(std::unique_ptr<AppsFlyerClient> c) {
    return Replace<AppsFlyerClient, LocalAppsFlyerClient>(std::move(c));
}
FacebookClient& FacebookClient::Current() { return *Slot<FacebookClient, LocalFacebookClient>(); }
std::unique_ptr<FacebookClient> FacebookClient::SetCurrent(std::unique_ptr<FacebookClient> c) {
    return Replace<FacebookClient, LocalFacebookClient>(std::move(c));
}
FirebaseClient& FirebaseClient::Current() { return *Slot<FirebaseClient, LocalFirebaseClient>(); }
std::unique_ptr<FirebaseClient> FirebaseClient::SetCurrent(std::unique_ptr<FirebaseClient> c) {
    return Replace<FirebaseClient, LocalFirebaseClient>(std::move(c));
}

// ---- AppMetrica ---------------------------------------------------------------------------

void LocalAppMetricaClient::Activate(const Config& config) {
    config_ = config;
    activated_ = true;
    DeliverPending();  // what an earlier run could not send
}

void LocalAppMetricaClient::ReportEvent(const std::string& name, const AnalyticsParams& parameters) {
    // The outbox turns parameters into ordered pairs only when they are an object, so null becomes
    // an empty one.
    Buffer(name, parameters.is_null() ? AnalyticsParams::object() : parameters);
}

void LocalAppMetricaClient::SendEventsBuffer() {
    if (activated_) DeliverPending();
}

// ---- AppsFlyer ----------------------------------------------------------------------------

void LocalAppsFlyerClient::InitSDK(const std::string& devKey, const void*) {
    std::lock_guard lock(mutex_);
    devKey_ = devKey;
    initialised_ = true;
}

void LocalAppsFlyerClient::StartSDK() {
    // A start before InitSDK is ignored and not remembered, so StartSDK has to be called again
    // afterwards.
    if (initialised_) started_ = true;
}

std::string LocalAppsFlyerClient::devKey() const {
    std::lock_guard lock(mutex_);
    return devKey_;
}

void LocalAppsFlyerClient::SendEvent(const std::string& name, const Values& values) {
    AnalyticsParams params = AnalyticsParams::object();
    // A repeated name keeps its first position but takes the last value: a=1, b=2, a=3 gives a=3,
    // b=2.
    for (const auto& [k, v] : values) params[k] = v;
    Buffer(name, std::move(params));
}

// Leaves the outbox alone: buffered events wait until the client has been initialised and started
// again.
void LocalAppsFlyerClient::Reset() {
    std::lock_guard lock(mutex_);
    devKey_.clear();
    initialised_ = false;
    started_ = false;
}

void LocalAppsFlyerClient::Dispatch() {
    if (started_) DeliverPending();
}

// ---- Facebook -----------------------------------------------------------------------------

void LocalFacebookClient::Init(std::function<void()> onInitComplete) {
    ++initCalls_;
    // Ready at the next frame, as an asynchronous initialisation would be.
    AnalyticsServices::PostToMainThread([this, done = std::move(onInitComplete)] {
        initialised_ = true;
        if (done) done();
    });
}

void LocalFacebookClient::ActivateApp() { ++activations_; }

void LocalFacebookClient::LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                                      const AnalyticsParams& parameters) {
    AnalyticsParams params = parameters.is_null() ? AnalyticsParams::object() : parameters;
    // Tests presence, not value: 0 is still written. An existing parameter of that name is
    // overwritten in place.
    if (valueToSum) params["_valueToSum"] = *valueToSum;
    Buffer(name, std::move(params));
}

void LocalFacebookClient::Dispatch() {
    if (initialised_) DeliverPending();
}

// ---- Firebase -----------------------------------------------------------------------------

const char* FirebaseClient::ToString(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdateRequired: return "UnavailableUpdateRequired";
        case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    return "UnavailableOther";
}

std::future<FirebaseClient::DependencyStatus> LocalFirebaseClient::CheckAndFixDependenciesAsync() {
    // Copied here so the other thread does not touch this object; a later SetDependencyStatus does
    // not alter this answer.
    const DependencyStatus status = dependencyStatus_;
    return std::async(std::launch::async, [status] { return status; });
}

void LocalFirebaseClient::LogEvent(const std::string& name) { Buffer(name, AnalyticsParams::object()); }

void LocalFirebaseClient::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
    AnalyticsParams params = AnalyticsParams::object();
    // The visitor keeps each alternative's type, so an integer stays a JSON integer and a double a
    // JSON float.
    for (const auto& p : parameters) std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
    Buffer(name, std::move(params));
}

}  // namespace Engine
