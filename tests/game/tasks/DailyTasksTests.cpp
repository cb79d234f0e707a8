/*
 * Drives the daily tasks through a launched game process: drawing, expiry, progress, reward,
 * saving and the debug controls. CheckTasks draws or renews the active kinds, Invoke on the events
 * manager feeds progress to them, and the results are read back through the task objects, the
 * save, the recorded analytics and the popup action. Restarts keep the data folder unless a test
 * swaps it, which is how saved state is told apart from state in memory. Time moves by setting or
 * advancing the engine clock, and a check has to follow before a renewal shows.
 */
#include "game/GameProcessFixture.h"
#include "framework/bus/PubSubManager.h"
#include "framework/currency/GameCurrencyManager.h"
#include "framework/offline/OfflineManager.h"
#include "framework/save/SaveManager.h"
#include "game/events/BusEvents.h"
#include "game/interactables/InteractableObject.h"
#include "game/managers/GameDataManager.h"
#include "game/managers/GameDataRecorder.h"
#include "game/tasks/DailyTasksEventsManager.h"
#include "game/tasks/DailyTasksManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <vector>

namespace {

using Quillo::Scripts::Game::Events::UseDailyTaskEvent;
using Quillo::Scripts::Game::Interactables::InteractableObject;
using Quillo::Scripts::Game::Interactables::TagType;
using Quillo::Scripts::Game::Tasks::DailyTask;
using Quillo::Scripts::Game::Tasks::DailyTasksEventsManager;
using Quillo::Scripts::Game::Tasks::DailyTasksManager;
using Quillo::Scripts::Game::Tasks::DailyTaskType;
using Quillo::Scripts::Game::Tasks::ToString;
using Vantor::Scripts::Systems::Currency::GameCurrencyManager;
using Vantor::Scripts::Systems::PubSub::PubSubManager;
using Vantor::Scripts::Systems::Save::SaveManager;

// What a day's draw gave: the kinds in order and each one's text, target and reward.
struct Drawn {
    // One joined string per active task, in list order, so the defaulted comparison fails on a
    // changed order as well as on a changed text, target or reward.
    std::vector<std::string> rows;
    bool operator==(const Drawn&) const = default;
};
Drawn Current() {
    Drawn d;
    for (auto type : DailyTasksManager::ActiveTasksTypes()) {
        const DailyTask* t = DailyTasksManager::Task(type);
        d.rows.push_back(std::string(ToString(type)) + " | " + t->Description() + " | " + std::to_string(t->TargetAmount()) +
                         " | " + std::to_string(t->MoneyReward()));
    }
    return d;
}

class DailyTasks : public QuilloTest::GameProcessFixture {
protected:
    // The game must be launched first, because the recorder needs its world. The popup handler is
    // keyed to this fixture and only collects the pointers it is given.
    void SetUp() override {
        ProcessFixture::SetUp();
        Launch();
        recorder.RegisterGameScene(world());
        DailyTask::ShowTaskNotificationAction.Add(Engine::HandlerKey::Token(this, 0), [this](DailyTask* t) { popups.push_back(t); });
    }
    // A restart brings a new world, so the scene registration and the popup handler are set up
    // again. Neither popups nor the recorder's analytics are cleared here, so counts run on across
    // the restart. Task pointers taken before it should be fetched again with Task().
    void RelaunchWithScene() {
        Relaunch();
        recorder.RegisterGameScene(world());
        DailyTask::ShowTaskNotificationAction.Add(Engine::HandlerKey::Token(this, 0), [this](DailyTask* t) { popups.push_back(t); });
    }
    // The debug console's task selection: one kind, active now.
    DailyTask* Use(DailyTaskType type) {
        // Selection goes through the bus as the console does it, then one frame runs before the
        // task is looked up. It replaces the whole active list, so afterwards this kind is the
        // only one that takes reports.
        UseDailyTaskEvent e;
        e.DailyTaskType = type;
        PubSubManager::Publish(e);
        Frames(1);
        return DailyTasksManager::Task(type);
    }
    // Types are matched in the lower-case form the events carry, such as "completelevel". An event
    // lacking either parameter reads as an empty string and so does not match.
    int Analytics(const std::string& type, const std::string& result) const {
        int n = 0;
        for (const auto& a : recorder.analytics)
            n += a.name == "daily_task" && a.parameters.value("type", "") == type && a.parameters.value("result", "") == result;
        return n;
    }
    QuilloTest::GameDataRecorder recorder;
    std::vector<DailyTask*> popups;
};

TEST_F(DailyTasks, TheFirstCheckDrawsThreeDifferentKindsFromSeed1000AndLightsTheBadge) {
    EXPECT_TRUE(DailyTasksManager::ActiveTasksTypes().empty());
    EXPECT_FALSE(DailyTasksManager::CanShowNotification());
    // The draw seeds the shared generator for itself. Without putting the state back, every later
    // random choice in the game would depend on whether a draw had just happened.
    const auto before = Engine::Random::GetState();
    DailyTasksManager::CheckTasks();
    EXPECT_EQ(Engine::Random::GetState(), before) << "the shared generator is put back after the draw";
    EXPECT_EQ(DailyTasksManager::DailyTasksSeed(), 1000);
    const auto& kinds = DailyTasksManager::ActiveTasksTypes();
    ASSERT_EQ(kinds.size(), 3u);
    // A set drops duplicates, so three entries in both the list and the set mean three different
    // kinds.
    EXPECT_EQ(std::set<DailyTaskType>(kinds.begin(), kinds.end()).size(), 3u);
    EXPECT_TRUE(DailyTasksManager::CanShowNotification());
    const Drawn first = Current();

    // The same seed and day give the same tasks on another installation, and a restart on
    // the same day keeps them, with their texts, targets and rewards.
    RelaunchWithScene();
    DailyTasksManager::CheckTasks();
    EXPECT_EQ(Current(), first);
    // The old process has to end before the data folder changes, so that the next launch starts
    // from an empty save. Equal tasks then can come only from the seed and the day, not from
    // stored data.
    Vantor::Scripts::Systems::Core::AppProcess::End();
    dataDir = QuilloTest::TempDir("process-other");
    Launch();
    DailyTasksManager::CheckTasks();
    EXPECT_EQ(Current(), first);
}

TEST_F(DailyTasks, DrawsAndExpiryAcrossTheDayAndClockJumps) {
    // Hours are counted from the first draw. The divisor 60.0 keeps the division fractional: 59 /
    // 60 in integers is 0, and the case would test 23 h instead of one minute short of the limit.
    // A clock put back gives a negative age, which must not renew.
    struct Case { const char* what; double hours; bool renewed; } cases[] = {
        {"an hour later", 1, false},
        {"23 h 59 min later", 23 + 59 / 60.0, false},
        {"the clock put back a year", -24 * 365, false},
        {"24 hours later", 24, true},
        {"five years later", 24 * 365 * 5, true},
    };
    const auto start = Engine::Clock::Now();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case on its own fresh installation.
        Vantor::Scripts::Systems::Core::AppProcess::End();
        // The folder name is the same for each case, so this relies on TempDir handing back an
        // empty folder; a leftover save would break the expected seed of 1000.
        dataDir = QuilloTest::TempDir("tasks-expiry");
        Engine::Clock::Set(start);
        Launch();
        DailyTasksManager::CheckTasks();
        const Drawn day1 = Current();
        // Moved after the first draw is stored and before the restart, so the age is worked out
        // from the saved time by a new process.
        Engine::Clock::Set(start.AddHours(c.hours));
        RelaunchWithScene();
        DailyTasksManager::CheckTasks();
        // A renewal raises the seed by one however long the gap was: five years later it is 1001,
        // not one step for each day missed.
        EXPECT_EQ(DailyTasksManager::DailyTasksSeed(), c.renewed ? 1001 : 1000);
        if (!c.renewed) {
            EXPECT_EQ(Current(), day1);
        } else {
            EXPECT_EQ(DailyTasksManager::LastDayTasks(), Engine::Clock::Now());
        }
    }
}

