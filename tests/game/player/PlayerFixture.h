/*
 * Turns short platform descriptions into a location template, launches the game and plays the
 * template as a level. Start has to come first: it builds the location and then fills in the move,
 * shooter and ropes pointers, which are null until then. After that a test advances the game with
 * Step or StepSeconds, taps on points of the world and reads the results through the character,
 * enemy and platform helpers.
 */
#pragma once
// The whole game on the game scene (with the player from its template), playing a small
// location of the test's making.
#include "../session/SessionFixture.h"
#include "framework/state/GameStateManager.h"
#include "game/player/PlayerMoveController.h"
#include "game/player/PlayerShootController.h"
#include "game/player/RopesManager.h"
#include "platform/app/AppLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

#include <string>
#include <vector>

namespace QuilloTest {

// The type goes into the template's JSON as it stands, without escaping, so it must be a plain
// path point type name.
struct Point { std::string type; Engine::Vector3 at; };
// Needs at least one point, because enemies are placed relative to the last one and back() on an
// empty vector is undefined.
struct PlatformSpec { std::vector<Point> points; int enemies = 0; };

class PlayerFixture : public SessionFixture {
protected:
    using GameState = Vantor::Scripts::Systems::State::GameState;
    using GameStateManager = Vantor::Scripts::Systems::State::GameStateManager;
    using PlayerMoveController = Quillo::Scripts::Game::Player::PlayerMoveController;
    using PlayerShootController = Quillo::Scripts::Game::Player::PlayerShootController;
    using RopesManager = Quillo::Scripts::Game::Player::RopesManager;

    static std::string Vec(const Engine::Vector3& v) {
        return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + "]";
    }
    // A location whose platforms hold the given path points and enemies (placed just past
    // the platform's last point).
    static std::string Location(const std::vector<PlatformSpec>& platforms) {
        std::string j = R"({"name": "Player Test Location", "components": [{"type": "LocationManager", "locationData": "Locations Data/Port"}], "children": [)";
        for (std::size_t p = 0; p < platforms.size(); ++p) {
            j += (p ? "," : "") + std::string(R"({"name": "Platform )") + std::to_string(p + 1) +
                 R"(", "components": [{"type": "PlatformManager"}], "children": [)";
            const auto& platform = platforms[p];
            for (std::size_t i = 0; i < platform.points.size(); ++i)
                j += (i ? "," : "") + std::string(R"({"name": "Point )") + std::to_string(i + 1) + R"(", "position": )" +
                     Vec(platform.points[i].at) + R"(, "components": [{"type": "PathPoint", "pathPointType": ")" +
                     platform.points[i].type + R"("}]})";
            const Engine::Vector3 last = platform.points.back().at;
            // Every enemy entry can begin with a comma because a point always comes before it.
            // Enemies stand 4 units beyond the last point in z and one unit apart in x: with the
            // last point at (0, 0, 10), two of them get (0, 0, 14) and (1, 0, 14).
            for (int e = 0; e < platform.enemies; ++e)
                j += R"(, {"name": "Enemy )" + std::to_string(e + 1) + R"(", "position": )" +
                     Vec(last + Engine::Vector3(static_cast<float>(e), 0, 4)) +
                     R"(, "components": [{"type": "EnemyController"}]})";
            j += "]}";
        }
        return j + "]}";
    }

    // A failed ASSERT leaves only this method, not the test that called it, so a caller that must
    // not go on with null pointers has to check for the failure.
    void Start(const std::vector<PlatformSpec>& platforms, int level = 3) {
        LaunchGame();
        PlayLevel(level, Parse(Location(platforms)));
        move = world().FindObjectOfType<PlayerMoveController>();
        shooter = world().FindObjectOfType<PlayerShootController>();
        ropes = world().FindObjectOfType<RopesManager>();
        ASSERT_NE(move, nullptr);
        ASSERT_NE(shooter, nullptr);
        ASSERT_NE(ropes, nullptr);
    }

    // Frames as the application runs them: input applied around each world frame.
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) Engine::AppLoop::Frame(world(), 1.0 / 60.0);
    }
    // The cast drops the fraction and the extra frame makes up for it, so the time asked for has
    // passed in full: 0.5 s gives 31 frames.
    void StepSeconds(float s) { Step(static_cast<int>(s * 60.f) + 1); }

    // Projects the point through the main camera, so it has to be in view. Press and release are
    // both queued before the two frames that let the game handle them.
    void TapAt(const Engine::Vector3& worldPoint) {
        const Engine::Vector3 s = Engine::Camera::main()->WorldToScreenPoint(worldPoint);
        Engine::Input::InjectPointerDown(s.x, s.y);
        Engine::Input::InjectPointerUp(s.x, s.y);
        Step(2);
    }

    Engine::Vector3 CharacterAt() const { return move->transform()->position(); }
    // Platforms and enemies counted from 0.
    Engine::GameObject* EnemyOn(int platform, int enemy) {
        // Indexes count from 0 while the names in the template count from 1, so EnemyOn(0, 0) is
        // "Enemy 1" on "Platform 1".
        return Session()->location->Platforms[platform]->Enemies[enemy]->gameObject();
    }
    Engine::GameObject* PlatformObject(int platform) { return Session()->location->Platforms[platform]->gameObject(); }

    // These point at components of the game's own objects; the fixture does not own or delete
    // them.
    PlayerMoveController* move = nullptr;
    PlayerShootController* shooter = nullptr;
    RopesManager* ropes = nullptr;
};

}  // namespace QuilloTest
