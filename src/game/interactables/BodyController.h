#pragma once
// One body part of an enemy: where rope ends land, and where contacts with hazards turn
// into calls on the part's enemy.
#include "game/interactables/ActiveObject.h"

namespace Quillo::Scripts::Game::Enemy {
class EnemyController;
}

namespace Quillo::Scripts::Game::Interactables {

class BodyController : public ActiveObject {
public:
    const char* TypeName() const override { return "BodyController"; }

    Enemy::EnemyController* EnemyController() const { return enemyController_.get(); }
    void SetEnemyController(Enemy::EnemyController* enemy) { enemyController_ = enemy; }

    void Activate(int damage, TagType tagType) override;
    bool BelongsToDeadEnemy() const override;
    // Detaches every rope from this part; added to the enemy's RemoveRopesAction per hit.
    void RemoveRopes();
    void Interact();

    void OnCollisionEnter(const Engine::Collision& collision) override;
    void OnTriggerEnter(Engine::Collider* other) override;

    // Robot parts slower than this bump a standing robot without knocking it down.
    static constexpr float KnockDownSpeed = 2.0f;

private:
    // Dead, already hit this frame, or not yet woken: contacts do nothing.
    bool IgnoresContacts() const;

    Engine::Ref<Enemy::EnemyController> enemyController_;
};

// The tag of the TagController on the object or its parents; Default without one.
TagType FindTagType(Engine::GameObject* object);

}  // namespace Quillo::Scripts::Game::Interactables
