// Command line entry: reads the options, launches the game process and runs the loop.
#include "framework/composition/AppProcess.h"
#include "framework/composition/FrameworkAutomation.h"
#include "framework/debugging/DebugHosts.h"
#include "framework/bus/PubSubManager.h"
#include "app/GameSceneRegistration.h"
#include "game/GameScene.h"
#include "game/events/BusEvents.h"
#include "game/managers/GameDataAutomation.h"
#include "game/managers/ManagerRegistry.h"
#include "game/solution/SolutionPlayer.h"
#include "platform/app/AppLoop.h"
#include "platform/app/Application.h"
#include "platform/app/AppHooks.h"
#include "platform/automation/Automation.h"
#include "platform/services/console/ConsoleImGui.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include <stdlib.h>

namespace {
struct CommandLine {
    bool headless = false;
    std::string dataDir;
    std::string script;
    std::string screenshot;
    bool fresh = false;
    int level = 0;
    int playSolution = 0;
    long frames = -1;
    int seed = 0;
    bool seeded = false;
    std::string clock;
    bool ok = true;
};

// A fixed number of headless frames, each printed: a quick look without a window.
void PrintFrames(long frames) {
    Engine::World& world = Vantor::Scripts::Systems::Core::AppProcess::World();
    for (long f = 0; f < frames; ++f) {
        Engine::AppLoop::Frame(world, 1.0 / 60.0);
        std::printf("{\"event\":\"frame\",\"frame\":%ld,\"time\":%.4f,\"objects\":%zu}\n", Engine::Time::frameCount(),
                    Engine::Time::time(), world.ObjectCount());
    }
}

CommandLine Parse(int argc, char** argv) {
    CommandLine c;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "quillo: %s needs a value\n", a.c_str());
                c.ok = false;
                return {};
            }
            return argv[++i];
        };
        if (a == "--headless") c.headless = true;
        else if (a == "--data-dir") c.dataDir = value();
        else if (a == "--frames") c.frames = std::atol(value().c_str());
        else if (a == "--script") c.script = value();
        else if (a == "--screenshot") c.screenshot = value();
        else if (a == "--fresh") c.fresh = true;
        else if (a == "--level") {
            c.level = std::atoi(value().c_str());
            if (c.level <= 0) {
                std::fprintf(stderr, "quillo: --level needs a level number from 1 on\n");
                c.ok = false;
            }
        }
        else if (a == "--play-solution") {
            c.playSolution = std::atoi(value().c_str());
            if (c.playSolution <= 0) {
                std::fprintf(stderr, "quillo: --play-solution needs a level number from 1 on\n");
                c.ok = false;
            }
            c.headless = true;
        }
        else if (a == "--seed") { c.seed = std::atoi(value().c_str()); c.seeded = true; }
        else if (a == "--clock") c.clock = value();
        else {
            std::fprintf(stderr, "quillo: unknown option %s\n", a.c_str());
            c.ok = false;
        }
    }
    return c;
}
}  // namespace

