// The obstacles and machines drawn on a real GL stack through the game's own camera, each
// in its development location at a moment of its fight. The pictures are kept in the
// build folder's artefacts for people to look at; each is checked for something drawn
// where the object stands.
#include "game_rendered/levels/DrawnLevelFixture.h"
#include "game/locations/LocationManager.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/OffscreenGL.h"
#include "platform/render/RenderSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <vector>

namespace {
using Quillo::Scripts::Game::Solution::SolutionOptions;
using Quillo::Scripts::Game::Solution::SolutionPlayer;

struct Shot {
    const char* location;  // under Locations/Dev
    const char* step;      // where the solution stops
    double after;          // seconds played on from there
    const char* file;
    std::vector<const char*> objects;  // paths in the location that must show
    bool ropes = false;    // the special ropes' location: each fight gets its rope from the console
};

class ObstacleRender : public QuilloTest::DrawnLevelFixture, public ::testing::WithParamInterface<Shot> {};

TEST_P(ObstacleRender, TheObjectIsDrawnWhereItStands) {
    const Shot& shot = GetParam();
    for (int i = 0; i < 90; ++i) world().Frame(1.0 / 60.0);  // past the consent cover
    SolutionOptions options;
    options.locationPath = std::string("Locations/Dev/") + shot.location;
    // Electric, fire, ice and dart, as their skins are numbered.
    const std::map<std::string, int> ropeFor = {{"fight 2", 3}, {"fight 3", 1}, {"fight 4", 2}, {"fight 5", 4}};
    options.stopWhen = [&](const std::string& s) {
        if (auto it = ropeFor.find(s); shot.ropes && it != ropeFor.end())
            Run(nlohmann::json{{"cmd", "console"}, {"variable", "SpecialRope"}, {"value", it->second}}.dump());
        return s == shot.step;
    };
    const auto result = SolutionPlayer::Play(0, options);
    ASSERT_TRUE(result.stopped) << result.message;
    for (int i = 0; i < static_cast<int>(shot.after * 60); ++i) world().Frame(1.0 / 60.0);
    for (int i = 0; i < 4; ++i) {
        world().Frame(1.0 / 60.0);
        gl.window->Swap();
    }
    const Engine::Image img = Keep(shot.file);
    ASSERT_FALSE(img.Empty());
    EXPECT_GT(Colours(img, {360, 640, 0}, 300), 20) << "the picture is blank";
    auto* location = world().FindObjectOfType<Quillo::Scripts::Game::Locations::LocationManager>();
    ASSERT_NE(location, nullptr);
    for (const char* relative : shot.objects) {
        SCOPED_TRACE(relative);
        Engine::GameObject* go = world().Find(location->gameObject()->Path() + "/" + relative);
        ASSERT_NE(go, nullptr);
        const auto* c = go->GetComponent<Engine::Collider>();
        const Engine::Vector3 centre = c && c->enabled() ? c->bounds().center : go->transform()->position();
        const Engine::Vector3 at = Engine::Camera::main()->WorldToScreenPoint(centre);
        EXPECT_GT(at.z, 0);
        EXPECT_GE(at.x, 0);
        EXPECT_LT(at.x, img.width);
        EXPECT_GT(Colours(img, at, 18), 6) << "nothing drawn where it stands";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Obstacles, ObstacleRender,
    ::testing::Values(Shot{"Rolling Hazard", "fight 1", 1.5, "rolling_hazard.png", {"Platform 1/Ball 1", "Platform 1/Ball 2"}},
                      Shot{"Destructible Crate", "fight 1", 0.3, "destructible_crate.png", {"Platform 1/Crate", "Platform 1/Enemy 1/Main Root/Pelvis/Spine"}},
                      Shot{"Destructible Crate", "pair 1.1", 0.25, "destructible_crate_burst.png", {"Platform 1/Crate/Pieces"}},
                      Shot{"Machines", "fight 1", 0.3, "machine_gun.png", {"Platform 1/Machine Gun", "Platform 1/Enemy 1/Main Root/Pelvis/Spine"}},
                      Shot{"Machines", "fight 2", 0.3, "catapult.png", {"Platform 2/Catapult", "Platform 2/Enemy 1/Main Root/Pelvis/Spine"}},
                      Shot{"Machines", "pair 3.1", 0.2, "trampoline.png", {"Platform 3/Trampoline"}},
                      Shot{"Machines", "fight 4", 0.8, "pendulum.png", {"Platform 4/Pendulum/Controller/Ball", "Platform 4/Enemy 1/Main Root/Pelvis/Spine"}},
                      Shot{"Wheel", "fight 1", 1.8, "wheel.png", {"Platform 1/Wheel"}},
                      Shot{"Special Ropes", "pair 2.1", 0.1, "rope_electric.png", {"Platform 2/Tesla Coil", "Platform 2/Enemy 1/Main Root/Pelvis"}, true},
                      Shot{"Special Ropes", "pair 3.1", 0.6, "rope_fire.png", {"Platform 3/Enemy 1/Main Root/Pelvis"}, true},
                      Shot{"Special Ropes", "pair 4.1", 0.15, "rope_ice.png", {"Platform 4/Enemy 1/Main Root/Pelvis"}, true},
                      Shot{"Special Ropes", "pair 5.1", 0, "rope_dart.png", {"Platform 5/Gas Bottle"}, true}),
    [](const ::testing::TestParamInfo<Shot>& tp) {
        std::string n = tp.param.file;
        n = n.substr(0, n.find('.'));
        for (char& ch : n)
            if (ch == '_') ch = 'X';
        return n;
    });

}  // namespace
