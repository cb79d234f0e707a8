// The meta-game through the protocol, in the real binary on a fresh data folder: the
// login reward across days, the daily tasks of a seed and day as levels are played, and
// the week of reminders planned on leaving.
#include "scenarios/ScriptRun.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::json;

using QuilloTest::Replies;
bool Built() { return QuilloTest::GameBuilt(); }

// An empty what switches that test off, so lines with and without the field both match. The
// is_object check comes first because RunScript keeps a line it can't parse as a discarded value,
// and calling value() on that would throw.
std::vector<Json> Events(const std::vector<Json>& lines, const std::string& event, const std::string& what = "") {
    std::vector<Json> out;
    for (const auto& l : lines)
        if (l.is_object() && l.value("event", "") == event && (what.empty() || l.value("what", "") == what)) out.push_back(l);
    return out;
}
// Asked after each launch; the reply's "active" field tells whether the reward is on screen.
const char* Popup = R"({"cmd":"find","object":"Game/Interface/Daily Reward/Popup"})";
const char* Claim = R"({"cmd":"click","button":"Game/Interface/Daily Reward/Popup/Get"})";

// One script carries a single data folder through four launches, moving the clock between them.
// The claims on the first and third launches are what the later launches are judged against: 30
// hours after the first claim the streak goes on, 50 hours after the second it is broken.
TEST(MetaScript, TheRewardPaysDayOneThenDayTwoAfter30HoursAndStartsAgainAfter50) {
    if (!Built()) GTEST_SKIP() << "the game binary is not built";
    // The order here fixes the indexes used below. The finds are the popup on launches one, two
    // and three, then the Day 1 mark, then the popup on launch four. The states follow the first
    // claim, the second claim and the last popup, which is left unclaimed.
    const std::string s = std::string(R"({"cmd":"advance","seconds":2.6})") + "\n" + Popup + "\n" + Claim + "\n" +
                          R"({"cmd":"advance","seconds":1})" + "\n" + R"({"cmd":"state"})" + "\n" +
                          // The same day: nothing.
                          R"({"cmd":"relaunch"})" + "\n" + R"({"cmd":"advance","seconds":2.6})" + "\n" + Popup + "\n" +
                          // +30 h: day 2.
                          R"({"cmd":"clock","advance_hours":30})" + "\n" + R"({"cmd":"relaunch"})" + "\n" +
                          R"({"cmd":"advance","seconds":2.6})" + "\n" + Popup + "\n" +
                          R"({"cmd":"find","object":"Game/Interface/Daily Reward/Popup/Days/Day 1/Claimed"})" + "\n" + Claim + "\n" +
                          R"({"cmd":"advance","seconds":1})" + "\n" + R"({"cmd":"state"})" + "\n" +
                          // +50 h: day 1 again.
                          R"({"cmd":"clock","advance_hours":50})" + "\n" + R"({"cmd":"relaunch"})" + "\n" +
                          R"({"cmd":"advance","seconds":2.6})" + "\n" + Popup + "\n" + R"({"cmd":"state"})" + "\n";
    // With the default, RunScript would seed the 22nd's reward as claimed and the first launch
    // would have nothing to show.
    const auto lines = QuilloTest::RunScript(QuilloTest::TempDir("meta-reward"), s, 0, /*dailyRewardDue=*/true);
    const auto finds = Replies(lines, "find");
    ASSERT_EQ(finds.size(), 5u);
    EXPECT_TRUE(finds[0].value("active", false)) << "the first launch shows the day-1 reward";
    // The fallback is the opposite of the expected value here and in the checks around it, so a
    // reply without "active" fails instead of passing unnoticed.
    EXPECT_FALSE(finds[1].value("active", true)) << "the same day shows nothing";
    EXPECT_TRUE(finds[2].value("active", false)) << "30 hours later: a reward";
    EXPECT_TRUE(finds[3].value("active", false)) << "day 1 marked as claimed: this is day 2";
    EXPECT_TRUE(finds[4].value("active", false)) << "50 hours later: a reward";
    const auto states = Replies(lines, "state");
    ASSERT_EQ(states.size(), 3u);
    EXPECT_EQ(states[0]["money"], 200);
    // The second claim adds 200 to the 200 of the first.
    EXPECT_EQ(states[1]["money"], 400);
    // The counter runs one ahead of the day just paid: after the day-2 claim it reads 3.
    EXPECT_EQ(states[1]["saves"]["DailyRewardDayCounter"], 3);
    // This state is taken before any claim on the last launch, so the fall from 3 to 1 comes with
    // the launch itself and doesn't wait for the button.
    EXPECT_EQ(states[2]["saves"]["DailyRewardDayCounter"], 1) << "the streak broke";
    // Indexed by the event's day_count. Slot 0 takes an event that carries no count, which then
    // leaves slot 1 or 2 short and fails the checks.
    int dayCounts[3] = {0, 0, 0};
    for (const auto& e : Events(lines, "analytics"))
        if (e.value("name", "") == "daily_reward" && e.value("provider", "") == "AppMetrica") ++dayCounts[e["params"].value("day_count", 0)];
    EXPECT_EQ(dayCounts[1], 1);
    EXPECT_EQ(dayCounts[2], 1);
}

