// Saves that belong together reach the file together or not at all: committed, rolled
// back, failed half way on a full disk, or killed at any one of the file writes a commit
// makes.
#include "platform/store/Store.h"
#include "platform/store/StoreFaults.h"

#include "support/WorldFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

using Engine::Store;
using Engine::StoreFault;
using Engine::StoreOpenStatus;
using Engine::StoreTransaction;

namespace {

constexpr int kPairKeys = 4;
std::string Key(int i) { return "together/" + std::to_string(i); }

void SaveAll(Store& s, int value) {
    for (int i = 0; i < kPairKeys; ++i) s.SetInt32(Key(i), value);
}

// Every key's value when they all agree, else -1.
int Agreed(Store& s) {
    const int first = s.GetInt32(Key(0), -2);
    for (int i = 1; i < kPairKeys; ++i)
        if (s.GetInt32(Key(i), -3) != first) return -1;
    return first;
}

std::unique_ptr<Store> Reopen(const std::string& folder) {
    auto r = Store::Open(folder);
    EXPECT_EQ(static_cast<int>(r.status), static_cast<int>(StoreOpenStatus::Opened)) << r.message;
    return std::move(r.store);
}

}  // namespace

TEST(StoreTransaction, CommitsTogetherNestsAndRollsBack) {
    const std::string folder = QuilloTest::TempDir("store-tx");
    {
        auto s = Store::Open(folder).store;
        SaveAll(*s, 1);
        {
            StoreTransaction tx(*s);
            SaveAll(*s, 2);
            EXPECT_EQ(Agreed(*s), 2);  // the transaction reads its own saves
            {
                StoreTransaction inner(*s);  // a caller that saves together inside another
                s->SetInt32(Key(0), 3);
                s->SetInt32(Key(1), 3);
                EXPECT_TRUE(inner.Commit());
            }
            s->SetInt32(Key(2), 3);
            s->SetInt32(Key(3), 3);
            EXPECT_EQ(s->transactionDepth(), 1);
        }
        EXPECT_EQ(s->transactionDepth(), 0);
        {
            StoreTransaction tx(*s);
            SaveAll(*s, 4);
            {
                StoreTransaction inner(*s);
                s->SetInt32(Key(0), 99);
                inner.Rollback();  // only the inner part is undone
            }
            EXPECT_EQ(s->GetInt32(Key(0), 0), 4);
            tx.Rollback();
        }
        EXPECT_EQ(Agreed(*s), 3);
        try {
            StoreTransaction tx(*s);
            SaveAll(*s, 5);
            s->SetInt32(Key(0), 6);
            throw std::runtime_error("a fault half way");
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(Agreed(*s), 3);
        EXPECT_EQ(s->transactionDepth(), 0);
    }
    EXPECT_EQ(Agreed(*Reopen(folder)), 3);
}

TEST(StoreTransaction, ASaveThatFailsHalfWayLeavesNoneOfTheOthers) {
    const std::string folder = QuilloTest::TempDir("store-tx-full");
    Engine::StoreFaults::Set({});
    auto s = Store::Open(folder).store;
    SaveAll(*s, 1);
    // A big value makes SQLite write pages out before the commit; the disk fills while
    // the transaction is under way.
    for (long after : {0L, 1L, 2L}) {
        SCOPED_TRACE("writes before the disk fills: " + std::to_string(after));
        QuilloTest::LogCapture log;
        StoreTransaction tx(*s);
        s->SetInt32(Key(0), 2);
        s->SetString("filler", std::string(64 * 1024, 'x'));
        Engine::StoreFaults::Set({StoreFault::DiskFull, after});
        s->SetInt32(Key(1), 2);
        s->SetString("filler2", std::string(64 * 1024, 'y'));
        s->SetInt32(Key(2), 2);
        s->SetInt32(Key(3), 2);
        EXPECT_FALSE(tx.Commit());
        Engine::StoreFaults::Clear();
        EXPECT_GT(Engine::StoreFaults::Injected(), 0);
        EXPECT_FALSE(log.lines().empty());
        EXPECT_EQ(Agreed(*s), 1);
        EXPECT_FALSE(s->Exists("filler"));
    }
    // Saving works again once there is room.
    {
        StoreTransaction tx(*s);
        SaveAll(*s, 7);
        EXPECT_TRUE(tx.Commit());
    }
    s.reset();
    EXPECT_EQ(Agreed(*Reopen(folder)), 7);
}

// The process is killed before each write, sync or truncation the transaction makes, in
// turn, until one run gets through; after every kill the keys must all agree.
TEST(StoreTransaction, AKillAtAnyWriteOfACommitLeavesAllOrNothing) {
    const std::string folder = QuilloTest::TempDir("store-tx-kill");
    {
        auto s = Store::Open(folder).store;
        SaveAll(*s, 0);
    }
    int kills = 0;
    for (long n = 0;; ++n) {
        ASSERT_LT(n, 200) << "the transaction never got through";
        const int before = Agreed(*Reopen(folder));
        ASSERT_GE(before, 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::alarm(30);  // a child that hangs ends, and the test with it
            Engine::StoreFaults::Set({});
            auto s = Store::Open(folder).store;
            Engine::StoreFaults::Set({StoreFault::Kill, n});
            {
                StoreTransaction tx(*s);
                SaveAll(*s, before + 1);
            }
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        const int after = Agreed(*Reopen(folder));
        EXPECT_TRUE(after == before || after == before + 1) << "killed at write " << n << ": keys hold " << after;
        if (WIFEXITED(status)) {
            EXPECT_EQ(WEXITSTATUS(status), 0);
            EXPECT_EQ(after, before + 1);
            break;
        }
        ASSERT_TRUE(WIFSIGNALED(status));
        ++kills;
    }
    EXPECT_GE(kills, 2);  // a commit is at least the WAL frame and its commit mark
}
