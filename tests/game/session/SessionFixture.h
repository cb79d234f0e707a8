#pragma once
// The whole game launched on the game scene, with a way to play a level on a location
// of the test's choosing.
#include "game/GameProcessFixture.h"
#include "framework/composition/AppProcess.h"
#include "game/GameScene.h"
#include "game/events/BusEvents.h"
#include "game/managers/GameDataManager.h"
#include "game/session/GameManager.h"
#include "platform/assets/Template.h"
#include "platform/core/Time.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace QuilloTest {

class SessionFixture : public GameProcessFixture {
protected:
    using GameManager = Quillo::Scripts::Game::Session::GameManager;
    using GameDataManager = Quillo::Scripts::Game::Managers::GameDataManager;


    void LaunchGame() {
        Vantor::Scripts::Systems::Core::AppProcess::Launch(GameSceneLaunch(dataDir));
    }

    // Sets the level (which reloads the game scene) and has the new session build the
    // given location on its first frame.
    void PlayLevel(int level, const Engine::Template* location) {
        {
            // Only the first location is authored; the missing template's line is expected.
            LogCapture quiet;
            GameDataManager::LevelSet(Quillo::Scripts::Game::Events::LevelSetEvent{level});
        }
        GameDataManager::CurrentLocation = location;
        Frames(1);
    }

    const Engine::Template* Parse(const std::string& json, const std::string& name = "Test Location.json") {
        auto t = Engine::Template::Parse(json, name);
        EXPECT_TRUE(t.ok()) << t.error;
        if (!t.ok()) return nullptr;
        templates.push_back(std::move(t.value));
        return templates.back().get();
    }
    const Engine::Template* ParseFile(const std::string& relative) {
        std::ifstream in(SourcePath(relative));
        std::stringstream text;
        text << in.rdbuf();
        return Parse(text.str(), relative);
    }

    // A location of platforms with the given enemies on each (true for a boss).
    static std::string LocationJson(const std::vector<std::vector<bool>>& platforms,
                                    const std::string& data = "Locations Data/Port") {
        std::string j = R"({"name": "Generated", "components": [{"type": "LocationManager", "locationData": ")" + data +
                        R"("}], "children": [)";
        for (std::size_t p = 0; p < platforms.size(); ++p) {
            j += (p ? "," : "") + std::string(R"({"name": "Platform )") + std::to_string(p + 1) +
                 R"(", "components": [{"type": "PlatformManager"}], "children": [)" +
                 R"({"name": "Point", "components": [{"type": "PathPoint", "pathPointType": "Enemies"}]})";
            for (std::size_t e = 0; e < platforms[p].size(); ++e)
                j += R"(, {"name": "Enemy )" + std::to_string(e + 1) + R"(", "components": [{"type": "EnemyController", "isBoss": )" +
                     (platforms[p][e] ? "true" : "false") + "}]}";
            j += "]}";
        }
        return j + "]}";
    }

    GameManager* Session() { return world().FindObjectOfType<GameManager>(); }

    std::vector<std::unique_ptr<Engine::Template>> templates;
};

}  // namespace QuilloTest
