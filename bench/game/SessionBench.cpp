// The level session's costs: building a location on the first frame (instantiate, the
// platform lists, switching far platforms off, counting enemies) for the authored first
// location and for a large generated one, and one enemy death with the bar listening.
#include "game/managers/GameDataManager.h"
#include "game/session/GameManager.h"
#include "game/session/SessionComponents.h"
#include "platform/assets/Resources.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using Quillo::Scripts::Game::Managers::GameDataManager;
using Quillo::Scripts::Game::Session::GameManager;

// Returns the JSON text of one location whose children are the platforms. Each platform holds a
// surface and two path points before its enemies, so BigLocation(12, 6) describes 12 platforms and
// 72 enemies.
std::string BigLocation(int platforms, int enemiesPerPlatform) {
    std::string j = R"({"name": "Big", "components": [{"type": "LocationManager", "locationData": "Locations Data/City"}], "children": [)";
    for (int p = 0; p < platforms; ++p) {
        // JSON allows no stray comma, so the separator goes in front of every platform but the
        // first: p = 0 adds an empty string, p = 1 adds ",".
        j += (p ? "," : "") + std::string(R"({"name": "Platform", "components": [{"type": "PlatformManager"}], "children": [)") +
             R"({"name": "Surface", "builder": "PlatformSurface", "components": [{"type": "PlatformTextureChanger"}]},)" +
             R"({"name": "A", "components": [{"type": "PathPoint"}]}, {"name": "B", "components": [{"type": "PathPoint", "pathPointType": "Enemies"}]})";
        // Three fixed children always come first, so each enemy can begin with a comma, and zero
        // enemies still leaves a valid array.
        for (int e = 0; e < enemiesPerPlatform; ++e)
            j += R"(, {"name": "Enemy", "children": [{"name": "Body"}, {"name": "Head"}], "components": [{"type": "EnemyController"}]})";
        j += "]}";
    }
    return j + "]}";
}

// The location reaches the manager through a static pointer, not an argument, so it is set before
// the first holder exists. The caller keeps ownership and must keep the template alive until this
// returns.
void BuildLevels(benchmark::State& state, const Engine::Template* location) {
    Engine::World world;
    GameDataManager::CurrentLocation = location;
    for (auto _ : state) {
        auto* holder = world.CreateObject("Game Manager");
        holder->AddComponent<GameManager>();
        world.Frame(1.0 / 60.0);
        benchmark::DoNotOptimize(GameManager::EnemiesCount);
        // The holder goes before the next pass adds another GameManager. The timer is not paused,
        // so this teardown is part of the reported time.
        world.DestroyImmediate(holder);
    }
    // The static outlives this call, while a parsed template dies with its caller; clearing it
    // leaves no dangling pointer for a later benchmark.
    GameDataManager::CurrentLocation = nullptr;
}

void Prepare() {
    Engine::Log::SetSink([](Engine::LogLevel, std::string_view) {});
    Engine::Resources::SetRoot(std::string(QUILLO_SOURCE_DIR) + "/assets");
    Quillo::Scripts::Game::Session::RegisterSessionComponents();
}

void BM_LevelBuildFirstLocation(benchmark::State& state) {
    Prepare();
    auto t = Engine::Resources::Load<Engine::Template>("Locations/Location 1");
    if (!t) return state.SkipWithError(t.error.c_str());
    BuildLevels(state, t.value);
}
BENCHMARK(BM_LevelBuildFirstLocation)->Unit(benchmark::kMicrosecond);

void BM_LevelBuildTwelvePlatformsOfSixEnemies(benchmark::State& state) {
    Prepare();
    auto t = Engine::Template::Parse(BigLocation(12, 6), "Big.json");
    if (!t) return state.SkipWithError(t.error.c_str());
    BuildLevels(state, t.value.get());
}
BENCHMARK(BM_LevelBuildTwelvePlatformsOfSixEnemies)->Unit(benchmark::kMicrosecond);

void BM_EnemyDie(benchmark::State& state) {
    Prepare();
    Engine::World world;
    auto* holder = world.CreateObject("Game Manager");
    holder->AddComponent<GameManager>();
    int redraws = 0;
    // The address of redraws serves as the handler's key, and the lambda writes to it by
    // reference, so the handler must not run after this function returns.
    GameManager::UpdateBar.Add(Engine::HandlerKey::Token(&redraws, 1), [&] { ++redraws; });
    // No world frame runs in the loop, so only the Invoke and what its handlers do before
    // returning are timed.
    for (auto _ : state) GameManager::EnemyDieAction.Invoke(false);
    benchmark::DoNotOptimize(redraws);
    GameManager::ResetStatics();
}
BENCHMARK(BM_EnemyDie);

}  // namespace
