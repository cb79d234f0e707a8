#pragma once
// The look of one robot: the material every body-part renderer of that robot shares
// (owned here, so each robot can change colour and texture on its own), with the live
// and dead textures it was built with.
#include "platform/core/Component.h"
#include "platform/render/Material.h"

namespace Quillo::Scripts::Game::Builders {

class RobotSkin final : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "RobotSkin"; }
    unsigned WantedFrameHooks() const override { return 0; }

    // Shared by the robot's body renderers; change colour or mainTexture here.
    Engine::Material* material() { return &material_; }
    const Engine::Material* material() const { return &material_; }

    const Engine::Image* liveTexture = nullptr;
    const Engine::Image* deadTexture = nullptr;

    // White with the dead texture: the burnt-out look of a destroyed robot.
    void ShowDead();
    // Back to the texture it was built with, in white.
    void ShowAlive();

private:
    Engine::Material material_{"Robot"};
};

}  // namespace Quillo::Scripts::Game::Builders
