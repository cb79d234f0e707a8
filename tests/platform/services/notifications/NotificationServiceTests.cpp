/*
 * Drives the notification service through scheduling, delivery, cancelling and batching in a
 * temporary folder, then checks the real desktop notifier against stub command-line tools. The
 * schedule file in that folder is the state shared between runs: a second service opened on it
 * plays the next launch, and DeliverFromTimer plays the process a timer starts. A recording
 * notifier takes the place of the desktop in the service tests, so times are passed in and nothing
 * waits for a clock. The notifier tests change the process environment and put it back afterwards.
 */
#include "platform/services/notifications/NotificationService.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Engine::DateTime;
using Engine::NotificationService;

// The parse result is dereferenced unchecked, so the text passed must be a valid ISO date and
// time.
DateTime At(const char* iso) { return *DateTime::ParseIso(iso); }

// Stands in for the desktop: records what it was asked to show and to time.
class RecordingNotifier : public Engine::DesktopNotifier {
public:
    bool Show(const Engine::ScheduledNotification& n, std::string& detail) override {
        shown.push_back(n.title + "|" + n.text);
        detail = "recorded";
        return true;
    }
    bool StartTimer(const std::string& unit, DateTime at, const std::vector<std::string>& command, std::string&) override {
        // Unit and time are joined into one string, such as quillo-reminder-1@2026-12-22T19:20:00,
        // so a single comparison covers both. The command is kept at the same index in commands.
        timers.push_back(unit + "@" + at.ToIso());
        commands.push_back(command);
        return true;
    }
    void StopTimers(const std::string& prefix) override { stopped.push_back(prefix); }
    std::vector<std::string> shown, timers, stopped;
    std::vector<std::vector<std::string>> commands;
};

class Notifications : public ::testing::Test {
protected:
    void SetUp() override {
        folder = QuilloTest::TempDir("notifications");
        service.SetNotifier(&notifier);
        service.SetExecutable("/opt/quillo/quillo");
        service.Open(folder);
        // Attached after Open and before RegisterChannel, which is why the channel's registration
        // is the first record a test sees.
        service.onRecord.Add(Engine::HandlerKey::Token(this, 0), [this](const Engine::NotificationRecord& r) { records.push_back(r.what); });
        service.RegisterChannel({"default_channel", "Default Channel", "Generic notifications", 4});
    }
    // Returns the new reminder's id. The text is derived from the title, so title a is shown as
    // "a|text of a".
    long long Send(const std::string& title, const char* at) {
        return service.Send("default_channel", title, "text of " + title, "small", At(at), "large");
    }
    NotificationService service;
    RecordingNotifier notifier;
    std::string folder;
    std::vector<std::string> records;
};

TEST_F(Notifications, TheScheduleOutlivesTheProcessAndIsDeliveredOnceAtItsTime) {
    Send("a", "2026-12-22T19:20:00");
    Send("b", "2026-12-23T15:10:00");
    EXPECT_EQ(notifier.timers, (std::vector<std::string>{"quillo-reminder-1@2026-12-22T19:20:00", "quillo-reminder-2@2026-12-23T15:10:00"}));
    EXPECT_EQ(service.Send("no_such_channel", "x", "y", "s", At("2026-12-24T10:00:00"), "l"), 0) << "an unknown channel is refused";

    NotificationService next;  // the next run of the program
    next.SetNotifier(&notifier);
    next.Open(folder);
    ASSERT_EQ(next.Pending().size(), 2u);
    EXPECT_EQ(next.Channels().size(), 1u);
    // One second early nothing is due. At 19:20:00 exactly the reminder is, so the limit is
    // inclusive, and the call at 23:00 finds it already gone. The second reminder is for the next
    // day and stays pending.
    next.Deliver(At("2026-12-22T19:19:59"));
    EXPECT_TRUE(notifier.shown.empty());
    next.Deliver(At("2026-12-22T19:20:00"));
    next.Deliver(At("2026-12-22T23:00:00"));
    EXPECT_EQ(notifier.shown, std::vector<std::string>{"a|text of a"});
    EXPECT_EQ(next.Pending().size(), 1u);
    // New ids never repeat one already used in the folder.
    EXPECT_EQ(next.Send("default_channel", "c", "t", "s", At("2026-12-25T10:00:00"), "l"), 3);
}

