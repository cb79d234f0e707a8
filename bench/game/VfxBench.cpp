// The effects' costs in a frame: the effects template waking (every effect's layers built
// from their recipes), one frame while a robot explosion burns (particles stepped and
// copied into billboards), and a frame in the middle of the boss fireworks. Drawing is
// the null renderer's, so this is the CPU side only.
#include "game/GameComponents.h"
#include "game/vfx/VfxManager.h"
#include "platform/assets/Resources.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

using Quillo::Scripts::Game::Vfx::VfxManager;

namespace {

struct Scene {
    Scene() {
        Engine::Log::SetSink([](Engine::LogLevel, std::string_view) {});
        Engine::Resources::SetRoot(std::string(QUILLO_SOURCE_DIR) + "/assets");
        Quillo::Scripts::Game::RegisterGameComponents();
        world = std::make_unique<Engine::World>();
        effects = Engine::Resources::Load<Engine::Template>("Prefabs/Vfx").value;
    }
    ~Scene() {
        VfxManager::ResetStatics();
        world.reset();
    }
    std::unique_ptr<Engine::World> world;
    const Engine::Template* effects = nullptr;
};

void BM_EffectsTemplateWakes(benchmark::State& state) {
    Scene s;
    for (auto _ : state) {
        Engine::GameObject* go = Engine::Instantiate(*s.effects);
        benchmark::DoNotOptimize(go);
        state.PauseTiming();
        s.world->Destroy(go);
        s.world->Frame(1.0 / 60.0);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EffectsTemplateWakes)->Unit(benchmark::kMicrosecond);

void BM_FrameWithAnExplosion(benchmark::State& state) {
    Scene s;
    Engine::Instantiate(*s.effects);
    int frame = 0;
    for (auto _ : state) {
        // A fresh blast every 40 frames, so the frames measured cover its whole life.
        if (frame++ % 40 == 0) VfxManager::Explosion({0, 1, 3});
        s.world->Frame(1.0 / 60.0);
    }
}
BENCHMARK(BM_FrameWithAnExplosion)->Unit(benchmark::kMicrosecond);

void BM_FrameOfTheFireworks(benchmark::State& state) {
    Scene s;
    Engine::Instantiate(*s.effects);
    Engine::GameObject* finish = s.world->CreateObject("Finish");
    finish->transform()->SetPosition({0, 0, 28});
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 180 == 0) VfxManager::Firework(finish->transform());
        s.world->Frame(1.0 / 60.0);
    }
}
BENCHMARK(BM_FrameOfTheFireworks)->Unit(benchmark::kMicrosecond);

}  // namespace
