/*
 * Tests the daily reward by moving the game's clock and rewriting its saved values. A check
 * decides from the whole days since the last claim whether a reward is due and which day of the
 * five-day cycle it is; a claim then pays, moves the day counter on and saves. Code that writes
 * the saved values directly has to initialize the manager afterwards, since it works from what it
 * has loaded. The remaining tests cover the day arithmetic, the choice of the day-five skin, the
 * reports sent and damaged saves.
 */
#include "game/GameProcessFixture.h"
#include "framework/currency/GameCurrencyManager.h"
#include "framework/save/SaveManager.h"
#include "game/managers/GameDataManager.h"
#include "game/managers/GameDataRecorder.h"
#include "game/reward/DailyRewardManager.h"
#include "game/reward/DayRules.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

using Quillo::Scripts::Game::Managers::GameDataManager;
using Quillo::Scripts::Game::Reward::DailyRewardManager;
using Quillo::Scripts::Game::Reward::WholeDaysBetween;
using Quillo::Scripts::Game::Tasks::DailyTaskType;
using Vantor::Scripts::Systems::Currency::GameCurrencyManager;
using Vantor::Scripts::Systems::Save::SaveManager;
using Kind = DailyRewardManager::RewardKind;

class DailyReward : public QuilloTest::GameProcessFixture {
protected:
    void SetUp() override {
        ProcessFixture::SetUp();
        Launch();
    }
    float Money() const { return GameCurrencyManager::CurrencyAmount(); }
    // Claims what is due, as the pop-up would: check, then pay.
    DailyRewardManager::Paid Claim() {
        // The check comes first because it also settles the day: after a gap of two days or more
        // the counter reads 1 again. It is a non-fatal check, as a function that returns a value
        // cannot use the fatal kind.
        EXPECT_TRUE(DailyRewardManager::CheckReward());
        return DailyRewardManager::GetReward();
    }
    // Collects the task progress and analytics sent during a test, in the order they were sent.
    QuilloTest::GameDataRecorder recorder;
};

TEST(DayRules, WholeDaysTruncateTowardZeroAndNeverOverflow) {
    const auto t = *Engine::DateTime::ParseIso("2026-12-22T10:00:00");
    // Hours are divided by 24 and the fraction is dropped toward zero. So -47.9 hours, about
    // -1.996 days, gives -1, where rounding down would give -2.
    struct Case { double hours; int days; } cases[] = {
        {0, 0}, {23.99, 0}, {24, 1}, {47.99, 1}, {48, 2}, {-1, 0}, {-24, -1}, {-47.9, -1}, {24 * 3652, 3652},
    };
    for (const auto& c : cases) EXPECT_EQ(WholeDaysBetween(t, t.AddHours(c.hours)), c.days) << c.hours << " h";
    // Extreme saved moments (a damaged save) give a clamped answer, not an overflow.
    EXPECT_EQ(WholeDaysBetween(Engine::DateTime{LLONG_MIN}, Engine::DateTime{LLONG_MAX}), 1000000);
    // The limit is the same in both directions, so swapping the two moments only changes the sign.
    EXPECT_EQ(WholeDaysBetween(Engine::DateTime{LLONG_MAX}, Engine::DateTime{LLONG_MIN}), -1000000);
    // From the earliest moment, 2025 full years make 739616 days and 355 more reach t's day,
    // together 739971. The ten hours left over are dropped, and the result stays below the limit.
    EXPECT_EQ(WholeDaysBetween(Engine::DateTime::MinValue(), t), 739971);
}

// A claim, then the clock moved by `hours` from the claim: is a reward due, and which day.
TEST_F(DailyReward, DaysAcrossClockJumps) {
    // One whole day continues the streak, two or more start it again: 47.9 hours is 1 day and
    // gives day 2, 48.01 hours is 2 days and gives day 1. Zero or negative days are not due, and
    // the day 0 in those rows is not read.
    struct Case { const char* what; double hours; bool due; int day; } cases[] = {
        {"the same day", 2, false, 0},
        {"just under a day", 23.98, false, 0},
        {"a day later", 24.01, true, 2},
        {"30 hours later", 30, true, 2},
        {"just under two days", 47.9, true, 2},
        {"two days later", 48.01, true, 1},
        {"50 hours later", 50, true, 1},
        {"the clock put back three days", -72, false, 0},
        {"the clock put back ten years", -24 * 3652, false, 0},
        {"ten years later", 24 * 3652, true, 1},
    };
    const auto claimedAt = Engine::Clock::Now();
    Claim();  // day 1 of a fresh installation
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Set from the moment of the claim and not advanced from the last case, so the rows do not
        // add up.
        Engine::Clock::Set(claimedAt.AddHours(c.hours));
        EXPECT_EQ(DailyRewardManager::CheckReward(), c.due);
        if (c.due) {
            EXPECT_EQ(DailyRewardManager::DailyRewardDayCounter(), c.day);
        }
        // Not due: the counter is untouched and a claim pays nothing.
        if (!c.due) {
            const float before = Money();
            EXPECT_EQ(DailyRewardManager::GetReward().money, 0);
            EXPECT_EQ(Money(), before);
            EXPECT_EQ(DailyRewardManager::DailyRewardDayCounter(), 2);
        }
        // Put the state back to "day 1 claimed at claimedAt" for the next case.
        SaveManager::Save<Engine::DateTime>("LastDayReward", claimedAt);
        SaveManager::Save<int>("DailyRewardDayCounter", 2);
        // Loads the two values just saved; without it the next case would start from the state
        // this one left.
        DailyRewardManager::Initialize();
    }
}

