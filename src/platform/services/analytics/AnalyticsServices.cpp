/*
 * Keeps a queue of work for the main thread and flushes the analytics clients after it. Open
 * closes the earlier session, opens the outbox, resets the clients and hooks a frame system into
 * the current world, whose LateUpdate calls Tick. One mutex guards the queue and the network flag;
 * it is released before a callback is called, so callbacks may queue more work.
 */
#include "platform/services/analytics/AnalyticsServices.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/services/analytics/AnalyticsClients.h"
#include "platform/services/analytics/AnalyticsOutbox.h"

#include <deque>
#include <exception>
#include <mutex>

namespace Engine {

namespace {
struct ServicesState {
    std::mutex mutex;
    bool networkAvailable = true;
};
ServicesState& S() {
    static ServicesState s;
    return s;
}

// The clients flush after everything else of the frame has had its say.
class AnalyticsFrameSystem : public WorldSystem {
public:
    int Order() const override { return 1000; }
    void LateUpdate() override { AnalyticsServices::Tick(); }
};
}  // namespace

std::deque<AnalyticsServices::Queued>& AnalyticsServices::QueueOf() {
    static std::deque<Queued> q;
    return q;
}

void AnalyticsServices::Open(const std::string& folder) {
    Close();
    AnalyticsOutbox::Open(folder);
    AppMetricaClient::Current().Reset();
    AppsFlyerClient::Current().Reset();
    FacebookClient::Current().Reset();
    FirebaseClient::Current().Reset();
    if (World* w = World::CurrentOrNull()) w->GetSystem<AnalyticsFrameSystem>();
}

void AnalyticsServices::Close() {
    std::deque<Queued> pending;
    {
        std::lock_guard lock(S().mutex);
        // Emptied under the lock but waited for outside it, since that work may itself need the
        // mutex; the run callbacks are dropped uncalled.
        pending.swap(QueueOf());
    }
    // Work still running elsewhere must end before the state it may touch goes away.
    for (auto& item : pending) item.wait();
    AnalyticsOutbox::Close();
}

void AnalyticsServices::SetNetworkAvailable(bool available) {
    std::lock_guard lock(S().mutex);
    S().networkAvailable = available;
}

bool AnalyticsServices::NetworkAvailable() {
    std::lock_guard lock(S().mutex);
    return S().networkAvailable;
}

void AnalyticsServices::PostToMainThread(std::function<void()> fn, double notBeforeRealtime) {
    // Tick and Close call wait unconditionally, and an empty std::function would throw, so a no-op
    // is passed.
    Queue({notBeforeRealtime, [] {}, std::move(fn)});
}

void AnalyticsServices::Queue(Queued item) {
    std::lock_guard lock(S().mutex);
    QueueOf().push_back(std::move(item));
}

std::size_t AnalyticsServices::QueuedCount() {
    std::lock_guard lock(S().mutex);
    return QueueOf().size();
}

void AnalyticsServices::Tick() {
    // Due items run in the order they were queued; one queued by a running item runs in
    // the same frame when it is due too.
    for (;;) {
        Queued item;
        {
            std::lock_guard lock(S().mutex);
            auto& q = QueueOf();
            // Scans from the front each round, so an item not yet due does not hold up later ones:
            // at time 3, items due at 5, 0 and 2 leave only the first queued.
            auto it = q.begin();
            while (it != q.end() && it->notBefore > Time::realtimeSinceStartup()) ++it;
            if (it == q.end()) break;
            item = std::move(*it);
            q.erase(it);
        }
        item.wait();
        // A continuation that throws a std::exception is logged, and the remaining items and the
        // flushes still run.
        try {
            item.run();
        } catch (const std::exception& e) {
            Log::System(LogLevel::Error, std::string("Analytics: main-thread continuation failed: ") + e.what());
        }
    }
    // Flushed after the queue, so a client initialised by an item above can deliver in this same
    // call.
    AppMetricaClient::Current().Dispatch();
    AppsFlyerClient::Current().Dispatch();
    FacebookClient::Current().Dispatch();
    FirebaseClient::Current().Dispatch();
}

}  // namespace Engine