// Two halves: first the same short script in two separate folders, to compare what is drawn, then
// one longer run that narrows the day to a single task and plays five levels to follow its counter
// up to completion.
TEST(MetaScript, TheTasksOfASeedAndDayRepeatAndProgressAsLevelsArePlayed) {
    if (!Built()) GTEST_SKIP() << "the game binary is not built";
    // The first state shows the draw before anything is played, the second shows what one solved
    // level added to the counters.
    const std::string draw = std::string(R"({"cmd":"advance","seconds":1.5})") + "\n" + R"({"cmd":"state"})" + "\n" +
                             R"({"cmd":"solution"})" + "\n" + R"({"cmd":"state"})" + "\n";
    // Nothing saved is shared between the two folders. What the runs have in common is the seed
    // and clock that RunScript passes to both, so an equal draw has to come from those.
    const auto a = QuilloTest::RunScript(QuilloTest::TempDir("meta-tasks-a"), draw);
    const auto b = QuilloTest::RunScript(QuilloTest::TempDir("meta-tasks-b"), draw);
    const auto sa = Replies(a, "state"), sb = Replies(b, "state");
    ASSERT_EQ(sa.size(), 2u);
    ASSERT_EQ(sb.size(), 2u);
    const Json drawn = sa[0]["saves"]["ActiveTasksTypes"];
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn, sb[0]["saves"]["ActiveTasksTypes"]) << "the same seed and day draw the same tasks";
    EXPECT_EQ(sa[0]["saves"]["DailyTasksSeed"], 1000);
    // Level 1's one robot, killed by its solution, counts for the robots task of the day.
    ASSERT_NE(std::find(drawn.begin(), drawn.end(), "KillEnemy"), drawn.end()) << drawn.dump();
    // The counter's save key is the prefix DailyTaskActiveAmount followed by the task's type, as
    // with CompleteLevel further down.
    EXPECT_EQ(sa[1]["saves"].value("DailyTaskActiveAmountKillEnemy", 0), 1);

    // Levels played by their solutions: robots killed and levels completed count; the
    // level task pays its reward once.
    const std::string play = std::string(R"({"cmd":"advance","seconds":1.5})") + "\n" +
                             // The list shows CompleteLevel from the start; choosing it uses it.
                             R"({"cmd":"console","variable":"Task Type","value":"CompleteLevel"})" + "\n" +
                             R"({"cmd":"advance","seconds":0.5})" + "\n" + R"({"cmd":"state"})" + "\n";
    // Each level: its solution, then Next (the first win is rated first).
    const std::string popup = "Game/Interface/Level Complete/Rate Us Popup";
    std::string levels;
    // Five rounds with one state each, on top of the one that ends play, make the six states
    // expected below; states[i] is the one after level i.
    for (int i = 0; i < 5; ++i) {
        // The pause after the solution gives the win screen time to come up before a click is sent
        // to it.
        levels += std::string(R"({"cmd":"solution"})") + "\n" + R"({"cmd":"advance","seconds":1.2})" + "\n";
        // Only the first win brings up the rating popup, so these two clicks belong to the first
        // round alone: pick a star, then confirm.
        if (i == 0)
            levels += R"({"cmd":"click","button":")" + popup + R"(/Card/Stars/Star 4"})" + "\n" +
                      R"({"cmd":"click","handler":"OnActiveRateUsButtonClick"})" + "\n";
        // Next is clicked after a further wait, and the state is read only once the following
        // level has had time to open.
        levels += std::string(R"({"cmd":"advance","seconds":5})") + "\n" + R"({"cmd":"click","handler":"OnNextButtonClick"})" + "\n" +
                  R"({"cmd":"advance","seconds":1.5})" + "\n" + R"({"cmd":"state"})" + "\n";
    }
    const auto lines = QuilloTest::RunScript(QuilloTest::TempDir("meta-tasks-play"), play + levels);
    const auto states = Replies(lines, "state");
    ASSERT_EQ(states.size(), 6u);
    const int target = 3;  // the smaller of the two variants
    // Stays -1 until a state shows the task as completed, then keeps the number of that first
    // level.
    int completedAt = -1;
    // Choosing the type through the console replaces the three drawn tasks with this one.
    EXPECT_EQ(states[0]["saves"]["ActiveTasksTypes"], Json::array({"CompleteLevel"}));
    for (int i = 1; i < 6; ++i) {
        const auto& saves = states[static_cast<std::size_t>(i)]["saves"];
        // Checked before the counter, so the completing level skips the amount check. With a
        // target of 3, levels 1 and 2 must read 1 and 2, and from level 3 on the amount is no
        // longer looked at.
        if (completedAt < 0 && saves.value("DailyTaskCompletedCompleteLevel", false)) completedAt = i;
        if (completedAt < 0) {
            EXPECT_EQ(saves.value("DailyTaskActiveAmountCompleteLevel", -1), i) << "after level " << i;
        }
    }
    // Fatal because completedAt becomes an index below; a task that never completed leaves -1,
    // which stops here.
    ASSERT_GE(completedAt, target) << "completed after level " << completedAt;
    int completions = 0;
    // Counts over the whole run, including the levels won after completion, so a second completion
    // there would make it 2.
    for (const auto& e : Events(lines, "analytics"))
        if (e.value("name", "") == "daily_task" && e.value("provider", "") == "AppMetrica" && e["params"]["result"] == "completed") {
            // The event spells the type in lower case, unlike the save keys and the console value.
            EXPECT_EQ(e["params"]["type"], "completelevel");
            ++completions;
        }
    EXPECT_EQ(completions, 1) << "completed and paid once";
    // Its reward is in the money saved with it.
    const auto& done = states[static_cast<std::size_t>(completedAt)]["saves"];
    EXPECT_GE(done.value("VT_CA", 0.f), 100.f);
}

