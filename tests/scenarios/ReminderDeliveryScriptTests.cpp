// Reminders delivered by the real binary: one that comes due while the game still runs
// in the background, and one shown after the game has closed by the run its timer starts,
// through the desktop's notifier (a stand-in notify-send that writes its arguments).
#include "scenarios/ScriptRun.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

using QuilloTest::Replies;
bool Built() { return QuilloTest::GameBuilt(); }

// Keeps output order, so index 0 of the scheduled ones is the earliest planned.
std::vector<Json> Notifications(const std::vector<Json>& lines, const std::string& what) {
    std::vector<Json> out;
    for (const auto& l : lines)
        if (l.is_object() && l.value("event", "") == "notification" && l.value("what", "") == what) out.push_back(l);
    return out;
}

// Pausing plans the week, the clock then jumps past one reminder while the process is still alive,
// and the resume clears what is left.
TEST(ReminderDelivery, OneDueWhileAwayIsDeliveredAndTheRestAreCancelledOnReturn) {
    if (!Built()) GTEST_SKIP() << "the game binary is not built";
    // The jump lands at 20:00 on the 22nd, after the 19:20 reminder and before the next one at
    // 15:10 on the 23rd. The half second that follows gives the running game a chance to notice
    // it.
    const std::string s = std::string(R"({"cmd":"advance","seconds":1.5})") + "\n" + R"({"cmd":"app","event":"pause"})" + "\n" +
                          // 10:00 + 10 h: past the first reminder of 19:20.
                          R"({"cmd":"clock","advance_hours":10})" + "\n" + R"({"cmd":"advance","seconds":0.5})" + "\n" +
                          R"({"cmd":"state"})" + "\n" + R"({"cmd":"app","event":"resume"})" + "\n" + R"({"cmd":"quit"})" + "\n";
    const auto lines = QuilloTest::RunScript(QuilloTest::TempDir("reminder-due"), s);
    const auto scheduled = Notifications(lines, "scheduled");
    // At least seven, because quitting after the resume can plan another week. The first seven
    // still come from the pause.
    ASSERT_GE(scheduled.size(), 7u);
    const auto delivered = Notifications(lines, "delivered");
    ASSERT_EQ(delivered.size(), 1u) << "only the first is due";
    EXPECT_EQ(delivered[0]["id"], scheduled[0]["id"]);
    EXPECT_EQ(delivered[0]["at"], "2026-12-22T19:20:00");
    EXPECT_EQ(delivered[0]["title"], scheduled[0]["title"]);
    EXPECT_FALSE(delivered[0].value("detail", "").empty()) << "how it was shown, or why not";
    // Stays -1 if no state reply came. The one state is read after the delivery, so it holds 7 - 1
    // = 6.
    int pendingAtReturn = -1;
    for (const auto& l : lines)
        if (l.value("cmd", "") == "state") pendingAtReturn = static_cast<int>(l["notifications"].size());
    EXPECT_EQ(pendingAtReturn, 6);
    bool cancelledSix = false;
    // Cancels with other counts are passed over; one that removed six is enough.
    for (const auto& c : Notifications(lines, "cancelled")) cancelledSix |= c.value("count", 0) == 6;
    EXPECT_TRUE(cancelledSix) << "the return cancels the six still pending";
}

// Several processes work on the same data folder in turn: a run that plans the week, single
// deliveries as a timer would start them, and a second run that stands for the player's return.
TEST(ReminderDelivery, AfterTheGameClosedATimersRunShowsItsReminderOnceAndAReturnCancelsTheRest) {
    if (!Built()) GTEST_SKIP() << "the game binary is not built";
    const std::string dir = QuilloTest::TempDir("reminder-after-close");
    // Closing the game is leaving it: the end of the script plans the week.
    const auto lines = QuilloTest::RunScript(dir, std::string(R"({"cmd":"advance","seconds":1.5})") + "\n");
    const auto scheduled = Notifications(lines, "scheduled");
    ASSERT_EQ(scheduled.size(), 7u);

    // A notify-send that writes its arguments, one a line.
    const std::string bin = dir + "/bin", shown = dir + "/shown.txt";
    // Must come first, as opening a file for writing doesn't create its folder.
    fs::create_directories(bin);
    // The temporary stream closes at the end of this statement, so the script is complete before
    // it is made executable and run. It appends, so a second notification would lengthen the file
    // instead of replacing it.
    std::ofstream(bin + "/notify-send") << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '" << shown << "'\n";
    ::chmod((bin + "/notify-send").c_str(), 0755);
    auto deliver = [&](const Json& id) {
        const std::string cmd = "env PATH='" + bin + ":/usr/bin:/bin' DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent '" +
                                std::string(QUILLO_BINARY_DIR) + "/quillo' --deliver-notification " + id.dump() +
                                " --data-dir '" + dir + "/data'";
        // The raw status from system(); 0 means the run exited normally with code 0.
        return std::system(cmd.c_str());
    };
    // Reads the file afresh on each call; if nothing was ever shown it is missing and the list is
    // empty.
    auto shownLines = [&] {
        std::vector<std::string> out;
        std::ifstream in(shown);
        for (std::string l; std::getline(in, l);) out.push_back(l);
        return out;
    };

    EXPECT_EQ(deliver(scheduled[1]["id"]), 0);
    const auto args = shownLines();
    // Two options, the separator, the title and the body, one line each.
    ASSERT_EQ(args.size(), 5u);
    EXPECT_EQ(args[0], "--app-name=Quillo");
    EXPECT_EQ(args[1], "--icon=large");
    EXPECT_EQ(args[2], "--") << "the texts come after the end of the options";
    EXPECT_EQ(args[3], scheduled[1]["title"].get<std::string>());
    EXPECT_EQ(args[4], scheduled[1]["body"].get<std::string>());
    // A repeated delivery is not an error: it exits with 0 and adds no lines.
    EXPECT_EQ(deliver(scheduled[1]["id"]), 0);
    EXPECT_EQ(shownLines().size(), 5u) << "shown once";

    // Back in the game: the launch cancels what is pending, so a later timer shows nothing.
    const auto back = QuilloTest::RunScript(dir, std::string(R"({"cmd":"advance","seconds":0.5})") + "\n" + R"({"cmd":"quit"})" + "\n");
    bool cancelledSix = false;
    // Seven planned less the one delivered above leaves six.
    for (const auto& c : Notifications(back, "cancelled")) cancelledSix |= c.value("count", 0) == 6;
    EXPECT_TRUE(cancelledSix);
    const auto again = Notifications(back, "scheduled");
    ASSERT_EQ(again.size(), 7u) << "quitting leaves the game again";
    // A new week is pending by now, so this also shows that an id from the first week doesn't
    // bring up one of the new reminders.
    EXPECT_EQ(deliver(scheduled[2]["id"]), 0);
    EXPECT_EQ(shownLines().size(), 5u) << "a reminder of the earlier week is gone";
}

}  // namespace
