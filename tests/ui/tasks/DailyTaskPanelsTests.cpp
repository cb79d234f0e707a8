/*
 * Holds the daily tasks list, the badge on its menu button and the completion pop-ups against the
 * tasks DailyTasksManager has drawn. A test finishes a task by raising its event, opens or closes
 * the list with protocol clicks, and compares what the panels show with the manager's static
 * state. Tasks go by their position, 0 to 2, in ActiveTasksTypes, and the rows must keep that
 * order.
 */
#include "game/tasks/DailyTasksEventsManager.h"
#include "game/tasks/DailyTasksManager.h"
#include "platform/ui/Text.h"
#include "ui/GameSceneFixture.h"
#include "ui/tasks/DailyTaskPanels.h"

#include <gtest/gtest.h>

namespace {

using Quillo::Scripts::Game::Tasks::DailyTasksEventsManager;
using Quillo::Scripts::Game::Tasks::DailyTasksManager;
using Quillo::Scripts::UI::DailyTaskNotificationPanel;
using Quillo::Scripts::UI::DailyTasksPanel;

class TaskPanels : public QuilloTest::GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        GrantConsent();
    }
    static constexpr const char* List = "Game/Interface/Daily Tasks";
    static constexpr const char* Badge = "Game/Interface/Main Menu/Main/Daily Tasks/Badge";
    DailyTasksPanel* Panel() { return Object(List)->GetComponent<DailyTasksPanel>(); }
    DailyTaskNotificationPanel* Popup() {
        return Object("Game/Interface/Task Notification")->GetComponent<DailyTaskNotificationPanel>();
    }
    // One event carries the whole target amount, so a task finishes in a single step whatever its
    // type. The index must be below the number of active tasks.
    void Complete(int i) {
        const auto type = DailyTasksManager::ActiveTasksTypes()[static_cast<std::size_t>(i)];
        DailyTasksEventsManager::Invoke(type, DailyTasksManager::Task(type)->TargetAmount());
    }
    void Open() { Run(R"({"cmd":"click","handler":"OnDailyTasksButtonClick"})"); }
    void Close() { Run(R"({"cmd":"click","button":"Game/Interface/Daily Tasks/Window/Close"})"); }
};

TEST_F(TaskPanels, TheListShowsTheDrawnTasksWithTicksAndClosingPutsTheBadgeOut) {
    ASSERT_EQ(DailyTasksManager::ActiveTasksTypes().size(), 3u) << "the first scene load draws the day's tasks";
    EXPECT_TRUE(ActiveSelf(Badge)) << "a new set lights the badge";
    EXPECT_FALSE(Object(List)->activeSelf()) << "the list waits for the menu";

    // Finishing the middle task puts a done row between two open ones, so a tick or a faded text
    // on the wrong row shows up.
    Complete(1);
    Open();
    ASSERT_TRUE(Object(List)->activeSelf());
    EXPECT_FALSE(ActiveSelf(std::string(Menu) + "/Main"));
    const auto& rows = Panel()->Rows();
    ASSERT_EQ(rows.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const auto* task = rows[static_cast<std::size_t>(i)]->Task();
        EXPECT_EQ(task->DailyTaskType(), DailyTasksManager::ActiveTasksTypes()[static_cast<std::size_t>(i)]);
        auto* text = rows[static_cast<std::size_t>(i)]->_descriptionText.get();
        std::string upper = task->Description();
        // The cast to unsigned char is needed because std::toupper is undefined for negative char
        // values.
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(text->text(), upper);
        EXPECT_EQ(rows[static_cast<std::size_t>(i)]->_moneyAmountText->text(), std::to_string(task->MoneyReward()));
        EXPECT_EQ(rows[static_cast<std::size_t>(i)]->_tick->activeSelf(), i == 1) << i;
        EXPECT_FLOAT_EQ(text->color().a, i == 1 ? 0.5f : 1.f) << i;
    }

    Close();
    EXPECT_FALSE(Object(List)->activeSelf());
    EXPECT_TRUE(ActiveSelf(std::string(Menu) + "/Main"));
    EXPECT_FALSE(ActiveSelf(Badge)) << "closing the list puts the badge out though tasks are open";
    Complete(0);
    EXPECT_TRUE(ActiveSelf(Badge)) << "a later completion lights it again";
    // Reopening shows the live state.
    Open();
    // The task was completed while the list was closed, so its tick proves that opening refreshes
    // the rows.
    EXPECT_TRUE(Panel()->Rows()[0]->_tick->activeSelf());
}

TEST_F(TaskPanels, TwoCompletionsInOneFrameShowTheirPopupsOneAfterTheOther) {
    // No time is advanced between the two completions, so the second arrives while the first
    // pop-up is starting.
    Complete(0);
    Complete(2);
    auto* popup = Popup();
    EXPECT_TRUE(popup->IsActive());
    // The queue counts the pop-up on show as well as the one waiting.
    EXPECT_EQ(popup->Queued(), 2u);
    const auto first = DailyTasksManager::Task(DailyTasksManager::ActiveTasksTypes()[0])->Description();
    std::string upper = first;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(popup->_descriptionText->text(), upper);
    Run(R"({"cmd":"advance","seconds":0.6})");
    EXPECT_TRUE(popup->_tick->activeSelf()) << "the tick pops in once the pop-up has arrived";
    // 0.6 + 1.3 = 1.9 s, just short of the first pop-up's two seconds. The 0.2 s below takes it to
    // 2.1 s and past the change.
    Run(R"({"cmd":"advance","seconds":1.3})");
    EXPECT_EQ(popup->Queued(), 2u) << "the first pop-up takes two seconds";
    Run(R"({"cmd":"advance","seconds":0.2})");
    EXPECT_EQ(popup->Queued(), 1u);
    EXPECT_TRUE(popup->IsActive()) << "the next one starts at once";
    // 4.2 s in all, beyond the four seconds that two pop-ups take.
    Run(R"({"cmd":"advance","seconds":2.1})");
    EXPECT_EQ(popup->Queued(), 0u);
    EXPECT_FALSE(popup->IsActive());
    EXPECT_FALSE(popup->_popup->gameObject()->activeSelf());
}

TEST_F(TaskPanels, TheFirstLoadADayLaterBuildsTheListFromTheNewSet) {
    const auto before = DailyTasksManager::ActiveTasksTypes();
    // Opening and closing puts the badge out, so the lit badge checked below can only come from
    // the new set.
    Open();
    Close();
    // Moves the clock a minute past a full day. The new set is drawn by the scene load that
    // follows.
    Engine::Clock::Advance(24 * 3600.0 + 60);
    SetLevel(1);  // a scene load, as after a level
    EXPECT_EQ(DailyTasksManager::DailyTasksSeed(), 1001);
    EXPECT_TRUE(ActiveSelf(Badge));
    ASSERT_EQ(Panel()->Rows().size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Panel()->Rows()[static_cast<std::size_t>(i)]->Task()->DailyTaskType(),
                  DailyTasksManager::ActiveTasksTypes()[static_cast<std::size_t>(i)]);
}

}  // namespace
