#include "game/solution/SolutionPlayer.h"
#include "game/FrameworkNames.h"
#include "framework/bus/PubSubManager.h"
#include "framework/currency/GameCurrencyManager.h"
#include "framework/state/GameStateManager.h"
#include "game/enemy/EnemyController.h"
#include "game/interactables/TagType.h"
#include "game/events/BusEvents.h"
#include "game/locations/DevLocations.h"
#include "game/locations/LocationManager.h"
#include "game/managers/GameDataManager.h"
#include "game/locations/PlatformManager.h"
#include "game/player/PlayerMoveController.h"
#include "game/player/PlayerShootController.h"
#include "game/rope/RopeController.h"
#include "game/solution/LevelSolution.h"
#include "platform/core/Exists.h"
#include "platform/automation/Automation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <set>

namespace Quillo::Scripts::Game::Solution {
namespace {
using Json = nlohmann::json;
using Systems::State::GameState;
using Systems::State::GameStateManager;

constexpr double kFrame = Engine::Automation::FrameSeconds;
// How far a tap's ray reaches (the shooter's own reach).
constexpr float kReach = 20.f;
// Longest wait for the character to reach a fighting point.
constexpr double kWalkTimeout = 30;
// Longest wait for one rope end to land.
constexpr double kFlightTimeout = 1.5;
// Pause between the two taps of a pair.
constexpr double kBetweenTaps = 0.15;
// Longest wait after a pair for its robot to die before the next pair.
constexpr double kSettleTimeout = 3;
// Longest wait for a knocked-down boss to stand up again.
constexpr double kBossSettleTimeout = 10;
// Pause after a boss stands again.
constexpr double kBossPause = 0.5;
// Longest wait for a fight to end once its last pair is played.
constexpr double kClearTimeout = 8;

std::string Secs(double s) {
    char out[32];
    std::snprintf(out, sizeof out, "%.1f s", s);
    return out;
}

struct Failure {
    std::string message;
};
struct Stop {
    std::string step;
};

class Run {
public:
    Run(int levelNumber, const SolutionOptions& runOptions) : level(levelNumber), options(runOptions) {}

    SolutionResult Go() {
        SolutionResult result;
        try {
            Prepare();
            for (std::size_t i = 0; i < solution->fightPoints.size(); ++i) PlayFightPoint(i);
            WaitFor("the level's end after the last fight point", options.timeoutSeconds, [] {
                return GameStateManager::CurrentState() == GameState::LevelComplete;
            });
            result.won = true;
            result.message = "level " + std::to_string(level) + " won";
        } catch (const Failure& f) {
            result.message = "level " + std::to_string(level) + ": " + f.message;
        } catch (const Stop& s) {
            result.stopped = true;
            result.message = "level " + std::to_string(level) + ": stopped at " + s.step;
        } catch (const Engine::Automation::CommandError& e) {
            result.message = "level " + std::to_string(level) + ": " + e.message + " at " + where;
        }
        result.simulatedSeconds = elapsed;
        const Json end = SolutionPlayer::EndState();
        result.endStateHash = SolutionPlayer::Hash(end);
        Engine::Automation::Event("solution", {{"level", level},
                                               {"won", result.won},
                                               {"message", result.message},
                                               {"seconds", elapsed},
                                               {"hash", result.endStateHash}});
        return result;
    }

private:
    void Step(const std::string& step) {
        if (options.stopWhen && options.stopWhen(step)) throw Stop{step};
    }

    Engine::World& World() {
        Engine::World* w = Engine::Automation::TargetWorld();
        if (!w) throw Failure{"no world is running"};
        return *w;
    }

    Json Command(const Json& cmd) {
        // Its reply is an event: the client that sent "solution" reads one reply, its own.
        Json reply = Engine::Automation::RunNested(cmd);
        if (!reply.value("ok", false)) throw Failure{cmd.dump() + " failed: " + reply.value("error", std::string("?"))};
        return reply;
    }