TEST_F(DailyReward, AClaimPaysOnceAndAClockPutBackThenForwardKeepsTheStreak) {
    const auto start = Engine::Clock::Now();
    const auto first = Claim();
    EXPECT_EQ(first.kind, Kind::Money);
    EXPECT_EQ(first.money, 200);
    EXPECT_EQ(Money(), 200);
    EXPECT_EQ(DailyRewardManager::DailyRewardDayCounter(), 2);
    // A second tap on the same day pays nothing.
    EXPECT_EQ(DailyRewardManager::GetReward().money, 0);
    EXPECT_EQ(Money(), 200);

    // A check with the clock behind the last claim must refuse and also leave the claim moment and
    // the counter alone. Otherwise the 30 hours below, one whole day after the real claim, would
    // not continue at day 2.
    Engine::Clock::Set(start.AddDays(-400));
    EXPECT_FALSE(DailyRewardManager::CheckReward());
    Engine::Clock::Set(start.AddHours(30));
    ASSERT_TRUE(DailyRewardManager::CheckReward());
    EXPECT_EQ(DailyRewardManager::DailyRewardDayCounter(), 2) << "the streak the rules keep is kept";
    EXPECT_EQ(DailyRewardManager::GetReward().money, 200);
    EXPECT_EQ(Money(), 400);

    // The money is saved with the claim: a kill now loses neither.
    Relaunch();
    // Two claims of 200 each, read back after a new launch.
    EXPECT_EQ(Money(), 400);
    EXPECT_EQ(DailyRewardManager::DailyRewardDayCounter(), 3);
    EXPECT_FALSE(DailyRewardManager::CheckReward());
}

TEST_F(DailyReward, FiveDaysPayMoneyFourTimesThenALockedSkinAndStartAgain) {
    ASSERT_FALSE(GameDataManager::Hands.empty());
    std::vector<int> days;
    int rewardSkin = -1;
    for (int i = 0; i < 5; ++i) {
        // 25 hours is one whole day with an hour to spare, so each round continues the streak.
        if (i) Engine::Clock::Advance(25 * 3600.0);
        ASSERT_TRUE(DailyRewardManager::CheckReward());
        days.push_back(DailyRewardManager::DailyRewardDayCounter());
        // Read before the claim, so that the skin paid out can be compared with the one announced.
        const int skin = DailyRewardManager::SkinRewardIndex();
        const auto paid = DailyRewardManager::GetReward();
        if (i < 4) {
            EXPECT_EQ(paid.kind, Kind::Money);
            continue;
        }
        ASSERT_EQ(paid.kind, Kind::Skin);
        ASSERT_GE(skin, 0);
        rewardSkin = skin;
        EXPECT_EQ(paid.skinIndex, skin);
        const auto& hand = GameDataManager::Hands[static_cast<std::size_t>(skin)];
        EXPECT_TRUE(hand.Unlocked());
        EXPECT_TRUE(hand.Opened());
        EXPECT_NE(GameDataManager::CurrentSkinIndex(), skin) << "the reward skin is not equipped";
    }
    EXPECT_EQ(days, (std::vector<int>{1, 2, 3, 4, 5}));
    // Four days at 200 make 800; the fifth pays the skin and adds no money. The counter then goes
    // from 5 back to 1.
    EXPECT_EQ(Money(), 800);
    EXPECT_EQ(DailyRewardManager::DailyRewardDayCounter(), 1);

    // The skin counts for the daily task and is reported as a daily-reward unlock, then
    // the reward itself.
    int unlockReports = 0;
    // Adds up the amounts of the skin-unlock task alone, as other tasks may be reported too.
    for (const auto& [type, amount] : recorder.tasks) unlockReports += type == DailyTaskType::UnlockSkin ? amount : 0;
    EXPECT_EQ(unlockReports, 1);
    ASSERT_GE(recorder.analytics.size(), 2u);
    // The unlock has to come directly before the reward report, so the last two entries are read
    // in that order.
    const auto& unlock = recorder.analytics[recorder.analytics.size() - 2];
    EXPECT_EQ(unlock.name, "skin_unlock");
    EXPECT_EQ(unlock.parameters["unlock_type"], "daily_reward");
    EXPECT_EQ(unlock.parameters["skin_type"], "gloves");
    // Skin names count from 1, so index 0 is reported as "skin_1".
    EXPECT_EQ(unlock.parameters["skin_name"], "skin_" + std::to_string(rewardSkin + 1));
    const auto& reward = recorder.analytics.back();
    EXPECT_EQ(reward.name, "daily_reward");
    EXPECT_EQ(reward.parameters["reward_type"], "skin");
    EXPECT_EQ(reward.parameters["day_count"], 5);
}