int main(int argc, char** argv) {
    CommandLine cl = Parse(argc, argv);
    if (!cl.ok) return 2;
    // A solution is played on a new game unless a data folder is named.
    if (cl.playSolution > 0 && cl.dataDir.empty()) cl.fresh = true;
    if (!cl.clock.empty()) {
        auto at = Engine::DateTime::ParseIso(cl.clock);
        if (!at) {
            std::fprintf(stderr, "quillo: --clock %s is not a date-time like 2026-12-22T10:00:00\n", cl.clock.c_str());
            return 2;
        }
        Engine::Clock::Set(*at);
    }
    if (cl.seeded) Engine::Random::InitState(cl.seed);

    namespace Core = Vantor::Scripts::Systems::Core;
    if (cl.fresh) {
        // A new empty data folder: the game as on its very first start.
        char folder[] = "/tmp/quillo-fresh-XXXXXX";
        if (!mkdtemp(folder)) {
            std::fprintf(stderr, "quillo: cannot make a fresh data folder\n");
            return 2;
        }
        cl.dataDir = folder;
        std::fprintf(stderr, "quillo: fresh data folder %s\n", folder);
    }
    Core::AppProcess::Options options;
    options.dataDir = cl.dataDir;
    options.assetsDir = QUILLO_ASSETS_DIR;
    options.assetsOverlayDir = QUILLO_ASSETS_OVERLAY_DIR;
    options.registry = Quillo::Scripts::Game::Managers::ManagerRegistry::Declarations();
    options.registerScenes = [](Engine::World& w) { Quillo::Scripts::App::RegisterGameScene(w); };
    options.firstScene = Quillo::Scripts::Game::GameScene::BuildIndex;
    if (cl.headless) {
        // The protocol's tables go in before the launch, so its first events are heard.
        Engine::Automation::RegisterEngineCommands();
        Core::RegisterFrameworkAutomation();
        Quillo::Scripts::Game::Managers::RegisterGameDataAutomation();
        Engine::Automation::SetWorldProvider([] { return Core::AppProcess::Running() ? &Core::AppProcess::World() : nullptr; });
        Engine::Automation::RegisterCommand("relaunch", [](const Engine::Automation::Json&) -> Engine::Automation::Json {
            Core::AppProcess::Relaunch();
            return {};
        });
        Engine::Automation::CaptureLog(true);
    }
    Core::AppProcess::Launch(std::move(options));
    if (cl.level > 0) {
        // The same path as the console's level variable: saved level and location, then
        // the game scene again.
        Vantor::Scripts::Systems::PubSub::PubSubManager::Publish(Quillo::Scripts::Game::Events::LevelSetEvent{cl.level});
    }

    int failures = 0;
    if (cl.playSolution > 0) {
        const auto result = Quillo::Scripts::Game::Solution::SolutionPlayer::Play(cl.playSolution);
        Engine::Automation::CaptureLog(false);
        std::fprintf(stderr, "quillo: %s\n", result.message.c_str());
        failures = result.won ? 0 : 1;
    } else if (cl.headless) {
        // The automation protocol: commands from the script or standard input.
        if (!cl.script.empty()) {
            std::ifstream in(cl.script);
            if (!in) {
                Engine::Automation::CaptureLog(false);
                std::fprintf(stderr, "quillo: cannot open script %s\n", cl.script.c_str());
                Core::AppProcess::End();
                return 2;
            }
            failures = Engine::Automation::RunStream(in);
        } else {
            failures = Engine::Automation::RunStream(std::cin);
        }
        Engine::Automation::CaptureLog(false);
    } else if (cl.frames >= 0 && cl.screenshot.empty()) {
        PrintFrames(cl.frames);
    } else {
        Engine::AppOptions app;
        app.window.title = "Quillo";
        // The debug console draws over the game once the window and its GL context exist.
        Engine::ConsoleImGui console;
        Engine::AppHooks::windowCreated.Add(&console, &Engine::ConsoleImGui::OnWindowCreated);
        Engine::AppHooks::sdlEvent.Add(&console, &Engine::ConsoleImGui::OnSdlEvent);
        // Drawn only while the debugging tools are up (logging on).
        const Engine::HandlerKey drawKey = Engine::HandlerKey::Token(&console, 1);
        Engine::AppHooks::overlay.Add(drawKey, [&console] {
            if (Vantor::Scripts::Systems::Debugging::DebugConsoleHost::Available()) console.Draw();
        });
        Engine::AppHooks::windowClosing.Add(&console, &Engine::ConsoleImGui::Shutdown);
        // --screenshot: draw a number of frames (60 by default), write the last one, stop.
        // The picture is read at the start of the next frame, once the last one is shown.
        long shotFrames = 0;
        const long shotAt = cl.frames > 0 ? cl.frames : 60;
        const Engine::HandlerKey shotKey = Engine::HandlerKey::Token(&shotFrames, 0);
        if (!cl.screenshot.empty())
            Engine::AppHooks::beforeFrame.Add(shotKey, [&] {
                if (++shotFrames != shotAt) return;
                std::string error;
                if (!Engine::AppLoop::SaveScreenshot(Core::AppProcess::World(), cl.screenshot, &error))
                    std::fprintf(stderr, "quillo: %s\n", error.c_str());
                Engine::Application::Quit();
            });
        failures = Engine::AppLoop::RunWindowed(Core::AppProcess::World(), app);
        Engine::AppHooks::beforeFrame.Remove(shotKey);
        Engine::AppHooks::windowCreated.Remove(&console, &Engine::ConsoleImGui::OnWindowCreated);
        Engine::AppHooks::sdlEvent.Remove(&console, &Engine::ConsoleImGui::OnSdlEvent);
        Engine::AppHooks::overlay.Remove(drawKey);
        Engine::AppHooks::windowClosing.Remove(&console, &Engine::ConsoleImGui::Shutdown);
        if (failures != 0) {
            // No display here: show the game running headless instead of nothing.
            std::fprintf(stderr, "quillo: no window could be opened; running headless\n");
            PrintFrames(120);
            failures = 0;
        }
    }
    Core::AppProcess::End();
    return failures == 0 ? 0 : 1;
}
