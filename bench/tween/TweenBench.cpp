#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace Engine;

// One frame of 1,000 running move tweens (the tween phase dominates; nothing else runs).
static void BM_ThousandMoveTweensPerFrame(benchmark::State& state) {
    World world;
    const int n = static_cast<int>(state.range(0));
    std::vector<Transform*> ts;
    for (int i = 0; i < n; ++i) ts.push_back(world.CreateObject("t")->transform());
    for (int i = 0; i < n; ++i)
        Tweens::Move(ts[static_cast<std::size_t>(i)], Vector3(i, 1, 2), 1.f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
    world.Frame(1.0 / 60.0);
    for (auto _ : state) world.Frame(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ThousandMoveTweensPerFrame)->Arg(1000);

// The same frame with an empty world, to separate the tweens' cost from the frame's.
static void BM_EmptyFrame(benchmark::State& state) {
    World world;
    for (int i = 0; i < 1000; ++i) world.CreateObject("t");
    for (auto _ : state) world.Frame(1.0 / 60.0);
}
BENCHMARK(BM_EmptyFrame);

// Creating and finishing short tweens: the cost of churn (slot reuse, callbacks).
static void BM_CreateAndCompleteTweens(benchmark::State& state) {
    World world;
    Transform* t = world.CreateObject("t")->transform();
    int done = 0;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) Tweens::Move(t, Vector3(1, 0, 0), 0.f).OnComplete([&done] { ++done; });
        world.Frame(1.0 / 60.0);
    }
    benchmark::DoNotOptimize(done);
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_CreateAndCompleteTweens);

BENCHMARK_MAIN();