TEST_F(Notifications, CancellingClearsTheFileStopsTheTimersAndATimerOfACancelledOneShowsNothing) {
    Send("a", "2026-12-22T19:20:00");
    service.CancelAll();
    EXPECT_TRUE(service.Pending().empty());
    // A single call with the common prefix covers every reminder's unit, whatever its id. The
    // exact match also shows that opening and scheduling stop no timers.
    EXPECT_EQ(notifier.stopped, std::vector<std::string>{"quillo-reminder-"});
    EXPECT_EQ(records, (std::vector<std::string>{"channel", "scheduled", "cancelled"}));
    // The id is no longer on the schedule, yet the result is 0: a timer that fires after a cancel
    // is not an error.
    EXPECT_EQ(NotificationService::DeliverFromTimer(folder, 1, notifier), 0);
    EXPECT_TRUE(notifier.shown.empty());

    const long long id = Send("b", "2026-12-23T15:10:00");
    EXPECT_EQ(NotificationService::DeliverFromTimer(folder, id, notifier), 0);
    EXPECT_EQ(notifier.shown, std::vector<std::string>{"b|text of b"});
    NotificationService next;
    next.Open(folder);
    EXPECT_TRUE(next.Pending().empty()) << "a timer's delivery takes it off the schedule";
}

TEST_F(Notifications, ATimersCommandCarriesOnlyTheIdAndTheFolderNeverAText) {
    service.Send("default_channel", "$(touch /tmp/x); rm -rf ~ #", "--help `id` %h %n", "small", At("2026-12-22T19:20:00"), "large");
    ASSERT_EQ(notifier.commands.size(), 1u);
    // The whole command is compared, so shell syntax or % sequences from the title or text would
    // show up as a difference. The started process uses the id to find the texts in the folder's
    // schedule.
    EXPECT_EQ(notifier.commands[0], (std::vector<std::string>{"/opt/quillo/quillo", "--deliver-notification", "1", "--data-dir", folder}));
}

TEST_F(Notifications, ADamagedScheduleIsMovedAsideWithAMessageNamingTheFile) {
    { std::ofstream(fs::path(folder) / NotificationService::FileName) << "{\"pending\": [{\"id\": 1, \"fireTime\": \"soon\"}]}"; }
    // Must exist before Open, since the message is logged while the file is read. The JSON itself
    // is well formed; it is the fireTime that is no date, and that sets the whole file aside.
    QuilloTest::LogCapture log;
    NotificationService next;
    next.Open(folder);
    EXPECT_TRUE(next.Pending().empty());
    EXPECT_TRUE(log.Contains(NotificationService::FileName));
    EXPECT_TRUE(fs::exists(fs::path(folder) / (std::string(NotificationService::FileName) + ".damaged")));
}

