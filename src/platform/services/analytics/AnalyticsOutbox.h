#pragma once
// Where the analytics clients keep events they have received and not yet delivered, as
// real clients buffer while offline. It is its own store file in the data folder, so an
// event survives the process being killed before its client flushed it. A record's
// parameters keep their order: the file holds them as a list of [name, value] pairs (rows
// written before that hold an object, read as it stands).
#include <nlohmann/json.hpp>

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AnalyticsOutbox {
public:
    static constexpr const char* FileName = "analytics-outbox.db";
    // Per service, as real clients bound their offline buffers: past it the oldest go.
    static constexpr std::size_t Capacity = 1000;

    struct Entry {
        std::string key;       // "<service>/<sequence>"
        std::string service;   // "Firebase"
        nlohmann::ordered_json record;  // {"name": ..., "params": {...}}, params in order
    };

    // An empty folder keeps the outbox in memory (the save store is volatile too).
    static void Open(const std::string& folder);
    static void Close();
    static bool IsOpen();
    static bool Persistent();

    static void Append(std::string_view service, nlohmann::ordered_json record);
    // The service's entries, oldest first.
    static std::vector<Entry> Pending(std::string_view service);
    static std::size_t PendingCount(std::string_view service);
    static void Remove(const std::string& key);

private:
    static std::mutex& Mutex();
};

}  // namespace Engine
