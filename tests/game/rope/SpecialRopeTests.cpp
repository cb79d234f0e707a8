// The special ropes' own rules on real ropes and robots: where an electric rope
// discharges or electrifies, that a fire rope over dead robots sets no blast watch, and
// that a fire rope going away stops the burning robot's timer.
#include "game/enemy/EnemyFixture.h"

#include "game/GameComponents.h"
#include "game/rope/SpecialRopes.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

#include <gtest/gtest.h>

namespace QuilloTest {
namespace {
namespace Rope = Quillo::Scripts::Game::Rope;

class SpecialRopes : public EnemyFixture {
protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        Quillo::Scripts::Game::RegisterGameComponents();
        Engine::Physics::SetGravity({0, 0, 0});
        shooter = world->CreateObject("Shooter")->AddComponent<Engine::Behaviour>();
    }
    void TearDown() override {
        Engine::Physics::SetGravity({0, -9.81f, 0});
        EnemyFixture::TearDown();
    }
    template <class R>
    R* MakeRope(const std::string& prefab) {
        auto made = Engine::InstantiateResource(prefab);
        EXPECT_TRUE(made.ok()) << made.error;
        if (!made.value) return nullptr;
        made.value->transform()->SetPosition(from);
        auto* rope = made.value->GetComponent<R>();
        EXPECT_NE(rope, nullptr);
        if (rope) rope->Initialize();
        return rope;
    }
    // Shoots the rope's next end at a point and lets it land.
    void ShootAt(Rope::RopeController* rope, const Engine::Vector3& at) {
        rope->Shoot(glm::normalize(at - from));
        Steps(30);

    }
    // Where a part's collider is, as the flying end's ray sees it.
    static Engine::Vector3 Part(EnemyController* e, std::size_t i) {
        auto* c = e->RigidBodies().at(i)->gameObject()->GetComponent<Engine::Collider>();
        return c ? c->bounds().center : e->RigidBodies().at(i)->position();
    }
    static Engine::Vector3 Spine(EnemyController* e) { return Part(e, 1); }
    Engine::Vector3 from{0, 1.2f, -6};
    Engine::Behaviour* shooter = nullptr;
};

TEST_F(SpecialRopes, AnElectricRopeDischargesAtATeslaCoilAndElectrifiesTwoRobotsButNotOne) {
    struct Case { const char* name; int second; bool discharge; bool bothElectrified; };
    // second: 0 the tesla coil, 1 the other robot, 2 another part of the same robot.
    for (const Case c : {Case{"robot to tesla", 0, true, false}, Case{"robot to robot", 1, false, true},
                         Case{"robot to itself", 2, false, false}}) {
        SCOPED_TRACE(c.name);
        EnemyController* a = Spawn("Prefabs/Enemy", {-1.2f, 0, 0});
        EnemyController* b = Spawn("Prefabs/Enemy", {1.2f, 0, 0});
        auto tesla = Engine::InstantiateResource("Prefabs/Tesla Coil");
        ASSERT_TRUE(tesla.ok()) << tesla.error;
        tesla.value->transform()->SetPosition({3.5f, 0, 1});
        Steps(2);
        auto* rope = MakeRope<Rope::SpecialRopeElectric>("Prefabs/Rope Electric");
        ShootAt(rope, Spine(a));
        ASSERT_EQ(rope->HitCount(), 1);
        EXPECT_EQ(rope->WatchedEnemy(), a) << "the first robot is put under the element";
        EXPECT_TRUE(a->HasDieTimer());
        const Engine::Vector3 second = c.second == 0 ? Engine::Vector3(3.5f, 1.2f, 1) : c.second == 1 ? Spine(b) : Part(a, a->RigidBodies().size() - 1);
        Engine::Ref<Rope::SpecialRopeElectric> held = rope;
        ShootAt(rope, second);
        // Two electrified robots take their ropes away as soon as they are joined.
        ASSERT_TRUE(!held || held->HitCount() == 2) << "the second end did not land";
        EXPECT_EQ(held && held->Exploded(), c.discharge);
        EXPECT_EQ(b->IsConnectedWithTrampolineOrElectricity(), c.bothElectrified);
        if (!c.discharge) {
            EXPECT_EQ(a->IsConnectedWithTrampolineOrElectricity(), c.bothElectrified);
        }
        // The robots take their ropes with them; the rope is held weakly from here.
        for (auto* go : {a->gameObject(), b->gameObject(), tesla.value}) world->DestroyImmediate(go);
        if (held && !held->IsDestroyed()) held->DestroyRope();
        Steps(1);
    }
}

TEST_F(SpecialRopes, AFireRopeOverDeadRobotsWatchesForNoBlastAndItsGoingStopsTheBurningTimer) {
    // Two dead robots: ends meeting over them set nothing off.
    EnemyController* a = Spawn("Prefabs/Enemy", {-0.3f, 0, 0});
    EnemyController* b = Spawn("Prefabs/Enemy", {0.3f, 0, 0.3f});
    Steps(2);
    a->Hit(TagType::Saw);
    b->Hit(TagType::Saw);
    auto* rope = MakeRope<Rope::SpecialRopeFire>("Prefabs/Rope Fire");
    ShootAt(rope, Spine(a));
    Engine::Ref<Rope::SpecialRopeFire> held = rope;
    ShootAt(rope, Spine(b));
    ASSERT_TRUE(held);
    EXPECT_EQ(held->HitCount(), 2);
    Steps(60);
    ASSERT_TRUE(held);
    EXPECT_FALSE(held->Exploded());
    world->DestroyImmediate(a->gameObject());
    world->DestroyImmediate(b->gameObject());
    if (held && !held->IsDestroyed()) held->DestroyRope();
    Steps(1);

    // A living robot set burning by the first end lives on once the rope is gone.
    EnemyController* burning = Spawn("Prefabs/Enemy", {0, 0, 0});
    Steps(2);
    auto* fire = MakeRope<Rope::SpecialRopeFire>("Prefabs/Rope Fire");
    ShootAt(fire, Spine(burning));
    ASSERT_TRUE(burning->HasDieTimer());
    Advance(1);
    fire->DestroyRope();
    Advance(2);
    EXPECT_FALSE(burning->IsDead()) << "the timer went with the rope";
}

}  // namespace
}  // namespace QuilloTest

namespace QuilloTest {
namespace {

TEST_F(SpecialRopes, ARopeTemplateWithoutItsEndsSaysSoOnceAndItsShotsGoNowhere) {
    QuilloTest::LogCapture log;
    auto t = Engine::Template::Parse(
        R"({"name": "Endless Rope", "components": [{"type": "Rope"}, {"type": "RopeCursor"}, {"type": "SpecialRopeFire", "simulatedRope": "/", "ropeCursor": "/"}]})",
        "Endless Rope.json");
    ASSERT_TRUE(t.ok()) << t.error;
    for (int i = 0; i < 3; ++i) {
        auto* rope = Engine::Instantiate(*t.value)->GetComponent<Rope::SpecialRopeFire>();
        ASSERT_NE(rope, nullptr);
        rope->Shoot({0, 0, 1});
        rope->Shoot({0, 0, 1});
        Steps(5);
    }
    int errors = 0;
    for (const auto& l : log.lines())
        if (l.level == Engine::LogLevel::Error) {
            ++errors;
            EXPECT_NE(l.text.find("SpecialRopeFire on \"Endless Rope\": endOfRopeController"), std::string::npos) << l.text;
        }
    EXPECT_EQ(errors, 2) << "one line for each missing end, however many ropes are made";
}

}  // namespace
}  // namespace QuilloTest
