// Frame rate of the rendered test scene at 720x1280 under SDL's offscreen driver. glFinish
// ends every frame: offscreen swaps do not wait for the GPU, so without it we would time
// command submission only.
#include "platform/render/OffscreenGL.h"
#include "platform/render/SmokeScene.h"

#include "platform/render/GLES3Renderer.h"
#include "platform/render/GLWindow.h"
#include "platform/render/Screen.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

using namespace Engine;

namespace {

void RenderSmokeScene(benchmark::State& state) {
    std::string error;
    QuilloTest::OffscreenGL gl;
    if (!gl.Open(error)) {
        state.SkipWithError(("no GL context: " + error).c_str());
        return;
    }
    auto& window = gl.window;
    auto& renderer = gl.renderer;
    {
        QuilloTest::SmokeScene scene;
        World world;
        world.SetRendering(true);
        world.GetSystem<RenderSystem>().SetRenderer(renderer.get());
        scene.Build(world, static_cast<int>(state.range(0)));
        for (int i = 0; i < 5; ++i) world.Frame(1.0 / 60);  // uploads and shader warm-up
        renderer->Finish();
        for (auto _ : state) {
            world.Frame(1.0 / 60);
            renderer->Finish();
            window->Swap();
        }
        state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
        state.counters["drawCalls"] = renderer->stats().drawCalls;
        state.counters["meshes"] = renderer->stats().meshDraws;
    }
    renderer.reset();
    window.reset();
    RenderSettings::Reset();
}
BENCHMARK(RenderSmokeScene)->Arg(40)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// The same frame through the null renderer: what rendering costs the CPU side alone.
void BuildViewsHeadless(benchmark::State& state) {
    Screen::Reset();
    QuilloTest::SmokeScene scene;
    World world;
    world.SetRendering(true);
    scene.Build(world, static_cast<int>(state.range(0)));
    for (auto _ : state) world.Frame(1.0 / 60);
    RenderSettings::Reset();
}
BENCHMARK(BuildViewsHeadless)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
