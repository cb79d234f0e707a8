#pragma once
// Day rules of the meta-game read the game's settable clock. A "day" is 24 hours since a
// saved moment, not a calendar day.
#include "platform/core/Clock.h"

namespace Quillo::Scripts::Game::Reward {

// Whole days from `since` to `now`, truncated toward zero; negative when the clock was put
// back before `since`. Any pair of date-times gives an answer (a damaged or far-off saved
// moment must not overflow the tick difference), clamped to ±1e6 days.
int WholeDaysBetween(Engine::DateTime since, Engine::DateTime now);

inline int WholeDaysSince(Engine::DateTime since) { return WholeDaysBetween(since, Engine::Clock::Now()); }

}  // namespace Quillo::Scripts::Game::Reward
