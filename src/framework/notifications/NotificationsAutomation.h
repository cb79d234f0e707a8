#pragma once

namespace Vantor::Scripts::Systems::Notifications {

// The protocol's "notification" event (every channel, schedule, cancel and delivery of the
// device service) and the "notifications" state field (what is pending).
void RegisterNotificationsAutomation();

}  // namespace Vantor::Scripts::Systems::Notifications
