#pragma once

namespace Quillo::Scripts::Game::Reward {

// The five-day login reward.
// Its launch operation is in the registry now; its behaviour comes with its own work.
class DailyRewardManager {
public:
    static void Initialize();
    static void ResetStatics();
};

}  // namespace Quillo::Scripts::Game::Reward
