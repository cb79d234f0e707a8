/*
 * Runs particle systems inside a fixture world and checks how many particles they hold, how those
 * age and move, and how play, stop and pause change state. Each test builds its systems through
 * Make, lets time pass with Advance or Frames, or drives them directly with Emit, Step or
 * Simulate, and then reads counts, particles and state back. Make switches rate emission off and
 * gives particles a long life, so a count reflects just what the test's own settings add. It also
 * fixes the seed, which is what lets two systems with equal settings be compared particle by
 * particle.
 */
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/fx/FxSystem.h"
#include "platform/fx/ParticleSystem.h"
#include "support/WorldFixture.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace Engine;

namespace {

class ParticleTest : public QuilloTest::WorldFixture {
protected:
    // Configured while inactive, so it wakes and plays on awake with these settings.
    ParticleSystem* Make(const std::function<void(ParticleSystem&)>& configure, const std::string& name = "Fx",
                         Transform* parent = nullptr) {
        GameObject* go = world->CreateObject(name, parent, false);
        auto* ps = go->AddComponent<ParticleSystem>();
        // These defaults come before configure, so a test can override any of them, as the seed
        // test does when it replaces 11 with 12. With no rate and a lifetime of 100 s, nothing
        // appears or dies unless a test asks for it.
        ps->emission.rateOverTime = 0;
        ps->main.startLifetime = 100;
        ps->SetRandomSeed(11);
        configure(*ps);
        // Activation has to come last: play on awake starts here and must find the final settings.
        go->SetActive(true);
        return ps;
    }
};

// The interval matters for bursts with more than one cycle; Burst(0, 5, 3, 0.1f) fires 5 particles
// at 0, 0.1 and 0.2 s.
ParticleBurst Burst(float time, float count, int cycles = 1, float interval = 0.01f) {
    ParticleBurst b;
    b.time = time;
    b.count = count;
    b.cycleCount = cycles;
    b.repeatInterval = interval;
    return b;
}

// Compares exactly and in order, with no tolerance, because equal seeds and equal steps should
// give identical floats. Two empty spans count as equal, so callers first assert that particles
// exist.
bool SameParticles(std::span<const Particle> a, std::span<const Particle> b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].position != b[i].position || a[i].velocity != b[i].velocity || a[i].size != b[i].size ||
            a[i].remainingLifetime != b[i].remainingLifetime || !(a[i].color == b[i].color) || a[i].rotation != b[i].rotation)
            return false;
    }
    return true;
}

}  // namespace

TEST_F(ParticleTest, BurstsEmitTheirCountAtTheirTimes) {
    struct Case {
        const char* what;
        std::vector<ParticleBurst> bursts;
        float duration;
        double seconds;
        int expected;
    };
    // Times are chosen clear of the burst moments: 0.45 and 0.55 s lie on either side of a burst
    // at 0.5 s. In the looping case a 1 s cycle starts at 0, 1 and 2 s, so by 2.5 s three bursts
    // of 4 give 12.
    const std::vector<Case> cases = {
        {"one burst at the start", {Burst(0, 30)}, 5, 1.0 / 60, 30},
        {"a later burst waits", {Burst(0.5f, 12)}, 5, 0.45, 0},
        {"a later burst comes", {Burst(0.5f, 12)}, 5, 0.55, 12},
        {"repeats within the cycle", {Burst(0, 5, 3, 0.1f)}, 5, 0.35, 15},
        {"every loop of the cycle", {Burst(0, 4)}, 1, 2.5, 12},
        {"two bursts add up", {Burst(0, 3), Burst(0.2f, 7)}, 5, 0.3, 10},
    };
    for (const auto& k : cases) {
        auto* ps = Make([&](ParticleSystem& p) {
            p.emission.bursts = k.bursts;
            p.main.duration = k.duration;
        });
        Advance(k.seconds);
        EXPECT_EQ(ps->particleCount(), k.expected) << k.what;
        // Removes the system so that the next case runs in a world without it.
        world->DestroyImmediate(ps->gameObject());
    }
}

TEST_F(ParticleTest, RateOverTimeEmitsWithinRounding) {
    // Nothing dies during these 3 s, so the count is simply rate times time: about 10 after 1 s
    // and 30 after 3 s. The tolerance of 1 allows for a particle falling just before or after a
    // frame edge.
    auto* ps = Make([](ParticleSystem& p) { p.emission.rateOverTime = 10; });
    Advance(1.0);
    EXPECT_NEAR(ps->particleCount(), 10, 1);
    Advance(2.0);
    EXPECT_NEAR(ps->particleCount(), 30, 1);

    // At 1000 per second the cap of 25 is reached within the first few frames, and with no deaths
    // the count then stays exactly there.
    auto* capped = Make([](ParticleSystem& p) {
        p.emission.rateOverTime = 1000;
        p.main.maxParticles = 25;
    });
    Advance(1.0);
    EXPECT_EQ(capped->particleCount(), 25);
}