// Each case sets a level, leaves, comes back, and reads the plan both from the notification events
// and from the state replies. The level changes the first reminder's text; the seven times are the
// same in all three cases.
TEST(MetaScript, LeavingSchedulesTheWeekAtItsTimesAndTextsAndReturningCancelsIt) {
    if (!Built()) GTEST_SKIP() << "the game binary is not built";
    // The emoji are written as UTF-8 bytes and compared as bytes. The "!" after each one also ends
    // the hex escape, since it is not a hex digit.
    struct Case { const char* what; int level; const char* firstTitle; const char* firstEmoji; } cases[] = {
        {"a boss level next", 30, "The boss is back", "\xF0\x9F\xA4\x96!!!"},
        {"the special enemy skin next (it is offered at level 5)", 4, "Robots in disguise", "\xF0\x9F\x8D\x9F!!!"},
        {"generic", 23, "The robots are restless", "\xF0\x9F\x98\xB1!!!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Pause and focus_lost arrive one after the other for a single departure. The first state
        // is read while away, the second after the return.
        const std::string s = std::string(R"({"cmd":"advance","seconds":1.5})") + "\n" +
                              R"({"cmd":"console","variable":"Level","value":)" + std::to_string(c.level) + "}\n" +
                              R"({"cmd":"advance","seconds":0.5})" + "\n" + R"({"cmd":"app","event":"pause"})" + "\n" +
                              R"({"cmd":"app","event":"focus_lost"})" + "\n" + R"({"cmd":"state"})" + "\n" +
                              R"({"cmd":"app","event":"resume"})" + "\n" + R"({"cmd":"state"})" + "\n";
        const auto lines = QuilloTest::RunScript(QuilloTest::TempDir("meta-reminders"), s);
        // Up to the return; closing the game at the end of the script plans a week again.
        std::vector<Json> scheduled;
        for (const auto& l : lines) {
            // A cancel that had nothing to remove reports a count of 0 and must not end the
            // search; the first one with a positive count is the return.
            if (l.value("event", "") == "notification" && l.value("what", "") == "cancelled" && l.value("count", 0) > 0) break;
            if (l.value("event", "") == "notification" && l.value("what", "") == "scheduled") scheduled.push_back(l);
        }
        // If both events planned a week there would be 14.
        ASSERT_EQ(scheduled.size(), 7u) << "pausing and losing focus schedule the week once";
        // One reminder a day for seven days. The first falls on the run's own day, since the clock
        // starts at 10:00 on the 22nd.
        const char* times[] = {"2026-12-22T19:20:00", "2026-12-23T15:10:00", "2026-12-24T20:20:00", "2026-12-25T11:11:00",
                               "2026-12-26T18:40:00", "2026-12-27T11:40:00", "2026-12-28T19:45:00"};
        for (int i = 0; i < 7; ++i) EXPECT_EQ(scheduled[static_cast<std::size_t>(i)]["at"], times[i]) << i;
        EXPECT_EQ(scheduled[0]["title"], c.firstTitle);
        const std::string body = scheduled[0]["body"];
        // Compares only the tail of the body: four emoji bytes and three "!" make the last seven
        // bytes.
        EXPECT_EQ(body.substr(body.size() - std::string(c.firstEmoji).size()), c.firstEmoji);
        EXPECT_EQ(scheduled[0]["channel"], "default_channel");
        const auto states = Replies(lines, "state");
        ASSERT_EQ(states.size(), 2u);
        EXPECT_EQ(states[0]["notifications"].size(), 7u);
        EXPECT_EQ(states[1]["notifications"].size(), 0u);
        // Each comparison adds 0 or 1, so this counts the cancels that removed exactly the full
        // week.
        int cancelledSeven = 0;
        for (const auto& e : Events(lines, "notification", "cancelled")) cancelledSeven += e.value("count", 0) == 7;
        EXPECT_EQ(cancelledSeven, 1) << "returning cancels them";
    }
}

}  // namespace
