// The effects manager on the game's own template: each operation plays its system at the
// point it is given, effects die out by themselves, the fireworks follow their schedule
// on unscaled time, and the enemy's, the rope's, the armour's and the session's triggers
// reach it.
#include "game/enemy/EnemyFixture.h"

#include "game/interactables/Armor.h"
#include "game/session/SessionLinks.h"
#include "game/vfx/VfxComponents.h"
#include "game/vfx/VfxEffects.h"
#include "game/vfx/VfxManager.h"
#include "platform/core/Random.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/physics/Collider.h"

#include <gtest/gtest.h>

#include <functional>
#include <glm/glm.hpp>

namespace QuilloTest {
namespace {

using Engine::ParticleSystem;
using Engine::Vector3;
using Quillo::Scripts::Game::Session::SessionLinks;
using Quillo::Scripts::Game::Vfx::VfxManager;

// Puts the game's effects template into the enemy test world, so an effect can be set off directly
// or by a spawned robot. The manager's operations and particle systems are static, which is why
// the tests call them on the class and need the instance mainly to walk its children or destroy
// it.
class Vfx : public EnemyFixture {
protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        // Registration comes before the template is created, since the template's component types
        // have to be known when it is read.
        Quillo::Scripts::Game::Vfx::RegisterVfxComponents();
        auto made = Engine::InstantiateResource("Prefabs/Vfx");
        ASSERT_TRUE(made.ok()) << made.error;
        manager = made.value->GetComponent<VfxManager>();
        ASSERT_NE(manager, nullptr);
    }
    // The manager's systems and the session's actions are statics that outlive the world. They are
    // cleared while it still exists, so the next test does not start with references or handlers
    // from this one.
    void TearDown() override {
        VfxManager::ResetStatics();
        SessionLinks::Reset();
        EnemyFixture::TearDown();
    }

    // Live particles of a system and its layers, and how far the farthest is from a point.
    static int Particles(ParticleSystem* ps) {
        int n = 0;
        for (ParticleSystem* s : ps->gameObject()->GetComponentsInChildren<ParticleSystem>()) n += s->particleCount();
        return n;
    }
    // Returns 0 when there are no particles, so an upper limit on it passes for an effect that
    // shows nothing. Check the count first.
    static float Farthest(ParticleSystem* ps, const Vector3& from) {
        float d = 0;
        for (ParticleSystem* s : ps->gameObject()->GetComponentsInChildren<ParticleSystem>())
            for (const auto& p : s->Particles()) d = std::max(d, glm::length(p.position - from));
        return d;
    }
    static float Nearest(ParticleSystem* ps, const Vector3& from) {
        // The huge start value is returned when there are no particles, so a "closer than" check
        // fails on an empty effect. A "farther than" check would pass, and needs a second check
        // that something is there.
        float d = 1e9f;
        for (ParticleSystem* s : ps->gameObject()->GetComponentsInChildren<ParticleSystem>())
            for (const auto& p : s->Particles()) d = std::min(d, glm::length(p.position - from));
        return d;
    }

