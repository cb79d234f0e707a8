#include "game/enemy/ElementVfxFollow.h"
#include "game/enemy/EnemyController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/RigidBody.h"

namespace Quillo::Scripts::Game::Enemy {

void ElementVfxFollow::LateUpdate() {
    // Only looked at: headless frames leave the effect where it is, and the first drawn
    // frame brings it to the body.
    if (!world()->rendering()) return;
    if (!enemy_) enemy_ = gameObject()->GetComponentInParent<EnemyController>();
    Engine::RigidBody* body = enemy_ ? enemy_->MainRigidBody() : nullptr;
    if (body) transform()->SetPosition(body->transform()->position());
}

}  // namespace Quillo::Scripts::Game::Enemy
