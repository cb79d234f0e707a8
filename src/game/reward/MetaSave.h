#pragma once
// Saves that belong together: money with what it paid for or paid out (a skin, a claimed
// day, a completed task). Money is otherwise saved only when the application goes to the
// background, so a kill right after a purchase would keep the skin and give the money
// back, or take a reward's day and lose its money. Every such write goes through here, so
// that it can become one store transaction as soon as the store offers one.
#include <functional>

namespace Quillo::Scripts::Game::Reward {

class MetaSave {
public:
    // Runs `writes` (the Save calls of the non-money values), then saves the money.
    static void Commit(const std::function<void()>& writes);
};

}  // namespace Quillo::Scripts::Game::Reward
