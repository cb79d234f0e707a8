#pragma once
#include "platform/assets/Fields.h"

#include <string>
#include <vector>

namespace Quillo::Scripts::Game::Data {

// One reminder text.
struct NotificationData {
    std::string title;
    std::string body;

    static const Engine::FieldTable<NotificationData>& Fields();
};

// The reminder texts ("Notifications Data"): one per situation, and generic ones of which
// the first four are used.
struct NotificationsData {
    NotificationData unlockNewSkinNotification;
    NotificationData enemySkinNotification;
    NotificationData specialRopeNotification;
    NotificationData bossNotification;
    std::vector<NotificationData> defaultNotifications;

    static const Engine::FieldTable<NotificationsData>& Fields();
};

}  // namespace Quillo::Scripts::Game::Data
