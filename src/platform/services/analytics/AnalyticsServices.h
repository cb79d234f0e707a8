#pragma once
// What the four analytics clients share: the outbox they buffer in, the network they
// deliver over, the trace of every delivery, and the hand-over of asynchronous work back
// to the main thread.
#include "platform/core/Event.h"

#include <nlohmann/json.hpp>

#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <string>

namespace Engine {

// One event as a service received it: the parameters in the form that service's client
// takes them (typed values, text only, ...), in the order the event listed them.
struct AnalyticsDelivery {
    std::string service;  // "AppMetrica", "AppsFlyer", "Facebook", "Firebase"
    std::string name;
    nlohmann::ordered_json params;
};

class AnalyticsServices {
public:
    // The outbox in folder (empty: in memory), the frame hook in the current world, and
    // every client back to its not-yet-started state.
    static void Open(const std::string& folder);
    // Waits for work still running on other threads, drops what was queued for the main
    // thread and closes the outbox. Undelivered events stay in the outbox file.
    static void Close();

    // Without a network the clients keep buffering; they deliver when it returns.
    static void SetNetworkAvailable(bool available);
    static bool NetworkAvailable();

    // Raised on the main thread for every event a client delivered.
    static inline Event<const AnalyticsDelivery&> onDelivered;

    // Runs fn on the main thread at the first frame whose real time is at least
    // notBeforeRealtime (seconds since start-up).
    static void PostToMainThread(std::function<void()> fn, double notBeforeRealtime = 0);
    // Runs continuation on the main thread with the finished future, at the first frame at
    // or after notBeforeRealtime. That frame waits for the work if it is still running, so
    // when it lands does not depend on the machine's speed.
    template <class R>
    static void ContinueOnMainThread(std::future<R> work, std::function<void(std::future<R>&)> continuation,
                                     double notBeforeRealtime = 0) {
        auto shared = std::make_shared<std::future<R>>(std::move(work));
        Queue({notBeforeRealtime, [shared] { if (shared->valid()) shared->wait(); },
               [shared, k = std::move(continuation)] { k(*shared); }});
    }

    // The frame hook: runs what is due on the main thread, then lets the batching clients
    // flush. Tests without a world call it themselves.
    static void Tick();
    static std::size_t QueuedCount();

private:
    struct Queued {
        double notBefore;
        std::function<void()> wait;
        std::function<void()> run;
    };
    static void Queue(Queued item);
    static std::deque<Queued>& QueueOf();
};

}  // namespace Engine
