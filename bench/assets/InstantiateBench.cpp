// Cost of building a location-sized template: 200 objects, a component on most, references
// between them. And of cloning the same tree live (what pooling does).
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/Template.h"
#include "platform/core/World.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace Engine;

namespace {

// Covers an integer, a float, a vector and an object reference, so building the template has to
// convert or resolve one value of each kind.
struct BenchEnemy : Behaviour {
    int hp = 1;
    float speed = 1;
    Vector3 home{0, 0, 0};
    Ref<GameObject> head;
    unsigned WantedFrameHooks() const override { return 0; }
    // The table is a function-local static, built on the first call and shared by every later one.
    // The quoted names are the keys LocationJson writes for this component, so rename both
    // together.
    static const FieldTable<BenchEnemy>& Fields() {
        static const FieldTable<BenchEnemy> t{
            {"hp", &BenchEnemy::hp}, {"speed", &BenchEnemy::speed}, {"home", &BenchEnemy::home}, {"head", &BenchEnemy::head}};
        return t;
    }
};
QUILLO_COMPONENT(BenchEnemy);

struct BenchPlatform : Behaviour {
    // A list of component references, filled from the eight relative paths that LocationJson
    // gathers for each platform.
    std::vector<Ref<BenchEnemy>> enemies;
    unsigned WantedFrameHooks() const override { return 0; }
    static const FieldTable<BenchPlatform>& Fields() {
        static const FieldTable<BenchPlatform> t{{"enemies", &BenchPlatform::enemies}};
        return t;
    }
};
QUILLO_COMPONENT(BenchPlatform);

// 8 platforms x (1 + 8 enemies x (1 enemy + 2 parts)) + root = 8 * 25 + 1 = 201 objects.
std::string LocationJson() {
    Json platforms = Json::array();
    for (int p = 0; p < 8; ++p) {
        // Enemies and the paths to them are gathered in one pass, so the platform's list matches
        // its children in order. Names repeat on each platform ("Enemy 0" to "Enemy 7"), so the
        // paths begin with "./" to stay relative to their own platform.
        Json enemies = Json::array(), refs = Json::array();
        for (int e = 0; e < 8; ++e) {
            const std::string n = "Enemy " + std::to_string(e);
            // Brace depth decides the JSON shape: a list of string-keyed pairs becomes an object,
            // and one more level makes an array. So "components" is an array of one object and
            // "children" an array of two.
            enemies.push_back({{"name", n},
                               {"tag", "Enemy"},
                               {"position", {e, 0, 1}},
                               {"components", {{{"type", "BenchEnemy"}, {"hp", 3}, {"speed", 2.5}, {"home", {1, 2, 3}}, {"head", "./Head"}}}},
                               {"children", {{{"name", "Head"}}, {{"name", "Body"}}}}});
            refs.push_back("./" + n);
        }
        platforms.push_back({{"name", "Platform " + std::to_string(p)},
                             {"position", {0, 0, p * 10}},
                             {"components", {{{"type", "BenchPlatform"}, {"enemies", refs}}}},
                             {"children", enemies}});
    }
    return Json{{"name", "Location"}, {"children", platforms}}.dump();
}

// Parsed once, on first use, then shared by both instantiation benchmarks, which call this before
// their loops so that parsing stays out of their figures. A failed parse aborts, since a reference
// leaves no way to report it.
const Template& LocationTemplate() {
    static std::unique_ptr<Template> t = [] {
        auto r = Template::Parse(LocationJson(), "Bench/Location.json");
        if (!r) std::abort();
        return std::move(r.value);
    }();
    return *t;
}

void BM_InstantiateTemplate200(benchmark::State& state) {
    World world;
    const Template& t = LocationTemplate();
    for (auto _ : state) {
        GameObject* go = Instantiate(t);
        benchmark::DoNotOptimize(go);
        // Teardown is untimed, but it must happen in each iteration: otherwise the world would
        // grow by 201 objects per pass and later passes would run in a larger world.
        state.PauseTiming();
        world.DestroyImmediate(go);
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(t.objectCount());
}
BENCHMARK(BM_InstantiateTemplate200)->Unit(benchmark::kMicrosecond);

void BM_CloneLiveTree200(benchmark::State& state) {
    World world;
    // The original lives through the whole run, so the world holds 201 objects between iterations
    // and 402 while a clone exists.
    GameObject* original = Instantiate(LocationTemplate());
    for (auto _ : state) {
        GameObject* go = Instantiate(original);
        benchmark::DoNotOptimize(go);
        state.PauseTiming();
        world.DestroyImmediate(go);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CloneLiveTree200)->Unit(benchmark::kMicrosecond);

void BM_ParseTemplate200(benchmark::State& state) {
    // The text is made once outside the loop. The parsed result is destroyed at the end of each
    // pass, so its release is timed along with the parse.
    const std::string json = LocationJson();
    for (auto _ : state) {
        auto r = Template::Parse(json, "Bench/Location.json");
        benchmark::DoNotOptimize(r.value);
    }
}
BENCHMARK(BM_ParseTemplate200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
