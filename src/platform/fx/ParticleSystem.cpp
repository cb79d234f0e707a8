/*
 * Simulates particles on the CPU: Play starts a cycle, Step advances it, and Finish runs the stop
 * action once emission is over and no particle is left. Step ages the living particles, then
 * Emission works out how many are due from the rate and the bursts, and Spawn creates them. The
 * state is held in playing_, emitting_ and paused_; a system can play without emitting while its
 * last particles die out. Spawn draws random numbers, so its callers first swap in the system's
 * own state with ScopedRandom.
 */
#include "platform/fx/ParticleSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/fx/FxSystem.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

constexpr float kGravity = 9.81f;
constexpr float kMinDuration = 0.01f;
constexpr float kPi = 3.14159265358979f;
// A stalled frame over a very short looping cycle must not spin for ever.
constexpr int kMaxCyclesPerStep = 64;

// Points Engine::Random at one system's own state for the scope's draws.
class ScopedRandom {
public:
    explicit ScopedRandom(Random::State& own) : own_(own), saved_(Random::GetState()) { Random::SetState(own); }
    // Saves the advanced state before putting the shared one back; in the other order the system's
    // progress would be lost.
    ~ScopedRandom() {
        own_ = Random::GetState();
        Random::SetState(saved_);
    }
    ScopedRandom(const ScopedRandom&) = delete;
    ScopedRandom& operator=(const ScopedRandom&) = delete;

private:
    Random::State& own_;
    Random::State saved_;
};

Random::State StateFromSeed(std::uint32_t seed) {
    const Random::State saved = Random::GetState();
    Random::InitState(static_cast<std::int32_t>(seed));
    Random::State s = Random::GetState();
    Random::SetState(saved);
    return s;
}

// A uniform height z and a uniform angle spread directions evenly over the sphere. For z = 0.6 the
// circle at that height has radius 0.8; the max keeps rounding from giving sqrt a negative number.
Vector3 RandomDirection() {
    const float z = Random::Range(-1.f, 1.f);
    const float phi = Random::Range(0.f, 2 * kPi);
    const float r = std::sqrt(std::max(0.f, 1 - z * z));
    return {r * std::cos(phi), r * std::sin(phi), z};
}

// Local start position and direction of one particle.
void SampleShape(const ParticleSystemShape& s, Vector3& pos, Vector3& dir) {
    pos = Vector3(0);
    dir = Vector3(0, 0, 1);
    if (!s.enabled) return;
    switch (s.shapeType) {
    case ParticleSystemShapeType::Sphere:
    case ParticleSystemShapeType::Hemisphere: {
        dir = RandomDirection();
        if (s.shapeType == ParticleSystemShapeType::Hemisphere) dir.z = std::abs(dir.z);
        const float depth = std::cbrt(Random::value());  // uniform in the volume
        // Thickness sets how far inwards the start may lie: with radius 2 and thickness 0.5, depth
        // 0 gives 1, depth 0.5 gives 1.5 and depth 1 gives 2.
        pos = dir * (s.radius * (1 - s.radiusThickness * (1 - depth)));
        break;
    }
    case ParticleSystemShapeType::Cone: {
        const float theta = Random::Range(0.f, 2 * kPi);
        // The square root spreads points evenly over the disc at full thickness. The same factor
        // scales position and tilt, so the rim leans by the full angle: at thickness 1 a draw of
        // 0.25 gives spread 0.5, and an angle of 25 becomes 12.5 degrees.
        const float spread = std::sqrt(Random::value()) * s.radiusThickness + (1 - s.radiusThickness);
        const float tilt = glm::radians(s.angle) * spread;
        pos = Vector3(std::cos(theta), std::sin(theta), 0) * (s.radius * spread);
        dir = Vector3(std::sin(tilt) * std::cos(theta), std::sin(tilt) * std::sin(theta), std::cos(tilt));
        break;
    }
    case ParticleSystemShapeType::Box: {
        // Separate variables fix the order of the draws; constructor arguments could be evaluated
        // in any order, and one seed could then give different positions.
        const float x = Random::Range(-0.5f, 0.5f), y = Random::Range(-0.5f, 0.5f), z = Random::Range(-0.5f, 0.5f);
        pos = Vector3(x, y, z) * s.boxSize;
        break;
    }
    }
}

}  // namespace

// ---- seed and lifetime ---------------------------------------------------------------

void ParticleSystem::SetRandomSeed(std::uint32_t seed) {
    autoSeed_ = false;
    seed_ = seed;
    random_ = StateFromSeed(seed);
}

void ParticleSystem::Awake() {
    if (autoSeed_) {
        seed_ = Random::NextUInt();
        random_ = StateFromSeed(seed_);
    }
}

