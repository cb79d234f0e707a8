#include "framework/notifications/LocalNotificationsManager.h"

namespace Vantor::Scripts::Systems::Notifications {

void LocalNotificationsManager::Initialize() {}
void LocalNotificationsManager::ResetStatics() {}

}  // namespace Vantor::Scripts::Systems::Notifications
