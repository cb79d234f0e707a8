// Progression's costs: the launch step (sounds, saved values, data assets, skins, the
// location template, tasks) with a warm and a cold resource cache, and the operations a
// level end and a shop purchase run, each of which writes to the save store. The store
// lives in ./bench-game-data (or $QUILLO_BENCH_DIR); run it on the disk the game uses.
#include "framework/bus/PubSubManager.h"
#include "framework/save/SaveManager.h"
#include "game/managers/GameDataManager.h"
#include "platform/assets/Resources.h"
#include "platform/core/Log.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;
using Quillo::Scripts::Game::Managers::GameDataManager;
using Vantor::Scripts::Systems::PubSub::PubSubManager;
using Vantor::Scripts::Systems::Save::SaveManager;

namespace {

struct Setup {
    Setup() {
        const char* base = std::getenv("QUILLO_BENCH_DIR");
        const fs::path p = fs::path(base && *base ? base : "bench-game-data") / "progression";
        fs::remove_all(p);
        fs::create_directories(p);
        SaveManager::Open(p.string());
        Engine::Resources::SetRoot(std::string(QUILLO_SOURCE_DIR) + "/assets");
        Engine::Log::SetSink([](Engine::LogLevel, std::string_view) {});
    }
};

void Relaunch() {
    PubSubManager::ResetStatics();
    GameDataManager::ResetStatics();
    GameDataManager::Initialize();
}

void BM_LaunchWarmCache(benchmark::State& state) {
    static Setup setup;
    Relaunch();
    for (auto _ : state) Relaunch();
}
BENCHMARK(BM_LaunchWarmCache)->Unit(benchmark::kMicrosecond);

void BM_LaunchColdCache(benchmark::State& state) {
    static Setup setup;
    for (auto _ : state) {
        Engine::Resources::Clear();
        Relaunch();
    }
}
BENCHMARK(BM_LaunchColdCache)->Unit(benchmark::kMicrosecond);

void BM_LevelComplete(benchmark::State& state) {
    static Setup setup;
    Relaunch();
    for (auto _ : state) GameDataManager::LevelComplete();
}
BENCHMARK(BM_LevelComplete)->Unit(benchmark::kMicrosecond);

void BM_ChangeSkin(benchmark::State& state) {
    static Setup setup;
    Relaunch();
    int i = 0;
    for (auto _ : state) GameDataManager::ChangeSkin(i++ % 4);
}
BENCHMARK(BM_ChangeSkin)->Unit(benchmark::kMicrosecond);

void BM_LocationIndexForLevel(benchmark::State& state) {
    static Setup setup;
    Relaunch();
    int level = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(GameDataManager::LocationIndexForLevel(level));
        level = level % 1000 + 1;
    }
}
BENCHMARK(BM_LocationIndexForLevel);

}  // namespace

BENCHMARK_MAIN();
