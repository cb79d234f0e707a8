// The machines on their prefabs: the wheel's hops and turn at the floor's end, the
// pendulum's swing, the catapult's shot cycle and flight, the machine gun's bursts and
// bullets, and the messages of machines missing their parts.
#include "game/builders/ContentFixture.h"
#include "framework/state/GameStateManager.h"
#include "game/obstacles/CatapultController.h"
#include "game/obstacles/MiniGunController.h"
#include "game/obstacles/PendulumController.h"
#include "game/obstacles/WheelController.h"
#include "platform/assets/Template.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {
using Quillo::Scripts::Game::Interactables::TagType;
namespace Obstacles = Quillo::Scripts::Game::Obstacles;

// Make and Floor place real prefabs and ground in the fixture's world, and Count tells how many
// shots are still live at a given moment.
class Machines : public QuilloTest::ContentFixture {
protected:
    // Records a failure and returns null when the prefab or its T is absent. EXPECT does not stop
    // the test, so a caller that uses the result at once relies on the prefab carrying the
    // component.
    template <class T>
    T* Make(const std::string& prefab, const Engine::Vector3& at = Engine::Vector3(0)) {
        Engine::GameObject* go = Spawn(prefab, at);
        T* c = go ? go->GetComponent<T>() : nullptr;
        EXPECT_NE(c, nullptr) << prefab;
        return c;
    }
    // A static strip of floor with its top at height 0 along z from z0 to z1.
    void Floor(float z0, float z1) {
        auto* go = world->CreateObject("Floor");
        // The box is half a unit thick, so a centre 0.25 below zero puts its top at 0. Floor(-1,
        // 4.5) gets a centre at z = 1.75 and a length of 5.5.
        go->transform()->SetPosition({0, -0.25f, (z0 + z1) / 2});
        go->AddComponent<Engine::BoxCollider>()->SetSize({3, 0.5f, z1 - z0});
    }
    // Objects marked for destruction can still turn up in the search, so they are left out: a shot
    // that has been told to go no longer counts.
    template <class T>
    int Count() {
        int n = 0;
        for (T* c : world->FindObjectsOfType<T>())
            if (!c->gameObject()->isDestroyPending()) ++n;
        return n;
    }
};

TEST_F(Machines, EveryPrefabIsBuiltWithoutAComplaint) {
    // The capture starts before the first spawn, so messages logged while a prefab is being built
    // are checked too.
    QuilloTest::LogCapture log;
    for (const char* prefab : {"Prefabs/Destructible Crate", "Prefabs/Spiked Ball", "Prefabs/Wheel", "Prefabs/Pendulum", "Prefabs/Catapult",
                               "Prefabs/Catapult Core", "Prefabs/Machine Gun", "Prefabs/Bullet", "Prefabs/Trampoline", "Prefabs/Tesla Coil",
                               "Prefabs/Shock Area", "Prefabs/Electrified Post", "Prefabs/Aeroplanes"}) {
        SCOPED_TRACE(prefab);
        ASSERT_NE(Spawn(prefab), nullptr);
    }
    // Two frames run before the log is read, which brings in complaints made by the first updates.
    Frames(2);
    for (const auto& l : log.lines()) EXPECT_NE(l.level, Engine::LogLevel::Error) << l.text;
}

