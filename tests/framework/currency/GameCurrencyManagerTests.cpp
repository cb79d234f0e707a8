/*
 * Checks the currency amount, the change event, saving and the short display text. Changes made
 * through the static manager are heard by a free function that records each new amount with its
 * delta, so a test can compare the whole sequence. Persistence is tested by relaunching the
 * process and reading the amount back. The display test runs without a launch and supplies its own
 * settings.
 */
#include "framework/currency/GameCurrencyManager.h"
#include "framework/save/SaveManager.h"
#include "framework/save/VantorSaveKeys.h"
#include "framework/ProcessFixture.h"

#include <utility>
#include <vector>

using namespace Vantor::Scripts::Systems;
using Currency::GameCurrencyManager;

namespace {
std::vector<std::pair<float, float>> g_changes;
void Heard(float amount, float delta) { g_changes.emplace_back(amount, delta); }

class Money : public QuilloTest::ProcessFixture {
protected:
    void SetUp() override {
        ProcessFixture::SetUp();
        Launch();
        // Cleared after the launch and before subscribing, so a test sees only the changes it
        // makes itself.
        g_changes.clear();
        GameCurrencyManager::OnGameCurrencyChange.Add(&Heard);
    }
};
}  // namespace

TEST_F(Money, ClampsAtZeroAndRaisesWithTheAppliedDelta) {
    GameCurrencyManager::SetCurrencyAmount(130);
    // From 130 the request for -20 stops at 0, so the reported delta is the applied -130 and not
    // -150. The session total follows the applied deltas: 130 - 130 + 0 = 0.
    GameCurrencyManager::SetCurrencyAmount(-20);
    GameCurrencyManager::SetCurrencyAmount(0);
    ASSERT_EQ(g_changes.size(), 3u);
    EXPECT_EQ(g_changes[0], std::make_pair(130.f, 130.f));
    EXPECT_EQ(g_changes[1], std::make_pair(0.f, -130.f));
    EXPECT_EQ(g_changes[2], std::make_pair(0.f, 0.f));  // same amount: still raised, delta 0
    EXPECT_EQ(GameCurrencyManager::SessionCurrencyAmount, 0.f);
}

TEST_F(Money, MultiplierAppliesToGainsOnly) {
    GameCurrencyManager::SetCurrencyAmount(100);
    GameCurrencyManager::CurrencyMultiplier = 2;
    // The gain of 50 is doubled, which leaves 200 and not the requested 150. The same request is
    // then a loss of 50, applied unscaled, and gives 150. The session total is 100 + 100 - 50 =
    // 150.
    GameCurrencyManager::SetCurrencyAmount(150);  // +50 becomes +100
    GameCurrencyManager::SetCurrencyAmount(150);  // -50 stays -50
    EXPECT_EQ(GameCurrencyManager::CurrencyAmount(), 150.f);
    EXPECT_EQ(GameCurrencyManager::SessionCurrencyAmount, 150.f);
}

TEST_F(Money, SavedOnlyWhenTheApplicationGoesToTheBackground) {
    GameCurrencyManager::SetCurrencyAmount(100);
    EXPECT_FALSE(Save::SaveManager::Exists(Save::VantorSaveKeys::CurrencyAmount));
    Relaunch();
    EXPECT_EQ(GameCurrencyManager::CurrencyAmount(), 0.f);  // never went to the background

    GameCurrencyManager::SetCurrencyAmount(100);
    // The pause stores 100. The later 250 exists only in memory and is lost with the relaunch.
    world().SendApplicationPause(true);
    GameCurrencyManager::SetCurrencyAmount(250);  // after the pause: not stored
    Relaunch();
    EXPECT_EQ(GameCurrencyManager::CurrencyAmount(), 100.f);
    world().SendApplicationFocus(false);
    Relaunch();
    EXPECT_EQ(GameCurrencyManager::CurrencyAmount(), 100.f);
}

TEST(MoneyDisplay, ShortFormsFollowTheDisplaySettings) {
    GameCurrencyManager::ResetStatics();
    GameCurrencyManager::SetSettings({{{"K", 1000.f}, {"M", 1000000.f}}});
    // Below the first threshold amounts are rounded, 12.5 to 13, while scaled ones are cut to one
    // decimal: 1999 / 1000 = 1.999 gives 1.9K. A threshold belongs to its own suffix, so 1000 is
    // already 1.0K. Small fractions keep one decimal, except that 0.05 shows as 0.
    const std::pair<float, const char*> cases[] = {
        {0.5f, "0.5"}, {0.05f, "0"}, {12.4f, "12"}, {12.5f, "13"}, {999.f, "999"}, {1000.f, "1.0K"},
        {1500.f, "1.5K"}, {1999.f, "1.9K"}, {2500.f, "2.5K"}, {2500000.f, "2.5M"}, {0.f, "0"},
    };
    for (auto [amount, text] : cases) EXPECT_EQ(GameCurrencyManager::GetDisplayString(amount), text) << amount;
    // With no suffixes configured, large amounts are written out in full.
    GameCurrencyManager::SetSettings({});
    EXPECT_EQ(GameCurrencyManager::GetDisplayString(2500.f), "2500");
    GameCurrencyManager::ResetStatics();
}