void ParticleSystem::OnEnable() {
    if (World* w = world()) {
        w->GetSystem<FxSystem>().Add(this);
        registered_ = true;
    }
    // Waking plays; switching back on leaves a paused or running system as it was.
    if (main.playOnAwake && isStopped()) PlayOne();
}

void ParticleSystem::OnDisable() {
    if (!registered_) return;
    if (World* w = world())
        if (auto* fx = w->FindSystem<FxSystem>()) fx->Remove(this);
    registered_ = false;
}

void ParticleSystem::OnDestroy() { OnDisable(); }

Matrix4x4 ParticleSystem::particleToWorld() const {
    return main.simulationSpace == ParticleSystemSimulationSpace::World ? Matrix4x4(1.f) : transform()->localToWorldMatrix();
}

// ---- control -------------------------------------------------------------------------

template <class F>
void ParticleSystem::ForTree(bool withChildren, F&& f) {
    f(this);
    if (!withChildren) return;
    for (ParticleSystem* ps : gameObject()->GetComponentsInChildren<ParticleSystem>())
        if (ps != this) f(ps);
}

void ParticleSystem::Play(bool withChildren) { ForTree(withChildren, [](ParticleSystem* ps) { ps->PlayOne(); }); }

// A paused system that was playing just resumes where it was, even if it was only letting its last
// particles die. Otherwise a new cycle starts unless one is still emitting.
void ParticleSystem::PlayOne() {
    if (paused_) {
        paused_ = false;
        if (playing_) return;
    }
    if (playing_ && emitting_) return;
    // A new cycle; particles still alive from the last one carry on.
    playing_ = true;
    emitting_ = true;
    time_ = 0;
    rateCarry_ = 0;
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForTree(withChildren, [behavior](ParticleSystem* ps) { ps->StopOne(behavior); });
}

void ParticleSystem::StopOne(ParticleSystemStopBehavior behavior) {
    paused_ = false;
    emitting_ = false;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) particles_.clear();
    // With no particles left the stop action runs now; otherwise Step runs it when the last one
    // dies. The playing_ test keeps a repeated Stop from running it again.
    if (particles_.empty() && playing_) Finish();
}

void ParticleSystem::Pause(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem* ps) { ps->paused_ = true; });
}

void ParticleSystem::Clear(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem* ps) { ps->particles_.clear(); });
}

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    ScopedRandom scope(random_);
    Spawn(count);
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart, bool fixedTimeStep) {
    ForTree(withChildren, [=](ParticleSystem* ps) { ps->SimulateOne(t, restart, fixedTimeStep); });
}

void ParticleSystem::SimulateOne(float t, bool restart, bool fixedTimeStep) {
    if (restart) {
        particles_.clear();
        // Going back to the seed makes a restart repeat the same random draws for the same
        // settings and steps.
        random_ = StateFromSeed(seed_);
        playing_ = emitting_ = false;
        paused_ = false;
    }
    if (!playing_) PlayOne();
    paused_ = false;
    if (t > 0) {
        // The same steps the frame loop would take at the fixed rate, so a fast-forward
        // matches playing for that long.
        const float step = fixedTimeStep ? Time::fixedDeltaTime() : t;
        // With a fixed step of 0.02, t = 0.05 takes 3 steps of about 0.0167. The small subtraction
        // stops rounding from turning an exact 50 steps into 51.
        const int n = std::max(1, static_cast<int>(std::ceil(t / step - 1e-4f)));
        const float dt = t / static_cast<float>(n);
        for (int i = 0; i < n; ++i) Step(dt);
    }
    paused_ = true;
}

// ---- simulation ----------------------------------------------------------------------

void ParticleSystem::Step(float dt) {
    if (paused_ || dt <= 0) return;
    // Ageing comes first so that particles born in this step keep their full lifetime and start
    // position until the next one.
    Age(dt);  // draws nothing
    if (playing_ && emitting_) {
        ScopedRandom scope(random_);
        Emission(dt);
    }
    // Outside the scope: a stop callback's draws belong to the shared sequence.
    if (playing_ && !emitting_ && particles_.empty()) Finish();
}

