#pragma once

namespace Vantor::Scripts::Systems::Notifications {

// The device's local notifications.
// Its launch operation is in the registry now; its behaviour comes with its own work.
class LocalNotificationsManager {
public:
    static void Initialize();
    static void ResetStatics();
};

}  // namespace Vantor::Scripts::Systems::Notifications