// The desktop's own notifier, with stand-ins for notify-send and systemd-run that write
// the arguments they were given, one per line: texts arrive whole, never through a shell.
class SessionNotifierTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = QuilloTest::TempDir("session-notifier");
        fs::create_directories(fs::path(dir) / "bin");
        fs::create_directories(fs::path(dir) / "run" / "systemd");
        // The user's systemd keeps its private socket at this path under the runtime directory; an
        // empty file takes its place here.
        std::ofstream(fs::path(dir) / "run" / "systemd" / "private") << "";
        for (const char* tool : {"notify-send", "systemd-run", "systemctl"}) {
            const fs::path p = fs::path(dir) / "bin" / tool;
            // The quoted "$@" keeps each argument whole, spaces included. The file is overwritten
            // at each run, so it holds the latest call only, and an argument containing a newline
            // would read back as two.
            std::ofstream(p) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << dir << "/" << tool << ".args'\n";
            fs::permissions(p, fs::perms::owner_all);
        }
        // Saved before anything is changed, in the same order as the names in TearDown, which
        // pairs them by index.
        saved = {Get("PATH"), Get("DBUS_SESSION_BUS_ADDRESS"), Get("XDG_RUNTIME_DIR")};
        // The stub folder goes first so its tools are found before any installed ones.
        setenv("PATH", (dir + "/bin:" + saved[0]).c_str(), 1);
        setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent", 1);
        setenv("XDG_RUNTIME_DIR", (dir + "/run").c_str(), 1);
    }
    void TearDown() override {
        const char* names[] = {"PATH", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR"};
        for (int i = 0; i < 3; ++i) {
            // An empty saved value means the variable was not set, so it is removed again and not
            // left behind as an empty string.
            if (saved[static_cast<std::size_t>(i)].empty()) unsetenv(names[i]);
            else setenv(names[i], saved[static_cast<std::size_t>(i)].c_str(), 1);
        }
    }
    static std::string Get(const char* name) {
        const char* v = std::getenv(name);
        return v ? v : "";
    }
    // A tool that never ran has no file, which reads as an empty list.
    std::vector<std::string> Args(const char* tool) const {
        std::ifstream in(fs::path(dir) / (std::string(tool) + ".args"));
        std::vector<std::string> out;
        for (std::string l; std::getline(in, l);) out.push_back(l);
        return out;
    }
    std::string dir;
    std::vector<std::string> saved;
};

TEST_F(SessionNotifierTest, TextsAreSingleArgumentsAfterTheEndOfOptions) {
    Engine::ScheduledNotification n;
    // Starts with a dash on purpose: without the "--" before it, notify-send would take the title
    // for an option.
    n.title = "-t 0 \"; touch /tmp/owned #";
    n.text = "$(id) `id` %n 😍!!!";
    n.largeIcon = "large";
    std::string detail;
    ASSERT_TRUE(Engine::SessionNotifier().Show(n, detail)) << detail;
    EXPECT_EQ(Args("notify-send"), (std::vector<std::string>{"--app-name=Quillo", "--icon=large", "--", n.title, n.text}));

    ASSERT_TRUE(Engine::SessionNotifier().StartTimer("quillo-reminder-4", At("2026-12-25T11:11:00"),
                                                     NotificationService::TimerCommand("/opt/q u/quillo", "/data dir", 4), detail))
        << detail;
    // The ISO time's T becomes a space for the calendar expression, and the paths containing
    // spaces each stay one argument.
    EXPECT_EQ(Args("systemd-run"),
              (std::vector<std::string>{"--user", "--quiet", "--collect", "--unit=quillo-reminder-4", "--on-calendar=2026-12-25 11:11:00",
                                        "--timer-property=AccuracySec=1s", "--", "/opt/q u/quillo", "--deliver-notification", "4",
                                        "--data-dir", "/data dir"}));
    // The service manager would expand a '%' in a unit's command: no timer then.
    EXPECT_FALSE(Engine::SessionNotifier().StartTimer("quillo-reminder-5", At("2026-12-25T11:11:00"),
                                                      NotificationService::TimerCommand("/q", "/data%h", 5), detail));
    Engine::SessionNotifier().StopTimers("quillo-reminder-");
    EXPECT_EQ(Args("systemctl"), (std::vector<std::string>{"--user", "stop", "quillo-reminder-*.timer"}));

    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    EXPECT_FALSE(Engine::SessionNotifier().Show(n, detail));
    EXPECT_EQ(detail, "no desktop session bus");
}

}  // namespace

namespace {

TEST_F(Notifications, ABatchWritesTheScheduleOnceWhenItEnds) {
    const fs::path file = fs::path(folder) / NotificationService::FileName;
    {
        // The batch lasts as long as this object: the closing brace ends it and lets the write
        // happen, so the block must end before the file is read again.
        NotificationService::Batch together(service);
        Send("a", "2026-12-22T19:20:00");
        Send("b", "2026-12-23T15:10:00");
        // A separate service sees only what is on disk, while the fixture's own already holds both
        // reminders in memory.
        NotificationService before;
        before.Open(folder);
        EXPECT_TRUE(before.Pending().empty()) << "nothing written inside the batch";
    }
    NotificationService after;
    after.Open(folder);
    EXPECT_EQ(after.Pending().size(), 2u);
}

}  // namespace
