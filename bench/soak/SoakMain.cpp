// The soak run: many level attempts in one process, as players make them, through the
// automation protocol's clicks and taps and the recorded solutions. Wins (with the
// rate-us popup and Next), losses (declined or timed-out revive offers, then Restart),
// revives for an advert, and relaunches of the whole process state, over levels 1-10.
// It reports the resident memory as it goes and fails when an attempt does not end as it
// should, when the game logs an error, or when resident memory at the last attempt is more
// than 5 % over attempt 100 (both measured after the allocator has handed back what is free). Meant to run in the sanitizer build:
//
//     build/asan/quillo_soak [--attempts 1000] [--relaunch-every 50] [--seed 7] [--data-dir DIR]
//
// (bench/soak/soak.sh builds it and runs it that way).
#include "app/GameSceneRegistration.h"
#include "framework/composition/AppProcess.h"
#include "framework/composition/FrameworkAutomation.h"
#include "framework/state/GameStateManager.h"
#include "game/GameScene.h"
#include "game/managers/GameDataAutomation.h"
#include "game/managers/ManagerRegistry.h"
#include "game/solution/SolutionPlayer.h"
#include "platform/automation/Automation.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <malloc.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's allocator replaces malloc's: its count of bytes in use, and its
// way of handing free memory back.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
extern "C" void __sanitizer_purge_allocator();
#endif

namespace {
namespace Core = Vantor::Scripts::Systems::Core;
using Json = nlohmann::json;
using Vantor::Scripts::Systems::State::GameState;
using Vantor::Scripts::Systems::State::GameStateManager;
using Clock = std::chrono::steady_clock;

constexpr int kLevels = 10;  // the authored levels

struct Options {
    int attempts = 1000;
    int relaunchEvery = 50;
    unsigned seed = 7;
    std::string dataDir;
};

struct Failure {
    std::string message;
};

// The allocator keeps freed memory for reuse, in amounts that come and go with the order of
// frees; handed back first, the resident size is what the program really holds.
void GiveBackFreeMemory() {
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_purge_allocator();
#else
    malloc_trim(0);
#endif
}

double ResidentMiB() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Bytes the program holds from the allocator: growth here is held memory, growth of the
// resident size alone is the allocator's own.
double HeapMiB() {
#if defined(__SANITIZE_ADDRESS__)
    return static_cast<double>(__sanitizer_get_current_allocated_bytes()) / (1024.0 * 1024.0);
#else
    const struct mallinfo2 m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
#endif
}

class Soak {
public:
    explicit Soak(Options o) : options(std::move(o)) {}

    int Run() {
        Launch();
        const auto start = Clock::now();
        double rssAt100 = 0, rssLast = 0;
        int broken = 0;
        for (int attempt = 1; attempt <= options.attempts; ++attempt) {
            const char* kind = "?";
            try {
                kind = Attempt(attempt);
            } catch (const Failure& f) {
                ++broken;
                std::fprintf(stderr, "soak: attempt %d failed: %s\n", attempt, f.message.c_str());
                if (!Recover()) {
                    Core::AppProcess::End();
                    Engine::Automation::Reset();
                    return 1;
                }
            }
            ++counts[kind];
            if (options.relaunchEvery > 0 && attempt % options.relaunchEvery == 0) {
                Core::AppProcess::Relaunch();
                Advance(1.5);  // consent and the first scene's touch blocker
                ++counts["relaunch"];
            }
            if (attempt % 50 == 0 || attempt == 100 || attempt == options.attempts) {
                const double raw = ResidentMiB();
                GiveBackFreeMemory();
                const double rss = ResidentMiB();
                if (attempt == 100) rssAt100 = rss;
                rssLast = rss;
                std::printf("attempt %4d  rss %7.1f MiB (%7.1f before giving back)  heap %7.1f MiB  wall %7.1f s  simulated %8.1f s  errors %d\n",
                            attempt, rss, raw, HeapMiB(), std::chrono::duration<double>(Clock::now() - start).count(), simulated,
                            errorCount);
            }
            std::fflush(stdout);
        }
        const double wall = std::chrono::duration<double>(Clock::now() - start).count();
        Core::AppProcess::End();
        Engine::Automation::Reset();

        std::printf("\nattempts %d:", options.attempts);
        for (const auto& [k, n] : counts) std::printf(" %s %d", k.c_str(), n);
        std::printf("\nwall %.1f s (%.2f s per attempt), simulated %.1f s\n", wall, wall / options.attempts, simulated);
        for (const auto& e : firstErrors) std::printf("error logged: %s\n", e.c_str());
        bool ok = broken == 0 && errorCount == 0;
        if (options.attempts >= 100 && rssAt100 > 0) {
            const double ratio = rssLast / rssAt100;
            // Growth is the fault; the sanitizer's allocator may also hand memory back later.
            const bool within = ratio <= 1.05;
            std::printf("rss at attempt 100: %.1f MiB, at attempt %d: %.1f MiB, ratio %.3f (%s)\n", rssAt100, options.attempts,
                        rssLast, ratio, within ? "no more than 5 % over" : "MORE THAN 5 % OVER");
            ok = ok && within;
        }
        std::printf("%s: %d broken attempts, %d errors logged\n", ok ? "soak passed" : "soak FAILED", broken, errorCount);
        return ok ? 0 : 1;
    }

private:
    void Launch() {
        Engine::Log::SetSink([this](Engine::LogLevel level, std::string_view text) {
            if (level != Engine::LogLevel::Error) return;
            ++errorCount;
            if (firstErrors.size() < 20) firstErrors.emplace_back(text);
            std::fprintf(stderr, "soak: error logged: %.*s\n", static_cast<int>(text.size()), text.data());
        });
        Engine::Automation::Reset();
        Engine::Automation::RegisterEngineCommands();
        Core::RegisterFrameworkAutomation();
        Quillo::Scripts::Game::Managers::RegisterGameDataAutomation();
        Engine::Automation::SetWorldProvider([] { return Core::AppProcess::Running() ? &Core::AppProcess::World() : nullptr; });
        Engine::Automation::SetWriter([](const std::string&) {});
        Engine::Random::InitState(options.seed);
        Core::AppProcess::Options o;
        o.dataDir = options.dataDir;
        o.assetsDir = std::string(QUILLO_SOURCE_DIR) + "/assets";
        o.registry = Quillo::Scripts::Game::Managers::ManagerRegistry::Declarations();
        o.registerScenes = [](Engine::World& w) { Quillo::Scripts::App::RegisterGameScene(w); };
        o.firstScene = Quillo::Scripts::Game::GameScene::BuildIndex;
        Core::AppProcess::Launch(std::move(o));
        Advance(1.5);
    }

