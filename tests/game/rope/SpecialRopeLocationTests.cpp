// The special ropes in a running level, chosen by the console's special-rope variable
// between fights and played through the protocol: the plain rope first, then an electric
// rope from a robot to a tesla coil discharges there, a fire rope burns its robot to death
// on the two-second timer, an ice rope freezes its robot into one block that shatters on
// the saw, and a dart rope lights the gas bottle as soon as it lands on it.
#include "game/obstacles/DevLocationFixture.h"

#include "game/enemy/EnemyController.h"
#include "game/obstacles/GasBottleController.h"
#include "game/rope/SpecialRopes.h"
#include "game/player/PlayerMoveController.h"
#include "platform/core/Time.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {
using Quillo::Scripts::Game::Enemy::EnemyController;
namespace Rope = Quillo::Scripts::Game::Rope;

class SpecialRopeLocation : public QuilloTest::DevLocationTest {
protected:
    EnemyController* Robot(int platform) { return Get<EnemyController>("Platform " + std::to_string(platform) + "/Enemy 1"); }
};

TEST_F(SpecialRopeLocation, EachRopeDoesItsElementsWorkAndTheConsoleSwitchesThemWithoutAnError) {
    QuilloTest::LogCapture log;
    Seconds(1.5);
    Quillo::Scripts::Game::Solution::SolutionOptions o;
    o.locationPath = "Locations/Dev/Special Ropes";
    // The rope for each fight: nothing set for the first, then the four special ropes in
    // the order of their skins (fire, ice, electric, dart).
    const std::map<std::string, int> ropeFor = {{"fight 2", 3}, {"fight 3", 1}, {"fight 4", 2}, {"fight 5", 4}};
    o.stopWhen = [&](const std::string& step) {
        if (auto it = ropeFor.find(step); it != ropeFor.end()) {
            const auto reply = Run(nlohmann::json{{"cmd", "console"}, {"variable", "SpecialRope"}, {"value", it->second}}.dump());
            EXPECT_EQ(reply["ok"], true) << reply.dump();
        }
        return false;
    };
    std::map<int, std::set<std::string>> kinds;  // rope kinds seen while on each platform
    bool discharged = false, frozenBlock = false, bottleLitEarly = false;
    double burnStart = -1, burnDeath = -1;
    o.onFrame = [&](double) {
        auto* mover = world().FindObjectOfType<Quillo::Scripts::Game::Player::PlayerMoveController>();
        const int platform = mover ? mover->PlatformIndex() + 1 : 0;
        for (auto* r : world().FindObjectsOfType<Rope::RopeController>()) {
            kinds[platform].insert(r->TypeName());
            if (auto* e = dynamic_cast<Rope::SpecialRopeElectric*>(r); e && e->Exploded()) discharged = true;
            if (auto* f = dynamic_cast<Rope::SpecialRopeFire*>(r); f && f->WatchedEnemy() && burnStart < 0) burnStart = Engine::Time::time();
        }
        if (EnemyController* burning = Robot(3); burning && burning->IsDead() && burnDeath < 0 && burnStart >= 0) burnDeath = Engine::Time::time();
        if (EnemyController* frozen = Robot(4); frozen && frozen->IsIceActivated() && !frozen->IsDead())
            frozenBlock = frozenBlock || frozen->RigidBodies().size() == 1;
        auto* bottle = Get<Quillo::Scripts::Game::Obstacles::GasBottleController>("Platform 5/Gas Bottle");
        if (bottle && bottle->IsActive) {
            bool connected = false;
            for (auto* r : world().FindObjectsOfType<Rope::SpecialRopeDart>()) connected = connected || r->HitCount() >= 2;
            if (!connected) bottleLitEarly = true;
        }
    };
    const auto result = Quillo::Scripts::Game::Solution::SolutionPlayer::Play(0, o);
    EXPECT_TRUE(result.won) << result.message;

    EXPECT_EQ(kinds[1], std::set<std::string>{"RopeController"});
    EXPECT_TRUE(kinds[2].count("SpecialRopeElectric"));
    EXPECT_TRUE(kinds[3].count("SpecialRopeFire"));
    EXPECT_TRUE(kinds[4].count("SpecialRopeIce"));
    EXPECT_TRUE(kinds[5].count("SpecialRopeDart"));
    EXPECT_TRUE(discharged) << "the electric rope did not discharge at the tesla coil";
    ASSERT_GE(burnStart, 0);
    ASSERT_GE(burnDeath, 0) << "the burning robot never died";
    EXPECT_NEAR(burnDeath - burnStart, 2.0, 0.25) << "it dies on the fire's timer";
    EXPECT_TRUE(frozenBlock) << "the frozen robot was not one block";
    ASSERT_NE(Robot(4), nullptr);
    EXPECT_GT(Robot(4)->RigidBodies().size(), 1u) << "and it shattered into pieces on dying";
    EXPECT_TRUE(bottleLitEarly) << "the dart did not light the bottle before the rope connected";
    for (const auto& l : log.lines()) EXPECT_NE(l.level, Engine::LogLevel::Error) << l.text;
}

}  // namespace
