#include "game/notifications/GameNotificationsManager.h"

namespace Quillo::Scripts::Game::Notifications {

void GameNotificationsManager::Initialize() {}
void GameNotificationsManager::ResetStatics() {}

}  // namespace Quillo::Scripts::Game::Notifications
