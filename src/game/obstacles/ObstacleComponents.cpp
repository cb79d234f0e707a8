#include "game/obstacles/ObstacleComponents.h"
#include "game/obstacles/DangerousObstacleController.h"
#include "game/obstacles/DestructibleObstacleController.h"
#include "game/obstacles/GasBottleController.h"
#include "game/obstacles/TrashController.h"
#include "platform/assets/ComponentRegistry.h"

namespace Quillo::Scripts::Game::Obstacles {

void RegisterObstacleComponents() {
    static const bool once = [] {
        Engine::ComponentRegistry::Register<GasBottleController>("GasBottleController");
        Engine::ComponentRegistry::Register<TrashController>("TrashController");
        Engine::ComponentRegistry::Register<DestructibleObstacleController>("DestructibleObstacleController");
        Engine::ComponentRegistry::Register<DangerousObstacleController>("DangerousObstacleController");
        return true;
    }();
    (void)once;
}

}  // namespace Quillo::Scripts::Game::Obstacles