TEST_F(Machines, AWheelHopsAlongItsAxisTurnsBackWhereTheFloorEndsAndHopsOnTheSpotWithNoFloor) {
    Floor(-1, 4.5f);
    auto* wheel = Make<Obstacles::WheelController>("Prefabs/Wheel", {0, 0, 0});
    Frames(1);
    wheel->Activate(true);
    std::vector<float> landings;
    // The offset is set once. Each pass then waits exactly one HopInterval, so all four samples
    // fall 0.1 s after a landing. The first sample reads 2, not 4, because the wheel waits an
    // interval before its first hop.
    Advance(Obstacles::WheelController::HopTime + 0.1);  // each sample just after a landing
    for (int hop = 0; hop < 4; ++hop) {
        Advance(Obstacles::WheelController::HopInterval);
        landings.push_back(wheel->transform()->position().z);
    }
    // 0 → 2 → 4 → (6, 5 and 4.67 have no floor: back) 2 → 0.
    EXPECT_NEAR(landings[0], 2.f, 0.05f);
    EXPECT_NEAR(landings[1], 4.f, 0.05f);
    EXPECT_NEAR(landings[2], 2.f, 0.05f) << "it turns back at the floor's end";
    EXPECT_NEAR(landings[3], 0.f, 0.05f);
    // The direction stays reversed after the turn, which is what carries the last hop from 2 to 0
    // instead of forward again.
    EXPECT_FLOAT_EQ(wheel->Direction(), -1.f);

    // The floor is 3 wide around x = 0, so it ends at x = 1.5 and nothing lies under this wheel,
    // ahead or behind.
    auto* stranded = Make<Obstacles::WheelController>("Prefabs/Wheel", {20, 0, 0});
    Frames(1);
    // The landing point is asked for directly, without switching the wheel on.
    EXPECT_NEAR(glm::distance(stranded->LandingPoint(), Engine::Vector3(20, 0, 0)), 0.f, 1e-4f) << "no floor either way: on the spot";
    EXPECT_FLOAT_EQ(stranded->Direction(), 1.f) << "and its direction as it was";

    // The overload with a count and a tag is a rope's hit, while Activate(bool) is the machine's
    // switch. The hit ends the hopping, hands the body to physics and makes its colliders solid.
    wheel->Activate(1, TagType::Enemy);
    EXPECT_FALSE(wheel->IsHopping());
    EXPECT_FALSE(wheel->GetComponent<Engine::RigidBody>()->isKinematic());
    for (auto* c : wheel->gameObject()->GetComponentsInChildren<Engine::Collider>()) EXPECT_FALSE(c->isTrigger());
    wheel->Activate(true);
    EXPECT_FALSE(wheel->IsHopping()) << "a knocked-out wheel never hops again";
}

TEST_F(Machines, APendulumSwingsAUnitEachWayInTwoSecondsAndStopsWhereItIsWhenOff) {
    auto* pendulum = Make<Obstacles::PendulumController>("Prefabs/Pendulum");
    Frames(1);
    // Local positions are compared with the one read before switching on, so the prefab may place
    // its controller anywhere.
    const Engine::Vector3 start = pendulum->controller->localPosition();
    pendulum->Activate(true);
    Advance(2);
    EXPECT_NEAR(pendulum->controller->localPosition().x - start.x, 1.f, 0.02f);
    Advance(2);
    EXPECT_NEAR(pendulum->controller->localPosition().x - start.x, 0.f, 0.02f);
    // One more second leaves the pendulum between the ends of a swing. The position read after the
    // switch-off must then hold for a second, so the swing is cut short and not finished first.
    Advance(1);
    pendulum->Activate(false);
    const float stopped = pendulum->controller->localPosition().x;
    Advance(1);
    EXPECT_FLOAT_EQ(pendulum->controller->localPosition().x, stopped);
    EXPECT_NE(pendulum->transform()->Find("Controller/Ball")->gameObject()->GetComponent<Obstacles::PendulumBall>(), nullptr)
        << "ropes can land on the ball";
}

TEST_F(Machines, ACatapultShotSitsThreeSecondsFliesTwentyTwoAndAHalfUnitsAndGoes) {
    auto* catapult = Make<Obstacles::CatapultController>("Prefabs/Catapult");
    Frames(1);
    catapult->Activate(true);
    Frames(2);
    auto cores = world->FindObjectsOfType<Obstacles::CoreController>();
    ASSERT_EQ(cores.size(), 1u);
    // The reference turns empty when the shot is destroyed. The loop below ends on that, where a
    // raw pointer would dangle.
    Engine::Ref<Obstacles::CoreController> core = cores[0];
    const Engine::Vector3 start = core->transform()->position();
    EXPECT_EQ(core->transform()->parent(), catapult->spawnTarget.get()) << "it sits in the cup";
    Advance(2.9);
    EXPECT_FALSE(core->CanMove());
    EXPECT_LT(glm::distance(core->transform()->position(), start), 0.01f);
    // This brings the time since the switch-on to about 4.3 s: past the wait in the cup, with the
    // shot still in the air.
    Advance(1.4);
    ASSERT_TRUE(core);
    EXPECT_TRUE(core->CanMove());
    Engine::Vector3 last = core->transform()->position();
    // The position is stored before each frame, so last holds where the shot was at most one frame
    // before it went. The tolerance of 0.6 below allows for that missing step.
    while (core) {
        last = core->transform()->position();
        Frames(1);
    }
    EXPECT_NEAR(glm::distance(last, start), 22.5f, 0.6f);
    EXPECT_GT(last.z - start.z, 20.f) << "straight ahead along the catapult's forward axis";
    EXPECT_EQ(Count<Obstacles::CoreController>(), 1) << "the next shot is in the cup";
    // Switched on again, the cycle starts over: a fresh shot at once.
    catapult->Activate(false);
    catapult->Activate(true);
    Frames(2);
    // Switching off leaves the waiting shot in place and switching on adds another, hence two. The
    // machine gun differs: its bullets go when it is switched off.
    EXPECT_EQ(Count<Obstacles::CoreController>(), 2);
}