TEST_F(DailyReward, DayFiveWithEverySkinOwnedPays500AsMoney) {
    for (auto& hand : GameDataManager::Hands) hand.Unlock();
    // The reward skin was already chosen at launch, so it must be chosen again now that no locked
    // skin is left.
    DailyRewardManager::InitializeSkinReward();
    EXPECT_EQ(DailyRewardManager::SkinReward(), nullptr);
    // Goes straight to day five without four claims: a last claim 25 hours ago is one whole day,
    // and a counter of 5 makes the next reward the fifth.
    SaveManager::Save<Engine::DateTime>("LastDayReward", Engine::Clock::Now().AddHours(-25));
    SaveManager::Save<int>("DailyRewardDayCounter", 5);
    DailyRewardManager::Initialize();
    const auto paid = Claim();
    EXPECT_EQ(paid.kind, Kind::SuperMoney);
    EXPECT_EQ(paid.money, 500);
    EXPECT_EQ(recorder.analytics.back().parameters["reward_type"], "money");
    EXPECT_EQ(recorder.analytics.back().parameters["day_count"], 5);
}

TEST_F(DailyReward, WithTwoLockedSkinsTheFirstIsAlwaysTheDayFiveSkin) {
    std::vector<int> locked;
    for (int i = 0; i < static_cast<int>(GameDataManager::Hands.size()); ++i)
        if (!GameDataManager::Hands[static_cast<std::size_t>(i)].Unlocked()) locked.push_back(i);
    ASSERT_GE(locked.size(), 2u);
    // Unlocks all but the last two. With five locked skins, k runs over 0, 1 and 2, and entries 3
    // and 4 stay locked. Adding 2 to k avoids subtracting from an unsigned size.
    for (std::size_t k = 0; k + 2 < locked.size(); ++k) GameDataManager::Hands[static_cast<std::size_t>(locked[k])].Unlock();
    const int first = locked[locked.size() - 2];
    // Repeated because one draw could hit the first skin by luck. An even random pick between two
    // would pass all 20 about once in a million runs.
    for (int draw = 0; draw < 20; ++draw) {
        DailyRewardManager::InitializeSkinReward();
        EXPECT_EQ(DailyRewardManager::SkinRewardIndex(), first);
    }
}

TEST_F(DailyReward, ADamagedSaveIsReportedAndStartsTheCycleAgain) {
    QuilloTest::LogCapture log;
    // The cycle has five days, so 42 cannot be a valid counter. It must be named in the log, and
    // the reward must be due at day 1 although the saved claim moment lies far ahead.
    SaveManager::Save<int>("DailyRewardDayCounter", 42);
    SaveManager::Save<Engine::DateTime>("LastDayReward", Engine::DateTime{LLONG_MAX});
    DailyRewardManager::Initialize();
    EXPECT_TRUE(log.Contains("DailyRewardDayCounter 42"));
    EXPECT_TRUE(DailyRewardManager::CheckReward());
    EXPECT_EQ(DailyRewardManager::DailyRewardDayCounter(), 1);
    // A claim moment in the future (a clock put back, or a damaged save) only delays.
    SaveManager::Save<int>("DailyRewardDayCounter", 3);
    // Here the counter is valid, so the claim moment is kept. It lies ahead of the clock, which
    // gives a negative number of days: nothing is due and a claim pays 0.
    SaveManager::Save<Engine::DateTime>("LastDayReward", *Engine::DateTime::ParseIso("2100-01-01T00:00:00"));
    DailyRewardManager::Initialize();
    EXPECT_FALSE(DailyRewardManager::CheckReward());
    EXPECT_EQ(DailyRewardManager::GetReward().money, 0);
}

}  // namespace
