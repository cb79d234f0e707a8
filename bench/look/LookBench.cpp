// What the game's look costs in the window: level 9's last fight (three robots, a crate,
// ropes) drawn at 720x1280 with the interface over it, every frame swapped and finished, as
// shipped (soft shadows under robots and props, the rope as a lit tube) at each graphics
// tier (1 Low, 2 Medium, 3 High; 0 = the tier the device gets), and at the device's tier
// without the shadows, and without both (the rope as the flat strip it used to be). Run it
// under Xvfb with SDL_VIDEODRIVER=x11, pinned to two cores: taskset -c 0,1 with
// LP_NUM_THREADS=2 (bench/look/ab_window.sh does all of that, for two builds in turn). With
// LOOK_SHOTS=DIR the runs as shipped also write the menu, a fight frame and the end screen
// of each tier there (tierN-menu.png, -fight.png at LOOK_SHOT_FRAME, default 40, -end.png). Also the CPU cost
// of building one rope's tube.
#include "app/GameSceneRegistration.h"
#include "framework/composition/AppProcess.h"
#include "framework/composition/FrameworkAutomation.h"
#include "framework/graphics/GraphicsManager.h"
#include "game/GameScene.h"
#include "game/builders/BlobShadow.h"
#include "game/managers/GameDataAutomation.h"
#include "game/managers/ManagerRegistry.h"
#include "game/solution/SolutionPlayer.h"
#include "platform/app/AppHooks.h"
#include "platform/app/SystemInfo.h"
#include "platform/automation/Automation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/drawing/RopeDrawer.h"
#include "platform/drawing/RopeMesh.h"
#include "platform/render/GLES3Renderer.h"
#include "platform/render/GLWindow.h"
#include "platform/render/LineStripRenderer.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/rope/Rope.h"
#include "platform/ui/UISystem.h"

#include "support/GameBench.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

namespace {
namespace Core = Vantor::Scripts::Systems::Core;
using Quillo::Scripts::Game::Solution::SolutionOptions;
using Quillo::Scripts::Game::Solution::SolutionPlayer;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// CPU seconds of the whole process (every thread: the game's and the rasteriser's), a
// steadier figure than wall time on a machine whose cores others share.
double ProcessCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    auto s = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
    return s(u.ru_utime) + s(u.ru_stime);
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t i = std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
    return v[i];
}

using QuilloBench::EndGame;
using QuilloBench::LaunchGame;

enum Look { AsShipped = 0, NoShadows = 1, NoShadowsFlatRope = 2 };

// Takes the shadows away and, for the flat rope, draws each rope as the old strip does.
void Strip(Engine::World& world, Look look) {
    if (look == AsShipped) return;
    for (auto* s : world.FindObjectsOfType<Quillo::Scripts::Game::Builders::BlobShadow>())
        if (s->enabled()) s->SetEnabled(false);
    if (look != NoShadowsFlatRope) return;
    for (auto* d : world.FindObjectsOfType<Engine::RopeDrawer>()) {
        if (d->enabled()) d->SetEnabled(false);
        auto* strip = d->GetComponent<Engine::LineStripRenderer>();
        if (!strip) {
            strip = d->gameObject()->AddComponent<Engine::LineStripRenderer>();
            strip->width = d->width;
            strip->color = d->color;
        }
        if (auto* rope = d->GetComponent<Engine::Rope>()) strip->SetPoints(rope->Particles());
    }
}