    Json Command(const Json& cmd) {
        Json reply = Engine::Automation::RunCommand(cmd.dump());
        if (!reply.value("ok", false)) throw Failure{cmd.dump() + ": " + reply.value("error", std::string("?"))};
        return reply;
    }
    // A click that a blocker or another panel took instead is a failure too.
    void Click(const char* handler) {
        Json r = Command({{"cmd", "click"}, {"handler", handler}});
        const std::string button = r.value("button", std::string()), ui = r["ui"].is_string() ? r["ui"].get<std::string>() : "";
        if (ui.rfind(button, 0) != 0) throw Failure{std::string(handler) + ": the tap on " + button + " reached " + (ui.empty() ? "nothing" : ui)};
    }
    void Advance(double seconds) {
        Command({{"cmd", "advance"}, {"seconds", seconds}});
        simulated += seconds;
    }
    static GameState State() { return GameStateManager::CurrentState(); }
    bool Active(const std::string& path) {
        Json r = Command({{"cmd", "find"}, {"object", path}});
        return r.value("exists", false) && r.value("active", false);
    }
    // Frames until done() holds; false when the time ran out.
    bool AdvanceUntil(double seconds, const std::function<bool()>& done) {
        for (double waited = 0; waited < seconds; waited += 0.1) {
            if (done()) return true;
            Advance(0.1);
        }
        return done();
    }
    void SetLevel(int level) {
        Command({{"cmd", "console"}, {"variable", "Level"}, {"value", level}});
        Advance(2.0 / 60.0);
        if (State() != GameState::Menu) throw Failure{"level " + std::to_string(level) + " did not open on the menu"};
    }
    // The scene reload after Next or Restart: the next attempt's menu.
    void BackToMenu(const char* after) {
        if (!AdvanceUntil(1, [] { return State() == GameState::Menu; }))
            throw Failure{std::string("no menu after ") + after};
    }

    // One attempt of the kind its number gives; returns the kind.
    const char* Attempt(int attempt) {
        const int level = 1 + (attempt - 1) % kLevels;
        switch ((attempt - 1) % 10) {
        case 0: case 2: case 4: case 6: case 8: return Win(level) ? "win" : "solution lost";
        case 3: case 7: return Revive(level) ? "revive" : "loss";
        default: Lose(level, attempt % 2 == 0); return "loss";
        }
    }

    // False when the recorded solution did not win this time (the physics of a long run
    // can differ from the recording's); that is the game's result, reported, not a fault.
    bool Win(int level) {
        const auto r = Quillo::Scripts::Game::Solution::SolutionPlayer::Play(level);
        simulated += r.simulatedSeconds;
        if (!r.won) {
            std::fprintf(stderr, "soak: the solution did not win: %s\n", r.message.c_str());
            SetLevel(level);
            return false;
        }
        LeaveWon();
        return true;
    }

