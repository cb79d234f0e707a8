#pragma once
// The whole game headless, on one of the development locations, driven through the
// automation protocol as a tester would drive it.
#include "game/levels/LevelFixture.h"

#include "framework/state/GameStateManager.h"
#include "game/locations/LocationManager.h"
#include "platform/automation/Automation.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

#include <cmath>
#include <string>

namespace QuilloTest {

class DevLocationTest : public LevelFixture {
protected:
    using GameState = Vantor::Scripts::Systems::State::GameState;
    using GameStateManager = Vantor::Scripts::Systems::State::GameStateManager;

    // Builds the location and presses Play.
    void Start(const std::string& name) {
        path = "Locations/Dev/" + name;
        const auto reply = Run(nlohmann::json{{"cmd", "location"}, {"path", path}}.dump());
        ASSERT_EQ(reply["ok"], true) << reply.dump();
        Seconds(1.5);  // the consent cover takes the first taps
        ASSERT_NE(Location(), nullptr);
        const auto play = Run(R"({"cmd":"click","handler":"OnPlayButtonClick"})");
        ASSERT_EQ(play["ok"], true) << play.dump();
        ASSERT_EQ(GameStateManager::CurrentState(), GameState::Game);
    }
    Quillo::Scripts::Game::Locations::LocationManager* Location() {
        return world().FindObjectOfType<Quillo::Scripts::Game::Locations::LocationManager>();
    }
    Engine::GameObject* InLocation(const std::string& relative) {
        auto* l = Location();
        return l ? world().Find(l->gameObject()->Path() + "/" + relative) : nullptr;
    }
    template <class T>
    T* Get(const std::string& relative) {
        Engine::GameObject* go = InLocation(relative);
        return go ? go->GetComponent<T>() : nullptr;
    }
    void Seconds(double s) { Engine::Automation::AdvanceFrames(static_cast<long>(std::lround(s * 60))); }
    // Advances until done() or the time is up; true when done() held.
    template <class F>
    bool Within(double s, F done) {
        for (long i = 0; i < std::lround(s * 60); ++i) {
            if (done()) return true;
            Engine::Automation::AdvanceFrames(1);
        }
        return done();
    }
    Quillo::Scripts::Game::Solution::SolutionResult PlaySolution() {
        Quillo::Scripts::Game::Solution::SolutionOptions o;
        o.locationPath = path;
        // The first scene's consent cover takes taps for its first second.
        Seconds(1.5);
        return Quillo::Scripts::Game::Solution::SolutionPlayer::Play(0, o);
    }

    std::string path;
};

}  // namespace QuilloTest
