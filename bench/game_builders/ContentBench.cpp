// What the content costs: building a robot from its template, a frame of a platform with
// standing robots (animators, kinematic bodies following), the same robots falling as
// ragdolls, and decoding a painted texture.
#include "game/builders/ContentBuilders.h"
#include "game/builders/TextureAssets.h"

#include "platform/assets/Resources.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>

using namespace Engine;
using namespace Quillo::Scripts::Game::Builders;

namespace {

// The lambda runs on the first call only, so registration, the asset root and the load happen
// once, and later calls return the same template. Calling it ahead of the timed loops keeps the
// load out of their figures.
const Template& RobotTemplate() {
    static const Template* t = [] {
        RegisterContentBuilders();
        Resources::SetRoot(std::string(QUILLO_SOURCE_DIR) + "/assets");
        return Resources::Load<Template>("Prefabs/Robot").value;
    }();
    return *t;
}

void BM_InstantiateRobot(benchmark::State& state) {
    const Template& t = RobotTemplate();
    World world;
    for (auto _ : state) {
        GameObject* robot = Instantiate(t);
        benchmark::DoNotOptimize(robot);
        state.PauseTiming();
        world.Destroy(robot);
        // Removal is finished off with a frame of zero length, so no simulated time passes, and
        // the paused timer leaves only Instantiate in the result.
        world.Frame(0);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InstantiateRobot)->Unit(benchmark::kMicrosecond);

// Robots on a floor; with dynamic = 1 they have been knocked down and fall.
void BM_PlatformFrame(benchmark::State& state) {
    const Template& t = RobotTemplate();
    const int robots = static_cast<int>(state.range(0));
    const bool dynamic = state.range(1) != 0;
    World world;
    GameObject* floor = world.CreateObject("Floor");
    // A box 1 high centred at -0.5 has its top at y = 0, the height at which the robots are
    // placed.
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({40, 1, 40});
    for (int i = 0; i < robots; ++i) {
        // Rows of four, 1.5 apart: i = 5 gives column 1, row 1, so x = 1.5 and z = 1.5. With 24
        // robots the last row is at z = 7.5.
        GameObject* r = Instantiate(t, {static_cast<float>(i % 4) * 1.5f, 0, static_cast<float>(i / 4) * 1.5f}, Quaternion(1, 0, 0, 0));
        if (dynamic)
            for (auto* rb : r->GetComponentsInChildren<RigidBody>()) rb->SetIsKinematic(false);
    }
    // One untimed frame first, so work done only on the robots' first frame stays out of the
    // measurement.
    world.Frame(1.0 / 60.0);
    // The scene is never reset, so with dynamic = 1 the average mixes frames early in the fall
    // with later ones and depends on the iteration count.
    for (auto _ : state) world.Frame(1.0 / 60.0);
    state.counters["robots"] = robots;
}
BENCHMARK(BM_PlatformFrame)->Args({6, 0})->Args({6, 1})->Args({24, 0})->Args({24, 1})->Unit(benchmark::kMicrosecond);

void BM_DecodeTexture(benchmark::State& state) {
    std::ifstream in(Resources::Locate("Textures/Robot Port", AssetLoader<Image>::extensions).value.file, std::ios::binary);
    // The file is read once, outside the loop, so disk time is not counted. The extra parentheses
    // stop the line from being parsed as a function declaration.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (auto _ : state) {
        // img leaves scope on each pass, so its release is timed along with the decoding.
        auto img = DecodePng(bytes, "Textures/Robot Port.png");
        benchmark::DoNotOptimize(img.value.get());
    }
}
BENCHMARK(BM_DecodeTexture)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
