#include "game/enemy/EnemyController.h"
#include "platform/assets/Fields.h"

namespace Quillo::Scripts::Game::Enemy {

const Engine::FieldTable<EnemyController>& EnemyController::Fields() {
    static const Engine::FieldTable<EnemyController> table{{"isBoss", &EnemyController::isBoss}};
    return table;
}

}  // namespace Quillo::Scripts::Game::Enemy
