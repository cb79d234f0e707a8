/*
 * Polls the robot's state in each late update, so the block follows freezing, shattering and death
 * without being told of them.
 */
#include "game/enemy/IceBlock.h"
#include "game/enemy/EnemyController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/RigidBody.h"

namespace Quillo::Scripts::Game::Enemy {

void IceBlock::Awake() {
    // A block already assigned is kept; the child is looked up only to fill an empty reference.
    if (!block)
        if (Engine::Transform* t = transform()->Find("Ice Block")) block = t->gameObject();
    if (block) block->SetActive(false);
}

void IceBlock::LateUpdate() {
    if (!block) return;
    if (!enemy_) enemy_ = gameObject()->GetComponentInParent<EnemyController>();
    EnemyController* enemy = enemy_.get();
    // Without an enemy this is false, so the code past the frozen check can use enemy without
    // testing it again.
    const bool frozen = enemy && enemy->IsIceActivated() && !enemy->IsDead();
    if (block->activeSelf() != frozen) block->SetActive(frozen);
    // Where the block sits is only looked at: the first drawn frame puts it on the body.
    if (!frozen || !world()->rendering()) return;
    if (Engine::RigidBody* body = enemy->MainRigidBody()) {
        block->transform()->SetPosition(body->transform()->position());
        block->transform()->SetRotation(body->transform()->rotation());
    }
}

}  // namespace Quillo::Scripts::Game::Enemy