TEST_F(DailyTasks, ARenewalReportsUnfinishedTasksOverdueAndClearsTheirProgress) {
    DailyTask* level = Use(DailyTaskType::CompleteLevel);
    ASSERT_NE(level, nullptr);
    DailyTasksEventsManager::Invoke(DailyTaskType::CompleteLevel, 1);
    // One report is saved at once under the prefix plus the kind's name, and it does not finish
    // this task, which leaves it open to become overdue.
    EXPECT_EQ(SaveManager::Load<int>("DailyTaskActiveAmountCompleteLevel", 0), 1);
    Engine::Clock::Advance(24 * 3600.0);
    DailyTasksManager::CheckTasks();
    EXPECT_EQ(Analytics("completelevel", "overdue"), 1);
    // The default of -1 tells a stored 0 from a missing key, so progress must really have been
    // written back as 0.
    EXPECT_EQ(SaveManager::Load<int>("DailyTaskActiveAmountCompleteLevel", -1), 0);
    EXPECT_EQ(DailyTasksManager::ActiveTasksTypes().size(), 3u);

    // A completed task is not overdue.
    DailyTask* boss = Use(DailyTaskType::KillBoss);
    DailyTasksEventsManager::Invoke(DailyTaskType::KillBoss, 1);
    ASSERT_TRUE(boss->Completed());
    Engine::Clock::Advance(25 * 3600.0);
    DailyTasksManager::CheckTasks();
    EXPECT_EQ(Analytics("killboss", "overdue"), 0);
    EXPECT_EQ(Analytics("killboss", "completed"), 1);
    // The default is true, so false shows that the renewal stored a cleared flag; otherwise the
    // kind would already count as completed when drawn again.
    EXPECT_FALSE(SaveManager::Load<bool>("DailyTaskCompletedKillBoss", true));
}

