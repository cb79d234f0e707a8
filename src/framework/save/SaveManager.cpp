#include "framework/save/SaveManager.h"

#include "platform/core/Log.h"

#include <memory>
#include <set>

namespace Vantor::Scripts::Systems::Save {
namespace {
std::unique_ptr<Engine::Store> g_store;
// Each unreadable key is reported once per open store, not on every frame that reads it.
std::set<std::string, std::less<>> g_reported;
}  // namespace

Engine::StoreOpenStatus SaveManager::Open(const std::string& folder) {
    Close();
    Engine::StoreOpenResult r = Engine::Store::Open(folder);
    g_store = std::move(r.store);
    return r.status;
}

void SaveManager::Close() {
    g_store.reset();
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

void SaveManager::ReportUnreadable(std::string_view identifier, const char* why) {
    if (g_reported.contains(identifier)) return;
    g_reported.emplace(identifier);
    Engine::Log::System(Engine::LogLevel::Warning,
                        "SaveManager: '" + std::string(identifier) + "' cannot be read (" + why + "); using the default");
}

}  // namespace Vantor::Scripts::Systems::Save
