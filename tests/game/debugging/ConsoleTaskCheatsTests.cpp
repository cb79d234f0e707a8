// The console's daily-task cheats as a tester uses them: the "Task Type" list and the
// two debug switches, through the console's own entries.
#include "framework/offline/OfflineManager.h"
#include "framework/save/SaveManager.h"
#include "game/GameProcessFixture.h"
#include "game/tasks/DailyTasksEventsManager.h"
#include "game/tasks/DailyTasksManager.h"
#include "platform/services/console/DebugConsole.h"

#include <gtest/gtest.h>

using namespace Vantor::Scripts::Systems;
using Quillo::Scripts::Game::Tasks::DailyTasksEventsManager;
using Quillo::Scripts::Game::Tasks::DailyTasksManager;
using Quillo::Scripts::Game::Tasks::DailyTaskType;

namespace {

// Launches the game and lets two frames pass before a test touches the console.
class TaskCheats : public QuilloTest::GameProcessFixture {
protected:
    void SetUp() override {
        ProcessFixture::SetUp();
        Launch();
        Frames(2);
    }
    // Looks up the current console on each call instead of keeping a reference, so it stays right
    // after Relaunch.
    static Engine::DebugConsole& Console() { return Engine::DebugConsole::Current(); }
};

// The list opens on CompleteLevel; picking it must make it the day's one task, as picking
// any other does, and picking it again starts it afresh.
TEST_F(TaskCheats, ChoosingTheTaskTheListShowsUsesItLikeAnyOther) {
    ASSERT_EQ(Console().FindVariable("Task Type")->ValueText(), "CompleteLevel");
    // The list already shows CompleteLevel although the day's tasks are something else. Without
    // this precondition the check after the choice could pass with the cheat doing nothing.
    ASSERT_NE(DailyTasksManager::ActiveTasksTypes(), std::vector<DailyTaskType>{DailyTaskType::CompleteLevel});
    ASSERT_TRUE(Console().SetVariable("Task Type", "CompleteLevel").ok);
    EXPECT_EQ(DailyTasksManager::ActiveTasksTypes(), std::vector<DailyTaskType>{DailyTaskType::CompleteLevel});
    Frames(2);  // the scene is built again

    DailyTasksEventsManager::Invoke(DailyTaskType::CompleteLevel, 1);
    // The default of -1 separates a missing save entry from a stored zero. One Invoke of 1 must
    // have saved exactly 1.
    EXPECT_EQ(Save::SaveManager::Load<int>("DailyTaskActiveAmountCompleteLevel", -1), 1);
    // The same value is chosen a second time: the console must still run the cheat when the value
    // does not change, and the saved progress falls from 1 to 0.
    ASSERT_TRUE(Console().SetVariable("Task Type", "CompleteLevel").ok);
    EXPECT_EQ(Save::SaveManager::Load<int>("DailyTaskActiveAmountCompleteLevel", -1), 0) << "chosen again: from the start";
    Frames(2);

    // A different kind replaces the earlier choice; the active list holds KillBoss alone, not
    // both.
    ASSERT_TRUE(Console().SetVariable("Task Type", "KillBoss").ok);
    EXPECT_EQ(DailyTasksManager::ActiveTasksTypes(), std::vector<DailyTaskType>{DailyTaskType::KillBoss});
    Frames(2);
    // Restarts the game so that the next check reads the choice from the save.
    Relaunch();
    EXPECT_EQ(DailyTasksManager::ActiveTasksTypes(), std::vector<DailyTaskType>{DailyTaskType::KillBoss}) << "saved";
}

// The switches are toggles: the same action turns the logging on and, pressed again, off. Each
// half checks the silent state as well as the logging one.
TEST_F(TaskCheats, TheTwoDebugSwitchesLogWhatTheyWatchUntilPressedAgain) {
    QuilloTest::LogCapture log;
    ASSERT_TRUE(Console().RunAction("On/Off Daily Task Debug").ok);
    DailyTasksEventsManager::Invoke(DailyTaskType::KillEnemy, 1);
    EXPECT_TRUE(log.Contains("Invoked: KillEnemy 1"));
    ASSERT_TRUE(Console().RunAction("On/Off Daily Task Debug").ok);
    // The line from the first Invoke is still in the capture and would make the next check fail,
    // so it is dropped.
    log.Clear();
    DailyTasksEventsManager::Invoke(DailyTaskType::KillEnemy, 1);
    EXPECT_FALSE(log.Contains("Invoked:"));

    // Goes offline and returns with the switch still off, to show that neither event logs a
    // schedule, and leaves the game online for the second round.
    Offline::OfflineManager::OnGoToOffline.Invoke();
    Offline::OfflineManager::OnReturnToOnline.Invoke();
    EXPECT_FALSE(log.Contains("Schedule Notification:")) << "off by default";
    ASSERT_TRUE(Console().RunAction("On/Off Notifications Debug").ok);
    Offline::OfflineManager::OnGoToOffline.Invoke();
    int logged = 0;
    // The comparison yields 0 or 1, so the sum counts the log entries that contain this label. The
    // leading line break means the label must begin a new line inside a longer message.
    for (const auto& l : log.lines()) logged += l.text.find("\nNotification Display Time: ") != std::string::npos;
    EXPECT_EQ(logged, 7) << "each of the week's reminders";
    Offline::OfflineManager::OnReturnToOnline.Invoke();
    EXPECT_TRUE(log.Contains("Cancel all notifications"));
}

}  // namespace
