// What one analytics event costs its sender on a real outbox file: the client buffers it
// (one committed write) and, when it flushes, delivers it (one delete). AppMetrica pays
// both inside the send; the batching clients pay the delete at the frame's end. Run from
// a folder on the disk the game uses: the outbox is made in ./bench-analytics-data, or
// $QUILLO_BENCH_DIR.
#include "platform/services/analytics/AnalyticsClients.h"
#include "platform/services/analytics/AnalyticsServices.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string FreshFolder(const std::string& tag) {
    const char* base = std::getenv("QUILLO_BENCH_DIR");
    const fs::path p = fs::path(base && *base ? base : "bench-analytics-data") / tag;
    fs::remove_all(p);
    fs::create_directories(p);
    return p.string();
}

const nlohmann::ordered_json kLevelFinish = {{"level_number", 12}, {"level_name", "level_12"}, {"level_count", 30},
                                     {"result", "win"},    {"time", 41},                {"progress", 100},
                                     {"continue", 0},      {"level_loop", 1},           {"level_type", "normal"}};

// Report and flush at once, as the AppMetrica provider does for every event.
void BM_AppMetricaReportAndFlush(benchmark::State& state) {
    Engine::AnalyticsServices::Open(FreshFolder("appmetrica"));
    Engine::LocalAppMetricaClient client;
    client.Activate({});
    for (auto _ : state) {
        client.ReportEvent("level_finish", kLevelFinish);
        client.SendEventsBuffer();
    }
    Engine::AnalyticsServices::Close();
}
BENCHMARK(BM_AppMetricaReportAndFlush)->Unit(benchmark::kMicrosecond);

// A frame's flush with nothing waiting: what every frame pays.
void BM_IdleFrameFlush(benchmark::State& state) {
    Engine::AnalyticsServices::Open(FreshFolder("idle"));
    for (auto _ : state) Engine::AnalyticsServices::Tick();
    Engine::AnalyticsServices::Close();
}
BENCHMARK(BM_IdleFrameFlush)->Unit(benchmark::kNanosecond);

}  // namespace
