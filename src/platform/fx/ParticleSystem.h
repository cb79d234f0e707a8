#pragma once
// A CPU particle emitter: the logic only. The renderer reads Particles() and draws
// billboards; nothing here knows about drawing.
#include "platform/core/Component.h"
#include "platform/core/Random.h"
#include "platform/fx/ParticleTypes.h"

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace Engine {

enum class ParticleSystemSimulationSpace { Local, World };
enum class ParticleSystemStopAction { None, Disable, Destroy, Callback };
enum class ParticleSystemStopBehavior { StopEmitting, StopEmittingAndClear };
enum class ParticleSystemShapeType { Sphere, Hemisphere, Cone, Box };

struct ParticleSystemMain {
    float duration = 5;  // seconds of one emission cycle
    bool loop = true;
    MinMaxCurve startLifetime = 5;
    MinMaxCurve startSpeed = 5;
    MinMaxCurve startSize = 1;
    MinMaxCurve startRotation = 0;  // degrees about the view axis
    MinMaxGradient startColor;
    float gravityModifier = 0;  // times the world's 9.81 downwards
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    float simulationSpeed = 1;
    int maxParticles = 1000;
    bool playOnAwake = true;
    bool useUnscaledTime = false;
    ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;
};

struct ParticleBurst {
    float time = 0;         // seconds into the cycle
    MinMaxCurve count = 30;
    int cycleCount = 1;     // repeats within a cycle; 0 repeats until the cycle ends
    float repeatInterval = 0.01f;
    float probability = 1;
};

struct ParticleSystemEmission {
    bool enabled = true;
    MinMaxCurve rateOverTime = 10;  // particles per second
    std::vector<ParticleBurst> bursts;
};

struct ParticleSystemShape {
    bool enabled = true;  // off: every particle starts at the origin moving along +Z
    ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
    float radius = 1;
    float radiusThickness = 1;  // 1 fills the volume, 0 emits from the surface only
    float angle = 25;           // cone half-angle, degrees
    Vector3 boxSize{1, 1, 1};
};

struct ParticleColorOverLifetime {
    bool enabled = false;
    Gradient color;  // multiplies the start colour
};

struct ParticleSizeOverLifetime {
    bool enabled = false;
    FloatCurve size;  // multiplies the start size
};

struct Particle {
    Vector3 position{0};  // in the system's simulation space (see particleToWorld)
    Vector3 velocity{0};
    float rotation = 0;   // degrees
    float startSize = 1;
    float size = 1;
    Color startColor;
    Color color;
    float startLifetime = 1;
    float remainingLifetime = 1;
};

class ParticleSystem : public Behaviour {
public:
    const char* TypeName() const override { return "ParticleSystem"; }
    unsigned WantedFrameHooks() const override { return 0; }  // stepped by FxSystem

    ParticleSystemMain main;
    ParticleSystemEmission emission;
    ParticleSystemShape shape;
    ParticleColorOverLifetime colorOverLifetime;
    ParticleSizeOverLifetime sizeOverLifetime;
    // Called when the system stops with stopAction Callback.
    std::function<void(ParticleSystem*)> onStopped;

    // Each system draws from its own Engine::Random state, so how many particles one
    // effect spawns never shifts the game's shared sequence. Without a fixed seed the
    // seed is taken from the shared generator when the component wakes.
    void SetRandomSeed(std::uint32_t seed);
    std::uint32_t randomSeed() const { return seed_; }
    bool useAutoRandomSeed() const { return autoSeed_; }

    // Children are the particle systems below this object (active ones).
    // Starts a new emission cycle unless one is running; resumes a paused system.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Spawns count particles now, whether or not the system plays.
    void Emit(int count);
    // Fast-forwards by t seconds in fixed steps (from a fresh start when restart), then
    // leaves the system paused; Play continues from there.
    void Simulate(float t, bool withChildren = true, bool restart = true, bool fixedTimeStep = true);

    bool isPlaying() const { return playing_ && !paused_; }
    bool isEmitting() const { return playing_ && emitting_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_ && !paused_; }
    // Still emitting or holding live particles.
    bool IsAlive() const { return (playing_ && emitting_) || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return time_; }

    // For the renderer: positions are in world space for World simulation and local
    // to the transform for Local; particleToWorld() maps either to the world.
    // Sizes and colours over lifetime are brought up to date here, when someone looks:
    // a headless frame never does.
    std::span<const Particle> Particles() const {
        if (lookStale_) RefreshLook();
        return particles_;
    }
    Matrix4x4 particleToWorld() const;

    // One step of dt seconds (already scaled). FxSystem calls it each frame.
    void Step(float dt);
    // Neither playing nor holding particles: a step would change nothing.
    bool Idle() const { return !playing_ && particles_.empty(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void PlayOne();
    void StopOne(ParticleSystemStopBehavior behavior);
    void SimulateOne(float t, bool restart, bool fixedTimeStep);
    template <class F> void ForTree(bool withChildren, F&& f);
    void Emission(float dt);
    void Spawn(int count);
    void Age(float dt);
    void RefreshLook() const;
    void Finish();

    // Mutable for the look (size and colour), which Particles() refreshes on demand.
    mutable std::vector<Particle> particles_;
    mutable bool lookStale_ = false;
    Random::State random_{};
    std::uint32_t seed_ = 0;
    bool autoSeed_ = true;
    bool playing_ = false;
    bool emitting_ = false;
    bool paused_ = false;
    float time_ = 0;           // within the current cycle
    float rateCarry_ = 0;      // fraction of a particle owed by the rate
    bool registered_ = false;
};

}  // namespace Engine