    void Frame() {
        if (options.onFrame) {
            const auto t0 = std::chrono::steady_clock::now();
            Engine::Automation::AdvanceFrames(1);
            options.onFrame(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        } else {
            Engine::Automation::AdvanceFrames(1);
        }
        elapsed += kFrame;
        if (elapsed > options.timeoutSeconds) throw Failure{"out of time after " + Secs(options.timeoutSeconds) + " at " + where};
    }

    // Advances frame by frame until done() holds; a lost level or the time limit fails.
    void WaitFor(const std::string& what, double seconds, const std::function<bool()>& done) {
        double waited = 0;
        while (!done()) {
            if (GameStateManager::CurrentState() == GameState::LevelFailed) throw Failure{"lost while waiting for " + what + " at " + where};
            if (waited >= seconds) throw Failure{"no " + what + " within " + Secs(seconds) + " at " + where};
            Frame();
            waited += kFrame;
        }
    }

    // Advances until done() holds or the time is up, without failing on the time.
    void Settle(double seconds, const std::function<bool()>& done) {
        for (double waited = 0; waited < seconds && !done(); waited += kFrame) {
            if (GameStateManager::CurrentState() == GameState::LevelFailed) throw Failure{"lost at " + where};
            Frame();
        }
    }

    void Prepare() {
        where = "the start";
        // The console's level path: saved level and location, then the scene again.
        if (!options.locationPath.empty()) {
            std::string error;
            if (!Locations::DevLocations::Load(options.locationPath, error)) throw Failure{error};
        } else {
            Systems::PubSub::PubSubManager::Publish(Events::LevelSetEvent{level});
        }
        Frame();
        Frame();
        auto* found = World().FindObjectOfType<Locations::LocationManager>();
        if (!found) throw Failure{"no location was built (the log names what is missing)"};
        location = found;
        locationPath = found->gameObject()->Path();
        solution = found->gameObject()->GetComponent<LevelSolution>();
        if (!solution) throw Failure{"location \"" + found->gameObject()->name() + "\" has no LevelSolution"};
        if (std::string bad = solution->Check(); !bad.empty()) throw Failure{found->gameObject()->name() + ": LevelSolution: " + bad};
        mover = World().FindObjectOfType<Player::PlayerMoveController>();
        if (!mover) throw Failure{"no PlayerMoveController in the scene"};
        shooter = World().FindObjectOfType<Player::PlayerShootController>();
        Command({{"cmd", "click"}, {"handler", "OnPlayButtonClick"}});
        // A level with a special skin offer shows it first: a solution plays the plain level.
        if (GameStateManager::CurrentState() != GameState::Game)
            Engine::Automation::RunCommand(Json{{"cmd", "click"}, {"handler", "OnNoThanksSkinButtonClick"}}.dump());
        if (GameStateManager::CurrentState() != GameState::Game) throw Failure{"Play did not start the game"};
    }

    Engine::GameObject* Object(const std::string& relative) {
        return World().Find(locationPath + "/" + relative);
    }

    // The platform index and path point index of a fighting point, from the location's lists.
    std::pair<int, int> Locate(Locations::PathPoint* point) {
        for (std::size_t p = 0; p < location->Platforms.size(); ++p) {
            const auto& platform = location->Platforms[p];
            if (!platform) continue;
            for (std::size_t k = 0; k < platform->PathPoints.size(); ++k)
                if (platform->PathPoints[k].get() == point) return {static_cast<int>(p), static_cast<int>(k)};
        }
        return {-1, -1};
    }

    bool Passed(std::pair<int, int> at) const {
        return mover->PlatformIndex() > at.first || (mover->PlatformIndex() == at.first && mover->PathPointIndex() > at.second);
    }

    void PlayFightPoint(std::size_t index) {
        const FightPointSolution& fight = solution->fightPoints[index];
        where = "fight point " + std::to_string(index + 1) + " (" + fight.fightPoint + ")";
        Engine::GameObject* pointObject = Object(fight.fightPoint);
        auto* point = pointObject ? pointObject->GetComponent<Locations::PathPoint>() : nullptr;
        if (!point) throw Failure{"no path point at " + where};
        const std::pair<int, int> at = Locate(point);
        if (at.first < 0) throw Failure{where + " is not on any platform's path"};
        WaitFor("stop of the character", kWalkTimeout, [&] {
            return Passed(at) || (mover->IsFighting() && mover->PlatformIndex() == at.first && mover->PathPointIndex() == at.second);
        });
        Engine::Automation::Event("solution", {{"fightPoint", fight.fightPoint}, {"time", elapsed}});
        Step("fight " + std::to_string(index + 1));
        if (Passed(at)) return;  // nothing left to fight there
        for (std::size_t j = 0; j < fight.pairs.size(); ++j) {
            if (!mover->IsFighting()) break;  // already won: the rest of the pairs are spare
            if (options.pace > 0) Settle(options.pace, [&] { return !mover->IsFighting(); });
            if (!mover->IsFighting()) break;
            // A machine, a shock or a thrown robot may have done the pair's work while the
            // player looked: nobody ropes a robot that is already dead.
            if (FirstTapIsDeadRobot(fight.pairs[j])) continue;
            PlayPair(index, j, fight.pairs[j]);
        }
        where = "fight point " + std::to_string(index + 1) + " (" + fight.fightPoint + ")";
        try {
            WaitFor("end of the fight after its taps", kClearTimeout, [&] { return !mover->IsFighting() || Passed(at); });
        } catch (const Failure& f) {
            throw Failure{f.message + "; still alive: " + AliveOn(at.first)};
        }
    }

    bool FirstTapIsDeadRobot(const std::vector<std::string>& pair) {
        if (pair.empty()) return false;
        // A dead robot may have lost the part the pair names: look up the path for it.
        std::string path = pair[0];
        Engine::GameObject* go = Object(path);
        while (!go && path.find('/') != std::string::npos) {
            path.erase(path.rfind('/'));
            go = Object(path);
        }
        auto* e = go ? go->GetComponentInParent<Enemy::EnemyController>() : nullptr;
        return e && e->IsDead();
    }

    // ", the robot lies, 3 of 5 points" for a tap at a robot: what it was doing.
    std::string EnemyState(const std::string& relative) {
        Engine::GameObject* go = Object(relative);
        auto* e = go ? go->GetComponentInParent<Enemy::EnemyController>() : nullptr;
        if (!e) return {};
        std::string out = e->IsDead() ? ", the robot is dead" : e->PhysicIsActive() ? ", the robot lies" : ", the robot stands";
        if (e->IsBoss()) out += ", " + std::to_string(e->HealthPoints()) + " of " + std::to_string(Enemy::EnemyController::MaxHealthPoints) + " points";
        return out;
    }

    std::string AliveOn(int platformIndex) {
        std::string names;
        const auto& platform = location->Platforms[static_cast<std::size_t>(platformIndex)];
        for (const auto& e : platform->Enemies)
            if (e && !e->IsDead()) names += (names.empty() ? "" : ", ") + e->gameObject()->name();
        return names.empty() ? "none" : names;
    }

    // Where on the screen a tap at an object goes: the middle of its collider, or its place.
    Engine::Vector3 AimPoint(Engine::GameObject* go) {
        if (auto* c = go->GetComponent<Engine::Collider>(); c && c->enabled()) return c->bounds().center;
        return go->transform()->position();
    }

    // The shooter makes every rope under its root for ropes: looking there spares a walk
    // over the whole level at every tap.
    std::vector<Rope::RopeController*> Ropes() {
        if (shooter && shooter->rootForRopes) return shooter->rootForRopes->gameObject()->GetComponentsInChildren<Rope::RopeController>();
        return World().FindObjectsOfType<Rope::RopeController>();
    }

    void Tap(const std::string& relative, const std::string& tapName) {
        where = tapName + " (" + relative + ")";
        Engine::GameObject* target = Object(relative);
        if (!target) throw Failure{"no object at " + where};
        if (!target->activeInHierarchy()) throw Failure{"the object of " + where + " is switched off"};
        Engine::Camera* cam = Engine::Camera::main();
        if (!cam) throw Failure{"no main camera for " + where};
        const Engine::Vector3 screen = cam->WorldToScreenPoint(AimPoint(target));
        if (screen.z <= 0) throw Failure{"the object of " + where + " is behind the camera"};
        if (screen.x < 0 || screen.y < 0 || screen.x >= Engine::Screen::width() || screen.y >= Engine::Screen::height())
            throw Failure{"the object of " + where + " is off the screen, at (" + std::to_string(static_cast<int>(screen.x)) + ", " +
                          std::to_string(static_cast<int>(screen.y)) + ")"};
        // The same ray the shooter will cast: it must meet the target before anything else.
        const Engine::Ray ray = cam->ScreenPointToRay({screen.x, screen.y});
        // Rope ends already in place are passed over: the flying end looks past them too.
        std::vector<Engine::RaycastHit> hits = Engine::Physics::RaycastAll(ray.origin, ray.direction, kReach);
        std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.distance < b.distance; });
        const Engine::RaycastHit* hit = nullptr;
        for (const auto& h : hits)
            if (h.transform && !h.transform->gameObject()->CompareTag(Interactables::Tags::EndOfRope)) {
                hit = &h;
                break;
            }
        if (!hit)
            throw Failure{"the ray of " + where + " meets nothing within " + std::to_string(static_cast<int>(kReach)) + " units"};
        if (hit->transform != target->transform() && !hit->transform->IsChildOf(target->transform()))
            throw Failure{"the ray of " + where + " meets " + hit->transform->gameObject()->Path() + " first"};
        Command({{"cmd", "tap"}, {"screen", {std::round(screen.x), std::round(screen.y)}}});
    }

