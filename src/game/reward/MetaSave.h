#pragma once
// Saves that belong together: money with what it paid for or paid out (a skin, a claimed
// day, a completed task). Money is otherwise saved only when the application goes to the
// background, so a kill right after a purchase would keep the skin and give the money
// back, or take a reward's day and lose its money. Every such write goes through here and
// reaches the store in one transaction: all of it, or none.
#include <functional>

namespace Quillo::Scripts::Game::Reward {

class MetaSave {
public:
    // Runs `writes` (the Save calls of the non-money values) and saves the money, together.
    static void Commit(const std::function<void()>& writes);
};

}  // namespace Quillo::Scripts::Game::Reward
