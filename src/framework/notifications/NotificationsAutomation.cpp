/*
 * Mirrors the notification service into the automation protocol, as an event per record and a
 * state field listing what is pending. Registration subscribes at once and again after later
 * launches, with checks that keep each handler single.
 */
#include "framework/notifications/NotificationsAutomation.h"

#include "framework/composition/AppProcess.h"
#include "platform/automation/Automation.h"
#include "platform/services/notifications/NotificationService.h"

namespace Vantor::Scripts::Systems::Notifications {

namespace {
using Json = Engine::Automation::Json;

Json Describe(const Engine::ScheduledNotification& n) {
    return {{"id", n.id}, {"channel", n.channel}, {"title", n.title}, {"body", n.text}, {"at", n.fireTime.ToIso()}};
}

void Announce(const Engine::NotificationRecord& r) {
    Json e{{"what", r.what}};
    // Some records carry no notification, and their event then lacks the id, title and time.
    if (r.notification) e.update(Describe(*r.notification));
    if (r.what == "cancelled") e["count"] = r.count;
    // A channel record's detail goes out under "channel"; for other records it is "detail", left
    // out when empty.
    if (r.what == "channel") e["channel"] = r.detail;
    else if (!r.detail.empty()) e["detail"] = r.detail;
    Engine::Automation::Event("notification", std::move(e));
}

// The service forgets its listeners when the process ends: hear it again after a launch.
void Listen() {
    auto& s = Engine::NotificationService::Current();
    const auto key = Engine::HandlerKey::Of(nullptr, &Announce);
    if (!s.onRecord.Contains(key)) s.onRecord.Add(&Announce);
}
}  // namespace

void RegisterNotificationsAutomation() {
    Listen();
    const auto key = Engine::HandlerKey::Of(nullptr, &Listen);
    if (!Core::AppProcess::AfterLaunch().Contains(key)) Core::AppProcess::AfterLaunch().Add(&Listen);
    // The list is read from the current service at each query, so it needs no update when the
    // schedule changes.
    Engine::Automation::RegisterStateField("notifications", [] {
        Json list = Json::array();
        for (const auto& n : Engine::NotificationService::Current().Pending()) list.push_back(Describe(n));
        return list;
    });
}

}  // namespace Vantor::Scripts::Systems::Notifications
