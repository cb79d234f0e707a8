/*
 * Turns a notification's delays and repeats into single displays at permitted hours and hands them
 * to the device service. Initialize opens that service, clears what is pending, registers the
 * channel and creates the behaviour whose Update delivers what is due. The save store should be
 * open before Initialize, because the schedule's folder is taken from its path.
 */
#include "framework/notifications/LocalNotificationsManager.h"

#include "framework/core/VantorCore.h"
#include "framework/offline/OfflineManager.h"
#include "framework/save/SaveManager.h"
#include "platform/core/Log.h"
#include "platform/services/notifications/NotificationService.h"

#include <algorithm>
#include <filesystem>

namespace Vantor::Scripts::Systems::Notifications {

namespace {
Engine::NotificationService& Service() { return Engine::NotificationService::Current(); }
}  // namespace

void LocalNotificationsManager::Initialize() {
    // The schedule sits beside the save store, so it outlives the process as a phone's does.
    std::string folder;
    if (Save::SaveManager::IsOpen() && Save::SaveManager::Store().persistent())
        folder = std::filesystem::path(Save::SaveManager::Store().path()).parent_path().string();
    Service().Open(folder);
    // Clears the schedule for this launch directly; the handler added next does the same on later
    // returns.
    CancelAllNotifications();
    Offline::OfflineManager::OnReturnToOnline.Add(&LocalNotificationsManager::CancelAllNotifications);
    SetupChannel();
    Core::VantorCore::InitializeManagerBehaviour<LocalNotificationsManagerBehaviour>();
}

void LocalNotificationsManager::ResetStatics() {
    _debugIsActive = false;
    Service().Close();
}

void LocalNotificationsManager::SetupChannel() {
    Service().RegisterChannel({DefaultChannelId, DefaultChannelName, DefaultChannelDescription, DefaultChannelImportance});
}

void LocalNotificationsManager::CancelAllNotifications() {
    Service().CancelAll();
    if (_debugIsActive) Engine::Log::Info("Cancel all notifications");
}

// Shifts by whole hours, so the minutes survive. 03:20 gains 6 hours and becomes 09:20, 22:15
// gains 24 + 9 - 22 = 11 and becomes 09:15 the next day, and 21:59 stays.
Engine::DateTime LocalNotificationsManager::ClampNotificationDisplayTime(Engine::DateTime t) {
    int hour = t.ToCivil().hour;
    if (hour <= MinAcceptableHour - 1) t = t.AddHours(MinAcceptableHour - hour);
    hour = t.ToCivil().hour;
    if (hour >= MaxAcceptableHour + 1) t = t.AddHours(24 + MinAcceptableHour - hour);
    return t;
}

void LocalNotificationsManager::ScheduleNotification(const ILocalNotification& n) {
    // Written as a negation so that NaN is refused along with zero and negative delays.
    if (!(n.FirstDisplayDelay() > 0)) return;
    const Engine::DateTime now = Engine::Clock::Now();
    const double delay = std::max(n.FirstDisplayDelay(), static_cast<double>(MinAcceptedFirstNotificationDelayInSeconds));
    Engine::DateTime display = now.AddSeconds(delay);
    // Runs once for the first display and once per repeat: RepeatTimes of 2 gives three, and a
    // negative value still gives one.
    for (int i = 0; i <= std::max(0, n.RepeatTimes()); ++i) {
        if (i > 0) display = display.AddSeconds(n.RepeatDelay());
        // The clamped time is the base for the next repeat, so shifts carry over. With a six-hour
        // delay, 20:00 is followed by 02:00 moved to 09:00, and then by 15:00.
        display = ClampNotificationDisplayTime(display);
        LogNotification(n.Title(), display);
        ScheduleAndroidNotification(n.Title(), n.Body(), display);
    }
}

void LocalNotificationsManager::LogNotification(const std::string& title, Engine::DateTime displayTime) {
    if (_debugIsActive)
        Engine::Log::Info("Schedule Notification:\nTitle: " + title + "\nNotification Display Time: " + displayTime.ToIso());
}

void LocalNotificationsManager::ScheduleAndroidNotification(const std::string& title, const std::string& body, Engine::DateTime time) {
    Service().Send(DefaultChannelId, title, body, "small", time, "large");
}

void LocalNotificationsManagerBehaviour::Update() { Service().Deliver(Engine::Clock::Now()); }

}  // namespace Vantor::Scripts::Systems::Notifications
