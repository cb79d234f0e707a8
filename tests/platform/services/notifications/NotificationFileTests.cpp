// How the schedule file is written: only when what it says changes, and swapped in whole,
// so a reader (the next launch, a timer's run) always finds one complete schedule.
#include "platform/services/notifications/NotificationService.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Engine::DateTime;
using Engine::NotificationService;

class Quiet : public Engine::DesktopNotifier {
public:
    bool Show(const Engine::ScheduledNotification& n, std::string& detail) override {
        shown.push_back(n.title);
        detail = "quiet";
        return true;
    }
    std::vector<std::string> shown;
    bool StartTimer(const std::string&, DateTime, const std::vector<std::string>&, std::string&) override { return true; }
    void StopTimers(const std::string&) override {}
};

// The file's inode: a write swaps in a new one.
ino_t Inode(const fs::path& file) {
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 ? st.st_ino : 0;
}

class NotificationFile : public ::testing::Test {
protected:
    void SetUp() override {
        folder = QuilloTest::TempDir("notification-file");
        file = fs::path(folder) / NotificationService::FileName;
        service.SetNotifier(&quiet);
        service.SetExecutable("/opt/quillo/quillo");
        service.Open(folder);
        service.RegisterChannel({"default_channel", "Default Channel", "Generic notifications", 4});
    }
    void Send(const char* title, const char* at) {
        service.Send("default_channel", title, "text", "small", *DateTime::ParseIso(at), "large");
    }
    NotificationService service;
    Quiet quiet;
    std::string folder;
    fs::path file;
};

TEST_F(NotificationFile, ALaunchWithNothingPendingLeavesTheFileAlone) {
    const ino_t first = Inode(file);
    ASSERT_NE(first, 0u);
    service.CancelAll();  // the launch's cancel, nothing pending
    service.RegisterChannel({"default_channel", "Default Channel", "Generic notifications", 4});
    EXPECT_EQ(Inode(file), first) << "nothing changed, nothing written";

    // The next process: the same again.
    NotificationService next;
    next.SetNotifier(&quiet);
    next.Open(folder);
    next.CancelAll();
    next.RegisterChannel({"default_channel", "Default Channel", "Generic notifications", 4});
    EXPECT_EQ(Inode(file), first);

    // A change is written, and read back whole.
    Send("a", "2026-12-22T19:20:00");
    EXPECT_NE(Inode(file), first);
    NotificationService reader;
    reader.Open(folder);
    ASSERT_EQ(reader.Pending().size(), 1u);
    EXPECT_EQ(reader.Pending()[0].title, "a");
    EXPECT_FALSE(fs::exists(file.string() + ".tmp")) << "the old schedule is not left beside it";
}

// A kill between writing the new schedule beside the file and swapping it in leaves a
// temporary file: the old schedule still reads whole, and the next write replaces both.
TEST_F(NotificationFile, ALeftoverFromAKillIsIgnoredAndReplaced) {
    Send("a", "2026-12-22T19:20:00");
    std::ofstream(file.string() + ".tmp") << R"({"nextId": 9, "pend)";
    NotificationService reader;
    reader.Open(folder);
    ASSERT_EQ(reader.Pending().size(), 1u);

    Send("b", "2026-12-23T15:10:00");
    EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
    NotificationService after;
    after.Open(folder);
    EXPECT_EQ(after.Pending().size(), 2u);
}

// A timer's run takes its reminder off the file while the game still holds the week: the
// game's later cancel must still reach the file.
TEST_F(NotificationFile, AChangeMadeByATimersRunIsNotHiddenByTheGamesCopy) {
    Send("a", "2026-12-22T19:20:00");
    Send("b", "2026-12-23T15:10:00");
    const long long first = service.Pending()[0].id;
    EXPECT_EQ(NotificationService::DeliverFromTimer(folder, first, quiet), 0);
    service.CancelAll();
    NotificationService after;
    after.Open(folder);
    EXPECT_TRUE(after.Pending().empty());
}

// The game, still running in the background, and a reminder's timer both find it due in
// the same second: it is shown once, by whichever takes it off the schedule first.
TEST_F(NotificationFile, AReminderItsTimerShowedIsNotShownAgainByTheRunningGame) {
    Send("a", "2026-12-22T19:20:00");
    Send("b", "2026-12-23T15:10:00");
    std::vector<Engine::NotificationRecord> records;
    service.onRecord.Add(Engine::HandlerKey::Token(this, 0), [&](const Engine::NotificationRecord& r) { records.push_back(r); });
    Quiet timerDesktop;
    EXPECT_EQ(NotificationService::DeliverFromTimer(folder, service.Pending()[0].id, timerDesktop), 0);
    EXPECT_EQ(timerDesktop.shown, std::vector<std::string>{"a"});

    service.Deliver(*DateTime::ParseIso("2026-12-22T19:20:01"));
    EXPECT_TRUE(quiet.shown.empty()) << "shown twice";
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].what, "delivered");
    EXPECT_EQ(records[0].detail, "shown by its timer");
    ASSERT_EQ(service.Pending().size(), 1u);

    // The other way round: the game shows it, and its timer's run then finds nothing.
    service.Deliver(*DateTime::ParseIso("2026-12-23T15:10:00"));
    EXPECT_EQ(quiet.shown, std::vector<std::string>{"b"});
    const long long idB = records.back().notification->id;
    EXPECT_EQ(NotificationService::DeliverFromTimer(folder, idB, timerDesktop), 0);
    EXPECT_EQ(timerDesktop.shown, std::vector<std::string>{"a"});
}

}  // namespace
