// One console frame through Dear ImGui on Mesa under SDL's offscreen driver, at the
// game's 720x1280, with the game's dozen entries and a full log view.
#include "platform/services/console/ConsoleImGui.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <benchmark/benchmark.h>

#include <cstdlib>

using namespace Engine;

namespace {

void BM_ConsoleDrawOffscreen(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("MESA_GLES_VERSION_OVERRIDE", "3.0", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) { state.SkipWithError("no SDL video"); return; }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 720, 1280, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext gl = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!gl) { state.SkipWithError("no GL ES 3.0 context"); return; }
    {
        DebugConsole console(false);
        FpsOverlay overlay;
        overlay.SetMode(FpsOverlayMode::Shown);
        for (const char* a : {"Reset Game (Restart Required)", "Unlock All Skins", "Activate/Deactivate UI",
                              "On/Off Daily Task Debug", "On/Off Analitics Debug", "On/Off Notifications Debug"})
            console.RegisterAction(a, [] {});
        for (const char* v : {"Money Amount", "Level", "SpecialRope", "Enemy Skin"}) console.RegisterInt(v, 0);
        console.RegisterEnum("Task Type", {"CompleteLevel", "KillEnemies", "UseRope"});
        for (int i = 0; i < 1000; ++i) console.log().Add(LogLevel::Info, "Level " + std::to_string(i) + " started");
        if (state.range(0)) console.Open();
        ConsoleImGui gui(console, overlay);
        gui.Init(window, gl);
        for (auto _ : state) {
            glClear(GL_COLOR_BUFFER_BIT);
            gui.Draw();
            glFinish();  // swaps do not throttle offscreen; finish so the GPU work is counted
        }
        gui.Shutdown();
    }
    SDL_GL_DeleteContext(gl);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
// 0: only the FPS readout; 1: the open console.
BENCHMARK(BM_ConsoleDrawOffscreen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
