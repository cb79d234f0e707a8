// One headless frame (logic and physics) on a busy platform: a machine gun firing, a
// catapult, two wheels, a pendulum, two rolling hazards and six robots. Each run plays
// the same 60 s of frames and reports the median and 99th percentile frame; run with the
// gun on and off, the difference is the bullets' share.
#include "framework/state/GameStateManager.h"
#include "game/GameComponents.h"
#include "game/locations/IActivable.h"
#include "game/obstacles/DangerousObstacleController.h"
#include "game/obstacles/MiniGunController.h"
#include "game/obstacles/WheelController.h"
#include "platform/assets/Resources.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

Engine::GameObject* Put(const std::string& prefab, const Engine::Vector3& at, float yaw = 0) {
    auto made = Engine::InstantiateResource(prefab);
    if (!made.value) return nullptr;
    made.value->transform()->SetPosition(at);
    made.value->transform()->SetRotation(Engine::EulerDegrees({0, yaw, 0}));
    return made.value;
}

void BusyPlatformFrames(benchmark::State& state) {
    static const bool ready = [] {
        Engine::Resources::SetRoot(std::string(QUILLO_SOURCE_DIR) + "/assets");
        Quillo::Scripts::Game::RegisterGameComponents();
        return true;
    }();
    (void)ready;
    const bool gunOn = state.range(0) != 0;
    constexpr int kFrames = 3600;
    std::vector<double> all;
    for (auto _ : state) {
        state.PauseTiming();
        Vantor::Scripts::Systems::State::GameStateManager::SetCurrentState(Vantor::Scripts::Systems::State::GameState::Game);
        Engine::World world;
        Put("Prefabs/Platform", {0, 0, 0});
        // The gun fires across the platform's back, the catapult along its side.
        Engine::GameObject* gun = Put("Prefabs/Machine Gun", {2.6f, 0, 4.4f}, -90);
        Engine::GameObject* catapult = Put("Prefabs/Catapult", {-2.4f, 0, -3}, 0);
        Engine::GameObject* wheels[] = {Put("Prefabs/Wheel", {1.9f, 0, -2}), Put("Prefabs/Wheel", {-1.9f, 0, 1})};
        Engine::GameObject* pendulum = Put("Prefabs/Pendulum", {0, 0, 0.5f});
        Engine::GameObject* balls[] = {Put("Prefabs/Spiked Ball", {-0.8f, 0.5f, 3}), Put("Prefabs/Spiked Ball", {1, 0.5f, 2.5f})};
        for (int i = 0; i < 6; ++i) Put("Prefabs/Enemy", {-1.5f + 0.6f * i, 0, 3.2f + (i % 2) * 0.8f}, 180);
        auto* character = world.CreateObject("Character");
        character->transform()->SetPosition({0, 0, -60});  // far: the balls roll all minute
        world.Frame(1.0 / 60.0);
        for (Engine::GameObject* m : {gun, catapult, wheels[0], wheels[1], pendulum})
            for (auto* a : m->GetComponents<Quillo::Scripts::Game::Locations::IActivable>())
                if (m != gun || gunOn) a->Activate(true);
        for (Engine::GameObject* b : balls)
            b->GetComponent<Quillo::Scripts::Game::Obstacles::DangerousObstacleController>()->ActivateObstacle(character->transform());
        state.ResumeTiming();
        for (int f = 0; f < kFrames; ++f) {
            const auto t0 = std::chrono::steady_clock::now();
            world.Frame(1.0 / 60.0);
            all.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
        }
    }
    std::sort(all.begin(), all.end());
    state.counters["median_us"] = all[all.size() / 2];
    state.counters["p99_us"] = all[all.size() * 99 / 100];
    state.counters["max_us"] = all.back();
}
BENCHMARK(BusyPlatformFrames)->ArgName("gun")->Arg(1)->Arg(0)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
