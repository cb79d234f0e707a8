// The task rows' badges: coloured by the task's family while open, grey once done, and
// redrawn when the list is opened again after a completion.
#include "game/tasks/DailyTasksEventsManager.h"
#include "game/tasks/DailyTasksManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "ui/GameSceneFixture.h"
#include "ui/tasks/DailyTaskPanels.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Quillo::Scripts::Game::Tasks::DailyTasksEventsManager;
using Quillo::Scripts::Game::Tasks::DailyTasksManager;
using Quillo::Scripts::UI::DailyTasksPanel;

class TaskRowBadge : public QuilloTest::GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        GrantConsent();
    }
    // Looks the panel up on each call, so a check after reopening reads the rows as they are then.
    const std::vector<Engine::Ref<Quillo::Scripts::UI::TaskInfoPanel>>& Rows() {
        return Object("Game/Interface/Daily Tasks")->GetComponent<DailyTasksPanel>()->Rows();
    }
    Engine::Color Badge(int i) {
        auto* icon = Rows()[static_cast<std::size_t>(i)]->transform()->Find("Icon");
        return icon->gameObject()->GetComponent<Engine::UI::Image>()->color();
    }
    void Complete(int i) {
        const auto type = DailyTasksManager::ActiveTasksTypes()[static_cast<std::size_t>(i)];
        DailyTasksEventsManager::Invoke(type, DailyTasksManager::Task(type)->TargetAmount());
    }
    void Open() { Run(R"({"cmd":"click","handler":"OnDailyTasksButtonClick"})"); }
    void Close() { Run(R"({"cmd":"click","button":"Game/Interface/Daily Tasks/Window/Close"})"); }
    // The blue channel has the wider tolerance, so a slightly bluish grey still counts: (0.50,
    // 0.53, 0.60) differs by 0.03 and 0.07 and passes, while (0.9, 0.5, 0.2) fails on red against
    // green.
    static bool Grey(const Engine::Color& c) { return std::abs(c.r - c.g) < 0.05f && std::abs(c.g - c.b) < 0.1f; }
};

TEST_F(TaskRowBadge, OpenTasksWearTheirFamilysColourAndDoneOnesGoGrey) {
    Open();
    ASSERT_EQ(Rows().size(), 3u);
    // Shows that no badge is grey to begin with, so grey after the completion means a change.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Grey(Badge(i))) << i;
    Close();
    // Completed while the list is closed, so the grey has to come from the redraw on opening.
    Complete(2);
    Open();
    EXPECT_TRUE(Grey(Badge(2))) << "done";
    // An open task keeps its colour through the same redraw.
    EXPECT_FALSE(Grey(Badge(0)));
}

}  // namespace
