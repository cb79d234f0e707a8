#pragma once

namespace Quillo::Scripts::Game::Notifications {

// Plans the week of reminders when the player leaves.
// Its launch operation is in the registry now; its behaviour comes with its own work.
class GameNotificationsManager {
public:
    static void Initialize();
    static void ResetStatics();
};

}  // namespace Quillo::Scripts::Game::Notifications
