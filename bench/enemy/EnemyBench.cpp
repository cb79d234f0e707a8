// The enemies' share of a frame: standing robots copying their animated skeletons,
// walking robots watching the way ahead, and one rope kill from impact to ragdoll.
#include "game/data/SaveKeys.h"
#include "framework/save/SaveManager.h"
#include "framework/state/GameStateManager.h"
#include "game/managers/GameDataManager.h"
#include "game/builders/ContentBuilders.h"
#include "game/enemy/EnemyComponents.h"
#include "game/enemy/EnemyController.h"
#include "game/interactables/BodyController.h"
#include "platform/assets/Resources.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <vector>

namespace {
using Quillo::Scripts::Game::Enemy::EnemyController;
using State = Vantor::Scripts::Systems::State::GameStateManager;

// Doubles as the one-time setup for this benchmark program: the resource root, content builders
// and enemy components must be in place before the prefab loads. The static initialiser runs them
// in that order on the first call, and later calls return the same template.
const Engine::Template& EnemyTemplate() {
    static const Engine::Template* t = [] {
        Engine::Resources::SetRoot(std::string(QUILLO_SOURCE_DIR) + "/assets");
        Quillo::Scripts::Game::Builders::RegisterContentBuilders();
        Quillo::Scripts::Game::Enemy::RegisterEnemyComponents();
        return Engine::Resources::Load<Engine::Template>("Prefabs/Enemy").value;
    }();
    return *t;
}

// Spawns the robots 2 units apart along x, so 24 of them reach x = 46. Instantiate is given no
// world, so the caller must have one alive first. The returned pointers are valid only while that
// world keeps the objects.
std::vector<EnemyController*> Row(int count) {
    std::vector<EnemyController*> out;
    for (int i = 0; i < count; ++i) {
        Engine::GameObject* go = Engine::Instantiate(EnemyTemplate());
        go->transform()->SetPosition({static_cast<float>(i) * 2.0f, 0, 0});
        out.push_back(go->GetComponent<EnemyController>());
    }
    return out;
}

void BM_FrameWithStandingEnemies(benchmark::State& state) {
    Engine::World world;
    auto enemies = Row(static_cast<int>(state.range(0)));
    // Untimed frames let the new robots get past their start-up work before measuring.
    for (int i = 0; i < 3; ++i) world.Frame(1.0 / 60.0);
    for (auto _ : state) world.Frame(1.0 / 60.0);
}
BENCHMARK(BM_FrameWithStandingEnemies)->Arg(6)->Arg(24)->Unit(benchmark::kMicrosecond);

void BM_FrameWithWalkingEnemies(benchmark::State& state) {
    Engine::World world;
    auto enemies = Row(static_cast<int>(state.range(0)));
    auto* character = world.CreateObject("Character");
    // The target stands 1000 units ahead, leaving the robots a long way to walk while frames are
    // timed.
    character->transform()->SetPosition({0, 0, 1000});
    // The robots get one frame to start before they are activated, then three more to settle into
    // walking.
    world.Frame(1.0 / 60.0);
    for (auto* e : enemies) e->ActivateEnemy(character->transform());
    for (int i = 0; i < 3; ++i) world.Frame(1.0 / 60.0);
    for (auto _ : state) world.Frame(1.0 / 60.0);
}
BENCHMARK(BM_FrameWithWalkingEnemies)->Arg(6)->Arg(24)->Unit(benchmark::kMicrosecond);

void BM_RopeKillToRagdoll(benchmark::State& state) {
    // The game state is static and outlives each world, so it is set once here and reset after the
    // loop to keep it from leaking into the next benchmark.
    State::SetCurrentState(Vantor::Scripts::Systems::State::GameState::Game);
    for (auto _ : state) {
        // A kill can't be repeated on the same robot, so every iteration builds a new world.
        // Manual timing leaves that construction and the teardown out of the figure.
        Engine::World world;
        auto enemies = Row(1);
        world.Frame(1.0 / 60.0);
        // The hit enters through a body part rather than through EnemyController::Hit, so the
        // route from part to robot is included in the time.
        auto* part = enemies[0]->RigidBodies()[0]->gameObject()->GetComponent<Quillo::Scripts::Game::Interactables::BodyController>();
        const auto start = std::chrono::steady_clock::now();
        part->Activate(4, Quillo::Scripts::Game::Interactables::TagType::Rope);
        world.Frame(1.0 / 60.0);
        benchmark::DoNotOptimize(enemies[0]->IsDead());
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    State::ResetStatics();
}
BENCHMARK(BM_RopeKillToRagdoll)->UseManualTime()->Unit(benchmark::kMicrosecond);

const Engine::Template& BossTemplate() {
    // Called for its side effects: without the resource root and registrations it sets up, the
    // boss prefab could not be loaded.
    EnemyTemplate();
    static const Engine::Template* t = Engine::Resources::Load<Engine::Template>("Prefabs/Enemy Boss").value;
    return *t;
}

// One frame while a boss blends from where it lay back to its animated pose (every bone
// set in world space, the animator playing the get-up); knocking it down again and waiting
// until it rises are not timed.
void BM_BossGetUpBlendFrame(benchmark::State& state) {
    // The boss's level: on the first two a lying robot dies after 3 s, before it could rise.
    const auto folder = std::filesystem::temp_directory_path() / "quillo-bench-enemy";
    // Progress left by an earlier run is removed first. The level must then be saved before
    // GameDataManager::Initialize, which picks up saved values, and EnemyTemplate must run before
    // it to set the resource root.
    std::filesystem::remove_all(folder);
    Vantor::Scripts::Systems::Save::SaveManager::Open(folder.string());
    Vantor::Scripts::Systems::Save::SaveManager::Save<int>(Quillo::Scripts::Game::Data::SaveKeys::CurrentLevel, 10);
    EnemyTemplate();
    Quillo::Scripts::Game::Managers::GameDataManager::Initialize();
    State::SetCurrentState(Vantor::Scripts::Systems::State::GameState::Game);
    Engine::World world;
    auto* ground = world.CreateObject("Ground");
    // The box is 1 unit high and centred at -0.5, which puts its top surface at y = 0.
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<Engine::BoxCollider>()->SetSize({100, 1, 100});
    auto* boss = Engine::Instantiate(BossTemplate())->GetComponent<EnemyController>();
    world.Frame(1.0 / 60.0);
    for (auto _ : state) {
        // The blend is under way only while the boss is getting up with physics off. In any other
        // state, this untimed block brings it back to that point, so consecutive timed frames can
        // belong to the same rise.
        if (!boss->IsGettingUp() || boss->PhysicIsActive()) {
            if (boss->IsUp()) boss->Hit(Quillo::Scripts::Game::Interactables::TagType::Saw);
            // A boss out of points (or one the first levels' 3 s rule took) is replaced.
            if (boss->IsDead() || boss->HealthPoints() <= 1) {
                // The old pointer is dead after this call and must be reassigned before any use.
                // The replacement gets one frame to start before it is hit.
                Engine::World::Current().DestroyImmediate(boss->gameObject());
                boss = Engine::Instantiate(BossTemplate())->GetComponent<EnemyController>();
                world.Frame(1.0 / 60.0);
                boss->Hit(Quillo::Scripts::Game::Interactables::TagType::Saw);
            }
            // Waits for the blend to begin, but for no more than 600 frames, or 10 simulated
            // seconds, so a boss that stays down can't hang the run.
            for (int i = 0; i < 600 && !(boss->IsGettingUp() && !boss->PhysicIsActive()); ++i) world.Frame(1.0 / 60.0);
        }
        const auto start = std::chrono::steady_clock::now();
        world.Frame(1.0 / 60.0);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    State::ResetStatics();
    Quillo::Scripts::Game::Managers::GameDataManager::ResetStatics();
    // The store is closed before its folder is deleted.
    Vantor::Scripts::Systems::Save::SaveManager::Close();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_BossGetUpBlendFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Freezing a walking robot into one block, then its death and shattering into pieces,
// each to the end of the next frame.
void BM_FreezeAndShatter(benchmark::State& state) {
    State::SetCurrentState(Vantor::Scripts::Systems::State::GameState::Game);
    for (auto _ : state) {
        Engine::World world;
        auto enemies = Row(1);
        world.Frame(1.0 / 60.0);
        const auto start = std::chrono::steady_clock::now();
        // The order matters: the robot has to be frozen before the hit for its death to be the
        // shattering kind. The timed span covers both calls and the two frames that follow them,
        // while building and destroying the world stay outside it.
        enemies[0]->ActivateIce();
        world.Frame(1.0 / 60.0);
        enemies[0]->Hit(Quillo::Scripts::Game::Interactables::TagType::Saw);
        world.Frame(1.0 / 60.0);
        benchmark::DoNotOptimize(enemies[0]->IsDead());
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    State::ResetStatics();
}
BENCHMARK(BM_FreezeAndShatter)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
