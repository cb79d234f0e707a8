#pragma once
// The five-day login reward: 200 money on days 1 to 4, a skin the player does not own on
// day 5 (500 money when every skin is owned). A day is 24 hours since the last claim; a
// gap of 48 hours or more starts the cycle again at day 1.
#include "platform/core/Clock.h"

namespace Quillo::Scripts::Game::Data { class HandsData; }

namespace Quillo::Scripts::Game::Reward {

class DailyRewardManager {
public:
    static constexpr int MoneyReward = 200;
    static constexpr int SuperMoneyReward = 500;
    static constexpr int CycleDays = 5;

    static void Initialize();
    static void ResetStatics();

    // Chooses the day-5 skin among the skins not owned (never the last of them while two
    // or more are left).
    static void InitializeSkinReward();
    // Whether a reward is due now; restarts the cycle at day 1 after a broken streak.
    static bool CheckReward();

    enum class RewardKind { Money, SuperMoney, Skin };
    struct Paid {
        RewardKind kind = RewardKind::Money;
        int money = 0;       // money added
        int skinIndex = -1;  // index in GameDataManager::Hands for a skin
    };
    // Pays the due reward and moves the cycle on; money, counter and claim time are saved
    // together. The caller plays the coins (the interface's part).
    static Paid GetReward();

    static int DailyRewardDayCounter() { return dailyRewardDayCounter; }
    static Engine::DateTime LastDayReward() { return _lastDayReward; }
    static int SkinRewardIndex() { return skinRewardIndex; }
    static const Data::HandsData* SkinReward();

private:
    static Paid GetMoneyReward(int amount, RewardKind kind);
    static Paid GetSkinReward();

    static inline int dailyRewardDayCounter = 0;
    static inline Engine::DateTime _lastDayReward = Engine::DateTime::MinValue();
    static inline int skinRewardIndex = -1;
};

}  // namespace Quillo::Scripts::Game::Reward
