// Loading the interface font: the game's cut against the whole system file it is cut from
// (where that is installed). The font keeps its file in memory, so the file size is also
// what it costs in resident memory.
#include "platform/ui/Font.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

using Engine::UI::Font;

void LoadFont(benchmark::State& state, const std::string& path) {
    if (!std::filesystem::exists(path)) {
        state.SkipWithError(("missing " + path).c_str());
        return;
    }
    for (auto _ : state) {
        std::string error;
        auto f = Font::Load(path, 0, error);
        benchmark::DoNotOptimize(f.get());
    }
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(path));
}

void BM_FontLoadShipped(benchmark::State& state) { LoadFont(state, Font::DefaultPath()); }
void BM_FontLoadSystemFile(benchmark::State& state) { LoadFont(state, "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"); }
BENCHMARK(BM_FontLoadShipped)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FontLoadSystemFile)->Unit(benchmark::kMicrosecond);

}  // namespace
