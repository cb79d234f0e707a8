// A launch meeting a large outbox file (an old build's, or weeks offline): opening it and
// delivering what it holds to Firebase. The work must grow linearly with the rows, and the
// capacity keeps what is delivered bounded however many rows the file held. Run from a
// folder on the disk the game uses (./bench-analytics-data, or $QUILLO_BENCH_DIR).
#include "platform/services/analytics/AnalyticsClients.h"
#include "platform/services/analytics/AnalyticsOutbox.h"
#include "platform/services/analytics/AnalyticsServices.h"
#include "platform/store/Store.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

fs::path BenchRoot() {
    const char* base = std::getenv("QUILLO_BENCH_DIR");
    return fs::path(base && *base ? base : "bench-analytics-data");
}

// An outbox file of `rows` Firebase events, written once per size and copied per run.
fs::path OutboxOf(long rows) {
    const fs::path folder = BenchRoot() / ("outbox-" + std::to_string(rows));
    if (fs::exists(folder / "ready")) return folder;
    fs::remove_all(folder);
    fs::create_directories(folder);
    {
        auto opened = Engine::Store::Open(folder.string(), Engine::StoreSync::Normal, Engine::AnalyticsOutbox::FileName);
        char key[48];
        for (long i = 1; i <= rows; ++i) {
            std::snprintf(key, sizeof key, "Firebase/%020ld", i);
            opened.store->SetJson(key, {{"name", "level_start"}, {"params", {{"level_number", std::to_string(i % 50)}}}});
        }
    }
    std::FILE* f = std::fopen((folder / "ready").c_str(), "w");
    if (f) std::fclose(f);
    return folder;
}

void BM_OpenAndDeliverLargeOutbox(benchmark::State& state) {
    const long rows = state.range(0);
    const fs::path source = OutboxOf(rows);
    const fs::path work = BenchRoot() / "outbox-work";
    std::size_t delivered = 0;
    const auto key = Engine::HandlerKey::Token(&delivered, 1);
    Engine::AnalyticsServices::onDelivered.Add(key, [&](const Engine::AnalyticsDelivery&) { ++delivered; });
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(work);
        fs::create_directories(work);
        for (const auto& e : fs::directory_iterator(source))
            if (e.path().filename() != "ready") fs::copy_file(e.path(), work / e.path().filename());
        delivered = 0;
        state.ResumeTiming();
        Engine::AnalyticsServices::Open(work.string());
        Engine::LocalFirebaseClient firebase;
        firebase.Dispatch();
        Engine::AnalyticsServices::Close();
    }
    Engine::AnalyticsServices::onDelivered.Remove(key);
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["delivered"] = static_cast<double>(delivered);
}
BENCHMARK(BM_OpenAndDeliverLargeOutbox)->Arg(1000)->Arg(5000)->Arg(20000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
