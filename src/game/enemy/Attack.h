#pragma once
// Sits beside the enemy's animator: the attack clips call LevelFailed at their strike.
#include "platform/anim/AnimationEvents.h"
#include "platform/core/Component.h"

namespace Quillo::Scripts::Game::Enemy {

class Attack : public Engine::Behaviour, public Engine::IAnimationEventReceiver {
public:
    const char* TypeName() const override { return "Attack"; }
    unsigned WantedFrameHooks() const override { return 0; }

    // The strike landed: the level is lost, once.
    void LevelFailed();

    bool OnAnimationEvent(const std::string& method, const Engine::AnimationEventArg& arg) override;
};

}  // namespace Quillo::Scripts::Game::Enemy
