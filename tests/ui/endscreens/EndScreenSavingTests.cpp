// What the end screens pay and advance is in the store the moment it happens: a process
// killed after the pay-out keeps the coins, and one killed at any file write of a won level
// keeps the level, its location and its pay-out together.
#include "ui/endscreens/EndScreenFixture.h"
#include "framework/composition/AppProcess.h"
#include "game/data/SaveKeys.h"
#include "framework/save/SaveManager.h"
#include "framework/save/VantorSaveKeys.h"
#include "game/managers/GameDataManager.h"
#include "platform/store/Store.h"
#include "platform/store/StoreFaults.h"

#include <sys/wait.h>
#include <unistd.h>

using Engine::StoreFault;
using Quillo::Scripts::Game::Managers::GameDataManager;
using Quillo::Scripts::Game::Data::SaveKeys;
using Vantor::Scripts::Systems::Save::VantorSaveKeys;
using Vantor::Scripts::Systems::State::GameState;

namespace {

class EndScreenSaving : public QuilloTest::EndScreenTest {
protected:
    // The money as the store holds it, without the application ever going to the background.
    float StoredMoney() { return State()["saves"].value(VantorSaveKeys::CurrencyAmount, -1.f); }
};

}  // namespace

TEST_F(EndScreenSaving, EveryPayOutIsStoredWhenItIsPaid) {
    GameDataManager::ActivateRateUs(3);  // no popup before the pay-out
    adverts().SetAvailable(true);
    PlayAndEnd(GameState::LevelComplete, 2, 0);
    EXPECT_FLOAT_EQ(Money(), 70.f);
    EXPECT_FLOAT_EQ(StoredMoney(), 70.f);
    ASSERT_EQ(Click("OnGetX2ButtonClick")["ok"], true);
    EXPECT_FLOAT_EQ(StoredMoney(), 140.f);

    Advance(2.4);
    ASSERT_EQ(Click("OnNextButtonClick")["ok"], true);
    Advance(0.2);
    PlayAndEnd(GameState::LevelFailed, 3, 1);
    Advance(1.1);
    ASSERT_EQ(Click("OnNoThanksButtonClick")["ok"], true);
    EXPECT_FLOAT_EQ(Money(), 200.f);
    EXPECT_FLOAT_EQ(StoredMoney(), 200.f);

    // The process ends without a trip to the background, as a kill would end it.
    Vantor::Scripts::Systems::Save::SaveManager::Close();
    auto store = Engine::Store::Open(dataDir).store;
    EXPECT_FLOAT_EQ(store->GetFloat(VantorSaveKeys::CurrencyAmount, -1), 200.f);
}

// Each run is a child process that launches the game on the same folder, plays level 5
// and is killed before the n-th file write of its win, for n = 0, 1, ... until a run gets
// through. After every kill the level, the location and the money must belong together.
class WonLevelKill : public QuilloTest::EndScreenTest {
protected:
    void SetUp() override {}  // each child launches its own game
    void TearDown() override {}

    [[noreturn]] void WinAndDieAt(const std::string& folder, long n) {
        ::alarm(60);  // a child that hangs ends, and the test with it
        Engine::StoreFaults::Set({});  // under the store before it opens
        EndScreenTest::SetUp();
        dataDir = folder;
        Vantor::Scripts::Systems::Core::AppProcess::Launch(QuilloTest::GameSceneLaunch(folder));
        GrantConsent();
        if (GameDataManager::CurrentLevel() != level) _exit(10);
        if (Click("OnPlayButtonClick")["ok"] != true) _exit(12);  // Play's own saves are done
        Quillo::Scripts::Game::Session::GameManager::EnemiesDead = 2;
        Engine::StoreFaults::Set({StoreFault::Kill, n});
        Vantor::Scripts::Systems::State::GameStateManager::SetCurrentState(GameState::LevelComplete);
        _exit(GameDataManager::CurrentLevel() == level + 1 ? 0 : 11);
    }

    static constexpr int level = 5;
};

TEST_F(WonLevelKill, AKillAtAnyWriteOfAWinKeepsLevelLocationAndMoneyTogether) {
    const std::string folder = QuilloTest::TempDir("won-level-kill");
    {
        auto s = Engine::Store::Open(folder).store;
        s->SetInt32(SaveKeys::CurrentLevel, level);
        s->SetInt32(SaveKeys::CurrentLocationIndex, level - 1);
        s->SetBool(SaveKeys::CanShowRateUs, false);
        s->SetFloat(VantorSaveKeys::CurrencyAmount, 100);
    }
    struct Saved { int level, location; float money; };
    auto read = [&] {
        auto s = Engine::Store::Open(folder).store;
        return Saved{s->GetInt32(SaveKeys::CurrentLevel, 1), s->GetInt32(SaveKeys::CurrentLocationIndex, 0),
                     s->GetFloat(VantorSaveKeys::CurrencyAmount, 0)};
    };
    int kills = 0;
    for (long n = 0;; ++n) {
        ASSERT_LT(n, 200) << "the win never got through";
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) WinAndDieAt(folder, n);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        const Saved s = read();
        const bool before = s.level == level && s.location == level - 1 && s.money == 100.f;
        const bool after = s.level == level + 1 && s.location == level && s.money == 170.f;
        EXPECT_TRUE(before || after) << "killed at write " << n << ": level " << s.level << ", location " << s.location
                                     << ", money " << s.money;
        if (WIFEXITED(status)) {
            ASSERT_EQ(WEXITSTATUS(status), 0);
            EXPECT_TRUE(after);
            break;
        }
        ASSERT_TRUE(WIFSIGNALED(status));
        ASSERT_EQ(WTERMSIG(status), SIGKILL);
        ++kills;
        // A kill after the commit leaves the win stored: start again from before it.
        if (after) {
            auto st = Engine::Store::Open(folder).store;
            st->SetInt32(SaveKeys::CurrentLevel, level);
            st->SetInt32(SaveKeys::CurrentLocationIndex, level - 1);
            st->SetFloat(VantorSaveKeys::CurrencyAmount, 100);
        }
    }
    EXPECT_GE(kills, 2);
}
