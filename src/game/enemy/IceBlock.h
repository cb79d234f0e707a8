#pragma once
// The frozen robot's ice: a clear block round the robot shown from the moment it freezes
// until it shatters, turning with the robot's central body (the block the robot now is).
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Quillo::Scripts::Game::Enemy {

class EnemyController;

class IceBlock : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "IceBlock"; }
    unsigned WantedFrameHooks() const override { return kLateUpdate; }
    void Awake() override;
    void LateUpdate() override;

    // The block's object; left empty, the "Ice Block" child.
    Engine::Ref<Engine::GameObject> block;

private:
    Engine::Ref<EnemyController> enemy_;  // found once: the block stays under its robot
};

}  // namespace Quillo::Scripts::Game::Enemy
