/*
 * Checks which local reminders are pending once the player has left the game: how many, when they
 * show, and which text and emoji they carry. A typical test sets the clock, brings the game to a
 * given level and amount of money, signals the departure through OfflineManager, and reads the
 * result back from the notification service. The rest feed single notifications or times straight
 * to LocalNotificationsManager, or drive pause and focus as the platform would. Since the plan
 * depends on the clock and on saved state, the clock has to be set before the departure, and table
 * cases each start from an empty data folder.
 */
#include "game/GameProcessFixture.h"
#include "framework/currency/GameCurrencyManager.h"
#include "framework/notifications/LocalNotificationsManager.h"
#include "framework/offline/OfflineManager.h"
#include "framework/save/SaveManager.h"
#include "game/managers/GameDataManager.h"
#include "game/notifications/EmojiManager.h"
#include "game/notifications/GameNotificationsManager.h"
#include "platform/services/notifications/NotificationService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Quillo::Scripts::Game::Managers::GameDataManager;
using Quillo::Scripts::Game::Notifications::EmojiManager;
using Quillo::Scripts::Game::Notifications::GameNotificationsManager;
using Vantor::Scripts::Systems::Currency::GameCurrencyManager;
using Vantor::Scripts::Systems::Notifications::LocalNotificationsManager;
using Vantor::Scripts::Systems::Offline::OfflineManager;
using Vantor::Scripts::Systems::Save::SaveManager;

// The parse result is dereferenced unchecked, so pass only well-formed ISO times.
Engine::DateTime At(const char* iso) { return *Engine::DateTime::ParseIso(iso); }

class Reminders : public QuilloTest::GameProcessFixture {
protected:
    // A game on `level` (the special-skin targets as a fresh game there has them), left at `leaveAt`.
    void LeaveOn(int level, const char* leaveAt, float money = 0) {
        Engine::Clock::Set(At(leaveAt));
        // The first launch creates the save, which is then edited and read back by the relaunch.
        // Deleting the two skin indexes makes the relaunch choose them for the new level instead
        // of keeping those chosen at the first start.
        Launch();
        SaveManager::Save<int>("CurrentLevel", level);
        SaveManager::Delete("CurrentSpecialEnemySkinIndex");
        SaveManager::Delete("CurrentSpecialRopeSkinIndex");
        Relaunch();
        // Money goes into the running game after the relaunch, just before the departure that
        // plans the reminders.
        GameCurrencyManager::SetCurrencyAmount(money);
        OfflineManager::OnGoToOffline.Invoke();
    }
    static std::vector<std::string> Times() {
        std::vector<std::string> out;
        for (const auto& n : Engine::NotificationService::Current().Pending()) out.push_back(n.fireTime.ToIso());
        return out;
    }
    // Each reminder as the letter of its text: G1..G4 generic, B boss, S shop, E enemy skin, R rope.
    static std::vector<std::string> Texts() {
        // Reminders are recognised by title alone, so the titles in the data have to differ. An
        // unknown title stays "?" and fails the comparison.
        const auto* data = GameDataManager::NotificationsData;
        std::vector<std::string> out;
        for (const auto& n : Engine::NotificationService::Current().Pending()) {
            std::string k = "?";
            if (n.title == data->bossNotification.title) k = "B";
            if (n.title == data->unlockNewSkinNotification.title) k = "S";
            if (n.title == data->enemySkinNotification.title) k = "E";
            if (n.title == data->specialRopeNotification.title) k = "R";
            for (int g = 0; g < 4; ++g)
                if (n.title == data->defaultNotifications[static_cast<std::size_t>(g)].title) k = "G" + std::to_string(g + 1);
            out.push_back(k);
        }
        return out;
    }
};

// There is one slot a day for seven days, each with its own time. The four generic texts go round
// in turn, so the fifth day starts again at G1.
TEST_F(Reminders, LeavingAtTenOnAnOrdinaryLevelSchedulesSevenGenericTextsAtTheSlotTimes) {
    LeaveOn(23, "2026-12-22T10:00:00");
    EXPECT_EQ(Times(), (std::vector<std::string>{"2026-12-22T19:20:00", "2026-12-23T15:10:00", "2026-12-24T20:20:00",
                                                 "2026-12-25T11:11:00", "2026-12-26T18:40:00", "2026-12-27T11:40:00",
                                                 "2026-12-28T19:45:00"}));
    EXPECT_EQ(Texts(), (std::vector<std::string>{"G1", "G2", "G3", "G4", "G1", "G2", "G3"}));
    const auto& pending = Engine::NotificationService::Current().Pending();
    const auto* data = GameDataManager::NotificationsData;
    // The shown text is the body, a space, the emoji and three exclamation marks; the tables below
    // rely on that ending.
    EXPECT_EQ(pending[0].text, data->defaultNotifications[0].body + " " + EmojiManager::AfraidEmoji + "!!!");
    EXPECT_EQ(pending[3].text, data->defaultNotifications[3].body + " \xF0\x9F\x98\x8E!!!");
    EXPECT_EQ(pending[0].channel, "default_channel");
    EXPECT_EQ(pending[0].smallIcon, "small");
    EXPECT_EQ(pending[0].largeIcon, "large");
}

