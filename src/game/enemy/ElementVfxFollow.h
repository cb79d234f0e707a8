#pragma once
// Keeps a robot's element effect (its flames, frost or sparks) on the robot's body: the
// body parts leave the robot's root behind once it falls, so the effect follows the
// central body instead.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Quillo::Scripts::Game::Enemy {

class EnemyController;

class ElementVfxFollow : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "ElementVfxFollow"; }
    unsigned WantedFrameHooks() const override { return kLateUpdate; }
    void LateUpdate() override;

private:
    Engine::Ref<EnemyController> enemy_;  // found once: the effect stays under its robot
};

}  // namespace Quillo::Scripts::Game::Enemy
