/*
 * Runs the login reward cycle from a saved day counter and the saved time of the last claim.
 * Initialize loads both and draws the day-5 skin, so GameDataManager::Hands must be filled before
 * it. CheckReward then tells whether a claim is due and restarts a broken streak, and GetReward
 * pays, moves the counter on and saves. GetReward does not look for a broken streak itself, so
 * CheckReward has to come first.
 */
#include "game/reward/DailyRewardManager.h"

#include "framework/currency/GameCurrencyManager.h"
#include "game/data/SaveKeys.h"
#include "framework/save/SaveManager.h"
#include "game/analytics/AnalyticsEvents.h"
#include "game/managers/GameDataManager.h"
#include "game/managers/GameDataReports.h"
#include "game/reward/DayRules.h"
#include "game/reward/MetaSave.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace Quillo::Scripts::Game::Reward {

namespace {
using Managers::GameDataManager;
using Managers::GameDataReports;
using Vantor::Scripts::Systems::Currency::GameCurrencyManager;
using Quillo::Scripts::Game::Data::SaveKeys;
using Vantor::Scripts::Systems::Save::SaveManager;

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char is needed because std::tolower is undefined for negative char
    // values.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

const char* RarityName(Data::HandsRarityType r) {
    switch (r) {
        case Data::HandsRarityType::Common: return "Common";
        case Data::HandsRarityType::Rare: return "Rare";
        case Data::HandsRarityType::Epic: return "Epic";
    }
    // Reached only by a value outside the three named ones.
    return "Common";
}
}  // namespace

void DailyRewardManager::Initialize() {
    dailyRewardDayCounter = SaveManager::Load<int>(SaveKeys::DailyRewardDayCounter, 0);
    _lastDayReward = SaveManager::Load<Engine::DateTime>(SaveKeys::LastDayReward, Engine::DateTime::MinValue());
    // A damaged counter would show no picture and no marker; the next check restarts it.
    if (dailyRewardDayCounter < 0 || dailyRewardDayCounter > CycleDays) {
        Engine::Log::Error("DailyRewardManager: saved DailyRewardDayCounter " + std::to_string(dailyRewardDayCounter) +
                           " is outside 0.." + std::to_string(CycleDays) + "; the cycle starts again at day 1");
        dailyRewardDayCounter = 0;
        _lastDayReward = Engine::DateTime::MinValue();
    }
    InitializeSkinReward();
}

void DailyRewardManager::ResetStatics() {
    dailyRewardDayCounter = 0;
    _lastDayReward = Engine::DateTime::MinValue();
    skinRewardIndex = -1;
}

// Collects the indexes of the locked skins, then draws a position in that list: with locked = {2,
// 5, 7}, pick 1 gives skinRewardIndex 5. With nothing locked the index becomes -1, SkinReward
// returns null and day 5 pays money.
void DailyRewardManager::InitializeSkinReward() {
    std::vector<int> locked;
    for (int i = 0; i < static_cast<int>(GameDataManager::Hands.size()); ++i)
        if (!GameDataManager::Hands[static_cast<std::size_t>(i)].Unlocked()) locked.push_back(i);
    if (locked.empty()) {
        skinRewardIndex = -1;
        return;
    }
    const int count = static_cast<int>(locked.size());
    const int pick = count == 1 ? 0 : Engine::Random::Range(0, count - 1);
    skinRewardIndex = locked[static_cast<std::size_t>(pick)];
}

const Data::HandsData* DailyRewardManager::SkinReward() {
    if (skinRewardIndex < 0 || skinRewardIndex >= static_cast<int>(GameDataManager::Hands.size())) return nullptr;
    return &GameDataManager::Hands[static_cast<std::size_t>(skinRewardIndex)];
}

// Truncated days decide: 20 hours give 0 and nothing is due, 30 hours give 1 and the cycle goes
// on, 50 hours give 2 and it restarts. A first launch counts from MinValue, a huge gap, so it
// starts at day 1. The claim time is untouched here, so the answer stays true until GetReward is
// called.
bool DailyRewardManager::CheckReward() {
    const int d = WholeDaysSince(_lastDayReward);
    if (d <= 0) return false;
    if (d != 1 || dailyRewardDayCounter < 1) {
        dailyRewardDayCounter = 1;
        SaveManager::Save<int>(SaveKeys::DailyRewardDayCounter, dailyRewardDayCounter);
    }
    return true;
}

DailyRewardManager::Paid DailyRewardManager::GetReward() {
    // Claiming twice within a day (a second tap, a clock put back) pays nothing.
    if (WholeDaysSince(_lastDayReward) <= 0) {
        Engine::Log::Info("DailyRewardManager: no reward is due");
        return {RewardKind::Money, 0, -1};
    }
    if (dailyRewardDayCounter < 1) dailyRewardDayCounter = 1;
    // Kept aside because the counter moves on before the analytics event reports the day that was
    // paid.
    const int day = dailyRewardDayCounter;
    Paid paid;
    if (day < CycleDays) paid = GetMoneyReward(MoneyReward, RewardKind::Money);
    else if (SkinReward() && !SkinReward()->Unlocked()) paid = GetSkinReward();
    else paid = GetMoneyReward(SuperMoneyReward, RewardKind::SuperMoney);

    _lastDayReward = Engine::Clock::Now();
    // Day 4 leads to 5; day 5 would give 6, which is past CycleDays, so it wraps to 1.
    dailyRewardDayCounter = day + 1 > CycleDays ? 1 : day + 1;
    // Comes after the payment, because Commit also saves the money, which must already include the
    // reward.
    MetaSave::Commit([] {
        SaveManager::Save<Engine::DateTime>(SaveKeys::LastDayReward, _lastDayReward);
        SaveManager::Save<int>(SaveKeys::DailyRewardDayCounter, dailyRewardDayCounter);
    });

    Analytics::Daily_rewardEvent e;
    e.Reward_type = paid.kind == RewardKind::Skin ? "skin" : "money";
    e.Day_count = day;
    GameDataReports::SendAnalytics(e);
    return paid;
}

// Changes the balance only; GetReward's Commit is what saves it with the claim.
DailyRewardManager::Paid DailyRewardManager::GetMoneyReward(int amount, RewardKind kind) {
    GameCurrencyManager::SetCurrencyAmount(GameCurrencyManager::CurrencyAmount() + static_cast<float>(amount));
    return {kind, amount, -1};
}

DailyRewardManager::Paid DailyRewardManager::GetSkinReward() {
    // No range check here: GetReward calls this only after SkinReward() returned a skin, which
    // proves the index valid.
    auto& hand = GameDataManager::Hands[static_cast<std::size_t>(skinRewardIndex)];
    hand.Open();
    hand.Unlock();
    Analytics::Skin_unlockEvent e;
    e.Skin_type = "gloves";
    e.Skin_rarity = Lower(RarityName(hand.handsRarityType()));
    e.Unlock_type = "daily_reward";
    // The reported name counts from 1, so index 0 is "skin_1".
    e.Skin_name = "skin_" + std::to_string(skinRewardIndex + 1);
    GameDataReports::SendAnalytics(e);
    return {RewardKind::Skin, 0, skinRewardIndex};
}

}  // namespace Quillo::Scripts::Game::Reward
