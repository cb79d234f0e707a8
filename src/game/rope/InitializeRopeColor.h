#pragma once
#include "platform/assets/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <vector>

namespace Engine {
class LineStripRenderer;
class MeshRenderer;
class RopeDrawer;
}  // namespace Engine

namespace Quillo::Scripts::Game::Rope {

// Tints the rope's meshes (and its drawn strip) with the equipped hand skin's rope colour.
class InitializeRopeColor : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "InitializeRopeColor"; }
    unsigned WantedFrameHooks() const override { return 0; }
    void Awake() override;

    static const Engine::FieldTable<InitializeRopeColor>& Fields();

    std::vector<Engine::Ref<Engine::MeshRenderer>> meshRenderers;
    std::vector<Engine::Ref<Engine::LineStripRenderer>> lineRenderers;
    // The visible rope: its drawn tube takes the colour.
    std::vector<Engine::Ref<Engine::RopeDrawer>> ropeDrawers;
};

}  // namespace Quillo::Scripts::Game::Rope
