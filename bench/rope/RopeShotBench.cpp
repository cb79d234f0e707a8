// The cost of ropes to the frame: a whole shot (template, two flights, landing, hinges)
// and one physics step with many ends flying, each casting its look-ahead ray, against
// the same scene with the ends at rest.
#include "game/interactables/ActiveObject.h"
#include "game/rope/EndOfRopeController.h"
#include "game/rope/RopeComponents.h"
#include "game/rope/RopeController.h"
#include "platform/assets/Resources.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"

#include <benchmark/benchmark.h>

#include <cmath>

#include <vector>

namespace {
using Quillo::Scripts::Game::Rope::RopeController;

const Engine::Template& RopeTemplate() {
    static const Engine::Template* t = [] {
        Engine::Resources::SetRoot(std::string(QUILLO_SOURCE_DIR) + "/assets");
        Quillo::Scripts::Game::Rope::RegisterRopeComponents();
        auto loaded = Engine::Resources::Load<Engine::Template>("Prefabs/Rope");
        return loaded.value;
    }();
    return *t;
}

// A ring of crates, half of them active, around the origin.
void Ring(Engine::World& world, int count, float radius) {
    for (int i = 0; i < count; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
        auto* go = world.CreateObject("Crate");
        go->transform()->SetPosition({radius * std::cos(a), 1, radius * std::sin(a)});
        go->AddComponent<Engine::BoxCollider>()->SetSize({1, 2, 1});
        auto* rb = go->AddComponent<Engine::RigidBody>();
        rb->SetIsKinematic(true);
        if (i % 2 == 0) go->AddComponent<Quillo::Scripts::Game::Interactables::ActiveObject>();
    }
}

void BM_ShotToConnectedRope(benchmark::State& state) {
    Engine::World world;
    Engine::Physics::SetGravity({0, 0, 0});
    Ring(world, 16, 8);
    const auto& t = RopeTemplate();
    int shot = 0;
    for (auto _ : state) {
        auto* rope = Engine::Instantiate(t)->GetComponent<RopeController>();
        rope->transform()->SetPosition({0, 1, 0});
        rope->Initialize();
        const float a = 6.2831853f * static_cast<float>(shot % 16) / 16.f;
        rope->Shoot({std::cos(a), 0, std::sin(a)});
        rope->Shoot({-std::cos(a), 0, -std::sin(a)});
        while (rope->HitCount() < 2 && !rope->IsDestroyed()) world.Frame(Engine::Time::fixedDeltaTime());
        rope->DestroyRope();
        world.Frame(Engine::Time::fixedDeltaTime());
        ++shot;
    }
    Engine::Physics::SetGravity({0, -9.81f, 0});
}
BENCHMARK(BM_ShotToConnectedRope)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// range(0): 1 = ends flying, 0 = the same ropes held still.
void BM_StepWithRopes(benchmark::State& state) {
    Engine::World world;
    Engine::Physics::SetGravity({0, 0, 0});
    Ring(world, 16, 40);  // far enough that nothing lands during the measurement
    const auto& t = RopeTemplate();
    std::vector<RopeController*> ropes;
    for (int i = 0; i < 32; ++i) {
        auto* rope = Engine::Instantiate(t)->GetComponent<RopeController>();
        rope->transform()->SetPosition({0, 1 + 0.5f * static_cast<float>(i), 0});
        ropes.push_back(rope);
    }
    int frames = 0;
    for (auto _ : state) {
        if (frames % 20 == 0 && state.range(0) == 1) {
            state.PauseTiming();
            // Fresh flights every 20 steps, before the 0.5 s flight would end in a miss.
            for (std::size_t i = 0; i < ropes.size(); ++i) {
                if (ropes[i]->IsDestroyed()) continue;
                ropes[i]->First()->Shoot({std::cos(static_cast<float>(i)), 0, std::sin(static_cast<float>(i))});
                ropes[i]->First()->transform()->SetPosition(ropes[i]->transform()->position());
            }
            state.ResumeTiming();
        }
        world.Frame(Engine::Time::fixedDeltaTime());
        ++frames;
    }
    Engine::Physics::SetGravity({0, -9.81f, 0});
}
BENCHMARK(BM_StepWithRopes)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