TEST_F(ParticleTest, LifetimeRemovesParticles) {
    auto* fixed = Make([](ParticleSystem& p) {
        p.emission.bursts = {Burst(0, 10)};
        p.main.startLifetime = 0.5f;
    });
    // Lifetimes are drawn per particle between 0.2 and 0.8 s, so at 0.4 s some have died and
    // others have not.
    auto* ranged = Make([](ParticleSystem& p) {
        p.emission.bursts = {Burst(0, 50)};
        p.main.startLifetime = MinMaxCurve(0.2f, 0.8f);
    });
    Advance(0.4);
    EXPECT_EQ(fixed->particleCount(), 10);
    EXPECT_GT(ranged->particleCount(), 0);
    EXPECT_LT(ranged->particleCount(), 50);
    // 0.9 s in total is past both the fixed 0.5 s and the longest ranged lifetime of 0.8 s.
    Advance(0.5);
    EXPECT_EQ(fixed->particleCount(), 0);
    EXPECT_EQ(ranged->particleCount(), 0);
    EXPECT_TRUE(fixed->isPlaying()) << "a looping system keeps playing with no particles";
}

TEST_F(ParticleTest, StopLetsParticlesLiveStopAndClearEndsAtOnce) {
    auto config = [](ParticleSystem& p) {
        p.emission.rateOverTime = 50;
        p.main.startLifetime = 1;
    };
    auto* soft = Make(config, "Soft");
    auto* hard = Make(config, "Hard");
    // Half a second at 50 per second gives about 25 particles, all younger than their 1 s
    // lifetime; the bound of 15 below leaves a wide margin.
    Advance(0.5);
    const int alive = soft->particleCount();
    ASSERT_GT(alive, 15);
    soft->Stop();
    hard->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(soft->isEmitting());
    EXPECT_TRUE(soft->isPlaying()) << "playing until the last particle dies";
    EXPECT_EQ(soft->particleCount(), alive);
    EXPECT_EQ(hard->particleCount(), 0);
    EXPECT_TRUE(hard->isStopped());
    Advance(0.5);
    EXPECT_GT(soft->particleCount(), 0);
    EXPECT_LE(soft->particleCount(), alive) << "no new particles after Stop";
    // Now 1.1 s after Stop, so even a particle born just before it has outlived its 1 s, and the
    // system moves from playing to stopped.
    Advance(0.6);
    EXPECT_EQ(soft->particleCount(), 0);
    EXPECT_TRUE(soft->isStopped());

    soft->Play();
    Advance(0.2);
    EXPECT_TRUE(soft->isEmitting());
    EXPECT_GT(soft->particleCount(), 0);
}

TEST_F(ParticleTest, OneShotSystemEndsAndRunsItsStopAction) {
    int callbacks = 0;
    // Particles die at 0.25 s but the cycle lasts until 0.5 s, which separates having no particles
    // from having ended.
    auto oneShot = [](ParticleSystem& p) {
        p.main.loop = false;
        p.main.duration = 0.5f;
        p.main.startLifetime = 0.25f;
        p.emission.bursts = {Burst(0, 8)};
    };
    auto* cb = Make([&](ParticleSystem& p) {
        oneShot(p);
        p.main.stopAction = ParticleSystemStopAction::Callback;
        p.onStopped = [&](ParticleSystem*) { ++callbacks; };
    });
    auto* off = Make([&](ParticleSystem& p) {
        oneShot(p);
        p.main.stopAction = ParticleSystemStopAction::Disable;
    });
    // Held as a Ref because the object is destroyed while time advances; a raw pointer would
    // dangle, whereas the Ref tests false afterwards.
    Ref<GameObject> gone = Make([&](ParticleSystem& p) {
        oneShot(p);
        p.main.stopAction = ParticleSystemStopAction::Destroy;
    })->gameObject();
    // 0.4 s falls between the last death and the end of the cycle, so no stop action may have run
    // yet.
    Advance(0.4);
    EXPECT_EQ(cb->particleCount(), 0);
    EXPECT_TRUE(cb->isEmitting()) << "the cycle runs its full duration";
    EXPECT_EQ(callbacks, 0);
    Advance(0.3);
    EXPECT_TRUE(cb->isStopped());
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(off->gameObject()->activeSelf());
    EXPECT_FALSE(gone);
    // More time after the end must not run the callback again.
    Advance(1.0);
    EXPECT_EQ(callbacks, 1);

    // Played again after it ended, it bursts again.
    cb->Play();
    // One frame is enough because the burst sits at time 0 of the new cycle.
    Frames(1);
    EXPECT_EQ(cb->particleCount(), 8);
}

