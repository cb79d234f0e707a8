// Engine core costs: one frame of many updating objects, object creation and teardown.
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

#include <benchmark/benchmark.h>

namespace {
struct Spinner : Engine::Behaviour {
    float angle = 0;
    void Update() override {
        // A fixed step of 1.44 per update, independent of frame time, so the position changes and
        // the transform is really written every frame.
        angle += 90.f * 0.016f;
        transform()->SetLocalPosition({angle * 0.001f, 0, 0});
    }
};

void BM_FrameOfUpdatingObjects(benchmark::State& state) {
    Engine::World world;
    for (int i = 0; i < state.range(0); ++i) world.CreateObject("Spinner " + std::to_string(i))->AddComponent<Spinner>();
    // One untimed frame takes the first-frame work of the new objects out of the measurement.
    world.Frame(1.0 / 60.0);
    for (auto _ : state) world.Frame(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameOfUpdatingObjects)->Arg(1000)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_CreateAndDestroyHierarchy(benchmark::State& state) {
    Engine::World world;
    for (auto _ : state) {
        auto* root = world.CreateObject("Root");
        // Destroying the root takes its 200 children along, so each iteration creates and removes
        // 201 objects and 200 components, and both halves are timed.
        for (int i = 0; i < 200; ++i) world.CreateObject("Child", root->transform())->AddComponent<Spinner>();
        world.DestroyImmediate(root);
    }
}
BENCHMARK(BM_CreateAndDestroyHierarchy)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
}  // namespace

BENCHMARK_MAIN();
