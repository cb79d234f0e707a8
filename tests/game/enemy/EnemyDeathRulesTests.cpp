#include "game/enemy/EnemyFixture.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"

#include <cctype>
#include <functional>
#include <optional>

#include <gtest/gtest.h>

namespace QuilloTest {
namespace {

using Engine::Vector3;

class DeathRules : public EnemyFixture {
protected:
    // Runs frames until the condition holds or the time is up; the simulated time it took.
    template <class F>
    double AdvanceUntil(F&& done, double limit) {
        double t = 0;
        while (!done() && t < limit) {
            Frames(1);
            t += 1.0 / 60.0;
        }
        return t;
    }
    // The game camera 8 units behind the origin, looking at it (or away from it).
    void Camera(bool lookingAway = false) {
        auto* go = world->CreateObject("Main Camera");
        go->SetTag("MainCamera");
        go->AddComponent<Engine::Camera>();
        go->transform()->SetPosition({0, 3, -8});
        go->transform()->LookAt(lookingAway ? Vector3(0, 3, -20) : Vector3(0, 0.5f, 0));
    }
    // A platform 6 units wide with its top at height 0, reaching ahead (+z) of the robot
    // by `ahead` and 3 units behind it; the robot stands on it as its child.
    EnemyController* OnPlatform(float ahead = 3, const std::string& prefab = "Prefabs/Enemy") {
        // The platform's origin is its top, as in the locations.
        Engine::GameObject* platform = world->CreateObject("Platform");
        StaticBox("Surface", {0, -0.5f, (ahead - 3) * 0.5f}, {6, 1, ahead + 3})->transform()->SetParent(platform->transform(), true);
        EnemyController* e = Spawn(prefab);
        e->transform()->SetParent(platform->transform(), true);
        e->transform()->SetPosition({0, 0, 0});
        return e;
    }
    static void Throw(EnemyController* e, const Vector3& velocity) {
        for (auto* b : e->RigidBodies()) b->SetVelocity(velocity);
    }
    // When the robot died, seconds after the start; nullopt if it lived through the time.
    std::optional<double> DeathTime(EnemyController* e, double limit) {
        double t = AdvanceUntil([&] { return e->IsDead(); }, limit);
        return e->IsDead() ? std::optional<double>(t) : std::nullopt;
    }
};


// The reasons a knocked-down robot dies on its own, and the ways it lives on.
struct WatchCase {
    const char* name;
    int level;
    bool cameraAway;
    float floorLength;     // the platform's length ahead of the robot; the rest is air
    Vector3 push;          // given to every body part after the knock-down
    double limit;          // seconds watched
    bool dies;
    double earliest = 0;   // no death before this
    // Where the pelvis is at death: 1 beyond / below the mark, -1 within it, 0 either.
    int far = 0, below = 0;
};
void PrintTo(const WatchCase& c, std::ostream* os) { *os << c.name; }

class DeathWatch : public DeathRules, public testing::WithParamInterface<WatchCase> {};

TEST_P(DeathWatch, KnockedDownRobot) {
    const WatchCase& c = GetParam();
    if (c.level != 1) PlayLevel(c.level);
    Camera(c.cameraAway);
    EnemyController* e = OnPlatform(c.floorLength);
    Frames(1);
    Part(e)->Activate(1, TagType::Default);
    Throw(e, c.push);
    auto died = DeathTime(e, c.limit);
    EXPECT_EQ(died.has_value(), c.dies);
    if (died) { EXPECT_GE(*died, c.earliest); }
    EXPECT_EQ(deaths.size(), c.dies ? 1u : 0u);
    const Vector3 p = e->MainRigidBody()->transform()->position();
    if (c.far) { EXPECT_EQ(glm::length(Vector3(p.x, 0, p.z)) > EnemyController::MaxDistance - 0.5f, c.far > 0) << p.z; }
    if (c.below) { EXPECT_EQ(p.y < -0.1f, c.below > 0) << p.y; }
}

INSTANTIATE_TEST_SUITE_P(
    Rules, DeathWatch,
    testing::Values(WatchCase{"lies still in view on level 3", 3, false, 3, {0, 0, 0}, 5.0, false},
                    WatchCase{"lies still on level 1, dead 3 s after the knock", 1, false, 3, {0, 0, 0}, 4.0, true, 2.9},
                    WatchCase{"lies still on level 2 too", 2, false, 3, {0, 0, 0}, 4.0, true, 2.9},
                    WatchCase{"out of the camera's view", 3, true, 3, {0, 0, 0}, 1.0, true},
                    WatchCase{"slid along its platform beyond 7 units", 3, false, 40, {0, 1, 14}, 3.0, true, 0.4, 1, -1},
                    WatchCase{"over the platform's edge", 3, false, 3, {0, 0, 6}, 3.0, true, 0.4, -1, 1},
                    WatchCase{"nudged, still on the platform", 3, false, 3, {0, 0, 1.5f}, 3.0, false}),
    [](const testing::TestParamInfo<WatchCase>& tp) {
        std::string n;
        for (const char* p = tp.param.name; *p; ++p) n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return n;
    });

TEST_F(DeathRules, OnTheFirstLevelsEachKnockRestartsTheThreeSeconds) {
    Camera();
    EnemyController* e = OnPlatform();
    Frames(1);
    Part(e)->Activate(1, TagType::Default);
    Advance(2.0);
    Part(e)->Activate(1, TagType::Default);  // a second knock, two damage points in all
    ASSERT_FALSE(e->IsDead());
    auto died = DeathTime(e, 4.0);
    ASSERT_TRUE(died.has_value());
    EXPECT_GE(*died, 2.9) << "the first knock's three seconds were over at 1 s";
}

TEST_F(DeathRules, BossGetsUpBetweenItsFiveDeadlyHitsThenDiesAndTheSessionCountsIt) {
    PlayLevel(10);
    Ground();
    // The level's session counts the dead; it has no location to build here.
    world->CreateObject("Game Manager")->AddComponent<GameManager>();
    EnemyController* boss = Spawn("Prefabs/Enemy Boss");
    ASSERT_NE(boss, nullptr);
    Frames(2);
    // Ropes on a boss go when it rises.
    int ropesRemoved = 0;
    boss->RemoveRopesAction.Add(Engine::HandlerKey::Token(this, 7), [&] { ++ropesRemoved; });
    for (int hit = 1; hit <= 4; ++hit) {
        SCOPED_TRACE(hit);
        boss->Hit(TagType::Saw);
        EXPECT_EQ(boss->HealthPoints(), 5 - hit);
        EXPECT_TRUE(boss->PhysicIsActive());
        EXPECT_FALSE(boss->IsUp());
        // It falls, lies still for more than a second, then blends back over one second.
        double t = AdvanceUntil([&] { return boss->IsUp(); }, 8.0);
        ASSERT_TRUE(boss->IsUp()) << "the boss never got up";
        EXPECT_GT(t, 1.5);
        EXPECT_FALSE(boss->IsDead());
        EXPECT_FALSE(boss->PhysicIsActive());
        EXPECT_TRUE(AllKinematic(boss, true));
        EXPECT_FALSE(boss->isStaticEnemy) << "on the platform's own ground it walks again";
        // Standing on the ground where it fell, body and animation together again.
        EXPECT_NEAR(boss->transform()->position().y, 0.0f, 0.05f);
        Frames(2);
        EXPECT_LT(glm::length(boss->MainRigidBody()->transform()->position() -
                              boss->transform()->Find("Target Root")->Find("Pelvis")->position()),
                  0.05f);
        EXPECT_EQ(GameManager::BossesDead, 0);
        EXPECT_EQ(ropesRemoved, hit);
    }
    boss->Hit(TagType::Saw);
    EXPECT_TRUE(boss->IsDead());
    EXPECT_EQ(boss->HealthPoints(), 0);
    EXPECT_EQ(GameManager::BossesDead, 1);
    EXPECT_EQ(GameManager::EnemiesDead, 0);
    const std::vector<float> expected{0.8f, 0.6f, 0.4f, 0.2f, 0.0f, 0.0f};
    ASSERT_EQ(hpPanel.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(hpPanel[i], expected[i], 1e-6f);
    Advance(3.0);
    EXPECT_FALSE(boss->IsUp()) << "a dead boss stays down";
}

// What a boss that lies still finds under it decides whether it gets up, and where.
TEST_F(DeathRules, LyingBossGetsUpOnGroundStaysStaticOnACrateAndDiesWithNoGround) {
    struct Case {
        const char* name;
        float crate;      // height of a crate under the boss, 0 for none
        bool groundInMask;
        bool getsUp, isStatic;
    };
    const Case cases[] = {
        {"on the platform", 0, true, true, false},
        {"on a crate", 0.6f, true, true, true},
        {"nothing that counts as ground below", 0, false, false, false},
    };
    PlayLevel(10);
    Camera();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        deaths.clear();
        EnemyController* boss = OnPlatform(3, "Prefabs/Enemy Boss");
        Engine::GameObject* crate = nullptr;
        if (c.crate > 0) {
            crate = StaticBox("Crate", {0, c.crate * 0.5f, 0}, {5.5f, c.crate, 5.5f});
            boss->transform()->SetPosition({0, c.crate, 0});
        }
        if (!c.groundInMask) boss->groundLayerMask = 1 << 9;  // the floor is on layer 0
        Frames(1);
        boss->Hit(TagType::Saw);
        AdvanceUntil([&] { return boss->IsUp() || boss->IsDead(); }, 8.0);
        EXPECT_EQ(boss->IsUp(), c.getsUp);
        EXPECT_EQ(boss->IsDead(), !c.getsUp);
        EXPECT_EQ(boss->isStaticEnemy, c.isStatic);
        if (c.getsUp) { EXPECT_NEAR(boss->transform()->position().y, c.crate, 0.05f) << "it stands where it lay"; }
        world->DestroyImmediate(boss->transform()->parent()->gameObject());
        if (crate) world->DestroyImmediate(crate);
        Frames(1);
    }
}

TEST_F(DeathRules, WokenBossThatGetsUpWalksOnAndAHitWhileItRisesKnocksItDownAgain) {
    PlayLevel(10);
    Ground();
    EnemyController* boss = Spawn("Prefabs/Enemy Boss");
    Frames(1);
    boss->ActivateEnemy(Character({0, 0, 12}, 180)->transform());
    Advance(0.5);
    ASSERT_TRUE(boss->IsMove());
    boss->Hit(TagType::Saw);
    EXPECT_FALSE(boss->IsMove());
    AdvanceUntil([&] { return boss->IsGettingUp() && !boss->PhysicIsActive(); }, 8.0);
    ASSERT_TRUE(boss->IsGettingUp());
    // Struck while blending back: down again, and the rise is forgotten.
    boss->Hit(TagType::Saw);
    EXPECT_FALSE(boss->IsGettingUp());
    EXPECT_TRUE(boss->PhysicIsActive());
    EXPECT_EQ(boss->HealthPoints(), 3);
    AdvanceUntil([&] { return boss->IsUp(); }, 8.0);
    ASSERT_TRUE(boss->IsUp());
    EXPECT_TRUE(boss->IsMove()) << "back on its feet it sets off for the character again";
    const float z = boss->transform()->position().z;
    Advance(1.0);
    EXPECT_GT(boss->transform()->position().z, z + 0.1f);
}

}  // namespace
}  // namespace QuilloTest
