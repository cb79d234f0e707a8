#pragma once
// Where an enemy reaches parts of the game that are not in this area: the boss's health
// bar and the visual effects. Each entry does nothing while it is empty.
#include "platform/core/Types.h"

#include <functional>

namespace Quillo::Scripts::Game::Enemy {

struct EnemyHooks {
    // The boss health bar, 0..1.
    static inline std::function<void(float fraction)> UpdateHpPanel;
    // The robot's explosion at death.
    static inline std::function<void(const Engine::Vector3& position)> Explosion;
    // The shatter of a frozen body part.
    static inline std::function<void(const Engine::Vector3& position)> BodyIce;

    static void ResetStatics() {
        UpdateHpPanel = nullptr;
        Explosion = nullptr;
        BodyIce = nullptr;
    }
};

}  // namespace Quillo::Scripts::Game::Enemy
