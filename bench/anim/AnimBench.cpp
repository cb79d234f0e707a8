// Cost of the animator and particle steps the frame loop pays for every robot and effect.
#include "platform/anim/Animator.h"
#include "platform/anim/ProceduralClips.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/fx/ParticleSystem.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <sstream>

using namespace Engine;

namespace {

GameObject* BuildRobot(World& world, const RobotRig& rig) {
    GameObject* root = world.CreateObject("Robot");
    for (const auto& path : rig.Bones()) {
        Transform* at = root->transform();
        std::stringstream ss(path);
        std::string part;
        while (std::getline(ss, part, '/')) {
            Transform* next = at->Find(part);
            at = next ? next : world.CreateObject(part, at)->transform();
        }
    }
    return root;
}

std::shared_ptr<const AnimatorController> RobotController(const RobotRig& rig) {
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("Walk 1");
    c->AddState("Idle", std::make_shared<const AnimationClip>(RobotIdle(rig)));
    c->AddState("Walk 1", std::make_shared<const AnimationClip>(RobotWalk(rig)));
    c->AddState("Attack 1", std::make_shared<const AnimationClip>(RobotAttack(rig)));
    c->AddAnyStateTransition("Walk 1").conditions = {{"Walk 1", AnimatorConditionMode::If}};
    c->transitions.back().duration = 0.25f;
    return c;
}

// One 11-bone robot walking: sample, write the transforms.
void BM_AnimatorWalk(benchmark::State& state) {
    World world;
    RobotRig rig;
    auto* animator = BuildRobot(world, rig)->AddComponent<Animator>();
    animator->SetController(RobotController(rig));
    animator->Play("Walk 1");
    for (auto _ : state) animator->Evaluate(1.f / 60.f);
}
BENCHMARK(BM_AnimatorWalk);

// The same robot held in a cross-fade, the dearest case (two samples and a blend).
void BM_AnimatorCrossFade(benchmark::State& state) {
    World world;
    RobotRig rig;
    auto* animator = BuildRobot(world, rig)->AddComponent<Animator>();
    animator->SetController(RobotController(rig));
    for (auto _ : state) {
        state.PauseTiming();
        animator->Play("Idle");
        animator->CrossFadeInFixedTime("Walk 1", 1000.f);
        state.ResumeTiming();
        animator->Evaluate(1.f / 60.f);
    }
}
BENCHMARK(BM_AnimatorCrossFade);

// The game's robot controller: eight trigger states, each reachable from any state, and
// walks scaled by a speed parameter. Most frames no trigger is set.
void BM_AnimatorRobotTriggers(benchmark::State& state) {
    World world;
    RobotRig rig;
    auto* animator = BuildRobot(world, rig)->AddComponent<Animator>();
    auto c = std::make_shared<AnimatorController>();
    const char* names[] = {"Idle", "Walk 1", "Walk 2", "Walk 3", "Attack 1", "Attack 2", "Get Up Front", "Get Up Back"};
    for (const char* n : names) c->AddTrigger(n);
    c->AddFloat("Speed", 1);
    for (const char* n : names) {
        auto& st = c->AddState(n, std::make_shared<const AnimationClip>(RobotWalk(rig)));
        st.speedParameter = "Speed";
        auto& t = c->AddAnyStateTransition(n);
        t.conditions = {{n, AnimatorConditionMode::If}};
        t.duration = 0.25f;
    }
    animator->SetController(c);
    animator->Play("Walk 2");
    for (auto _ : state) animator->Evaluate(1.f / 60.f);
}
BENCHMARK(BM_AnimatorRobotTriggers);

// A headless frame of a level's effects: most systems are idle, a few hold fading particles.
void BM_FxFrameMostlyIdle(benchmark::State& state) {
    World world;
    for (int i = 0; i < 60; ++i) {
        GameObject* go = world.CreateObject("Idle Fx", nullptr, false);  // wakes with the setting below
        go->AddComponent<ParticleSystem>()->main.playOnAwake = false;
        go->SetActive(true);
    }
    for (int i = 0; i < 4; ++i) {
        auto* ps = world.CreateObject("Live Fx")->AddComponent<ParticleSystem>();
        ps->SetRandomSeed(static_cast<std::uint32_t>(i + 1));
        ps->main.startLifetime = 1e9f;  // the count must hold over millions of frames
        ps->emission.rateOverTime = 0;
        ps->colorOverLifetime = {true, Gradient::Fade(Color::White(), Color::Clear())};
        ps->sizeOverLifetime = {true, FloatCurve::Linear(1, 0)};
        ps->Emit(10);
    }
    for (auto _ : state) world.Frame(1.0 / 60.0);
}
BENCHMARK(BM_FxFrameMostlyIdle);

// A full system of N particles stepped one frame.
void BM_ParticleStep(benchmark::State& state) {
    World world;
    auto* ps = world.CreateObject("Fx")->AddComponent<ParticleSystem>();
    ps->SetRandomSeed(1);
    ps->main.maxParticles = static_cast<int>(state.range(0));
    ps->main.startLifetime = 1e9f;  // the count must hold over millions of iterations
    ps->main.gravityModifier = 1;
    ps->emission.rateOverTime = 0;
    ps->colorOverLifetime = {true, Gradient::Fade(Color::White(), Color::Clear())};
    ps->sizeOverLifetime = {true, FloatCurve::Linear(1, 0)};
    ps->Emit(static_cast<int>(state.range(0)));
    for (auto _ : state) ps->Step(1.f / 60.f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParticleStep)->Arg(100)->Arg(1000);

// The electricity effect's fast-forward: Simulate over 7.5 s.
void BM_ParticleSimulate(benchmark::State& state) {
    World world;
    auto* ps = world.CreateObject("Fx")->AddComponent<ParticleSystem>();
    ps->SetRandomSeed(1);
    ps->emission.rateOverTime = 60;
    ps->main.startLifetime = MinMaxCurve(0.5f, 1.5f);
    ps->shape.shapeType = ParticleSystemShapeType::Sphere;
    for (auto _ : state) ps->Simulate(7.5f);
}
BENCHMARK(BM_ParticleSimulate);

}  // namespace

BENCHMARK_MAIN();