    // The rate-us popup comes first on some wins (it takes touches after its 1 s entrance);
    // then Next, after its own 2 s entrance.
    void LeaveWon() {
        Advance(1.2);
        if (Active("Game/Interface/Level Complete/Rate Us Popup")) Click("OnClosePopupButtonClick");
        Advance(2.5);
        Click("OnNextButtonClick");
        BackToMenu("Next");
    }

    // Play and stand still until the robots win; the revive offer is declined (or left to
    // run out), then Restart.
    void Lose(int level, bool letTheOfferRunOut) {
        SetLevel(level);
        Click("OnPlayButtonClick");
        WaitForFailure(level);
        if (Active("Game/Interface/Level Failed/Revive Panel")) {
            if (letTheOfferRunOut) {
                Advance(3.3);
            } else {
                Advance(1.1);  // the decline button shows after a second
                Click("OnNoThanksButtonClick");
            }
        }
        Restart();
    }

    // A loss, a revive for an advert, and the level played on until it ends again. False
    // when no advert was ready, which leaves a plain loss.
    bool Revive(int level) {
        Command({{"cmd", "ads"}, {"next", "watch"}});
        SetLevel(level);
        Click("OnPlayButtonClick");
        WaitForFailure(level);
        if (!Active("Game/Interface/Level Failed/Revive Panel/Revive Active")) {
            Advance(3.3);
            Restart();
            return false;
        }
        Click("OnReviveButtonClick");
        if (!AdvanceUntil(8, [] { return State() == GameState::Game; })) throw Failure{"no revive on level " + std::to_string(level)};
        // Revived next to the robot that won: it strikes again, and this time the failure
        // panel comes at once. A level still going after that long is left as a player
        // would leave it, by the HUD's restart (counted apart, so it shows in the report).
        if (!AdvanceUntil(30, [] { return State() == GameState::LevelFailed || State() == GameState::LevelComplete; })) {
            std::fprintf(stderr, "soak: level %d neither lost nor won in 30 s after its revive; restarted from the HUD\n", level);
            Click("Restart");
            BackToMenu("the HUD's restart");
            ++counts["revive, no end, HUD restart"];
            return true;
        }
        if (State() == GameState::LevelComplete) {
            LeaveWon();
        } else {
            Advance(0.5);
            if (Active("Game/Interface/Level Failed/Revive Panel")) throw Failure{"a second revive was offered"};
            Restart();
        }
        return true;
    }

    void WaitForFailure(int level) {
        if (State() != GameState::Game) throw Failure{"Play did not start level " + std::to_string(level)};
        if (!AdvanceUntil(90, [] { return State() == GameState::LevelFailed; }))
            throw Failure{"level " + std::to_string(level) + " was not lost standing still"};
        Advance(0.2);
    }

    void Restart() {
        if (!Active("Game/Interface/Level Failed/Main Panel")) throw Failure{"no failure panel to restart from"};
        Click("OnRestartButtonClick");
        BackToMenu("Restart");
    }

    // After a broken attempt: a fresh scene on level 1's menu; false when even that fails.
    bool Recover() {
        try {
            SetLevel(1);
            return true;
        } catch (const Failure& f) {
            std::fprintf(stderr, "soak: cannot recover: %s\n", f.message.c_str());
            return false;
        }
    }

    Options options;
    double simulated = 0;
    int errorCount = 0;
    std::vector<std::string> firstErrors;
    std::map<std::string, int> counts;
};

bool Number(const char* text, long& out) {
    char* end = nullptr;
    out = std::strtol(text, &end, 10);
    return end && *end == 0 && out >= 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        long n = 0;
        if ((a == "--attempts" || a == "--relaunch-every" || a == "--seed") && i + 1 < argc && Number(argv[i + 1], n)) {
            if (a == "--attempts") o.attempts = static_cast<int>(n);
            else if (a == "--relaunch-every") o.relaunchEvery = static_cast<int>(n);
            else o.seed = static_cast<unsigned>(n);
            ++i;
        } else if (a == "--data-dir" && i + 1 < argc) {
            o.dataDir = argv[++i];
        } else {
            std::fprintf(stderr,
                         "usage: quillo_soak [--attempts N] [--relaunch-every N] [--seed N] [--data-dir DIR]\n"
                         "bad argument: %s\n",
                         a.c_str());
            return 2;
        }
    }
    if (o.attempts < 1) {
        std::fprintf(stderr, "quillo_soak: --attempts must be at least 1\n");
        return 2;
    }
    if (o.dataDir.empty()) {
        char folder[] = "/tmp/quillo-soak-XXXXXX";
        if (!mkdtemp(folder)) {
            std::fprintf(stderr, "quillo_soak: cannot make a data folder\n");
            return 2;
        }
        o.dataDir = folder;
    }
    std::printf("soak: %d attempts, relaunch every %d, data in %s\n", o.attempts, o.relaunchEvery, o.dataDir.c_str());
    return Soak(std::move(o)).Run();
}