TEST_F(Machines, AMachineGunFiresThirtyVolleysABurstAndItsBulletsGoWhenItIsSwitchedOff) {
    auto* gun = Make<Obstacles::MiniGunController>("Prefabs/Machine Gun");
    Frames(1);
    ASSERT_EQ(gun->spawnTargets.size(), 2u);
    gun->Activate(true);
    int most = 0, fired = 0;
    // Weak references tell a new bullet from an old one at a reused address.
    std::vector<Engine::Ref<Obstacles::BulletController>> seen;
    // Bullets may vanish before the burst is over, so a single count at the end could fall short.
    // Each one is recorded on the first frame it is found, while most keeps the largest number in
    // the air at once.
    for (int i = 0; i < 92; ++i) {  // one burst and a little
        Frames(1);
        for (auto* b : world->FindObjectsOfType<Obstacles::BulletController>()) {
            Engine::Ref<Obstacles::BulletController> r = b;
            if (std::find(seen.begin(), seen.end(), r) == seen.end()) seen.push_back(r);
        }
        most = std::max(most, Count<Obstacles::BulletController>());
    }
    fired = static_cast<int>(seen.size());
    EXPECT_EQ(fired, 60) << "30 volleys from two mouths";
    EXPECT_GT(most, 20);
    // Together with the 92 frames this makes about 6 s, which reaches past the pause after the
    // first burst.
    Advance(4.5);
    EXPECT_GT(Count<Obstacles::BulletController>(), 0) << "the second burst is under way";
    gun->Activate(false);
    Frames(1);
    EXPECT_EQ(Count<Obstacles::BulletController>(), 0);
    EXPECT_FALSE(gun->IsShooting());
    gun->Activate(false);  // off twice is harmless
}

// Each case leaves out one needed part: the gun's bullet, the catapult's shot, or the gun's
// mouths. The last case has no builder, and its spawnTargets stay empty.
TEST_F(Machines, AMachineMissingItsPartsSaysWhichTemplateAndFieldOnceAndStaysStill) {
    struct Case { const char* json; const char* message; };
    const Case cases[] = {
        {R"({"name": "Gun Without Bullets", "builder": "MiniGun", "components": [{"type": "MiniGunController"}]})",
         "MiniGunController on \"Gun Without Bullets\": bulletTemplate is not set"},
        {R"({"name": "Catapult Without Shot", "builder": "Catapult", "components": [{"type": "CatapultController"}]})",
         "CatapultController on \"Catapult Without Shot\": coreTemplate is not set"},
        {R"({"name": "Bare Gun", "components": [{"type": "MiniGunController", "bulletTemplate": "Prefabs/Bullet"}]})",
         "MiniGunController on \"Bare Gun\": spawnTargets is empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        QuilloTest::LogCapture log;
        auto t = Engine::Template::Parse(c.json, "Bad.json");
        ASSERT_TRUE(t.ok()) << t.error;
        Engine::GameObject* go = Engine::Instantiate(*t.value);
        Frames(1);
        // Going through the shared interface lets one loop serve both kinds of machine. On, off
        // and on again gives each a second chance to repeat its message, which must still appear
        // once.
        for (auto* m : go->GetComponents<Quillo::Scripts::Game::Locations::IActivable>()) {
            m->Activate(true);
            m->Activate(false);
            m->Activate(true);
        }
        Advance(1);
        // Calling front() on an empty vector is undefined, so the text is taken only when
        // something was logged. The ASSERT that follows ends the test in the empty case.
        EXPECT_EQ(log.Count(log.lines().empty() ? "" : log.lines().front().text), 1) << "said once";
        ASSERT_FALSE(log.lines().empty());
        EXPECT_NE(log.lines().front().text.find(c.message), std::string::npos) << log.lines().front().text;
        EXPECT_EQ(Count<Obstacles::BulletController>() + Count<Obstacles::CoreController>(), 0);
    }
}

}  // namespace
