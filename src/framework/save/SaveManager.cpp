#include "framework/save/SaveManager.h"

#include "platform/core/Log.h"

#include <memory>
#include <set>

namespace Vantor::Scripts::Systems::Save {
namespace {
std::unique_ptr<Engine::Store> g_store;
// Each unreadable key is reported once per open store, not on every frame that reads it.
std::set<std::string, std::less<>> g_reported;
// Counts the stores opened, so a transaction outliving its store does not touch the next.
std::uint64_t g_generation = 0;
}  // namespace

std::uint64_t SaveManager::StoreGeneration() {
    Store();  // a transaction begun before Open begins on the in-memory store
    return g_generation;
}

SaveManager::Transaction::Transaction() : opened_(StoreGeneration()), exceptions_(std::uncaught_exceptions()) {
    SaveManager::Store().BeginTransaction();
}

SaveManager::Transaction::~Transaction() {
    if (done_ || opened_ != g_generation || !g_store) return;
    if (std::uncaught_exceptions() > exceptions_) {
        done_ = true;
        g_store->RollbackTransaction();
        return;
    }
    Commit();
}

bool SaveManager::Transaction::Commit() {
    if (done_ || opened_ != g_generation || !g_store) return false;
    done_ = true;
    return g_store->CommitTransaction();
}

Engine::StoreOpenStatus SaveManager::Open(const std::string& folder) {
    Close();
    Engine::StoreOpenResult r = Engine::Store::Open(folder);
    g_store = std::move(r.store);
    ++g_generation;
    return r.status;
}

void SaveManager::Close() {
    g_store.reset();
    ++g_generation;
    g_reported.clear();
}

bool SaveManager::IsOpen() { return g_store != nullptr; }

Engine::Store& SaveManager::Store() {
    if (!g_store) {
        // Nothing may be written outside the folder the app chose, so an early save goes to
        // memory instead of a guessed location.
        Engine::Log::System(Engine::LogLevel::Warning,
                            "SaveManager used before Open; saves are kept in memory only until a store is opened");
        g_store = Engine::Store::OpenInMemory();
        ++g_generation;
    }
    return *g_store;
}

bool SaveManager::Exists(std::string_view identifier) { return Store().Exists(identifier); }
void SaveManager::Delete(std::string_view identifier) { Store().Delete(identifier); }
void SaveManager::DeleteAll() {
    Store().DeleteAll();
    g_reported.clear();
}

void SaveManager::ReportUnwritable(std::string_view identifier, const char* why) {
    Engine::Log::System(Engine::LogLevel::Error,
                        "SaveManager: cannot save '" + std::string(identifier) + "': " + why);
}

void SaveManager::ReportOutOfRange(std::string_view identifier, const std::string& held, const std::string& range,
                                   const std::string& used) {
    if (g_reported.contains(identifier)) return;
    g_reported.emplace(identifier);
    Engine::Log::System(Engine::LogLevel::Warning, "SaveManager: '" + std::string(identifier) + "' holds " + held +
                                                       ", outside " + range + "; using " + used);
}

void SaveManager::ReportUnreadable(std::string_view identifier, const char* why) {
    if (g_reported.contains(identifier)) return;
    g_reported.emplace(identifier);
    Engine::Log::System(Engine::LogLevel::Warning,
                        "SaveManager: '" + std::string(identifier) + "' cannot be read (" + why + "); using the default");
}

}  // namespace Vantor::Scripts::Systems::Save
