#pragma once
#include "game/enemy/EnemyController.h"
#include "game/locations/IActivable.h"
#include "game/locations/PathPoint.h"
#include "game/obstacles/DangerousObstacleController.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <vector>

namespace Quillo::Scripts::Game::Locations {

// One floating platform and what stands on it, in hierarchy order. The lists are taken
// once, when the platform is created, and do not change when things die or switch off;
// entries read null once their object is destroyed.
class PlatformManager : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "PlatformManager"; }
    unsigned WantedFrameHooks() const override { return 0; }
    void Awake() override;

    std::vector<Engine::Ref<PathPoint>> PathPoints;
    std::vector<Engine::Ref<Enemy::EnemyController>> Enemies;
    // Moving obstacles; each is a component of the platform's hierarchy.
    std::vector<IActivable*> Obstacles;
    // Rolling hazards, woken with the enemies.
    std::vector<Engine::Ref<Obstacles::DangerousObstacleController>> DangerousObstacles;

    // Takes the lists again (Awake does it once); for platforms assembled in code.
    void CollectContents();

private:
    bool collected = false;
};

}  // namespace Quillo::Scripts::Game::Locations
