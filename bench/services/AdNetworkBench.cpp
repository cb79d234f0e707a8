#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/services/ads/LocalAdNetwork.h"

#include <benchmark/benchmark.h>

using namespace Engine;

namespace {

// One headless frame while the full-screen advert is up (countdown, bar, layout of its
// widgets), against the same empty world without it.
void BM_FrameWithAdvert(benchmark::State& state) {
    Log::Sink previous = Log::SetSink([](LogLevel, std::string_view) {});
    {
        World world;
        AdNetwork::SetCurrent(std::make_unique<LocalAdNetwork>());
        auto& net = dynamic_cast<LocalAdNetwork&>(AdNetwork::Current());
        net.SetSdkKey("nYqBNt9QqF7oKx1sSkeSxW");
        net.InitializeSdk();
        net.LoadRewardedAd("unit");
        for (int i = 0; i < 90; ++i) world.Frame(1.0 / 60.0);
        if (state.range(0)) net.ShowRewardedAd("unit", "revive");
        for (auto _ : state) {
            world.Frame(1.0 / 60.0);
            // Keep the countdown from running out: the advert stays on screen.
            if (state.range(0) && net.AdvertRemaining() < 1) {
                state.PauseTiming();
                net.CloseAdvert();
                net.LoadRewardedAd("unit");
                for (int i = 0; i < 70; ++i) world.Frame(1.0 / 60.0);
                net.ShowRewardedAd("unit", "revive");
                state.ResumeTiming();
            }
        }
        AdNetwork::SetCurrent(nullptr);
    }
    Log::SetSink(std::move(previous));
}
BENCHMARK(BM_FrameWithAdvert)->Arg(0)->Arg(1);

}  // namespace
