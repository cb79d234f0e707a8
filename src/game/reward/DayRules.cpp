#include "game/reward/DayRules.h"

#include <cmath>

namespace Quillo::Scripts::Game::Reward {

int WholeDaysBetween(Engine::DateTime since, Engine::DateTime now) {
    // Each side to double first: the difference of two int64 tick counts can overflow.
    const double days = (static_cast<double>(now.ticks) - static_cast<double>(since.ticks)) /
                        static_cast<double>(Engine::DateTime::TicksPerDay);
    constexpr double Limit = 1e6;
    if (!(days > -Limit)) return static_cast<int>(-Limit);
    if (!(days < Limit)) return static_cast<int>(Limit);
    return static_cast<int>(std::trunc(days));
}

}  // namespace Quillo::Scripts::Game::Reward