    void PlayPair(std::size_t fightIndex, std::size_t pairIndex, const std::vector<std::string>& pair) {
        const std::string name = "fight point " + std::to_string(fightIndex + 1) + ", pair " + std::to_string(pairIndex + 1);
        std::set<Rope::RopeController*> before;
        for (auto* r : Ropes()) before.insert(r);
        Tap(pair[0], name + ", first tap");
        Engine::Ref<Rope::RopeController> rope;
        for (auto* r : Ropes())
            if (!before.count(r) && Engine::Exists(r)) rope = r;
        if (!rope) {
            // The fight can end as the finger comes down: then there is nothing to shoot.
            Frame();
            if (!mover->IsFighting()) return;
            throw Failure{"no rope was shot by " + where};
        }
        WaitFor("landing of the first end", kFlightTimeout, [&] { return !rope || rope->HitCount() >= 1; });
        if (!rope) throw Failure{"the first end of " + where + " missed" + EnemyState(pair[0])};
        // A player's second tap comes a moment later; the lesson hears of the landing a
        // frame after it and takes no tap before that.
        Settle(kBetweenTaps, [] { return false; });
        if (!rope) throw Failure{"the rope of " + where + " went before the second tap"};
        Tap(pair[1], name + ", second tap");
        if (rope && rope->ShooCount() < 2) throw Failure{where + " did not shoot"};
        // A rope can be used up as it connects (armour takes it), so its end is also success.
        WaitFor("landing of the second end", kFlightTimeout, [&] { return !rope || rope->HitCount() >= 2; });
        Step("pair " + std::to_string(fightIndex + 1) + "." + std::to_string(pairIndex + 1));

        // Give the yank time to do its work before the next pair.
        where = name;
        Engine::GameObject* first = Object(pair[0]);
        Engine::Ref<Enemy::EnemyController> enemy = first ? first->GetComponentInParent<Enemy::EnemyController>() : nullptr;
        const double start = elapsed;
        // A boss takes its hits one at a time and stands up again in between.
        const bool boss = enemy && enemy->IsBoss();
        bool wasDown = false;
        Settle(boss ? kBossSettleTimeout : kSettleTimeout, [&] {
            if (!mover->IsFighting()) return true;
            if (!enemy) return !rope && elapsed - start > 0.3;
            if (enemy->IsDead()) return true;
            // The knock-down comes as the rope connects: a boss still standing took the
            // rope without falling.
            const bool up = enemy->IsUp() && !enemy->PhysicIsActive();
            wasDown = wasDown || !up;
            return boss && up;
        });
        // A player lets a boss that got up find its feet before roping it again.
        if (wasDown && enemy && !enemy->IsDead() && mover->IsFighting()) Settle(kBossPause, [] { return false; });
    }

