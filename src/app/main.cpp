// Command line entry: reads the options, launches the game process and runs the loop.
#include "platform/services/notifications/NotificationService.h"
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
#include "app/ScriptInput.h"
#include "platform/app/AppLoop.h"
#include "platform/app/Application.h"
#include "platform/app/AppHooks.h"
#include "platform/audio/AudioBackend.h"
#include "platform/automation/Automation.h"
#if QUILLO_WINDOW
#include "platform/audio/SdlMixerAudioBackend.h"
#include "platform/services/console/ConsoleImGui.h"
#endif
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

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

#if !QUILLO_WINDOW
// The game in its window is the program beside this one, which links SDL, GL and the
// mixer; this one starts without loading them (they are most of a headless start). It
// replaces this process, so the pid, signals and exit code stay the caller's. Returns
// only when it cannot be started.
void ExecWindowProgram(char** argv) {
    char self[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    std::string path = "quillo-window";
    if (n > 0) {
        self[n] = 0;
        std::string dir(self);
        dir.resize(dir.rfind('/') + 1);
        path = dir + path;
    }
    execv(path.c_str(), argv);
    std::fprintf(stderr, "quillo: cannot start the window program %s: %s\n", path.c_str(), std::strerror(errno));
}
#endif

#if QUILLO_WINDOW
// A protocol script played in the window, one line per frame before the frame, so what it
// does is drawn and heard. "advance" waits that many seconds of the window's own frames
// (real time) and then replies; every other command runs as it does headless.
class WindowScript {
public:
    explicit WindowScript(const std::string& path) : in_(path) {
        // The reply to an advance comes once its frames have run in the window.
        Engine::Automation::RegisterCommand("advance", [this](const Engine::Automation::Json&) -> Engine::Automation::Json {
            return {{"frames", Engine::Time::frameCount() - waitFrom_}, {"time", Engine::Time::time()}};
        });
    }
    bool opened() const { return static_cast<bool>(in_); }
    int failures() const { return failures_; }

    void BeforeFrame() {
        if (done_ || running_) return;  // commands that run frames of their own come back here
        running_ = true;
        Step();
        running_ = false;
    }

private:
    void Step() {
        if (!waiting_.empty()) {
            if (Engine::Time::unscaledTime() < waitUntil_) return;
            Run(waiting_);
            waiting_.clear();
            return;
        }
        std::string line;
        while (std::getline(in_, line)) {
            if (line.find_first_not_of(" \t\r\n") == std::string::npos) continue;
            const auto cmd = Engine::Automation::Json::parse(line, nullptr, false);
            if (cmd.is_object() && cmd.value("cmd", "") == "advance" && cmd.contains("seconds") && cmd["seconds"].is_number()) {
                const double seconds = cmd["seconds"].get<double>();
                if (seconds >= 0 && seconds <= 36000) {
                    waitUntil_ = Engine::Time::unscaledTime() + seconds;
                    waitFrom_ = Engine::Time::frameCount();
                    waiting_ = line;
                    return;
                }
            }
            Run(line);
            return;
        }
        done_ = true;
        Engine::Application::Quit();
    }

    void Run(const std::string& line) {
        const auto cmd = Engine::Automation::Json::parse(line, nullptr, false);
        if (Engine::Automation::RunCommand(line).value("ok", true) == false) ++failures_;
        if (cmd.is_object() && cmd.value("cmd", "") == "quit") {
            done_ = true;
            Engine::Application::Quit();
        }
    }

    std::ifstream in_;
    std::string waiting_;
    double waitUntil_ = 0;
    long waitFrom_ = 0;
    int failures_ = 0;
    bool done_ = false, running_ = false;
};

#endif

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
    // A reminder's timer, run by the user's service manager after the game has closed.
    if (argc == 5 && std::string(argv[1]) == "--deliver-notification" && std::string(argv[3]) == "--data-dir")
        return Engine::NotificationService::DeliverFromTimer(argv[4], std::atoll(argv[2]), Engine::SessionNotifier());
    CommandLine cl = Parse(argc, argv);
    if (!cl.ok) return 2;
#if !QUILLO_WINDOW
    if (!cl.headless && !(cl.frames >= 0 && cl.screenshot.empty())) ExecWindowProgram(argv);
#endif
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
    // The window is heard: the mixer opens before anything can play (and before the
    // protocol listens to the backend's plays). Headless runs keep the null backend, whose
    // voices run on frame time. Without a sound device it logs one line and runs silent.
#if QUILLO_WINDOW
    const bool windowed = !cl.headless && !(cl.frames >= 0 && cl.screenshot.empty());
    if (windowed) Engine::AudioBackend::SetCurrent(std::make_unique<Engine::SdlMixerAudioBackend>());
#else
    // Without the window program, the game runs headless as it does without a display.
    const bool windowed = false;
#endif
    const bool protocol = cl.headless || (windowed && !cl.script.empty());
    if (protocol) {
        // The protocol's tables go in before the launch, so its first events are heard.
        Engine::Automation::RegisterEngineCommands();
        Core::RegisterFrameworkAutomation();
        Quillo::Scripts::Game::Managers::RegisterGameDataAutomation();
        Engine::Automation::SetWorldProvider([] { return Core::AppProcess::Running() ? &Core::AppProcess::World() : nullptr; });
        Engine::Automation::RegisterCommand("relaunch", [windowed](const Engine::Automation::Json&) -> Engine::Automation::Json {
            // The window's loop holds the world it was given; a new one cannot take its place.
            if (windowed) throw Engine::Automation::CommandError{"relaunch runs headless only"};
            // A relaunch is a close and a start: the old process leaves as it would on closing.
            Engine::AppLoop::Leave(Core::AppProcess::World());
            Core::AppProcess::Relaunch();
            Engine::AppLoop::ResetState();
            return {};
        });
        Engine::Automation::CaptureLog(true);
    }
    // Headless, a termination signal ends the protocol's input; in the window SDL makes
    // it a quit event. Either way the game closes through the same path.
    if (cl.headless && cl.playSolution == 0) QuilloApp::InstallQuitSignals({SIGTERM, SIGINT, SIGHUP});
    if (windowed) QuilloApp::InstallQuitSignals({SIGHUP});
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
        int fd = STDIN_FILENO;
        if (!cl.script.empty()) {
            fd = open(cl.script.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0) {
                Engine::Automation::CaptureLog(false);
                std::fprintf(stderr, "quillo: cannot open script %s\n", cl.script.c_str());
                Core::AppProcess::End();
                return 2;
            }
        }
        QuilloApp::LineSource source(fd);
        std::istream in(&source);
        failures = Engine::Automation::RunStream(in);
        if (fd != STDIN_FILENO) close(fd);
        Engine::Automation::CaptureLog(false);
    } else if (cl.frames >= 0 && cl.screenshot.empty()) {
        PrintFrames(cl.frames);
    } else {
#if !QUILLO_WINDOW
        std::fprintf(stderr, "quillo: no window could be opened; running headless\n");
        PrintFrames(120);
#else
        std::unique_ptr<WindowScript> script;
        if (!cl.script.empty()) {
            script = std::make_unique<WindowScript>(cl.script);
            if (!script->opened()) {
                Engine::Automation::CaptureLog(false);
                std::fprintf(stderr, "quillo: cannot open script %s\n", cl.script.c_str());
                Core::AppProcess::End();
                Engine::AudioBackend::SetCurrent(nullptr);
                return 2;
            }
        }
        const Engine::HandlerKey scriptKey = Engine::HandlerKey::Token(&script, 0);
        if (script) Engine::AppHooks::beforeFrame.Add(scriptKey, [&script] { script->BeforeFrame(); });
        // A hang-up closes the window as its close button does.
        const Engine::HandlerKey signalKey = Engine::HandlerKey::Token(&script, 1);
        Engine::AppHooks::beforeFrame.Add(signalKey, [] {
            if (QuilloApp::QuitSignal() != 0) Engine::Application::Quit();
        });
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
        const int windowFailed = Engine::AppLoop::RunWindowed(Core::AppProcess::World(), app);
        Engine::AppHooks::beforeFrame.Remove(shotKey);
        Engine::AppHooks::beforeFrame.Remove(scriptKey);
        Engine::AppHooks::beforeFrame.Remove(signalKey);
        if (script) {
            Engine::Automation::CaptureLog(false);
            failures = script->failures();
        }
        Engine::AppHooks::windowCreated.Remove(&console, &Engine::ConsoleImGui::OnWindowCreated);
        Engine::AppHooks::sdlEvent.Remove(&console, &Engine::ConsoleImGui::OnSdlEvent);
        Engine::AppHooks::overlay.Remove(drawKey);
        Engine::AppHooks::windowClosing.Remove(&console, &Engine::ConsoleImGui::Shutdown);
        if (windowFailed != 0) {
            // No display here: show the game running headless instead of nothing.
            std::fprintf(stderr, "quillo: no window could be opened; running headless\n");
            PrintFrames(120);
        }
#endif
    }
    // Every end of a run is a close: the world hears it leave (the window's loop has
    // already said so when it was closed), then the process state goes.
    Engine::AppLoop::Leave(Core::AppProcess::World());
    Core::AppProcess::End();
    Engine::AudioBackend::SetCurrent(nullptr);
    // A fresh folder is this run's alone: nothing reads it afterwards, and left behind they
    // pile up in /tmp run after run.
    if (cl.fresh) {
        std::error_code ignored;
        std::filesystem::remove_all(cl.dataDir, ignored);
    }
    if (const int sig = QuilloApp::QuitSignal(); sig != 0) return 128 + sig;
    return failures == 0 ? 0 : 1;
}
