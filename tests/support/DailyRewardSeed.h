#pragma once
// Most scene tests want the plain menu of a fresh game, not the first day's reward over
// it: this marks the reward as claimed at `at` in a data folder before the game opens it.
#include "platform/core/Clock.h"
#include "platform/store/Store.h"

#include <string>

namespace QuilloTest {

inline void SeedDailyRewardClaimed(const std::string& dataDir, Engine::DateTime at) {
    auto opened = Engine::Store::Open(dataDir);
    opened.store->SetDateTime("LastDayReward", at);
    opened.store->SetInt32("DailyRewardDayCounter", 2);
}

}  // namespace QuilloTest