    int level;
    SolutionOptions options;
    double elapsed = 0;
    std::string where;
    Engine::Ref<Locations::LocationManager> location;
    std::string locationPath;
    Engine::Ref<LevelSolution> solution;
    Engine::Ref<Player::PlayerMoveController> mover;
    Engine::Ref<Player::PlayerShootController> shooter;
};

double Rounded(float v) { return std::round(v * 10.0) / 10.0; }
}  // namespace

SolutionResult SolutionPlayer::Play(int level, const SolutionOptions& options) { return Run(level, options).Go(); }

Json SolutionPlayer::EndState() {
    Json robots = Json::array();
    if (Engine::World* w = Engine::Automation::TargetWorld()) {
        for (auto* e : w->FindObjectsOfType<Enemy::EnemyController>(true)) {
            const Engine::Vector3 p = e->transform()->position();
            robots.push_back({{"path", e->gameObject()->Path()},
                              {"dead", e->IsDead()},
                              {"position", {Rounded(p.x), Rounded(p.y), Rounded(p.z)}}});
        }
    }
    std::sort(robots.begin(), robots.end(), [](const Json& a, const Json& b) { return a["path"] < b["path"]; });
    return {{"robots", robots},
            {"money", Systems::Currency::GameCurrencyManager::CurrencyAmount()},
            {"state", Systems::State::ToString(GameStateManager::CurrentState())}};
}

