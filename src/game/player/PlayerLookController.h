#pragma once
// Follows the character and turns after it smoothly; the camera sits under it.
#include "platform/assets/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Types.h"

namespace Quillo::Scripts::Game::Player {

class PlayerLookController : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "PlayerLookController"; }
    void Awake() override;
    void Update() override;

    void DeactivateSmoothTime() { smoothTime = 0.f; }

    Engine::Ref<Engine::Transform> playerMoveControllerTransform;
    Engine::Vector3 currentVelocity{0.f};
    Engine::Vector3 lookDirection{0.f, 0.f, 1.f};
    float smoothTime = 0.4f;

    static const Engine::FieldTable<PlayerLookController>& Fields();
};

}  // namespace Quillo::Scripts::Game::Player