// Which texts each situation gets, slot by slot.
TEST_F(Reminders, SituationsChooseTheFirstTextAndItsRepeats) {
    // A single situation takes every other slot, starting with the first, and the generic texts
    // fill the gaps in order. When a boss level and money for a skin coincide, the boss comes
    // first, the shop gets the second slot once, and the boss then returns in slots four and six.
    struct Case { const char* what; int level; float money; std::vector<std::string> texts; std::string firstEmoji; } cases[] = {
        {"a boss level with money for a skin", 30, 100000, {"B", "S", "G1", "B", "G2", "B", "G3"}, EmojiManager::RobotEmoji},
        {"a boss level without money", 40, 0, {"B", "G1", "B", "G2", "B", "G3", "B"}, EmojiManager::RobotEmoji},
        {"the enemy skin at the next level", 14, 0, {"E", "G1", "E", "G2", "E", "G3", "E"}, EmojiManager::ChipsEmoji},
        {"the enemy skin at this level", 15, 0, {"E", "G1", "E", "G2", "E", "G3", "E"}, EmojiManager::ChipsEmoji},
        {"the rope skin at the next level", 16, 0, {"R", "G1", "R", "G2", "R", "G3", "R"}, EmojiManager::BlownEmoji},
        {"the rope skin at this level", 27, 0, {"R", "G1", "R", "G2", "R", "G3", "R"}, EmojiManager::BlownEmoji},
        {"money for a skin only", 23, 100000, {"S", "G1", "S", "G2", "S", "G3", "S"}, EmojiManager::HearEyesEmoji},
        {"level 4: the enemy skin target is 5", 4, 0, {"E", "G1", "E", "G2", "E", "G3", "E"}, EmojiManager::ChipsEmoji},
        {"level 24 after the offer moved on (target 35)", 24, 0, {"G1", "G2", "G3", "G4", "G1", "G2", "G3"}, EmojiManager::AfraidEmoji},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Ending the process and switching to a new folder keeps one case's level, money and skin
        // targets out of the next.
        Vantor::Scripts::Systems::Core::AppProcess::End();
        dataDir = QuilloTest::TempDir("reminders");
        // The wording of the label selects this branch, so a case renamed without "moved on" would
        // go through LeaveOn and lose its saved target.
        if (std::string(c.what).find("moved on") != std::string::npos) {
            Engine::Clock::Set(At("2026-12-22T10:00:00"));
            Launch();
            // With the target at 35, level 24 is neither at the offer nor one level before it, so
            // only generic texts remain.
            SaveManager::Save<int>("TargetLevelForSpecialEnemySkin", 35);
            SaveManager::Save<int>("CurrentSpecialEnemySkinIndex", -1);
            SaveManager::Save<int>("CurrentLevel", c.level);
            Relaunch();
            OfflineManager::OnGoToOffline.Invoke();
        } else {
            LeaveOn(c.level, "2026-12-22T10:00:00", c.money);
        }
        EXPECT_EQ(Texts(), c.texts);
        const auto& first = Engine::NotificationService::Current().Pending().front().text;
        // Lengths are in bytes: the emoji's own bytes plus three for the exclamation marks are cut
        // from the end, so a four-byte emoji compares the last seven.
        EXPECT_EQ(first.substr(first.size() - std::string(c.firstEmoji).size() - 3), std::string(c.firstEmoji) + "!!!");
    }
}

