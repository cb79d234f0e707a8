#pragma once
#include "platform/core/Log.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The console's log view: keeps the most recent lines written through Engine::Log.
// It chains in front of the sink that was there, so lines still reach standard error
// (or the automation trace) as before.
class ConsoleLog {
public:
    struct Line {
        LogLevel level;
        std::string text;
        double time;  // seconds since start-up
    };

    explicit ConsoleLog(std::size_t capacity = 1000);
    ~ConsoleLog();
    ConsoleLog(const ConsoleLog&) = delete;
    ConsoleLog& operator=(const ConsoleLog&) = delete;

    void Attach();
    // Takes this log out of the chain. If another sink was installed after it, the link
    // stays in place as a plain pass-through so that sink keeps working.
    void Detach();
    bool attached() const { return attached_; }

    void Add(LogLevel level, std::string_view text);
    std::vector<Line> Lines() const;
    std::size_t Count() const;
    // Grows with every line, even once old lines drop off: a view can tell it must scroll.
    std::uint64_t Version() const;
    void Clear();
    std::size_t capacity() const { return capacity_; }

private:
    struct Link;
    std::size_t capacity_;
    mutable std::mutex mutex_;  // lines may come from a provider's start-up thread
    std::deque<Line> lines_;
    std::uint64_t version_ = 0;
    std::shared_ptr<Link> link_;
    bool attached_ = false;
};

}  // namespace Engine
