#pragma once
// Where the movement controller reaches the enemies. Each entry answers the safe way while
// it is empty: an enemy is dead once it is destroyed (or null), and waking it does nothing.
#include "game/enemy/EnemyController.h"
#include "platform/core/Object.h"

#include <functional>

namespace Engine { class Transform; }

namespace Quillo::Scripts::Game::Player {

struct ThreatHooks {
    // EnemyController.IsDead for a live enemy; empty means alive while it exists.
    static inline std::function<bool(Enemy::EnemyController&)> IsDead;
    // EnemyController.ActivateEnemy(target).
    static inline std::function<void(Enemy::EnemyController&, Engine::Transform& target)> ActivateEnemy;
    // HudScreen.ActivateHpPanelAction, raised when a boss is woken.
    static inline std::function<void(bool)> ActivateHpPanel;

    static bool IsAlive(const Engine::Ref<Enemy::EnemyController>& enemy) {
        if (!enemy || enemy->gameObject()->isDestroyPending()) return false;
        return !(IsDead && IsDead(*enemy));
    }

    static void ResetStatics() {
        IsDead = nullptr;
        ActivateEnemy = nullptr;
        ActivateHpPanel = nullptr;
    }
};

}  // namespace Quillo::Scripts::Game::Player
