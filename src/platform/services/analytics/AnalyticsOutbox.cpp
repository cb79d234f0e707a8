#include "platform/services/analytics/AnalyticsOutbox.h"

#include "platform/core/Log.h"
#include "platform/store/Store.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace Engine {

namespace {
struct OutboxState {
    std::unique_ptr<Store> store;
    std::vector<AnalyticsOutbox::Entry> entries;  // mirror of the store, in sequence order
    long long nextSequence = 1;
};
OutboxState& S() {
    static OutboxState s;
    return s;
}

// Zero-padded so that the store's key order is the order of arrival.
std::string KeyFor(std::string_view service, long long sequence) {
    char digits[24];
    std::snprintf(digits, sizeof digits, "%020lld", sequence);
    return std::string(service) + "/" + digits;
}
}  // namespace

std::mutex& AnalyticsOutbox::Mutex() {
    static std::mutex m;
    return m;
}

void AnalyticsOutbox::Open(const std::string& folder) {
    std::lock_guard lock(Mutex());
    auto& s = S();
    s.entries.clear();
    s.nextSequence = 1;
    if (folder.empty()) {
        s.store = Store::OpenInMemory();
        return;
    }
    auto opened = Store::Open(folder, StoreSync::Normal, FileName);
    s.store = std::move(opened.store);
    // Entries come back in key order: per service, in order of arrival.
    const nlohmann::json all = s.store->Snapshot();
    for (auto it = all.begin(); it != all.end(); ++it) {
        const std::string& key = it.key();
        const auto slash = key.rfind('/');
        const nlohmann::json& record = it.value();
        if (slash == std::string::npos || !record.is_object() || !record.contains("name") ||
            !record["name"].is_string()) {
            Log::System(LogLevel::Error, "Analytics outbox: entry \"" + key + "\" is unreadable; dropped");
            s.store->Delete(key);
            continue;
        }
        long long sequence = 0;
        try {
            sequence = std::stoll(key.substr(slash + 1));
        } catch (...) {
            Log::System(LogLevel::Error, "Analytics outbox: entry \"" + key + "\" has no sequence number; dropped");
            s.store->Delete(key);
            continue;
        }
        s.entries.push_back({key, key.substr(0, slash), record});
        if (sequence >= s.nextSequence) s.nextSequence = sequence + 1;
    }
}

void AnalyticsOutbox::Close() {
    std::lock_guard lock(Mutex());
    S().store.reset();
    S().entries.clear();
    S().nextSequence = 1;
}

bool AnalyticsOutbox::IsOpen() {
    std::lock_guard lock(Mutex());
    return S().store != nullptr;
}

bool AnalyticsOutbox::Persistent() {
    std::lock_guard lock(Mutex());
    return S().store && S().store->persistent();
}

void AnalyticsOutbox::Append(std::string_view service, nlohmann::json record) {
    std::lock_guard lock(Mutex());
    auto& s = S();
    // A client used outside a launch still buffers, in memory.
    if (!s.store) s.store = Store::OpenInMemory();
    std::size_t held = 0;
    for (const auto& e : s.entries) held += e.service == service;
    if (held >= Capacity) {
        auto oldest = std::find_if(s.entries.begin(), s.entries.end(), [&](const Entry& e) { return e.service == service; });
        Log::System(LogLevel::Warning, "Analytics outbox: " + std::string(service) + " holds " +
                                           std::to_string(Capacity) + " undelivered events; the oldest (" +
                                           oldest->record.value("name", "") + ") is dropped");
        s.store->Delete(oldest->key);
        s.entries.erase(oldest);
    }
    std::string key = KeyFor(service, s.nextSequence++);
    s.store->SetJson(key, record);
    s.entries.push_back({std::move(key), std::string(service), std::move(record)});
}

std::vector<AnalyticsOutbox::Entry> AnalyticsOutbox::Pending(std::string_view service) {
    std::lock_guard lock(Mutex());
    std::vector<Entry> out;
    for (const auto& e : S().entries)
        if (e.service == service) out.push_back(e);
    return out;
}

std::size_t AnalyticsOutbox::PendingCount(std::string_view service) {
    std::lock_guard lock(Mutex());
    std::size_t n = 0;
    for (const auto& e : S().entries) n += e.service == service;
    return n;
}

void AnalyticsOutbox::Remove(const std::string& key) {
    std::lock_guard lock(Mutex());
    auto& s = S();
    for (auto it = s.entries.begin(); it != s.entries.end(); ++it) {
        if (it->key != key) continue;
        if (s.store) s.store->Delete(key);
        s.entries.erase(it);
        return;
    }
}

}  // namespace Engine
