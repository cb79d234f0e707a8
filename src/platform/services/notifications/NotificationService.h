#pragma once
// The device's local notifications as they run here. A phone's service holds scheduled
// notifications and shows them at their time, also when the game is not running; ours
// keeps the schedule in a file of the data folder (so it outlives the process), shows a
// due notification through the desktop's notification service, and, where the session
// has a user service manager, leaves a timer that shows it after the game has closed.
// Every channel, schedule, cancel and delivery is recorded (onRecord).
#include "platform/core/Clock.h"
#include "platform/core/Event.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

struct NotificationChannel {
    std::string id, name, description;
    int importance = 3;
};

struct ScheduledNotification {
    long long id = 0;
    std::string channel, title, text, smallIcon, largeIcon;
    DateTime fireTime;
};

// What the service did: "channel", "scheduled", "cancelled", "delivered".
struct NotificationRecord {
    std::string what;
    std::optional<ScheduledNotification> notification;  // scheduled and delivered
    int count = 0;                                       // cancelled: how many were pending
    std::string detail;                                  // how it was shown, or why not
};

// How a notification reaches the desktop. The default runs notify-send and
// systemd-run without a shell; tests put a recorder in.
class DesktopNotifier {
public:
    virtual ~DesktopNotifier() = default;
    // Shows it now; false with a reason when the session has no notification service.
    virtual bool Show(const ScheduledNotification& n, std::string& detail) = 0;
    // Leaves a timer of the user's service manager that runs `command` at `at`; false
    // when the session has none.
    virtual bool StartTimer(const std::string& unit, DateTime at, const std::vector<std::string>& command, std::string& detail) = 0;
    virtual void StopTimers(const std::string& unitPrefix) = 0;
};

// The desktop's own: notify-send for showing, the user's systemd for timers.
DesktopNotifier& SessionNotifier();

class NotificationService {
public:
    static constexpr const char* FileName = "notifications.json";
    static constexpr const char* TimerPrefix = "quillo-reminder-";

    // The service of the process. Open points it at a data folder (empty: in memory only).
    static NotificationService& Current();
    void Open(const std::string& folder);
    void Close();

    void RegisterChannel(const NotificationChannel& channel);
    // Schedules a one-shot notification at fireTime; returns its id (0 when refused).
    long long Send(const std::string& channel, const std::string& title, const std::string& text,
                   const std::string& smallIcon, DateTime fireTime, const std::string& largeIcon);
    void CancelAll();
    // Shows what has come due by `now` (the game calls this every frame while it runs).
    void Deliver(DateTime now);
    // The timer's run after the game has closed: shows notification `id` of the file in
    // `folder` if it is still pending, and takes it off the schedule.
    static int DeliverFromTimer(const std::string& folder, long long id, DesktopNotifier& notifier);

    // While one lives, the schedule file is written once, when the last one ends, rather
    // than at every notification: a week planned in one go costs one write.
    class Batch {
    public:
        explicit Batch(NotificationService& service) : service_(service) { ++service_.batchDepth; }
        ~Batch() {
            if (--service_.batchDepth == 0 && service_.dirty) service_.Save();
        }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        NotificationService& service_;
    };

    const std::vector<ScheduledNotification>& Pending() const { return pending; }
    const std::vector<NotificationChannel>& Channels() const { return channels; }
    const std::string& folder() const { return folder_; }

    // The command a timer runs: this program delivering one notification. Only the id and
    // the data folder go on it, never a text.
    static std::vector<std::string> TimerCommand(const std::string& executable, const std::string& folder, long long id);

    void SetNotifier(DesktopNotifier* notifier) { notifier_ = notifier; }  // null: the desktop's
    void SetExecutable(std::string path) { executable_ = std::move(path); }

    Event<const NotificationRecord&> onRecord;

private:
    void Load();
    void Save();
    static bool ReplaceFile(const std::filesystem::path& file, const std::string& text);
    void Changed();
    DesktopNotifier& Notifier();

    std::string folder_;
    std::string executable_;
    std::vector<NotificationChannel> channels;
    std::vector<ScheduledNotification> pending;
    long long nextId = 1;
    DesktopNotifier* notifier_ = nullptr;
    int batchDepth = 0;
    bool dirty = false;
    std::optional<std::string> written_;  // what the file holds, as this process last read or wrote it
};

nlohmann::json ToJson(const ScheduledNotification& n);

}  // namespace Engine