std::string SolutionPlayer::Hash(const Json& state) {
    // FNV-1a over the compact text: stable across runs and builds.
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : state.dump()) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
    return out;
}

void SolutionPlayer::RegisterAutomation() {
    Engine::Automation::RegisterCommand("solution", [](const Json& c) -> Json {
        int level = Managers::GameDataManager::CurrentLevel();
        if (c.contains("level"))
            level = static_cast<int>(Engine::Automation::Integer(c, "level", 1, std::numeric_limits<int>::max()));
        SolutionOptions o;
        if (c.contains("pace")) {
            if (!c["pace"].is_number() || c["pace"].get<double>() < 0 || c["pace"].get<double>() > 10)
                throw Engine::Automation::CommandError{"solution: \"pace\" must be a number of seconds from 0 to 10"};
            o.pace = c["pace"].get<double>();
        }
        if (GameStateManager::CurrentState() != GameState::Menu)
            throw Engine::Automation::CommandError{"solution: a level is played from the menu, the game is in " +
                                                   std::string(Systems::State::ToString(GameStateManager::CurrentState()))};
        const SolutionResult r = Play(level, o);
        if (!r.won) throw Engine::Automation::CommandError{r.message};
        return {{"won", r.won}, {"message", r.message}, {"seconds", r.simulatedSeconds}, {"hash", r.endStateHash}};
    });
}

}  // namespace Quillo::Scripts::Game::Solution
