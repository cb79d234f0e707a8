// The authored levels as the player meets them: how fast the headless game plays them
// by their solutions, what one frame of the busiest fight costs, how long the game takes
// from start to its first menu frame (headless and windowed), the next level's scene
// reload, and the peak memory of a whole headless level and of a windowed run.
#include "framework/bus/PubSubManager.h"
#include "framework/composition/AppProcess.h"
#include "framework/composition/FrameworkAutomation.h"
#include "app/GameSceneRegistration.h"
#include "game/GameScene.h"
#include "game/events/BusEvents.h"
#include "game/locations/LocationManager.h"
#include "game/managers/GameDataAutomation.h"
#include "game/managers/ManagerRegistry.h"
#include "game/solution/SolutionPlayer.h"
#include "platform/app/AppHooks.h"
#include "platform/app/AppLoop.h"
#include "platform/app/SystemInfo.h"
#include "platform/automation/Automation.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/render/GLES3Renderer.h"
#include "platform/render/GLWindow.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UISystem.h"

#include "support/GameBench.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {
namespace Core = Vantor::Scripts::Systems::Core;
using Quillo::Scripts::Game::Solution::SolutionOptions;
using Quillo::Scripts::Game::Solution::SolutionPlayer;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

using QuilloBench::EndGame;
using QuilloBench::FreshFolder;
using QuilloBench::LaunchGame;

// Simulated seconds per wall second of a whole level played by its solution.
void BM_SolutionSimulatedPerWallSecond(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    double simulated = 0, wall = 0;
    for (auto _ : state) {
        state.PauseTiming();
        LaunchGame();
        state.ResumeTiming();
        const auto t0 = Clock::now();
        const auto result = SolutionPlayer::Play(level);
        const auto t1 = Clock::now();
        state.PauseTiming();
        if (!result.won) {
            state.SkipWithError(result.message.c_str());
            break;
        }
        simulated += result.simulatedSeconds;
        wall += Seconds(t0, t1);
        EndGame();
        state.ResumeTiming();
    }
    EndGame();
    if (wall > 0) state.counters["sim_s_per_wall_s"] = simulated / wall;
    state.counters["simulated_s"] = benchmark::Counter(simulated, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SolutionSimulatedPerWallSecond)->DenseRange(1, 90)->Unit(benchmark::kMillisecond)->Iterations(3);

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t i = std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
    return v[i];
}

