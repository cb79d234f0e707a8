// Save latency on a real file. Google Benchmark reports the mean; each case also records
// every save's own time and reports the median (p50_us) and the 99th percentile (p99_us),
// the figures a frame budget cares about. Run from a folder on the disk the game uses
// (not tmpfs): the store is made in ./bench-store-data, or $QUILLO_BENCH_DIR.
#include "framework/save/SaveManager.h"
#include "game/data/CurrentGamePlayProgress.h"
#include "game/data/DailyTaskType.h"
#include "platform/core/Log.h"
#include "platform/store/Store.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Vantor::Scripts::Systems::Save::SaveManager;

namespace {

std::string FreshFolder(const std::string& tag) {
    const char* base = std::getenv("QUILLO_BENCH_DIR");
    const fs::path p = fs::path(base && *base ? base : "bench-store-data") / tag;
    fs::remove_all(p);
    fs::create_directories(p);
    return p.string();
}

// Times each call of save and reports the percentiles beside Google Benchmark's mean.
template <class F>
void TimeEachSave(benchmark::State& state, F&& save) {
    std::vector<double> us;
    us.reserve(static_cast<std::size_t>(state.max_iterations));
    int n = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        save(n++);
        const auto t1 = std::chrono::steady_clock::now();
        us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    std::sort(us.begin(), us.end());
    auto at = [&](double q) { return us[std::min(us.size() - 1, static_cast<std::size_t>(q * us.size()))]; };
    state.counters["p50_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = us.back();
}

void FillLikeAPlayedGame(Engine::Store& s) {
    for (int i = 0; i < 150; ++i) s.SetInt32("Filler" + std::to_string(i), i);
}

// One int save through the facade, as the game does it (WAL, synchronous=NORMAL).
void BM_SaveManagerSaveInt(benchmark::State& state) {
    Engine::Log::SetEnabled(false);
    SaveManager::Open(FreshFolder("facade-int"));
    FillLikeAPlayedGame(SaveManager::Store());
    TimeEachSave(state, [](int n) { SaveManager::Save("TotalPlayGameTime", n); });
    SaveManager::Close();
}
BENCHMARK(BM_SaveManagerSaveInt)->Iterations(20000);

// The largest value the game saves every few seconds during a level.
void BM_SaveManagerSaveProgressRecord(benchmark::State& state) {
    SaveManager::Open(FreshFolder("facade-record"));
    FillLikeAPlayedGame(SaveManager::Store());
    Quillo::Scripts::Game::Analytics::CurrentGamePlayProgress p{17, "level_3", 21, "lose", 0, 66, 1, 2, "boss"};
    TimeEachSave(state, [&](int n) {
        p.Time = n;
        SaveManager::Save("CurrentGamePlayProgress", p);
    });
    SaveManager::Close();
}
BENCHMARK(BM_SaveManagerSaveProgressRecord)->Iterations(20000);

// The same int save with each durability level: 0 = NORMAL (what the game uses), 1 = FULL.
void BM_StoreSetInt32(benchmark::State& state) {
    const auto sync = state.range(0) ? Engine::StoreSync::Full : Engine::StoreSync::Normal;
    auto r = Engine::Store::Open(FreshFolder(state.range(0) ? "store-full" : "store-normal"), sync);
    FillLikeAPlayedGame(*r.store);
    TimeEachSave(state, [&](int n) { r.store->SetInt32("VT_CA", n); });
}
BENCHMARK(BM_StoreSetInt32)->Arg(0)->Arg(1)->Iterations(5000);

void BM_StoreGetInt32(benchmark::State& state) {
    auto r = Engine::Store::Open(FreshFolder("store-get"));
    FillLikeAPlayedGame(*r.store);
    r.store->SetInt32("CurrentLevel", 9);
    for (auto _ : state) benchmark::DoNotOptimize(r.store->GetInt32("CurrentLevel", 1));
}
BENCHMARK(BM_StoreGetInt32);

// The saves of a won level (progress record, special skins, level, two task counters,
// location, money): 0 = each its own commit, 1 = one transaction, as the game saves them.
void BM_SaveManagerWonLevel(benchmark::State& state) {
    Engine::Log::SetEnabled(false);
    SaveManager::Open(FreshFolder(state.range(0) ? "won-together" : "won-apart"));
    FillLikeAPlayedGame(SaveManager::Store());
    Quillo::Scripts::Game::Analytics::CurrentGamePlayProgress p{17, "level_3", 21, "win", 0, 100, 1, 2, "boss"};
    auto win = [&](int n) {
        p.Time = n;
        SaveManager::Save("CurrentGamePlayProgress", p);
        SaveManager::Save("CurrentSpecialEnemySkinIndex", -1);
        SaveManager::Save("CurrentLevel", n + 2);
        SaveManager::Save("DailyTaskActiveAmountCompleteLevel", n);
        SaveManager::Save("DailyTaskActiveAmountEarnMoney", n * 70);
        SaveManager::Save("CurrentLocationIndex", n + 1);
        SaveManager::Save("VT_CA", static_cast<float>(n * 70));
    };
    if (state.range(0)) {
        TimeEachSave(state, [&](int n) {
            SaveManager::Transaction together;
            win(n);
        });
    } else {
        TimeEachSave(state, win);
    }
    SaveManager::Close();
}
BENCHMARK(BM_SaveManagerWonLevel)->Arg(0)->Arg(1)->Iterations(5000);

// Launch cost: open an existing store of a played game, including its integrity check.
void BM_StoreOpen(benchmark::State& state) {
    const std::string folder = FreshFolder("store-open");
    {
        auto r = Engine::Store::Open(folder);
        FillLikeAPlayedGame(*r.store);
    }
    for (auto _ : state) {
        auto r = Engine::Store::Open(folder);
        benchmark::DoNotOptimize(r.store.get());
    }
}
BENCHMARK(BM_StoreOpen)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
