#pragma once
// The four outside analytics clients, each as the operations the game uses, with the
// implementation that runs here: every client buffers what it receives in the outbox and
// delivers it (to the trace, AnalyticsServices::onDelivered) when it flushes.
//   AppMetrica  flushes when asked (the provider asks after every event) and at activation;
//   AppsFlyer   flushes at the end of each frame once started;
//   Facebook    flushes at the end of each frame once initialised;
//   Firebase    flushes at the end of each frame.
// Nothing is delivered while the network is away (AnalyticsServices::SetNetworkAvailable).
// Parameters keep the order the event listed them in, from the client to the outbox to the
// delivery: the services show them in the order they arrived.
#include <nlohmann/json.hpp>

#include <atomic>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Engine {

// A client's parameters: a JSON object that keeps its insertion order.
using AnalyticsParams = nlohmann::ordered_json;

// Shared by the local clients: buffering in the outbox and delivering from it.
class OutboxClient {
public:
    explicit OutboxClient(const char* service) : service_(service) {}
    const char* service() const { return service_; }
    std::size_t PendingCount() const;

protected:
    void Buffer(const std::string& name, AnalyticsParams params);
    // Delivers every buffered event of this service, oldest first, when the network is
    // there. Main thread only.
    void DeliverPending();

private:
    const char* service_;
};

// ---- AppMetrica: an event-reporting client with a flushable buffer ---------------------

class AppMetricaClient {
public:
    struct Config {
        std::string apiKey;
        int sessionTimeout = 10;  // seconds in the background before a new session
        bool statisticsSending = true;
    };
    virtual ~AppMetricaClient() = default;
    virtual void Activate(const Config& config) = 0;
    virtual void ReportEvent(const std::string& name, const AnalyticsParams& parameters) = 0;
    virtual void SendEventsBuffer() = 0;
    // Back to a process that has not activated the client yet.
    virtual void Reset() = 0;
    virtual void Dispatch() {}

    static AppMetricaClient& Current();
    static std::unique_ptr<AppMetricaClient> SetCurrent(std::unique_ptr<AppMetricaClient> client);
};

class LocalAppMetricaClient : public AppMetricaClient, public OutboxClient {
public:
    LocalAppMetricaClient() : OutboxClient("AppMetrica") {}
    void Activate(const Config& config) override;
    void ReportEvent(const std::string& name, const AnalyticsParams& parameters) override;
    void SendEventsBuffer() override;
    void Reset() override { activated_ = false; config_ = {}; }

    bool activated() const { return activated_; }
    const Config& config() const { return config_; }

private:
    bool activated_ = false;
    Config config_;
};

// ---- AppsFlyer: an attribution client with a developer key and text parameters ---------

class AppsFlyerClient {
public:
    // Name to text, in the order the event lists them.
    using Values = std::vector<std::pair<std::string, std::string>>;
    virtual ~AppsFlyerClient() = default;
    // The conversion-data listener is not used by the game; null is passed.
    virtual void InitSDK(const std::string& devKey, const void* conversionDataListener) = 0;
    virtual void StartSDK() = 0;
    virtual std::string GetSdkVersion() = 0;
    virtual void SendEvent(const std::string& name, const Values& values) = 0;
    virtual void Reset() = 0;
    virtual void Dispatch() {}

    static AppsFlyerClient& Current();
    static std::unique_ptr<AppsFlyerClient> SetCurrent(std::unique_ptr<AppsFlyerClient> client);
};

// Its start-up may run on another thread: what it touches there is locked or atomic.
class LocalAppsFlyerClient : public AppsFlyerClient, public OutboxClient {
public:
    static constexpr const char* Version = "6.13.0-local";
    LocalAppsFlyerClient() : OutboxClient("AppsFlyer") {}
    void InitSDK(const std::string& devKey, const void* conversionDataListener) override;
    void StartSDK() override;
    std::string GetSdkVersion() override { return Version; }
    void SendEvent(const std::string& name, const Values& values) override;
    void Reset() override;
    void Dispatch() override;

    bool started() const { return started_; }
    std::string devKey() const;

private:
    mutable std::mutex mutex_;
    std::string devKey_;
    std::atomic<bool> initialised_{false}, started_{false};
};

// ---- Facebook: a social-network client initialised asynchronously ----------------------

class FacebookClient {
public:
    virtual ~FacebookClient() = default;
    virtual bool IsInitialized() = 0;
    // onInitComplete runs on the main thread once the client is ready.
    virtual void Init(std::function<void()> onInitComplete) = 0;
    virtual void ActivateApp() = 0;
    virtual void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                             const AnalyticsParams& parameters) = 0;
    virtual void Reset() = 0;
    virtual void Dispatch() {}

    static FacebookClient& Current();
    static std::unique_ptr<FacebookClient> SetCurrent(std::unique_ptr<FacebookClient> client);
};

class LocalFacebookClient : public FacebookClient, public OutboxClient {
public:
    LocalFacebookClient() : OutboxClient("Facebook") {}
    bool IsInitialized() override { return initialised_; }
    void Init(std::function<void()> onInitComplete) override;
    void ActivateApp() override;
    void LogAppEvent(const std::string& name, std::optional<float> valueToSum, const AnalyticsParams& parameters) override;
    void Reset() override { initialised_ = false; activations_ = 0; initCalls_ = 0; }
    void Dispatch() override;

    int activations() const { return activations_; }
    int initCalls() const { return initCalls_; }

private:
    bool initialised_ = false;
    int activations_ = 0, initCalls_ = 0;
};

// ---- Firebase: an analytics client with a dependency check and typed parameters --------

class FirebaseClient {
public:
    // The platform's answer to the dependency check; Available is 0.
    enum class DependencyStatus {
        Available = 0,
        UnavailableDisabled,
        UnavailableInvalid,
        UnavailableMissing,
        UnavailablePermission,
        UnavailableUpdateRequired,
        UnavailableUpdating,
        UnavailableOther,
    };
    static const char* ToString(DependencyStatus status);

    struct Parameter {
        std::string name;
        std::variant<std::string, std::int64_t, double> value;
    };

    virtual ~FirebaseClient() = default;
    // Runs on another thread; the future holds the status.
    virtual std::future<DependencyStatus> CheckAndFixDependenciesAsync() = 0;
    virtual void SetSessionTimeoutDuration(double seconds) = 0;
    virtual void LogEvent(const std::string& name) = 0;
    virtual void LogEvent(const std::string& name, const std::vector<Parameter>& parameters) = 0;
    virtual void Reset() = 0;
    virtual void Dispatch() {}

    static FirebaseClient& Current();
    static std::unique_ptr<FirebaseClient> SetCurrent(std::unique_ptr<FirebaseClient> client);
};

class LocalFirebaseClient : public FirebaseClient, public OutboxClient {
public:
    explicit LocalFirebaseClient(DependencyStatus status = DependencyStatus::Available)
        : OutboxClient("Firebase"), dependencyStatus_(status) {}
    std::future<DependencyStatus> CheckAndFixDependenciesAsync() override;
    void SetSessionTimeoutDuration(double seconds) override { sessionTimeout_ = seconds; }
    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const std::vector<Parameter>& parameters) override;
    void Reset() override { sessionTimeout_ = 1800; }
    void Dispatch() override { DeliverPending(); }

    // What the check answers on this machine (tests set another).
    void SetDependencyStatus(DependencyStatus status) { dependencyStatus_ = status; }
    double sessionTimeout() const { return sessionTimeout_; }

private:
    std::atomic<DependencyStatus> dependencyStatus_;
    double sessionTimeout_ = 1800;  // the client's default
};

}  // namespace Engine
