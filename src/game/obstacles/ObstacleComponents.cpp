/*
 * Ties each obstacle component's name to its class in the component registry, so that templates
 * can refer to it by name. All the work sits in the initialiser of one static local.
 */
#include "game/obstacles/ObstacleComponents.h"
#include "game/obstacles/DangerousObstacleController.h"
#include "game/obstacles/DestructibleObstacleController.h"
#include "game/obstacles/CatapultController.h"
#include "game/obstacles/GasBottleController.h"
#include "game/obstacles/MiniGunController.h"
#include "game/obstacles/PendulumController.h"
#include "game/obstacles/PlaneController.h"
#include "game/obstacles/TrampolineController.h"
#include "game/obstacles/WheelController.h"
#include "game/obstacles/TrashController.h"
#include "platform/assets/ComponentRegistry.h"

namespace Quillo::Scripts::Game::Obstacles {

void RegisterObstacleComponents() {
    // The lambda runs on the first call only, and C++ makes this initialisation thread-safe; later
    // calls find the static set and do nothing.
    static const bool once = [] {
        // The name is passed as a string beside the type, so renaming a class does not rename its
        // entry. A new component needs its include above and its own line in this lambda.
        Engine::ComponentRegistry::Register<GasBottleController>("GasBottleController");
        Engine::ComponentRegistry::Register<TrashController>("TrashController");
        Engine::ComponentRegistry::Register<DestructibleObstacleController>("DestructibleObstacleController");
        Engine::ComponentRegistry::Register<DangerousObstacleController>("DangerousObstacleController");
        Engine::ComponentRegistry::Register<WheelController>("WheelController");
        Engine::ComponentRegistry::Register<PendulumController>("PendulumController");
        Engine::ComponentRegistry::Register<PendulumBall>("PendulumBall");
        Engine::ComponentRegistry::Register<CatapultController>("CatapultController");
        Engine::ComponentRegistry::Register<CoreController>("CoreController");
        Engine::ComponentRegistry::Register<MiniGunController>("MiniGunController");
        // BulletController comes with the gun's header, as Tesla does with the trampoline's and
        // PendulumBall with the pendulum's.
        Engine::ComponentRegistry::Register<BulletController>("BulletController");
        Engine::ComponentRegistry::Register<TrampolineController>("TrampolineController");
        Engine::ComponentRegistry::Register<Tesla>("Tesla");
        Engine::ComponentRegistry::Register<PlaneController>("PlaneController");
        // The value is of no use in itself; it gives the static something to be initialised with.
        return true;
    }();
    (void)once;
}

}  // namespace Quillo::Scripts::Game::Obstacles
