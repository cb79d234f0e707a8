/*
 * Times one log call with and without a live DebugConsole, a console variable set by name, and one
 * recorded haptic. Both log cases install the same empty sink, so the gap between their results is
 * what the console adds.
 */
#include "platform/core/Log.h"
#include "platform/services/console/DebugConsole.h"
#include "platform/services/haptics/Haptics.h"

#include <benchmark/benchmark.h>

using namespace Engine;

namespace {

// What every log line costs once the console's log view is capturing.
void BM_LogLineCaptured(benchmark::State& state) {
    Log::Sink previous = Log::SetSink([](LogLevel, std::string_view) {});
    {
        // The inner block destroys the console before the saved sink is put back, so its
        // destructor cannot disturb the restored one.
        DebugConsole console;
        for (auto _ : state) Log::Info("Level 12 started: 4 enemies, 1 boss");
    }
    Log::SetSink(std::move(previous));
}
BENCHMARK(BM_LogLineCaptured);

void BM_LogLineUncaptured(benchmark::State& state) {
    Log::Sink previous = Log::SetSink([](LogLevel, std::string_view) {});
    for (auto _ : state) Log::Info("Level 12 started: 4 enemies, 1 boss");
    Log::SetSink(std::move(previous));
}
BENCHMARK(BM_LogLineUncaptured);

// Automation sets a variable by name among the game's dozen entries.
void BM_SetVariableByName(benchmark::State& state) {
    DebugConsole console(false);
    for (int i = 0; i < 6; ++i) console.RegisterAction("Action " + std::to_string(i), [] {});
    for (const char* n : {"Money Amount", "Level", "SpecialRope", "Enemy Skin"}) console.RegisterInt(n, 0);
    console.RegisterEnum("Task Type", {"A", "B", "C", "D", "E", "F"});
    int v = 0;
    console.FindVariable("Enemy Skin")->onChanged.Add(HandlerKey::Token(&v, 1), [](int) {});
    // The value runs 1 to 7, then 0 (8 & 7), so every call differs from the value before it.
    for (auto _ : state) benchmark::DoNotOptimize(console.SetVariable("Enemy Skin", ++v & 7));
}
BENCHMARK(BM_SetVariableByName);

void BM_HapticRecorded(benchmark::State& state) {
    Log::SetEnabled(false);
    DesktopHaptics h;
    for (auto _ : state) {
        h.Play(HapticType::LightImpact);
        // Bounds memory over long runs; the rare clear is timed too.
        if (h.records().size() > 100000) h.Clear();
    }
    Log::SetEnabled(true);
}
BENCHMARK(BM_HapticRecorded);

}  // namespace