TEST_F(DailyTasks, ProgressClampsCompletesOncePaysOnceAndQueuesOnePopup) {
    DailyTask* saw = Use(DailyTaskType::KillEnemyWithSaw);
    ASSERT_NE(saw, nullptr);
    ASSERT_EQ(saw->TargetAmount(), 5);
    const float money = GameCurrencyManager::CurrencyAmount();
    // Target 5, each report added to the last progress: -3 stops at 0, 3 gives 3, -1 gives 2, 1
    // gives 3, and 4 would give 7 but stops at 5 and completes. After that neither 7 nor -5
    // changes anything.
    struct Step { int report; int progress; bool completed; } steps[] = {
        {-3, 0, false}, {3, 3, false}, {-1, 2, false}, {1, 3, false}, {4, 5, true}, {7, 5, true}, {-5, 5, true},
    };
    for (const auto& s : steps) {
        DailyTasksEventsManager::Invoke(DailyTaskType::KillEnemyWithSaw, s.report);
        EXPECT_EQ(saw->ActiveAmount(), s.progress) << "after " << s.report;
        EXPECT_EQ(saw->Completed(), s.completed) << "after " << s.report;
    }
    // The reward of 150 is paid once although a second large report follows the completing one.
    EXPECT_EQ(GameCurrencyManager::CurrencyAmount(), money + 150);
    EXPECT_EQ(popups.size(), 1u);
    EXPECT_EQ(Analytics("killenemywithsaw", "completed"), 1);
    EXPECT_TRUE(DailyTasksManager::CanShowNotification());

    // Completion, progress and the reward's money were saved together.
    RelaunchWithScene();
    EXPECT_EQ(GameCurrencyManager::CurrencyAmount(), money + 150);
    EXPECT_TRUE(DailyTasksManager::Task(DailyTaskType::KillEnemyWithSaw)->Completed());
    // Enough to finish the task from zero, so a completed flag lost in the restart would pay a
    // second time.
    DailyTasksEventsManager::Invoke(DailyTaskType::KillEnemyWithSaw, 5);
    EXPECT_EQ(GameCurrencyManager::CurrencyAmount(), money + 150);

    // A huge report does not wrap around.
    DailyTask* kills = Use(DailyTaskType::KillEnemy);
    // The first report matters: 0 + INT_MAX still fits in an int, while 1 + INT_MAX overflows and
    // could turn negative, leaving the task unfinished.
    DailyTasksEventsManager::Invoke(DailyTaskType::KillEnemy, 1);
    DailyTasksEventsManager::Invoke(DailyTaskType::KillEnemy, INT_MAX);
    EXPECT_TRUE(kills->Completed());
    // Kinds that are not active reach nothing.
    DailyTasksEventsManager::Invoke(DailyTaskType::KillBoss, 1);
    // Use left KillEnemy as the only active kind. A single boss report completes KillBoss when it
    // is active, so staying open here shows the report was not passed on.
    EXPECT_FALSE(DailyTasksManager::Task(DailyTaskType::KillBoss)->Completed());
}

TEST_F(DailyTasks, AnInteractionTaskCountsDifferentObjectsAndCompletesInOneStroke) {
    DailyTask* barrels = Use(DailyTaskType::InteractWithBarrel);
    ASSERT_EQ(barrels->TargetAmount(), 3);
    std::vector<InteractableObject*> props;
    for (int i = 0; i < 3; ++i) {
        auto* go = world().CreateObject("Barrel " + std::to_string(i));
        props.push_back(go->AddComponent<InteractableObject>());
        props.back()->Initialize(TagType::Barrel);
    }
    // Three interactions with one barrel count as one object. The second barrel makes two, still
    // short of the target of 3, and the third completes the task.
    for (int i = 0; i < 3; ++i) props[0]->Interact();
    props[1]->Interact();
    EXPECT_FALSE(barrels->Completed());
    EXPECT_EQ(barrels->ActiveAmount(), 0) << "until the target is reached the saved progress stays 0";
    props[2]->Interact();
    EXPECT_TRUE(barrels->Completed());
    EXPECT_EQ(barrels->ActiveAmount(), 3);
}

