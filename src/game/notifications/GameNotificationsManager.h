#pragma once
// Plans the week of reminders when the player leaves: seven slots at fixed local times, a
// situational text first (a boss level, a special skin or a skin the money covers) and
// generic ones after; coming back clears the plan.
#include "framework/notifications/LocalNotificationsManager.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace Quillo::Scripts::Game::Notifications {

// A span of a day offset and a local clock time.
struct TimeTarget {
    int days = 0, hours = 0, minutes = 0;
};

class Notification : public Vantor::Scripts::Systems::Notifications::ILocalNotification {
public:
    const std::string& Title() const override { return title; }
    const std::string& Body() const override { return body; }
    int RepeatTimes() const override { return repeatTimes; }
    double RepeatDelay() const override { return repeatDelay; }
    double FirstDisplayDelay() const override { return firstDisplayDelay; }

    std::string title, body;
    int repeatTimes = 0;
    double repeatDelay = 0, firstDisplayDelay = 0;
};

// A text scheduled once and repeated on later slots.
struct NotificationData {
    std::string Tile;  // the title
    std::string Body;
};

class GameNotificationsManager {
public:
    static constexpr std::array<TimeTarget, 7> TimesForNotifications = {{
        {0, 19, 20}, {1, 15, 10}, {2, 20, 20}, {3, 11, 11}, {4, 18, 40}, {5, 11, 40}, {6, 19, 45},
    }};

    static void Initialize();
    static void ResetStatics();

    static void CalculateNotifications();
    // One day when slot 0 today is less than the minimum lead time away (or past).
    static double CalculateExtraTime();
    static void PushNotification(const std::string& title, const std::string& body, const TimeTarget& target, double extraTime);
    static void ClearNotifications();

    static const std::vector<Notification>& Notifications() { return notifications; }

private:
    static inline std::vector<Notification> notifications;
};

}  // namespace Quillo::Scripts::Game::Notifications
