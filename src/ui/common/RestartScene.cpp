#include "ui/common/RestartScene.h"
#include "game/FrameworkNames.h"

#include "framework/vibration/VibrationManager.h"
#include "game/GameScene.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"

namespace Quillo::Scripts::UI {

void RestartScene::Restart() {
    // Felt like every other button of the game.
    Systems::Vibration::VibrationManager::Vibrate(Systems::Vibration::HapticTypes::LightImpact);
    Engine::Tweens::KillAll();
    Engine::World::Current().LoadScene(Game::GameScene::BuildIndex);
}

}  // namespace Quillo::Scripts::UI
