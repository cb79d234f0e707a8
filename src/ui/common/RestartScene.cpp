#include "ui/common/RestartScene.h"

#include "game/GameScene.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"

namespace Quillo::Scripts::UI {

void RestartScene::Restart() {
    Engine::Tweens::KillAll();
    Engine::World::Current().LoadScene(Game::GameScene::BuildIndex);
}

}  // namespace Quillo::Scripts::UI