TEST_F(ParticleTest, SimulateEqualsSteppingAndLeavesTheSystemPaused) {
    // Random ranges, a burst and a short looping cycle are combined so that a difference in step
    // size or in the order of draws would show up in the particles.
    auto config = [](ParticleSystem& p) {
        p.emission.rateOverTime = MinMaxCurve(20, 40);
        p.emission.bursts = {Burst(0.3f, 5)};
        p.main.startSpeed = MinMaxCurve(1, 3);
        p.main.startLifetime = MinMaxCurve(0.5f, 1.5f);
        p.main.gravityModifier = 0.5f;
        p.main.duration = 0.7f;
        p.shape.shapeType = ParticleSystemShapeType::Sphere;
    };
    auto* stepped = Make(config, "Stepped");
    auto* simulated = Make(config, "Simulated");
    stepped->SetEnabled(false);    // stepped by hand below, not by the frame loop
    simulated->SetEnabled(false);
    stepped->Play();
    for (int i = 0; i < 100; ++i) stepped->Step(Time::fixedDeltaTime());
    // These 20 particles also use up random draws, so the match below needs the restart to rewind
    // the random sequence as well as clear the particles.
    simulated->Emit(20);           // restart clears what came before
    simulated->Simulate(100 * Time::fixedDeltaTime());
    ASSERT_GT(stepped->particleCount(), 10);
    EXPECT_TRUE(SameParticles(stepped->Particles(), simulated->Particles()));
    EXPECT_TRUE(simulated->isPaused());
    EXPECT_FALSE(simulated->isPlaying());

    // Enabled again so the frame loop reaches it; otherwise an unchanged time would prove nothing
    // about the pause.
    simulated->SetEnabled(true);
    const float t = simulated->time();
    Frames(3);
    EXPECT_FLOAT_EQ(simulated->time(), t) << "paused after Simulate";
    simulated->Play();
    Frames(3);
    EXPECT_GT(simulated->time(), t);
    EXPECT_TRUE(simulated->isPlaying());
}

TEST_F(ParticleTest, SameSeedSameParticlesAndTheSharedSequenceIsUntouched) {
    auto config = [](ParticleSystem& p) {
        p.emission.rateOverTime = MinMaxCurve(30, 60);
        p.main.startSpeed = MinMaxCurve(0, 5);
        p.main.startColor = MinMaxGradient(Color(1, 0, 0), Color(0, 0, 1));
        p.main.startRotation = MinMaxCurve(0, 360);
        p.shape.shapeType = ParticleSystemShapeType::Cone;
    };
    Random::InitState(5);
    auto* a = Make(config, "A");
    auto* b = Make(config, "B");
    // Differs from the other two in its seed alone, so it shows that the seed really shapes the
    // result.
    auto* c = Make([&](ParticleSystem& p) {
        config(p);
        p.SetRandomSeed(12);
    }, "C");
    // Taken after the systems are built, since creating one may draw an automatic seed from the
    // shared generator.
    const Random::State before = Random::GetState();
    Advance(1.0);
    EXPECT_EQ(Random::GetState(), before) << "particle draws must not shift the game's sequence";
    ASSERT_GT(a->particleCount(), 20);
    EXPECT_TRUE(SameParticles(a->Particles(), b->Particles()));
    EXPECT_FALSE(SameParticles(a->Particles(), c->Particles()));

    // An automatic seed comes from the shared generator, so a seeded world repeats.
    std::vector<std::uint32_t> seeds;
    for (int run = 0; run < 2; ++run) {
        Random::InitState(99);
        // Built without Make, which would overwrite the automatic seed with 11.
        GameObject* go = world->CreateObject("Auto");
        seeds.push_back(go->AddComponent<ParticleSystem>()->randomSeed());
        world->DestroyImmediate(go);
    }
    EXPECT_EQ(seeds[0], seeds[1]);
}