    // Owned by the world, not by the fixture; not to be used once its object has been destroyed.
    VfxManager* manager = nullptr;
};

// The system is held as the address of the manager's static reference, not as the particle system
// itself. The table is filled before any test runs, when those references are still empty, and
// each test reads through it after SetUp has loaded the template.
struct PointEffect {
    const char* name;
    void (*play)(const Vector3&);
    Engine::Ref<ParticleSystem>* system;
};
// Effects that move one system to the point and play it. BodyIce and Firework work differently and
// have their own tests. A new point effect added here is covered by the start, point and
// no-manager tests together.
const PointEffect kPointEffects[] = {
    {"Hit", &VfxManager::Hit, &VfxManager::hitVfx},
    {"HitFire", &VfxManager::HitFire, &VfxManager::hitFireVFX},
    {"HitIce", &VfxManager::HitIce, &VfxManager::hitIceVFX},
    {"HitElectric", &VfxManager::HitElectric, &VfxManager::hitElectricVFX},
    {"Explosion", &VfxManager::Explosion, &VfxManager::explosionVfx},
    {"ExplosionFire", &VfxManager::ExplosionFire, &VfxManager::explosionFireVFX},
    {"ExplosionElectric", &VfxManager::ExplosionElectric, &VfxManager::explosionElectricVFX},
    {"ArmorExplosion", &VfxManager::ArmorExplosion, &VfxManager::armorExplosionVfx},
};

TEST_F(Vfx, TheTemplateFillsEveryStaticAndNothingPlaysAtTheStart) {
    for (const PointEffect& e : kPointEffects) ASSERT_TRUE(*e.system) << e.name;
    ASSERT_TRUE(VfxManager::bodyIceVFX);
    ASSERT_EQ(VfxManager::fireworksVfx.size(), 5u);
    for (const auto& f : VfxManager::fireworksVfx) EXPECT_TRUE(f);
    // Gives a system wrongly set to play on awake time to emit. The check covers all systems under
    // the manager, layers included.
    Frames(30);
    for (ParticleSystem* ps : manager->gameObject()->GetComponentsInChildren<ParticleSystem>())
        EXPECT_EQ(ps->particleCount(), 0) << ps->gameObject()->Path() << " went off by itself";
}

TEST_F(Vfx, EachEffectGoesOffAtItsPointAndDiesOut) {
    const Vector3 at(2, 1.5f, 6);
    for (const PointEffect& e : kPointEffects) {
        ParticleSystem* ps = e.system->get();
        e.play(at);
        // The system is moved within the call itself, before any frame runs; the particles follow
        // in the frames after.
        EXPECT_EQ(ps->transform()->position(), at) << e.name;
        Frames(2);
        EXPECT_GT(Particles(ps), 3) << e.name << " shows nothing";
        EXPECT_LT(Nearest(ps, at), 0.5f) << e.name << " is not at its point";
        EXPECT_LT(Farthest(ps, at), 3.f) << e.name;
        // Long enough for the particles to die. The systems must also report stopped, since a
        // looping one could be caught between two bursts with no particles.
        Advance(2.5);
        EXPECT_EQ(Particles(ps), 0) << e.name << " does not clean up";
        for (ParticleSystem* s : ps->gameObject()->GetComponentsInChildren<ParticleSystem>())
            EXPECT_TRUE(s->isStopped()) << s->gameObject()->Path();
    }
}

TEST_F(Vfx, TwoExplosionsInOneFrameEndAtTheSecondPoint) {
    const Vector3 first(-3, 1, 4), second(3, 1, 4);
    VfxManager::Explosion(first);
    VfxManager::Explosion(second);
    Frames(2);
    ParticleSystem* ps = VfxManager::explosionVfx.get();
    EXPECT_EQ(ps->transform()->position(), second);
    // The points are 6 apart. Both calls share one system, and the second moves it before a frame
    // has emitted anything, so nothing may be left near the first point.
    EXPECT_GT(Nearest(ps, first), 2.f) << "the first point shows nothing";
    EXPECT_LT(Nearest(ps, second), 0.5f);
}

TEST_F(Vfx, ALaterExplosionGoesOffWhileTheFirstStillBurns) {
    // The one system plays again at once instead of waiting for its cycle to end, and
    // the first blast's particles stay where they were.
    const Vector3 first(-3, 1, 4), second(3, 1, 4);
    VfxManager::Explosion(first);
    // These frames let the first blast emit before the system is moved. Without them this would be
    // the case of two explosions in one frame, where the first point stays empty.
    Frames(3);
    VfxManager::Explosion(second);
    Frames(3);
    ParticleSystem* ps = VfxManager::explosionVfx.get();
    // Looser than the limit for the second point, because these particles have been flying for six
    // frames instead of three.
    EXPECT_LT(Nearest(ps, first), 1.5f);
    EXPECT_LT(Nearest(ps, second), 0.5f);
}

TEST_F(Vfx, BodyIceEmitsThreeShardsPerPieceAndPlaysNoBurst) {
    ParticleSystem* ps = VfxManager::bodyIceVFX.get();
    const Vector3 pieces[] = {{0, 1, 3}, {0.3f, 1.4f, 3}, {-0.3f, 0.6f, 3}};
    for (const Vector3& p : pieces) VfxManager::BodyIce(p);
    // Three pieces at three shards each make 9, counted before any frame runs, so the shards are
    // emitted inside the call.
    EXPECT_EQ(ps->particleCount(), 9);
    for (const Vector3& p : pieces) EXPECT_LT(Nearest(ps, p), 0.2f);
    Frames(10);
    EXPECT_EQ(ps->particleCount(), 9) << "shards come only from the pieces";
    Advance(1.5);
    EXPECT_EQ(ps->particleCount(), 0);
}

// Fireworks on systems that spawn one long-lived particle per burst, so the particles
// count the bursts and mark where each went off.
class Fireworks : public Vfx {
protected:
    // Adds a second manager whose two systems take the bursts in place of the template's five. Its
    // object is created inactive, so the systems are set up and listed before the manager wakes;
    // SetActive then starts it with a full list.
    void SetUp() override {
        Vfx::SetUp();
        Engine::GameObject* go = world->CreateObject("Test Vfx", nullptr, false);
        auto* m = go->AddComponent<VfxManager>();
        for (int i = 0; i < 2; ++i) {
            Engine::GameObject* s = world->CreateObject("Burst " + std::to_string(i), go->transform());
            auto* ps = s->AddComponent<ParticleSystem>();
            // A cycle of 0.05 s is over well before the next burst 0.2 s later, so a system is
            // free to play again. With no speed and no shape each particle stays where it was
            // emitted, and a lifetime of 100 s outlasts any test here.
            ps->main.loop = false;
            ps->main.playOnAwake = false;
            ps->main.duration = 0.05f;
            ps->main.startSpeed = 0;
            ps->main.startLifetime = 100;
            // The particles must run on unscaled time too, or none would appear while the time
            // scale is 0.
            ps->main.useUnscaledTime = true;
            // In world space the earlier particles stay in place when the system is moved for the
            // next burst.
            ps->main.simulationSpace = Engine::ParticleSystemSimulationSpace::World;
            ps->shape.enabled = false;
            ps->emission.rateOverTime = 0;
            ps->emission.bursts = {Engine::ParticleBurst{0, 1}};
            m->fireworks.push_back(ps);
            systems.push_back(ps);
        }
        go->SetActive(true);
        platform = world->CreateObject("Finish Platform");
        // Placed away from the origin and turned by 90 degrees, so bursts laid out along the
        // world's axes instead of the platform's own would miss the ranges checked below.
        platform->transform()->SetPositionAndRotation({10, 2, 30}, Engine::EulerDegrees({0, 90, 0}));
    }
    void TearDown() override {
        // The time scale is global; left at 0 it would freeze scaled time for later tests.
        Engine::Time::SetTimeScale(1);
        Vfx::TearDown();
    }
    // Equals the number of bursts only because each one emits a single particle that does not die
    // during the test.
    int Bursts() const {
        int n = 0;
        for (ParticleSystem* s : systems) n += s->particleCount();
        return n;
    }
    std::vector<ParticleSystem*> systems;
    Engine::GameObject* platform = nullptr;
};

TEST_F(Fireworks, FifteenBurstsOverTwoPointEightSecondsEvenWhileTheGameIsPaused) {
    Engine::Time::SetTimeScale(0);  // a rewarded advert is on screen
    // Started through the session's action rather than the manager, so the link between them is
    // tested as well.
    SessionLinks::FireworkAction.Invoke(platform->transform());
    Frames(2);
    EXPECT_EQ(Bursts(), 1) << "the first burst goes off at once";
    // Bursts fall at 0, 0.2, 0.4, 0.6, 0.8 and 1.0 s, which makes 6, with the seventh due at 1.2
    // s. The fifteenth comes at 14 x 0.2 = 2.8 s, and the next wait ends at about 2.9 s. Both
    // waits stop about midway between bursts, so a frame more or less does not change the count.
    Advance(1.1);
    EXPECT_EQ(Bursts(), 6) << "one every 0.2 s";
    Advance(1.8);
    EXPECT_EQ(Bursts(), 15);
    Advance(1.0);
    EXPECT_EQ(Bursts(), 15) << "and no more";

    // Every burst 4-10 above the platform, 2-6 to its left or right, 3-12 beyond it.
    Engine::Transform* t = platform->transform();
    int left = 0, right = 0;
    for (ParticleSystem* s : systems)
        for (const auto& p : s->Particles()) {
            const Vector3 d = p.position - t->position();
            // The offset is split along the platform's own right and forward axes. The platform is
            // only turned about the vertical, so world height serves as its up.
            const float up = d.y, side = glm::dot(d, t->right()), depth = glm::dot(d, t->forward());
            EXPECT_GE(up, 4.f - 1e-3f);
            EXPECT_LE(up, 10.f + 1e-3f);
            // The absolute value covers both sides at once and keeps the middle strip, less than 2
            // from the centre line, empty.
            EXPECT_GE(std::abs(side), 2.f - 1e-3f);
            EXPECT_LE(std::abs(side), 6.f + 1e-3f);
            EXPECT_GE(depth, 3.f - 1e-3f);
            EXPECT_LE(depth, 12.f + 1e-3f);
            (side > 0 ? right : left) += 1;
        }
    EXPECT_GT(left, 0);
    EXPECT_GT(right, 0);
}

TEST_F(Fireworks, AMissingPlatformOrOneGoneMidwayStopsTheBursts) {
    VfxManager::Firework(nullptr);
    Frames(3);
    EXPECT_EQ(Bursts(), 0);
    VfxManager::Firework(platform->transform());
    // By now bursts are due at 0, 0.2 and 0.4 s; asking for at least two leaves room for frame
    // timing while showing that the run had started.
    Advance(0.5);
    const int before = Bursts();
    EXPECT_GE(before, 2);
    world->Destroy(platform);
    Advance(3);
    // The systems hang under the manager's object, not the platform, so the particles already
    // emitted survive it and the count must stay the same.
    EXPECT_EQ(Bursts(), before);
}

TEST_F(Vfx, TheGameTriggersReachTheEffects) {
    // A robot killed by a rope: its explosion at its body.
    EnemyController* robot = Spawn("Prefabs/Enemy", {1, 0, 5});
    ASSERT_NE(robot, nullptr);
    Frames(3);  // a physics step, so the bodies stand where the robot was put
    robot->Activate(4, TagType::Saw);
    ASSERT_TRUE(robot->IsDead());
    ParticleSystem* explosion = VfxManager::explosionVfx.get();
    ASSERT_NE(robot->mainBody, nullptr);
    // The explosion belongs at the main body, which physics moves, and not at the robot's root
    // object; the small tolerance allows for slight movement between the two readings.
    EXPECT_LT(glm::length(explosion->transform()->position() - robot->mainBody->position()), 0.05f);
    EXPECT_TRUE(explosion->isPlaying());

    // A rope end landing and a frozen piece shattering.
    VfxManager::Hit({0, 2, 2});
    EXPECT_EQ(VfxManager::hitVfx->transform()->position(), Vector3(0, 2, 2));
    VfxManager::BodyIce({0, 1, 2});
    EXPECT_EQ(VfxManager::bodyIceVFX->particleCount(), 3);

    // An armour shell hit by a rope bursts at its middle.
    Spawn("Prefabs/Enemy Armored", {-1, 0, 5});
    Frames(1);
    Engine::GameObject* shellObject = world->Find("Enemy Armored/Main Root/Pelvis/Spine/Armor");
    ASSERT_NE(shellObject, nullptr);
    auto* shell = shellObject->GetComponent<Quillo::Scripts::Game::Interactables::Armor>();
    // Read before the hit, so the expected point does not depend on what the hit does to the shell
    // or its collider.
    const Vector3 middle = shell->collider->bounds().center;
    shell->Activate(1, TagType::Default);
    EXPECT_LT(glm::length(VfxManager::armorExplosionVfx->transform()->position() - middle), 1e-4f);
    EXPECT_TRUE(VfxManager::armorExplosionVfx->isPlaying());
}

TEST_F(Vfx, WithoutAManagerTheEffectsDoNothing) {
    world->Destroy(manager->gameObject());
    // Lets the destruction finish before the calls. They then have to cope with systems that are
    // gone, and the test fails by crashing if one is used without a check.
    Frames(1);
    for (const PointEffect& e : kPointEffects) e.play({0, 1, 0});
    VfxManager::BodyIce({0, 1, 0});
    // A real platform, so that the missing manager is the only reason for nothing to happen.
    Engine::GameObject* p = world->CreateObject("Platform");
    VfxManager::Firework(p->transform());
    SessionLinks::FireworkAction.Invoke(p->transform());
    Frames(5);
    EXPECT_EQ(SessionLinks::FireworkAction.Count(), 1u) << "the gone manager left its fireworks behind";
}

TEST(VfxEffectBuilder, ReportsWrongArgumentsByName) {
    struct Case { const char* args; const char* message; };
    // A missing effect name is reported like an empty one. The check looks for the text anywhere
    // in the error, so the "red" case fixes only which argument is blamed and not the wording
    // after it.
    const Case cases[] = {
        {R"({"effect": "Sparkles"})", "args.effect: expected one of the effect names, got \"Sparkles\""},
        {R"({})", "args.effect: expected one of the effect names, got \"\""},
        {R"({"effect": "Hit", "color": [1, 0, 0]})", "args.color: only a firework takes a colour"},
        {R"({"effect": "Firework", "color": "red"})", "args.color"},
        {R"({"effect": "Hit", "size": 2})", "args.size: unknown argument"},
    };
    Engine::World w;
    for (const Case& c : cases) {
        Engine::GameObject* go = w.CreateObject("Effect", nullptr, false);
        const Engine::Status s = Quillo::Scripts::Game::Vfx::BuildEffect(go, Engine::Json::parse(c.args));
        ASSERT_FALSE(s) << c.args;
        EXPECT_NE(s.error.find(c.message), std::string::npos) << s.error;
        // Arguments are checked before the component is added, so a failed build leaves the object
        // as it was.
        EXPECT_EQ(go->GetComponent<ParticleSystem>(), nullptr) << "nothing is built from wrong arguments";
    }
    // The effect name alone must be enough to build each known effect.
    for (const std::string& name : Quillo::Scripts::Game::Vfx::EffectNames()) {
        Engine::GameObject* go = w.CreateObject(name, nullptr, false);
        EXPECT_TRUE(Quillo::Scripts::Game::Vfx::BuildEffect(go, {{"effect", name}})) << name;
        ParticleSystem* ps = go->GetComponent<ParticleSystem>();
        ASSERT_NE(ps, nullptr) << name;
        // Both settings are needed by the manager: a system playing on awake would go off when the
        // level loads, and one outside world space would drag its old particles along to the next
        // point.
        EXPECT_FALSE(ps->main.playOnAwake) << name;
        EXPECT_EQ(ps->main.simulationSpace, Engine::ParticleSystemSimulationSpace::World) << name;
    }
}

}  // namespace
}  // namespace QuilloTest