// One frame (logic and physics, nothing drawn) of the busiest fight: level 9's last
// platform, three robots and a crate, while its solution is played.
void BM_BusiestFightFrame(benchmark::State& state) {
    std::vector<double> frames;
    for (auto _ : state) {
        state.PauseTiming();
        LaunchGame();
        SolutionOptions o;
        // Every frame of the fight from the arrival on is timed as it is played.
        bool inFight = false;
        o.stopWhen = [&](const std::string& step) {
            if (step == "fight 3") inFight = true;
            return false;
        };
        o.onFrame = [&](double seconds) {
            if (inFight) frames.push_back(seconds);
        };
        state.ResumeTiming();
        const auto result = SolutionPlayer::Play(9, o);
        state.PauseTiming();
        if (!result.won) {
            state.SkipWithError(result.message.c_str());
            break;
        }
        EndGame();
        state.ResumeTiming();
    }
    EndGame();
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["median_ms"] = Percentile(frames, 0.5) * 1e3;
    state.counters["p99_ms"] = Percentile(frames, 0.99) * 1e3;
}
BENCHMARK(BM_BusiestFightFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

// The next level's reload: the level is set, the scene goes at the end of the frame and
// the new location is built on the next.
void BM_NextLevelSceneReload(benchmark::State& state) {
    LaunchGame();
    int level = 1;
    for (auto _ : state) {
        level = level % 10 + 1;
        Vantor::Scripts::Systems::PubSub::PubSubManager::Publish(Quillo::Scripts::Game::Events::LevelSetEvent{level});
        Engine::Automation::AdvanceFrames(2);
        benchmark::DoNotOptimize(Core::AppProcess::World().FindObjectOfType<Quillo::Scripts::Game::Locations::LocationManager>());
    }
    EndGame();
}
BENCHMARK(BM_NextLevelSceneReload)->Unit(benchmark::kMillisecond)->Iterations(30);

struct Child {
    double seconds = 0;   // until the condition was seen
    double peakMb = 0;    // the child's peak resident memory
    int status = -1;
};

// Starts the game binary with args and waits for it, reading its output until a line
// arrives (firstLine) or until it ends.
Child RunGame(const std::vector<std::string>& args, bool untilFirstLine, const std::string& untilFile = {}) {
    Child out;
    std::vector<std::string> all{std::string(QUILLO_BINARY_DIR) + "/quillo"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    int pipeFd[2];
    if (pipe(pipeFd) != 0) return out;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFd[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, pipeFd[0]);
    const auto t0 = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFd[1]);
    if (spawned != 0) {
        close(pipeFd[0]);
        return out;
    }
    if (untilFirstLine) {
        char c;
        while (read(pipeFd[0], &c, 1) == 1)
            if (c == '\n') break;
        out.seconds = Seconds(t0, Clock::now());
    } else if (!untilFile.empty()) {
        while (!std::filesystem::exists(untilFile) && Seconds(t0, Clock::now()) < 30) usleep(500);
        out.seconds = Seconds(t0, Clock::now());
    }
    char buffer[4096];
    while (read(pipeFd[0], buffer, sizeof buffer) > 0) {
    }
    close(pipeFd[0]);
    rusage usage{};
    int status = 0;
    wait4(pid, &status, 0, &usage);
    if (!untilFirstLine && untilFile.empty()) out.seconds = Seconds(t0, Clock::now());
    out.status = status;
    out.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
    return out;
}

// From the process start to its first menu frame, headless: `--frames 1` prints a line
// after the first frame of the game scene.
void BM_StartToFirstMenuFrameHeadless(benchmark::State& state) {
    double total = 0;
    for (auto _ : state) {
        const Child c = RunGame({"--fresh", "--frames", "1"}, true);
        if (c.status != 0) {
            state.SkipWithError("quillo --frames 1 failed");
            break;
        }
        total += c.seconds;
        state.SetIterationTime(c.seconds);
    }
    state.counters["ms"] = benchmark::Counter(total * 1e3, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StartToFirstMenuFrameHeadless)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The same windowed (SDL's offscreen driver): the first frame is drawn and written out
// as a picture at the start of the next, so this reads a little long.
void BM_StartToFirstMenuFrameWindowed(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("MESA_GLES_VERSION_OVERRIDE", "3.0", 0);
    double total = 0;
    int n = 0;
    for (auto _ : state) {
        const std::string shot = FreshFolder() + "/first.png";
        const Child c = RunGame({"--fresh", "--frames", "2", "--screenshot", shot}, false, shot);
        if (!std::filesystem::exists(shot)) {
            state.SkipWithError("no window could be opened for the first frame");
            break;
        }
        total += c.seconds;
        ++n;
        state.SetIterationTime(c.seconds);
    }
    if (n) state.counters["ms"] = total * 1e3 / n;
}
BENCHMARK(BM_StartToFirstMenuFrameWindowed)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Peak resident memory: level 10 played headless by its solution, and two seconds of the
// menu in a window.
void BM_PeakMemory(benchmark::State& state) {
    const bool windowed = state.range(0) == 1;
    if (windowed) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("MESA_GLES_VERSION_OVERRIDE", "3.0", 0);
    }
    double peak = 0;
    for (auto _ : state) {
        const std::string shot = FreshFolder() + "/shot.png";
        const Child c = windowed ? RunGame({"--fresh", "--frames", "120", "--screenshot", shot}, false)
                                 : RunGame({"--play-solution", "10"}, false);
        if (c.status != 0) {
            state.SkipWithError("the game run failed");
            break;
        }
        peak = std::max(peak, c.peakMb);
        state.SetIterationTime(c.seconds);
    }
    state.counters["peak_MB"] = peak;
}
BENCHMARK(BM_PeakMemory)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The whole process, `quillo --play-solution N`, from its start to its exit: simulated
// seconds (from one in-process run, the game is deterministic) per wall second.
void BM_WholeProcessPlayback(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    LaunchGame();
    const auto inProcess = SolutionPlayer::Play(level);
    EndGame();
    if (!inProcess.won) {
        state.SkipWithError(inProcess.message.c_str());
        return;
    }
    std::vector<double> walls;
    for (auto _ : state) {
        const Child c = RunGame({"--play-solution", std::to_string(level)}, false);
        if (c.status != 0) {
            state.SkipWithError("quillo --play-solution failed");
            break;
        }
        walls.push_back(c.seconds);
        state.SetIterationTime(c.seconds);
    }
    if (!walls.empty()) state.counters["sim_s_per_wall_s"] = inProcess.simulatedSeconds / Percentile(walls, 0.5);
    state.counters["simulated_s"] = inProcess.simulatedSeconds;
}
BENCHMARK(BM_WholeProcessPlayback)->DenseRange(3, 10)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Level 9's last fight drawn in a window at 720x1280 with the interface over it, every frame
// swapped and finished: the frame rate a player would get with no frame cap. Run it under
// Xvfb with SDL_VIDEODRIVER=x11 (or SDL's offscreen driver), pinned to the cores it may use.
void BM_WindowFightFrameRate(benchmark::State& state) {
    std::vector<double> frames;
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
        // As the windowed loop does: the game hears of the window and its GL device.
        Engine::AppHooks::windowCreated.Invoke(gl.window->sdlWindow(), gl.window->glContext());
        // QUILLO_RENDER_SCALE=0.5 overrides the tier's choice, to see what the scale buys.
        if (const char* q = std::getenv("QUILLO_RENDER_SCALE")) Engine::Screen::SetRenderScale(std::strtof(q, nullptr));
        const Engine::HandlerKey key = Engine::HandlerKey::Token(&frames, 0);
        Engine::UI::UISystem::drawListReady.Add(
            key, [&world](const Engine::DrawList2D& l) { world.GetSystem<Engine::RenderSystem>().SubmitOverlay(l); });
        SolutionOptions o;
        bool inFight = false;
        auto last = Clock::now();
        o.stopWhen = [&](const std::string& step) {
            if (step == "fight 3") inFight = true;
            return false;
        };
        o.onFrame = [&](double) {
            gl.renderer->Finish();
            gl.window->Swap();
            const auto now = Clock::now();
            if (inFight) frames.push_back(Seconds(last, now));
            last = now;
        };
        state.ResumeTiming();
        const auto result = SolutionPlayer::Play(9, o);
        state.PauseTiming();
        Engine::UI::UISystem::drawListReady.Remove(key);
        world.GetSystem<Engine::RenderSystem>().SetRenderer(nullptr);
        if (!result.won) {
            state.SkipWithError(result.message.c_str());
            break;
        }
        state.counters["renderScale"] = Engine::Screen::renderScale();
        state.counters["drawCalls"] = gl.renderer->stats().drawCalls;
        state.counters["triangles"] = gl.renderer->stats().triangles;
        EndGame();
        gl.Close();
        state.ResumeTiming();
    }
    EndGame();
    const double median = Percentile(frames, 0.5);
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["median_ms"] = median * 1e3;
    state.counters["p90_ms"] = Percentile(frames, 0.9) * 1e3;
    state.counters["fps"] = median > 0 ? 1.0 / median : 0;
}
BENCHMARK(BM_WindowFightFrameRate)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
