/*
 * Runs the launch in three steps: the persistent holder object, the debugging tools, then the
 * registered managers in dependency order. The holder comes first because the later steps create
 * their behaviours under it. SetRegistry has to be called before Initialize, otherwise there are
 * no managers to run. ResetForRelaunch undoes the static state but keeps the registry and the
 * extra resets, so Initialize can follow again in a new world.
 */
#include "framework/core/VantorCore.h"
#include "framework/debugging/DebuggingManager.h"
#include "framework/state/GameStateManager.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <set>
#include <utility>

namespace Vantor::Scripts::Systems::Core {
namespace {
// Looks only at the direct list of a; chains are resolved by the repeated swaps in
// OrderLaunchOperations.
bool DependsOn(const InvokeOnAppLaunch& a, const InvokeOnAppLaunch& b) {
    return std::find(a.Dependencies.begin(), a.Dependencies.end(), b.Manager) != a.Dependencies.end();
}
}  // namespace

std::vector<std::function<void()>>& VantorCore::ExtraResets() {
    // A function-local static is built on first use, so AddStaticReset works even when called from
    // another file's static initializer.
    static std::vector<std::function<void()>> resets;
    return resets;
}

void VantorCore::AddStaticReset(std::function<void()> reset) { ExtraResets().push_back(std::move(reset)); }

void VantorCore::SetRegistry(std::vector<InvokeOnAppLaunch> rows) { registry = std::move(rows); }
const std::vector<InvokeOnAppLaunch>& VantorCore::Registry() { return registry; }

void VantorCore::Initialize() {
    CreateManagersBehavioursHolder();
    Debugging::DebuggingManager::InitializeDebuggers();
    InitializeManagers();
}

void VantorCore::CreateManagersBehavioursHolder() {
    Engine::GameObject* holder = Engine::World::Current().CreateObject(ManagersBehavioursParentName);
    behavioursHolder = holder->transform();
    Engine::World::Current().DontDestroyOnLoad(holder);
}

std::vector<InvokeOnAppLaunch> VantorCore::OrderLaunchOperations(std::vector<InvokeOnAppLaunch> rows) {
    // Signed on purpose: an empty table gives n - 1 = -1 and skips the loop, where an unsigned
    // value would wrap.
    const int n = static_cast<int>(rows.size());
    std::set<std::pair<std::string, std::string>> reported;
    auto report = [&](const std::string& a, const std::string& b) {
        // The two names are sorted into one key, so a pair met from both sides is logged once.
        auto key = a < b ? std::make_pair(a, b) : std::make_pair(b, a);
        if (reported.insert(key).second) Engine::Log::Error("Reciprocal Interdependence between " + a + " and " + b);
    };
    int i = 0;
    while (i < n - 1) {
        // Managers that have stood at position i during this round: meeting one again means
        // the swaps go round a cycle of three or more, which is reported like a mutual pair.
        std::set<std::string> seenAtI{rows[static_cast<std::size_t>(i)].Manager};
        bool swapped = true;
        while (swapped) {
            swapped = false;
            // Looks behind position i for a row it depends on, swaps that row forward and scans
            // again for the newcomer. With A needing C, then B, then C needing B, position 0 holds
            // A, C and finally B, and the result is B, C, A.
            for (int j = n - 1; j > i; --j) {
                auto& at = rows[static_cast<std::size_t>(i)];
                auto& other = rows[static_cast<std::size_t>(j)];
                if (!DependsOn(at, other)) continue;
                // Swapping such a pair would go on forever, so it keeps its places and the scan
                // continues. For A needing B, B needing C and C needing A, C and A are reported
                // and the order becomes C, B, A.
                if (DependsOn(other, at) || seenAtI.count(other.Manager)) {
                    report(at.Manager, other.Manager);
                    continue;
                }
                std::swap(at, other);
                seenAtI.insert(rows[static_cast<std::size_t>(i)].Manager);
                swapped = true;
                break;
            }
        }
        ++i;
    }
    return rows;
}

void VantorCore::InitializeManagers() {
    launchOrderRun.clear();
    for (const auto& row : OrderLaunchOperations(registry)) {
        // Recorded before the call, so the list also names rows that have no Initialize or whose
        // Initialize throws.
        launchOrderRun.push_back(row.Manager);
        if (!row.Initialize) continue;
        // A failing launch operation is reported and the launch goes on with the next one.
        try {
            row.Initialize();
        } catch (const std::exception& e) {
            Engine::Log::Error(row.Manager + ".Initialize failed: " + e.what());
        }
    }
}

std::string VantorCore::ObjectNameFor(const std::string& typeName) {
    auto isWord = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'; };
    std::string out;
    for (std::size_t k = 0; k < typeName.size(); ++k) {
        char c = typeName[k];
        // "GameCurrencyManager" becomes "Game Currency Manager". Adjacent capitals are split too:
        // "GameUI" gives "Game U I".
        if (k > 0 && c >= 'A' && c <= 'Z' && isWord(typeName[k - 1])) out.push_back(' ');
        out.push_back(c);
    }
    return out;
}

void VantorCore::ResetForRelaunch() {
    for (const auto& row : registry)
        if (row.ResetStatics) row.ResetStatics();
    Debugging::DebuggingManager::ResetStatics();
    State::GameStateManager::ResetStatics();
    for (const auto& reset : ExtraResets()) reset();
    behavioursHolder = nullptr;
    launchOrderRun.clear();
}

}  // namespace Vantor::Scripts::Systems::Core