TEST_F(ParticleTest, EmitWorksWithoutPlayingAndParticlesStillAge) {
    auto* ps = Make([](ParticleSystem& p) {
        p.main.playOnAwake = false;
        p.main.startLifetime = 0.3f;
        p.main.maxParticles = 5;
    });
    EXPECT_TRUE(ps->isStopped());
    ps->Emit(3);
    // 3 + 10 would be 13, so this call adds just the 2 that still fit under the cap of 5.
    ps->Emit(10);
    EXPECT_EQ(ps->particleCount(), 5) << "max particles caps Emit too";
    EXPECT_TRUE(ps->isStopped());
    Advance(0.4);
    EXPECT_EQ(ps->particleCount(), 0);
    // Zero and negative counts add nothing.
    ps->Emit(0);
    ps->Emit(-4);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleTest, ShapesKeepParticlesInsideTheirVolume) {
    struct Case {
        const char* what;
        std::function<void(ParticleSystemShape&)> shape;
        std::function<bool(const Vector3& pos, const Vector3& dir)> inside;
    };
    // Bounds follow from the settings: a box of size (2, 4, 6) reaches 1, 2 and 3 from its centre.
    // The small excesses, such as 2.0001 for radius 2, absorb float rounding.
    const std::vector<Case> cases = {
        {"sphere volume", [](ParticleSystemShape& s) { s.shapeType = ParticleSystemShapeType::Sphere; s.radius = 2; },
         [](const Vector3& p, const Vector3&) { return glm::length(p) <= 2.0001f; }},
        {"sphere surface", [](ParticleSystemShape& s) { s.shapeType = ParticleSystemShapeType::Sphere; s.radius = 2; s.radiusThickness = 0; },
         [](const Vector3& p, const Vector3&) { return std::abs(glm::length(p) - 2) < 1e-3f; }},
        {"hemisphere faces +Z", [](ParticleSystemShape& s) { s.shapeType = ParticleSystemShapeType::Hemisphere; },
         [](const Vector3& p, const Vector3& d) { return p.z >= 0 && d.z >= 0; }},
        {"cone", [](ParticleSystemShape& s) { s.shapeType = ParticleSystemShapeType::Cone; s.angle = 30; s.radius = 0.5f; },
         [](const Vector3& p, const Vector3& d) {
             // Cone particles start on the flat base disc at z = 0. The min keeps rounding from
             // pushing the cosine above 1, where acos returns NaN and the check would fail.
             return p.z == 0 && glm::length(p) <= 0.5001f && glm::degrees(std::acos(std::min(1.f, d.z / glm::length(d)))) <= 30.01f;
         }},
        {"box", [](ParticleSystemShape& s) { s.shapeType = ParticleSystemShapeType::Box; s.boxSize = Vector3(2, 4, 6); },
         [](const Vector3& p, const Vector3& d) { return std::abs(p.x) <= 1 && std::abs(p.y) <= 2 && std::abs(p.z) <= 3 && d == Vector3(0, 0, 1); }},
    };
    for (const auto& k : cases) {
        auto* ps = Make([&](ParticleSystem& p) {
            // A speed of 1 gives each velocity a direction to check; at speed 0 the cone check
            // would divide by zero.
            p.main.startSpeed = 1;
            p.main.playOnAwake = false;
            k.shape(p.shape);
        });
        ps->Emit(200);
        int outside = 0;
        // No time passes after Emit, so these are still the birth positions.
        for (const auto& p : ps->Particles()) outside += !k.inside(p.position, p.velocity);
        EXPECT_EQ(outside, 0) << k.what;
        world->DestroyImmediate(ps->gameObject());
    }
}

