// Ten boxes dropped in a tower: they land, settle and fall asleep.
#include "../SandboxScene.h"
#include "SceneKit.h"

namespace Sandbox {
namespace {

class FallingStack final : public Scene {
public:
    void Build(Engine::World& w) override {
        Floor(w);
        for (int i = 0; i < 10; ++i) {
            auto* go = w.CreateObject("Box " + std::to_string(i));
            // Centres rise by 1.05 from 0.6, putting the tenth box at 10.05, while x cycles
            // through 0, 0.02 and 0.04, so the tower starts slightly out of line.
            go->transform()->SetPosition({0.02f * (i % 3), 0.6f + 1.05f * i, 0});
            go->AddComponent<Engine::BoxCollider>();
            boxes_.push_back(go->AddComponent<Engine::RigidBody>());
        }
    }
    void Measure(nlohmann::json& out) override {
        // Speeds and heights are taken afresh at each measurement; top starts at 0, so it never
        // reads below the floor.
        float top = 0, fastest = 0;
        int sleeping = 0;
        for (auto* b : boxes_) {
            top = std::max(top, b->transform()->position().y);
            fastest = std::max(fastest, glm::length(b->velocity()));
            // Adds 1 for a sleeping body, so 10 means the whole tower has come to rest.
            sleeping += b->IsSleeping();
        }
        out["top"] = top;
        out["fastest"] = fastest;
        out["sleeping"] = sleeping;
    }

private:
    std::vector<Engine::RigidBody*> boxes_;
};

Registrar<FallingStack> reg("falling_stack", "ten boxes dropped in a tower settle and sleep");

}  // namespace
}  // namespace Sandbox
