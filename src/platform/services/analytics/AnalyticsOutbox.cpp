#include "platform/services/analytics/AnalyticsOutbox.h"

#include "platform/core/Log.h"
#include "platform/store/Store.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <map>
#include <memory>
#include <optional>

namespace Engine {

namespace {
// The store's entries of one service, oldest first. Deliveries take from the front, so
// every operation of a delivery is constant time and a delivery is linear in its rows.
struct Queue {
    std::deque<AnalyticsOutbox::Entry> entries;
};

struct OutboxState {
    std::unique_ptr<Store> store;
    std::map<std::string, Queue, std::less<>> services;  // mirror of the store
    long long nextSequence = 1;
};
OutboxState& S() {
    static OutboxState s;
    return s;
}

// The store's JSON objects are ordered by name, so the parameters are kept as a list of
// [name, value] pairs, which keeps the order they came in.
nlohmann::json ToStored(const nlohmann::ordered_json& record) {
    nlohmann::json out = nlohmann::json::object();
    for (auto it = record.begin(); it != record.end(); ++it) {
        if (it.key() == "params" && it.value().is_object()) {
            nlohmann::json pairs = nlohmann::json::array();
            for (auto p = it.value().begin(); p != it.value().end(); ++p)
                pairs.push_back(nlohmann::json::array({p.key(), nlohmann::json(p.value())}));
            out["params"] = std::move(pairs);
        } else {
            out[it.key()] = nlohmann::json(it.value());
        }
    }
    return out;
}

// The record as the clients hold it; nothing when the row is not one. A row written before
// the pairs holds its parameters as an object, in the order of their names.
std::optional<nlohmann::ordered_json> FromStored(const nlohmann::json& stored) {
    if (!stored.is_object() || !stored.contains("name") || !stored["name"].is_string()) return std::nullopt;
    nlohmann::ordered_json record = nlohmann::ordered_json::object();
    record["name"] = stored["name"].get<std::string>();
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    if (auto it = stored.find("params"); it != stored.end()) {
        if (it->is_array()) {
            for (const auto& pair : *it) {
                if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string()) return std::nullopt;
                params[pair[0].get<std::string>()] = nlohmann::ordered_json(pair[1]);
            }
        } else if (it->is_object()) {
            params = nlohmann::ordered_json(*it);
        } else if (!it->is_null()) {
            return std::nullopt;
        }
    }
    record["params"] = std::move(params);
    for (auto it = stored.begin(); it != stored.end(); ++it)
        if (it.key() != "name" && it.key() != "params") record[it.key()] = nlohmann::ordered_json(it.value());
    return record;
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
    s.services.clear();
    s.nextSequence = 1;
    if (folder.empty()) {
        s.store = Store::OpenInMemory();
        return;
    }
    auto opened = Store::Open(folder, StoreSync::Normal, FileName);
    s.store = std::move(opened.store);
    // Entries come back in key order: per service, in order of arrival.
    const nlohmann::json all = s.store->Snapshot();
    std::map<std::string, std::vector<std::pair<long long, Entry>>, std::less<>> read;
    for (auto it = all.begin(); it != all.end(); ++it) {
        const std::string& key = it.key();
        const auto slash = key.rfind('/');
        std::optional<nlohmann::ordered_json> record = FromStored(it.value());
        if (slash == std::string::npos || !record) {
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
        read[key.substr(0, slash)].push_back({sequence, Entry{key, key.substr(0, slash), std::move(*record)}});
        if (sequence >= s.nextSequence) s.nextSequence = sequence + 1;
    }
    for (auto& [service, list] : read) {
        std::stable_sort(list.begin(), list.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
        // The capacity holds for what an earlier run left too: only the newest are kept.
        std::size_t first = 0;
        if (list.size() > Capacity) {
            first = list.size() - Capacity;
            Log::System(LogLevel::Warning, "Analytics outbox: " + service + " held " + std::to_string(list.size()) +
                                               " undelivered events; the oldest " + std::to_string(first) +
                                               " are dropped (it keeps " + std::to_string(Capacity) + ")");
            for (std::size_t i = 0; i < first; ++i) s.store->Delete(list[i].second.key);
        }
        Queue& q = s.services[service];
        for (std::size_t i = first; i < list.size(); ++i) {
            q.entries.push_back(std::move(list[i].second));
        }
    }
}

void AnalyticsOutbox::Close() {
    std::lock_guard lock(Mutex());
    S().store.reset();
    S().services.clear();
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

void AnalyticsOutbox::Append(std::string_view service, nlohmann::ordered_json record) {
    std::lock_guard lock(Mutex());
    auto& s = S();
    // A client used outside a launch still buffers, in memory.
    if (!s.store) s.store = Store::OpenInMemory();
    auto it = s.services.find(service);
    if (it == s.services.end()) it = s.services.emplace(std::string(service), Queue{}).first;
    Queue& q = it->second;
    if (q.entries.size() >= Capacity) {
        const Entry& oldest = q.entries.front();
        Log::System(LogLevel::Warning, "Analytics outbox: " + std::string(service) + " holds " +
                                           std::to_string(Capacity) + " undelivered events; the oldest (" +
                                           oldest.record.value("name", "") + ") is dropped");
        s.store->Delete(oldest.key);
        q.entries.pop_front();
    }
    std::string key = KeyFor(service, s.nextSequence++);
    s.store->SetJson(key, ToStored(record));
    q.entries.push_back({std::move(key), std::string(service), std::move(record)});
}

std::vector<AnalyticsOutbox::Entry> AnalyticsOutbox::Pending(std::string_view service) {
    std::lock_guard lock(Mutex());
    auto it = S().services.find(service);
    if (it == S().services.end()) return {};
    return {it->second.entries.begin(), it->second.entries.end()};
}

std::size_t AnalyticsOutbox::PendingCount(std::string_view service) {
    std::lock_guard lock(Mutex());
    auto it = S().services.find(service);
    return it == S().services.end() ? 0 : it->second.entries.size();
}

void AnalyticsOutbox::Remove(const std::string& key) {
    std::lock_guard lock(Mutex());
    auto& s = S();
    const auto slash = key.rfind('/');
    if (slash == std::string::npos) return;
    auto it = s.services.find(std::string_view(key).substr(0, slash));
    if (it == s.services.end()) return;
    Queue& q = it->second;
    // Deliveries remove the oldest first: the front is the usual case.
    for (std::size_t i = 0; i < q.entries.size(); ++i) {
        if (q.entries[i].key != key) continue;
        if (s.store) s.store->Delete(key);
        q.entries.erase(q.entries.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}

}  // namespace Engine