// The lead time moves the week, the quiet hours move single displays.
TEST_F(Reminders, LeadTimeAndQuietHours) {
    // The first slot is 19:20 and needs two hours of lead. Leaving at 17:19 gives 19:19 and still
    // makes it; leaving at 17:21 gives 19:21, so the whole week starts a day later, its last
    // reminder included.
    struct Leave { const char* at; const char* first; const char* last; } leaves[] = {
        {"2026-12-22T10:00:00", "2026-12-22T19:20:00", "2026-12-28T19:45:00"},
        {"2026-12-22T17:19:00", "2026-12-22T19:20:00", "2026-12-28T19:45:00"},
        {"2026-12-22T17:21:00", "2026-12-23T19:20:00", "2026-12-29T19:45:00"},
        {"2026-12-22T18:00:00", "2026-12-23T19:20:00", "2026-12-29T19:45:00"},
        {"2026-12-22T23:59:00", "2026-12-23T19:20:00", "2026-12-29T19:45:00"},
    };
    for (const auto& l : leaves) {
        SCOPED_TRACE(l.at);
        Vantor::Scripts::Systems::Core::AppProcess::End();
        dataDir = QuilloTest::TempDir("reminders-lead");
        LeaveOn(23, l.at);
        ASSERT_EQ(Times().size(), 7u);
        EXPECT_EQ(Times().front(), l.first);
        EXPECT_EQ(Times().back(), l.last);
    }
    // Quiet hours run from 22:00 up to 09:00. A time inside them moves to the 9 o'clock hour and
    // keeps its minutes: 23:30 becomes 09:30 the next day, 07:15 becomes 09:15 the same day. Both
    // edges are covered, with 21:59 and 09:00 left alone, and the last case crosses into a new
    // year.
    struct Clamp { const char* in; const char* out; } clamps[] = {
        {"2026-12-22T23:30:00", "2026-12-23T09:30:00"}, {"2026-12-22T07:15:00", "2026-12-22T09:15:00"},
        {"2026-12-22T00:05:00", "2026-12-22T09:05:00"}, {"2026-12-22T08:59:00", "2026-12-22T09:59:00"},
        {"2026-12-22T09:00:00", "2026-12-22T09:00:00"}, {"2026-12-22T21:59:00", "2026-12-22T21:59:00"},
        {"2026-12-22T22:00:00", "2026-12-23T09:00:00"}, {"2026-12-31T23:10:00", "2027-01-01T09:10:00"},
    };
    for (const auto& c : clamps)
        EXPECT_EQ(LocalNotificationsManager::ClampNotificationDisplayTime(At(c.in)).ToIso(), c.out) << c.in;
}

TEST_F(Reminders, AFirstDisplayIsNeverSoonerThanTwoHoursAndANonPositiveDelayIsSkipped) {
    Engine::Clock::Set(At("2026-12-22T10:00:00"));
    Launch();
    Quillo::Scripts::Game::Notifications::Notification n;
    n.title = "soon";
    // One minute is raised to the two-hour minimum and shows at 12:00. The delays of -60 and 0 are
    // dropped rather than raised, so they leave no entry in the list.
    n.firstDisplayDelay = 60;
    LocalNotificationsManager::ScheduleNotification(n);
    n.title = "past";
    n.firstDisplayDelay = -60;
    LocalNotificationsManager::ScheduleNotification(n);
    n.firstDisplayDelay = 0;
    LocalNotificationsManager::ScheduleNotification(n);
    n.title = "twice";
    n.firstDisplayDelay = 3 * 3600;
    // One repeat means two displays in total.
    n.repeatTimes = 1;
    n.repeatDelay = 11 * 3600;  // 13:00, then 00:00, which moves to 09:00
    LocalNotificationsManager::ScheduleNotification(n);
    EXPECT_EQ(Times(), (std::vector<std::string>{"2026-12-22T12:00:00", "2026-12-22T13:00:00", "2026-12-23T09:00:00"}));
}

TEST_F(Reminders, PausingAndLosingFocusScheduleTheWeekOnceAndComingBackCancelsIt) {
    Engine::Clock::Set(At("2026-12-22T10:00:00"));
    Launch();
    auto* behaviour = OfflineManager::Behaviour();
    ASSERT_NE(behaviour, nullptr);
    behaviour->OnApplicationPause(true);
    // A platform may report both pause and loss of focus for one departure; the second must not
    // double the seven reminders.
    behaviour->OnApplicationFocus(false);
    EXPECT_EQ(Times().size(), 7u);
    // The manager keeps its own list beside the service's pending ones, and coming back has to
    // empty both.
    EXPECT_EQ(GameNotificationsManager::Notifications().size(), 7u);
    behaviour->OnApplicationFocus(true);
    EXPECT_TRUE(Times().empty());
    EXPECT_TRUE(GameNotificationsManager::Notifications().empty());
    // The next departure plans afresh; a relaunch finds nothing pending.
    behaviour->OnApplicationPause(true);
    EXPECT_EQ(Times().size(), 7u);
    // Seven reminders are pending at this point, so an empty list afterwards is the work of the
    // launch itself.
    Relaunch();
    EXPECT_TRUE(Times().empty()) << "a launch cancels whatever was pending";
}

}  // namespace
