#pragma once
#include "platform/assets/Fields.h"
#include "platform/core/Component.h"

namespace Quillo::Scripts::Game::Enemy {

class EnemyController : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "EnemyController"; }
    unsigned WantedFrameHooks() const override { return 0; }

    bool isBoss = false;

    static const Engine::FieldTable<EnemyController>& Fields();
};

}  // namespace Quillo::Scripts::Game::Enemy