void BM_WindowFightLook(benchmark::State& state) {
    const Look look = static_cast<Look>(state.range(0));
    const int tier = static_cast<int>(state.range(1));
    std::vector<double> frames;
    int drawCalls = 0, triangles = 0;
    double fightCpu = 0;
    for (auto _ : state) {
        state.PauseTiming();
        LaunchGame();
        QuilloBench::GameWindow gl;
        std::string error;
        if (!gl.Open(error)) {
            state.SkipWithError(("no GL window: " + error).c_str());
            break;
        }
        Engine::World& world = Core::AppProcess::World();
        // As the debugging settings' graphicsTier would: the tier picks the render scale.
        Vantor::Scripts::Systems::Graphics::GraphicsManager::SetTierOverride(tier);
        Engine::AppHooks::windowCreated.Invoke(gl.window->sdlWindow(), gl.window->glContext());
        // QUILLO_RENDER_SCALE=0.7 overrides the tier's scale, to compare builds at one scale.
        if (const char* q = std::getenv("QUILLO_RENDER_SCALE")) Engine::Screen::SetRenderScale(std::strtof(q, nullptr));
        const Engine::HandlerKey key = Engine::HandlerKey::Token(&frames, 0);
        Engine::UI::UISystem::drawListReady.Add(
            key, [&world](const Engine::DrawList2D& l) { world.GetSystem<Engine::RenderSystem>().SubmitOverlay(l); });
        const char* shots = look == AsShipped ? std::getenv("LOOK_SHOTS") : nullptr;
        auto shot = [&](const char* what) {
            const std::string path = std::string(shots) + "/tier" + std::to_string(tier) + "-" + what + ".png";
            std::string err;
            if (!gl.renderer->SaveScreenshot(path, &err)) std::fprintf(stderr, "%s: %s\n", path.c_str(), err.c_str());
        };
        auto playFrames = [&](int n) {
            for (int i = 0; i < n; ++i) {
                world.Frame(1.0 / 60.0);
                gl.renderer->Finish();
                gl.window->Swap();
            }
        };
        if (shots) {
            playFrames(30);
            shot("menu");
        }
        // The fight's frame to picture (LOOK_SHOT_FRAME, default 40).
        const char* frameEnv = std::getenv("LOOK_SHOT_FRAME");
        const int shotFrame = frameEnv ? std::atoi(frameEnv) : 40;
        SolutionOptions o;
        int fightFrames = 0;
        bool inFight = false;
        auto last = Clock::now();
        double cpuAtFight = 0;
        o.stopWhen = [&](const std::string& step) {
            if (step == "fight 3" && !inFight) {
                inFight = true;
                cpuAtFight = ProcessCpuSeconds();
            }
            return false;
        };
        o.onFrame = [&](double) {
            gl.renderer->Finish();
            gl.window->Swap();
            const auto now = Clock::now();
            if (inFight) {
                frames.push_back(Seconds(last, now));
                drawCalls = std::max(drawCalls, gl.renderer->stats().drawCalls);
                triangles = std::max(triangles, gl.renderer->stats().triangles);
            }
            Strip(world, look);
            if (shots && inFight && ++fightFrames == shotFrame) shot("fight");
            last = Clock::now();
        };
        state.ResumeTiming();
        const auto result = SolutionPlayer::Play(9, o);
        if (inFight) fightCpu += ProcessCpuSeconds() - cpuAtFight;
        state.PauseTiming();
        Engine::UI::UISystem::drawListReady.Remove(key);
        world.GetSystem<Engine::RenderSystem>().SetRenderer(nullptr);
        if (!result.won) {
            state.SkipWithError(result.message.c_str());
            break;
        }
        if (shots) {
            playFrames(150);
            shot("end");
        }
        state.counters["tier"] = Vantor::Scripts::Systems::Graphics::GraphicsManager::currentTier();
        state.counters["renderScale"] = Engine::Screen::renderScale();
        EndGame();
        gl.Close();
        state.ResumeTiming();
    }
    EndGame();
    const double median = Percentile(frames, 0.5);
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["maxDrawCalls"] = drawCalls;
    state.counters["maxTriangles"] = triangles;
    state.counters["median_ms"] = median * 1e3;
    state.counters["p90_ms"] = Percentile(frames, 0.9) * 1e3;
    state.counters["fps"] = median > 0 ? 1.0 / median : 0;
    state.counters["cpu_ms_per_frame"] = frames.empty() ? 0 : fightCpu * 1e3 / static_cast<double>(frames.size());
}
BENCHMARK(BM_WindowFightLook)
    ->ArgNames({"look", "tier"})
    ->Args({AsShipped, 1})
    ->Args({AsShipped, 2})
    ->Args({AsShipped, 3})
    ->Args({AsShipped, 0})
    ->Args({NoShadows, 0})
    ->Args({NoShadowsFlatRope, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// One rope's tube rebuilt from its 16 particles, as every drawn frame does per rope.
void BM_RopeTubeBuild(benchmark::State& state) {
    std::vector<Engine::Vector3> chain;
    for (int i = 0; i < Engine::Rope::kParticleCount; ++i) {
        const float t = static_cast<float>(i) / (Engine::Rope::kParticleCount - 1);
        chain.push_back({t * 6 - 3, 1.5f - std::sin(t * 3.14159f) * 0.6f, t * 2});
    }
    Engine::Mesh mesh;
    Engine::RopeMeshOptions o;
    o.radius = 0.035f;
    for (auto _ : state) {
        Engine::RopeMesh::Build(chain, o, mesh);
        benchmark::DoNotOptimize(mesh.vertices.data());
    }
    state.counters["vertices"] = static_cast<double>(mesh.vertices.size());
    state.counters["triangles"] = static_cast<double>(mesh.indices.size() / 3);
}
BENCHMARK(BM_RopeTubeBuild)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
