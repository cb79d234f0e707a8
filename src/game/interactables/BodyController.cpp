/*
 * Passes rope landings, collisions and trigger contacts on one body part to the enemy that owns
 * it. A landing also leaves a handler in the enemy's RemoveRopesAction, through which the enemy
 * can later have this part's ropes destroyed. Contacts pass through IgnoresContacts first, and the
 * other object's engine tag then picks the call.
 */
#include "game/interactables/BodyController.h"

#include "game/enemy/EnemyController.h"
#include "game/interactables/TagController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/RigidBody.h"

namespace Quillo::Scripts::Game::Interactables {

TagType FindTagType(Engine::GameObject* object) {
    auto* tag = object ? object->GetComponentInParent<TagController>() : nullptr;
    return tag ? tag->TagType() : TagType::Default;
}

// A part with no enemy counts as not belonging to a dead one.
bool BodyController::BelongsToDeadEnemy() const { return enemyController_ && enemyController_->IsDead(); }

void BodyController::Activate(int damage, TagType tagType) {
    Enemy::EnemyController* enemy = EnemyController();
    if (!enemy) return;
    enemy->Activate(damage, tagType);
    // The key is made from this part and RemoveRopes, so RemoveRopes can build the same key to
    // take the handler out again. The lambda holds a Ref and checks it, so a part destroyed in the
    // meantime is skipped.
    enemy->RemoveRopesAction.Add(Engine::HandlerKey::Of(this, &BodyController::RemoveRopes),
                                 [self = Engine::Ref<BodyController>(this)] {
                                     if (BodyController* b = self.get()) b->RemoveRopes();
                                 });
}

void BodyController::RemoveRopes() {
    if (Enemy::EnemyController* enemy = EnemyController()) enemy->RemoveRopesAction.Remove(Engine::HandlerKey::Of(this, &BodyController::RemoveRopes));
    DeactivateRopes();
}

void BodyController::Interact() {
    if (Enemy::EnemyController* enemy = EnemyController()) enemy->Interact();
}

bool BodyController::IgnoresContacts() const {
    Enemy::EnemyController* enemy = EnemyController();
    // A missing enemy counts as ignored, which is why both contact handlers use the enemy without
    // a null check after this test.
    return !enemy || enemy->IsDead() || enemy->IsHit() || !enemy->IsActive();
}

void BodyController::OnCollisionEnter(const Engine::Collision& collision) {
    if (IgnoresContacts() || !collision.gameObject) return;
    Enemy::EnemyController* enemy = EnemyController();
    Engine::GameObject* other = collision.gameObject;
    if (other->CompareTag(Tags::Enemy) && !enemy->PhysicIsActive()) {
        Engine::RigidBody* body = collision.collider ? collision.collider->attachedRigidbody() : collision.rigidbody;
        // The speed tested is the other body's own, not the relative one, and the comparison is
        // strict: at exactly 2.0 the robot stays standing.
        if (body && glm::length(body->velocity()) > KnockDownSpeed) enemy->ActivatePhysic();
    }
    if (other->CompareTag(Tags::Deadly)) enemy->Hit(FindTagType(other));
    if (other->CompareTag(Tags::Electricity)) enemy->ConnectWithElectricity(FindTagType(other));
    if (other->CompareTag(Tags::Trampoline)) enemy->ConnectWithTrampoline(other->transform()->up());
}

void BodyController::OnTriggerEnter(Engine::Collider* other) {
    if (IgnoresContacts() || !other) return;
    Engine::GameObject* go = other->gameObject();
    if (go->CompareTag(Tags::Deadly)) EnemyController()->Hit(FindTagType(go));
    if (go->CompareTag(Tags::ElectricShock)) EnemyController()->ActivateShock();
}

}  // namespace Quillo::Scripts::Game::Interactables
