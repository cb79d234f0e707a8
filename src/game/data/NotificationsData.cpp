/*
 * Provides the name-to-member tables for a single reminder text and for the set of them; each
 * table is built on its first call and then shared.
 */
#include "game/data/NotificationsData.h"
#include "platform/assets/FieldReaders.h"

namespace Quillo::Scripts::Game::Data {

const Engine::FieldTable<NotificationData>& NotificationData::Fields() {
    static const Engine::FieldTable<NotificationData> table{
        {"title", &NotificationData::title},
        {"body", &NotificationData::body},
    };
    return table;
}

const Engine::FieldTable<NotificationsData>& NotificationsData::Fields() {
    // The rows point at whole NotificationData members, whose own title and body are described by
    // the table above.
    static const Engine::FieldTable<NotificationsData> table{
        {"unlockNewSkinNotification", &NotificationsData::unlockNewSkinNotification},
        {"enemySkinNotification", &NotificationsData::enemySkinNotification},
        {"specialRopeNotification", &NotificationsData::specialRopeNotification},
        {"bossNotification", &NotificationsData::bossNotification},
        {"defaultNotifications", &NotificationsData::defaultNotifications},
    };
    return table;
}

}  // namespace Quillo::Scripts::Game::Data
