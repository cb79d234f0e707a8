#pragma once
// The device's local notifications: one channel, one-shot notifications at an absolute
// local time, never sooner than two hours from now and never at night (09:00 to 21:59),
// and everything pending cancelled when the player comes back.
#include "platform/core/Clock.h"
#include "platform/core/Component.h"
#include "platform/services/notifications/NotificationService.h"

#include <string>

namespace Vantor::Scripts::Systems::Notifications {

// Times are spans in seconds.
class ILocalNotification {
public:
    virtual ~ILocalNotification() = default;
    virtual const std::string& Title() const = 0;
    virtual const std::string& Body() const = 0;
    virtual int RepeatTimes() const = 0;            // extra displays after the first
    virtual double RepeatDelay() const = 0;         // between displays
    virtual double FirstDisplayDelay() const = 0;   // from now to the first display
};

class LocalNotificationsManager {
public:
    static constexpr const char* DefaultChannelId = "default_channel";
    static constexpr const char* DefaultChannelName = "Default Channel";
    static constexpr const char* DefaultChannelDescription = "Generic notifications";
    static constexpr int DefaultChannelImportance = 4;
    static constexpr int MinAcceptedFirstNotificationDelayInSeconds = 7200;
    static constexpr int MinAcceptableHour = 9;
    static constexpr int MaxAcceptableHour = 21;

    static void Initialize();
    static void ResetStatics();

    static void ScheduleNotification(const ILocalNotification& notification);
    static void CancelAllNotifications();
    static Engine::DateTime ClampNotificationDisplayTime(Engine::DateTime t);

    // Notifications scheduled while one lives reach the device service's storage together.
    class Batch {
    public:
        Batch() : batch_(Engine::NotificationService::Current()) {}

    private:
        Engine::NotificationService::Batch batch_;
    };

    static void ActivateNotificationsDebug() { _debugIsActive = !_debugIsActive; }
    static bool DebugIsActive() { return _debugIsActive; }

private:
    static void SetupChannel();
    static void LogNotification(const std::string& title, Engine::DateTime displayTime);
    static void ScheduleAndroidNotification(const std::string& title, const std::string& body, Engine::DateTime time);

    static inline bool _debugIsActive = false;
};

// Shows due notifications while the process runs (the service does it on a phone).
class LocalNotificationsManagerBehaviour : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "LocalNotificationsManagerBehaviour"; }
    unsigned WantedFrameHooks() const override { return kUpdate; }
    void Update() override;
};

}  // namespace Vantor::Scripts::Systems::Notifications