// Rate and bursts over [time_, time_ + dt) of the cycle, wrapping for looping systems.
void ParticleSystem::Emission(float dt) {
    const float duration = std::max(main.duration, kMinDuration);
    float remaining = dt;
    for (int cycles = 0; remaining > 0 && emitting_ && cycles < kMaxCyclesPerStep;) {
        // A step that crosses the end of a cycle is split: with duration 5, time_ 4.9 and dt 0.3,
        // the first span is 0.1 and, when looping, the next is 0.2 from time 0.
        const float span = std::min(remaining, duration - time_);
        const float from = time_, to = time_ + span;
        if (emission.enabled) {
            // The fraction left over is carried on, so low rates still emit: 10 per second over
            // spans of 0.016 adds 0.16 each time and gives the first particle on the seventh.
            rateCarry_ += std::max(0.f, emission.rateOverTime.Evaluate()) * span;
            const int n = static_cast<int>(rateCarry_);
            rateCarry_ -= static_cast<float>(n);
            Spawn(n);
            for (const auto& b : emission.bursts) {
                const float interval = std::max(b.repeatInterval, 1e-3f);
                for (int k = 0; b.cycleCount == 0 || k < b.cycleCount; ++k) {
                    const float at = b.time + interval * static_cast<float>(k);
                    // A burst due exactly at the span's end is left to the next span, so it does
                    // not fire twice, and one at or past the duration never fires. This break also
                    // ends the loop when cycleCount is 0.
                    if (at >= to || at >= duration) break;
                    if (at < from) continue;
                    if (b.probability < 1 && Random::value() > b.probability) continue;
                    Spawn(static_cast<int>(std::lround(b.count.Evaluate())));
                }
            }
        }
        time_ = to;
        remaining -= span;
        if (time_ >= duration - 1e-6f) {
            if (main.loop) {
                time_ = 0;
                ++cycles;
            } else {
                time_ = duration;
                emitting_ = false;
            }
        }
    }
}

void ParticleSystem::Spawn(int count) {
    // Particles beyond the limit are dropped, not held for later.
    count = std::min(count, main.maxParticles - static_cast<int>(particles_.size()));
    if (count <= 0) return;
    const bool world = main.simulationSpace == ParticleSystemSimulationSpace::World;
    Transform* t = transform();
    for (int i = 0; i < count; ++i) {
        Particle p;
        Vector3 pos, dir;
        SampleShape(shape, pos, dir);
        // RefreshLook divides by this, so it must not be zero.
        p.startLifetime = std::max(main.startLifetime.Evaluate(), 1e-4f);
        p.remainingLifetime = p.startLifetime;
        const float speed = main.startSpeed.Evaluate();
        p.startSize = main.startSize.Evaluate();
        p.rotation = main.startRotation.Evaluate();
        p.startColor = main.startColor.Evaluate();
        if (world) {
            // World particles are placed once at birth and do not follow the emitter afterwards.
            pos = t->TransformPoint(pos);
            dir = t->TransformDirection(dir);
        }
        p.position = pos;
        p.velocity = dir * speed;
        p.size = p.startSize * (sizeOverLifetime.enabled ? sizeOverLifetime.size.Evaluate(0) : 1.f);
        p.color = colorOverLifetime.enabled ? p.startColor * colorOverLifetime.color.Evaluate(0) : p.startColor;
        particles_.push_back(p);
    }
}

void ParticleSystem::Age(float dt) {
    if (particles_.empty()) return;
    Vector3 g(0, -kGravity * main.gravityModifier, 0);
    // Local velocities are along the object's axes, so gravity is turned into them to keep pulling
    // down in the world.
    if (main.simulationSpace == ParticleSystemSimulationSpace::Local && main.gravityModifier != 0)
        g = transform()->InverseTransformDirection(g);
    const Vector3 pull = g * dt;
    for (auto& p : particles_) p.remainingLifetime -= dt;
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.remainingLifetime <= 0; }),
                     particles_.end());
    for (auto& p : particles_) {
        p.velocity += pull;
        p.position += p.velocity * dt;
    }
    lookStale_ = lookStale_ || sizeOverLifetime.enabled || colorOverLifetime.enabled;
}

void ParticleSystem::RefreshLook() const {
    lookStale_ = false;
    if (!sizeOverLifetime.enabled && !colorOverLifetime.enabled) return;
    for (auto& p : particles_) {
        // Age runs from 0 at birth to 1 at death: lifetime 5 with 2 left gives 0.6.
        const float age = 1.f - p.remainingLifetime / p.startLifetime;
        if (sizeOverLifetime.enabled) p.size = p.startSize * sizeOverLifetime.size.Evaluate(age);
        if (colorOverLifetime.enabled) p.color = p.startColor * colorOverLifetime.color.Evaluate(age);
    }
}

// Emission is over and the last particle is gone.
void ParticleSystem::Finish() {
    // The flags fall before the action runs, so a callback that calls Play starts a new cycle that
    // nothing here then overwrites.
    playing_ = false;
    emitting_ = false;
    switch (main.stopAction) {
    case ParticleSystemStopAction::None: break;
    case ParticleSystemStopAction::Disable: gameObject()->SetActive(false); break;
    case ParticleSystemStopAction::Destroy:
        if (World* w = world()) w->Destroy(gameObject());
        break;
    case ParticleSystemStopAction::Callback:
        if (onStopped) onStopped(this);
        break;
    }
}

}  // namespace Engine
