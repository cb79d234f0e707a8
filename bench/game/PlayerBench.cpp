// What the player costs a frame: a tap turned into a rope's first end in flight (ray from
// the camera, the rope made from its template), and the fight's threat check over a
// platform's enemies, which runs on every death and every revive.
#include "framework/state/GameStateManager.h"
#include "game/GameComponents.h"
#include "game/locations/LocationManager.h"
#include "game/player/PlayerMoveController.h"
#include "game/player/PlayerShootController.h"
#include "game/rope/RopeController.h"
#include "platform/assets/Resources.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {
using Vantor::Scripts::Systems::State::GameState;
using Vantor::Scripts::Systems::State::GameStateManager;
using namespace Quillo::Scripts::Game;

void Setup() {
    static const bool once = [] {
        Engine::Resources::SetRoot(std::string(QUILLO_SOURCE_DIR) + "/assets");
        RegisterGameComponents();
        return true;
    }();
    (void)once;
}

void Frame(Engine::World& world) {
    Engine::Input::BeginFrame();
    world.Frame(1.0 / 60.0);
    Engine::Input::EndFrame();
}

void BM_TapToFlyingFirstEnd(benchmark::State& state) {
    Setup();
    Engine::World world;
    Engine::InstantiateResource("Prefabs/Player");
    auto* shooter = world.FindObjectOfType<Player::PlayerShootController>();
    auto* post = world.CreateObject("Post");
    post->transform()->SetPosition({0, 1, 6});
    post->AddComponent<Engine::BoxCollider>()->SetSize({1, 2, 1});
    // Without a launched game the level reads as the first, so the lesson's first tap (on
    // an "Enemy") is the one that shoots.
    post->SetTag("Enemy");
    GameStateManager::SetCurrentState(GameState::Game);
    shooter->SetCanShoot(true);
    Frame(world);
    const Engine::Vector3 s = Engine::Camera::main()->WorldToScreenPoint({0, 1, 6});
    int made = 0;
    for (auto _ : state) {
        Engine::Input::InjectPointerDown(s.x, s.y);
        Engine::Input::InjectPointerUp(s.x, s.y);
        Frame(world);
        benchmark::DoNotOptimize(shooter->currentRope.get());
        state.PauseTiming();
        made += shooter->currentRope ? 1 : 0;
        if (auto* rope = shooter->currentRope.get()) rope->DestroyRope();
        shooter->currentRope = {};
        shooter->shootCount = 0;
        shooter->waitHit = false;
        Frame(world);
        state.ResumeTiming();
    }
    // Every tap must have made a rope, or the figure measures nothing.
    state.counters["ropes per tap"] = static_cast<double>(made) / static_cast<double>(state.iterations());
    GameStateManager::ResetStatics();
}
BENCHMARK(BM_TapToFlyingFirstEnd)->Unit(benchmark::kMicrosecond);

void BM_ThreatCheck(benchmark::State& state) {
    Setup();
    Engine::World world;
    std::string j = R"({"name": "L", "components": [{"type": "LocationManager"}], "children": [{"name": "P", "components": [{"type": "PlatformManager"}], "children": [{"name": "Point", "components": [{"type": "PathPoint", "pathPointType": "Enemies"}]})";
    for (int i = 0; i < state.range(0); ++i) j += R"(, {"name": "E", "components": [{"type": "EnemyController"}]})";
    j += "]}]}";
    auto t = Engine::Template::Parse(j, "Bench.json");
    auto* location = Engine::Instantiate(*t.value)->GetComponent<Locations::LocationManager>();
    Engine::InstantiateResource("Prefabs/Player");
    auto* move = world.FindObjectOfType<Player::PlayerMoveController>();
    move->Initialize(location);
    GameStateManager::ResetStatics();  // outside the game the check only allows shooting
    for (auto _ : state) {
        move->CheckDanger();
        benchmark::DoNotOptimize(move->IsFighting());
    }
}
BENCHMARK(BM_ThreatCheck)->Arg(6)->Arg(60)->Unit(benchmark::kNanosecond);

}  // namespace
