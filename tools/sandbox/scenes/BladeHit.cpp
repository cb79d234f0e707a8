// A rope end (6 cm ball) flying at 30 units per second at a 6 cm blade, with and without
// continuous detection side by side.
#include "../SandboxScene.h"
#include "SceneKit.h"

namespace Sandbox {
namespace {

class BladeHit final : public Scene {
public:
    void Build(Engine::World& w) override {
        // Two lanes 4 units apart along z. The blades are 3 deep, which leaves 1 unit between
        // them, so the lanes cannot disturb each other.
        for (int k = 0; k < 2; ++k) {
            StaticBox(w, "Blade " + std::to_string(k), {0, 0, 4.f * k}, {0.06f, 3, 3});
            // With a physics step of 0.02 s the ball moves 0.6 per step: from -3.13 it gets to
            // -0.13 and then 0.47, touching the blade (-0.03 to 0.03) at neither stop, so a test
            // at the stops alone sees no hit.
            auto* link = RopeEnd(w, k == 0 ? "Continuous End" : "Discrete End", {-3.13f, 0, 4.f * k}, true);
            auto* rb = link->rigidBody();
            rb->SetUseGravity(false);
            // Replaces the continuous mode that RopeEnd sets on both.
            rb->SetCollisionDetectionMode(k == 0 ? Engine::CollisionDetectionMode::ContinuousDynamic
                                                 : Engine::CollisionDetectionMode::Discrete);
            rb->SetVelocity({30, 0, 0});
            ends_[k] = rb;
        }
    }
    void Measure(nlohmann::json& out) override {
        for (int k = 0; k < 2; ++k) {
            const float x = ends_[k]->transform()->position().x;
            // Keeps the furthest x measured, so an end that crosses the far face at 0.03 and comes
            // back still counts as through.
            maxX_[k] = std::max(maxX_[k], x);
            const char* key = k == 0 ? "continuous" : "discrete";
            out[key] = {{"x", x}, {"passedThrough", maxX_[k] > 0.03f}};
        }
    }
    double defaultSeconds() const override { return 0.5; }

private:
    Engine::RigidBody* ends_[2] = {};
    float maxX_[2] = {-10, -10};
};

Registrar<BladeHit> reg("blade_hit", "a rope end at 30 u/s against a 6 cm blade, with and without continuous detection");

}  // namespace
}  // namespace Sandbox