TEST_F(DailyTasks, TheDebugSelectionMakesOneKindActiveAndReloadsTheScene) {
    // Draws the usual three first, so the selection has a list to replace rather than an empty one
    // to fill.
    DailyTasksManager::CheckTasks();
    const int loads = recorder.sceneLoads;
    Use(DailyTaskType::UnlockSkin);
    EXPECT_EQ(DailyTasksManager::ActiveTasksTypes(), std::vector<DailyTaskType>{DailyTaskType::UnlockSkin});
    EXPECT_EQ(recorder.sceneLoads, loads + 1);
    // The skin unlock report completes it.
    Quillo::Scripts::Game::Managers::GameDataManager::UnlockSkin(1);
    EXPECT_TRUE(DailyTasksManager::Task(DailyTaskType::UnlockSkin)->Completed());
    RelaunchWithScene();
    // A check on the same day keeps the single selected kind and does not fill the list up to
    // three.
    DailyTasksManager::CheckTasks();
    EXPECT_EQ(DailyTasksManager::ActiveTasksTypes(), std::vector<DailyTaskType>{DailyTaskType::UnlockSkin});
}

TEST_F(DailyTasks, ADamagedSavedListIsReportedAndTheNextCheckDrawsAgain) {
    QuilloTest::LogCapture log;
    // Of the four entries only the first survives: the unknown name is logged, and the number and
    // the repeated kind are dropped.
    SaveManager::Save<nlohmann::json>("ActiveTasksTypes", nlohmann::json::array({"KillEnemy", "NoSuchTask", 7, "KillEnemy"}));
    SaveManager::Save<Engine::DateTime>("LastDayTasks", Engine::Clock::Now());
    RelaunchWithScene();
    EXPECT_TRUE(log.Contains("\"NoSuchTask\"")) << "the message names the bad entry";
    EXPECT_EQ(DailyTasksManager::ActiveTasksTypes(), std::vector<DailyTaskType>{DailyTaskType::KillEnemy});
    // Valid JSON of the wrong type: a string where a list belongs. Nothing can be taken from it,
    // and the next check draws three kinds although no day has passed.
    SaveManager::Save<nlohmann::json>("ActiveTasksTypes", nlohmann::json("garbage"));
    RelaunchWithScene();
    EXPECT_TRUE(log.Contains("ActiveTasksTypes is not a list"));
    DailyTasksManager::CheckTasks();
    EXPECT_EQ(DailyTasksManager::ActiveTasksTypes().size(), 3u);
}

}  // namespace

namespace {

// The console's two debug toggles: task reports and interactions, and reminders.
TEST_F(DailyTasks, TheDebugTogglesLogReportsInteractionsAndReminders) {
    // Nothing is drawn or selected in this test, so the lines below are logged for kinds that are
    // not active. The event carries no on or off value; each publish flips the switch.
    QuilloTest::LogCapture log;
    DailyTasksEventsManager::Invoke(DailyTaskType::KillEnemy, 1);
    EXPECT_FALSE(log.Contains("Invoked: KillEnemy 1"));
    PubSubManager::Publish(Quillo::Scripts::Game::Events::ActivateDailyTaskDebug{});
    DailyTasksEventsManager::Invoke(DailyTaskType::KillEnemy, 1);
    EXPECT_TRUE(log.Contains("Invoked: KillEnemy 1"));
    auto* go = world().CreateObject("Barrel");
    auto* barrel = go->AddComponent<InteractableObject>();
    barrel->Initialize(TagType::Barrel);
    barrel->Interact();
    EXPECT_TRUE(log.Contains("Special Debug - InteractWithBarrel"));
    PubSubManager::Publish(Quillo::Scripts::Game::Events::ActivateDailyTaskDebug{});
    // The earlier lines would still match, so the capture is emptied before checking that nothing
    // new is written.
    log.Clear();
    DailyTasksEventsManager::Invoke(DailyTaskType::KillEnemy, 1);
    EXPECT_FALSE(log.Contains("Invoked:")) << "a second press turns it off";

    PubSubManager::Publish(Quillo::Scripts::Game::Events::ActivateNotificationsDebug{});
    Vantor::Scripts::Systems::Offline::OfflineManager::OnGoToOffline.Invoke();
    EXPECT_TRUE(log.Contains("Schedule Notification:\nTitle: ")) << "each reminder is logged with its display time";
    // A fixed time that follows from the fixture's starting clock, which this test does not move.
    // Changing that start or the reminder's delay changes this string.
    EXPECT_TRUE(log.Contains("\nNotification Display Time: 2026-12-22T19:20:00"));
    Vantor::Scripts::Systems::Offline::OfflineManager::OnReturnToOnline.Invoke();
    EXPECT_TRUE(log.Contains("Cancel all notifications"));
}

}  // namespace