TEST_F(ParticleTest, SimulationSpaceGravityAndOverLifetime) {
    auto config = [](ParticleSystem& p) {
        p.main.playOnAwake = false;
        p.main.startSpeed = 0;
        // Without a shape, particles are born at the transform itself, which makes their expected
        // positions exact.
        p.shape.enabled = false;
    };
    auto* local = Make(config, "Local");
    auto* inWorld = Make([&](ParticleSystem& p) {
        config(p);
        p.main.simulationSpace = ParticleSystemSimulationSpace::World;
        p.main.gravityModifier = 1;
    }, "World");
    local->transform()->SetPosition(Vector3(1, 0, 0));
    inWorld->transform()->SetPosition(Vector3(1, 0, 0));
    local->Emit(1);
    inWorld->Emit(1);
    // Moved after the birth at x = 1, so the two simulation spaces now disagree: 5 for local, 1
    // for world.
    local->transform()->SetPosition(Vector3(5, 0, 0));
    inWorld->transform()->SetPosition(Vector3(5, 0, 0));
    Advance(1.0);
    const Vector4 l = local->particleToWorld() * Vector4(local->Particles()[0].position, 1);
    EXPECT_NEAR(l.x, 5, 1e-4f) << "local particles ride along with the transform";
    EXPECT_NEAR(inWorld->Particles()[0].position.x, 1, 1e-4f) << "world particles stay where they were born";
    EXPECT_NEAR(inWorld->Particles()[0].velocity.y, -9.81f, 0.05f);

    auto* fading = Make([&](ParticleSystem& p) {
        config(p);
        p.main.startLifetime = 1;
        p.main.startSize = 2;
        p.sizeOverLifetime = {true, FloatCurve::Linear(1, 0)};
        p.colorOverLifetime = {true, Gradient::Fade(Color(1, 1, 1, 1), Color(1, 0, 0, 0))};
    });
    fading->Emit(1);
    // Half of the 1 s life: size 2 × 0.5 = 1, while alpha and green have each gone from 1 to 0.5.
    Advance(0.5);
    ASSERT_EQ(fading->particleCount(), 1);
    EXPECT_NEAR(fading->Particles()[0].size, 1.f, 0.05f);
    EXPECT_NEAR(fading->Particles()[0].color.a, 0.5f, 0.05f);
    EXPECT_NEAR(fading->Particles()[0].color.g, 0.5f, 0.05f);
}

TEST_F(ParticleTest, ChildrenFollowPlayStopAndClearWhenAsked) {
    auto quiet = [](ParticleSystem& p) {
        p.main.playOnAwake = false;
        p.emission.rateOverTime = 20;
    };
    auto* parent = Make(quiet, "Parent");
    auto* child = Make(quiet, "Child", parent->transform());
    parent->Play(false);
    EXPECT_TRUE(parent->isPlaying());
    EXPECT_FALSE(child->isPlaying());
    // The parent is playing already, yet the call must still reach the child.
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    Advance(0.5);
    EXPECT_GT(child->particleCount(), 0);
    parent->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(child->isStopped());
    EXPECT_EQ(child->particleCount(), 0);
    // Both systems are stopped and still counted; it is deactivating the parent, and the child
    // with it, that takes them out.
    EXPECT_EQ(world->GetSystem<FxSystem>().count(), 2u);
    parent->gameObject()->SetActive(false);
    EXPECT_EQ(world->GetSystem<FxSystem>().count(), 0u);
}

// Size and colour over lifetime are brought up to date when read, so every read must
// see the particle's present age, and a particle born since still looks newborn.
TEST_F(ParticleTest, LookOverLifetimeIsCurrentAtEveryRead) {
    auto* ps = Make([](ParticleSystem& p) {
        p.main.playOnAwake = false;
        p.main.startSpeed = 0;
        p.main.startLifetime = 1;
        p.main.startSize = 2;
        p.sizeOverLifetime = {true, FloatCurve::Linear(1, 0)};
        p.colorOverLifetime = {true, Gradient::Fade(Color(1, 1, 1, 1), Color(1, 1, 1, 0))};
    });
    ps->Emit(1);
    for (const double t : {0.25, 0.5, 0.75}) {
        Advance(0.25);
        ASSERT_EQ(ps->particleCount(), 1);
        const Particle& p = ps->Particles()[0];
        // Age comes from the particle's own clock rather than from t, so the exact checks below
        // are not upset by frame rounding. At age 0.25 the size is 2 × 0.75 = 1.5.
        const float age = 1.f - p.remainingLifetime / p.startLifetime;
        EXPECT_NEAR(age, t, 0.02) << t;
        EXPECT_FLOAT_EQ(p.size, 2.f * (1.f - age)) << t;
        EXPECT_FLOAT_EQ(p.color.a, 1.f - age) << t;
    }
    // No time passes before the next reads, so this one must show its full start size beside a
    // particle aged about 0.75.
    ps->Emit(1);
    ASSERT_EQ(ps->particleCount(), 2);
    EXPECT_FLOAT_EQ(ps->Particles()[1].size, 2.f);
    EXPECT_FLOAT_EQ(ps->Particles()[1].color.a, 1.f);
    EXPECT_LT(ps->Particles()[0].size, 0.6f) << "the older one keeps its age";

    ps->sizeOverLifetime.enabled = false;
    ps->colorOverLifetime.enabled = false;
    const float held = ps->Particles()[0].size;
    // Brings the older particle to about 0.85 of its life, so it is still there to be read.
    Advance(0.1);
    EXPECT_FLOAT_EQ(ps->Particles()[0].size, held) << "without the module the size stays as it was";
}
