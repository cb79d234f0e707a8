#include "game/enemy/ElementVfxFollow.h"
#include "game/enemy/EnemyController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/RigidBody.h"

namespace Quillo::Scripts::Game::Enemy {

void ElementVfxFollow::LateUpdate() {
    auto* enemy = gameObject()->GetComponentInParent<EnemyController>();
    Engine::RigidBody* body = enemy ? enemy->MainRigidBody() : nullptr;
    if (body) transform()->SetPosition(body->transform()->position());
}

}  // namespace Quillo::Scripts::Game::Enemy
