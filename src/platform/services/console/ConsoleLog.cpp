/*
 * Records log lines in a bounded, mutex-guarded queue by placing a sink in front of the current
 * one. Each line is stored through Add and then passed to the previous sink. The sink and the log
 * share a Link, whose owner pointer Detach clears, so a sink that is still chained never reaches a
 * destroyed log.
 */
#include "platform/services/console/ConsoleLog.h"
#include "platform/core/Time.h"

namespace Engine {

// Shared between this log and the sink it installs; the sink outlives the log when a
// later sink chained in after it.
struct ConsoleLog::Link {
    std::mutex mutex;
    // Null once the log has detached; the sink then only forwards. Read and written under the
    // mutex.
    ConsoleLog* owner = nullptr;
    Log::Sink previous;
};

namespace {
struct CaptureSink {
    std::shared_ptr<void> link;  // type-erased ConsoleLog::Link, so target<CaptureSink>() can find us
    void (*forward)(void*, LogLevel, std::string_view);
    void operator()(LogLevel level, std::string_view text) const { forward(link.get(), level, text); }
};
}  // namespace

ConsoleLog::ConsoleLog(std::size_t capacity) : capacity_(capacity > 0 ? capacity : 1) {}

ConsoleLog::~ConsoleLog() { Detach(); }

void ConsoleLog::Attach() {
    if (attached_) return;
    link_ = std::make_shared<Link>();
    link_->owner = this;
    CaptureSink sink{link_, [](void* p, LogLevel level, std::string_view text) {
                         auto* link = static_cast<Link*>(p);
                         Log::Sink next;
                         {
                             std::lock_guard lock(link->mutex);
                             // Adding under the link's lock makes Detach wait for a line in
                             // progress. The next sink is called after the lock is released, so it
                             // may log again without deadlock.
                             if (link->owner) link->owner->Add(level, text);
                             next = link->previous;
                         }
                         if (next) next(level, text);
                     }};
    Log::Sink previous = Log::SetSink(sink);
    {
        std::lock_guard lock(link_->mutex);
        link_->previous = std::move(previous);
    }
    attached_ = true;
}

void ConsoleLog::Detach() {
    if (!attached_) return;
    attached_ = false;
    Log::Sink previous;
    {
        std::lock_guard lock(link_->mutex);
        link_->owner = nullptr;
        previous = link_->previous;
    }
    // Put the previous sink back only if ours is still the one in front.
    Log::Sink current = Log::SetSink(previous);
    const auto* ours = current.target<CaptureSink>();
    // Comparing links, not just types, tells our sink from another ConsoleLog's; a foreign one
    // goes back in front.
    if (!ours || ours->link.get() != link_.get()) Log::SetSink(std::move(current));
    link_.reset();
}

void ConsoleLog::Add(LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex_);
    lines_.push_back({level, std::string(text), Time::realtimeSinceStartup()});
    while (lines_.size() > capacity_) lines_.pop_front();
    ++version_;
}

std::vector<ConsoleLog::Line> ConsoleLog::Lines() const {
    std::lock_guard lock(mutex_);
    return {lines_.begin(), lines_.end()};
}

std::size_t ConsoleLog::Count() const {
    std::lock_guard lock(mutex_);
    return lines_.size();
}

std::uint64_t ConsoleLog::Version() const {
    std::lock_guard lock(mutex_);
    return version_;
}

void ConsoleLog::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
    ++version_;
}

}  // namespace Engine
