// A writer process is killed with SIGKILL at random moments while it saves; after each kill
// the store must open cleanly and hold, for every key, the last value the writer was told
// was saved, or the one save that was in flight when it died.
#include "platform/store/Store.h"

#include "support/WorldFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <csignal>
#include <cstring>
#include <poll.h>
#include <random>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using Engine::Store;
using Engine::StoreOpenStatus;

namespace {

constexpr int kIntKeys = 40;
constexpr int kKeys = kIntKeys + 2;  // plus one record and one string, which are larger writes

std::string KeyName(int i) { return "counter/" + std::to_string(i); }

// Saves value n of key i; the record and string keys carry n in their contents.
bool SaveCounter(Store& s, int i, int n) {
    if (i < kIntKeys) return s.SetInt32(KeyName(i), n);
    if (i == kIntKeys) return s.SetJson(KeyName(i), {{"n", n}, {"trail", std::vector<int>(64, n)}});
    return s.SetString(KeyName(i), std::to_string(n) + ":" + std::string(1500, static_cast<char>('a' + n % 26)));
}

// The saved counter of key i, or -1 for a value that is neither absent nor well formed.
int ReadCounter(Store& s, int i) {
    if (i < kIntKeys) return s.GetInt32(KeyName(i), -1);
    if (i == kIntKeys) {
        auto j = s.GetJson(KeyName(i));
        if (!j || !j->contains("n") || !j->contains("trail")) return -1;
        const int n = (*j)["n"].get<int>();
        for (const auto& t : (*j)["trail"]) if (t.get<int>() != n) return -1;
        return (*j)["trail"].size() == 64 ? n : -1;
    }
    const std::string text = s.GetString(KeyName(i), "");
    const auto colon = text.find(':');
    if (colon == std::string::npos) return -1;
    const int n = std::atoi(text.substr(0, colon).c_str());
    return text.substr(colon + 1) == std::string(1500, static_cast<char>('a' + n % 26)) ? n : -1;
}

struct Ack { std::int32_t key, value; };

// The writer: sweeps the keys in order, raising each by one, and reports every save that
// returned. It never returns; a time limit keeps a lost child from running forever.
[[noreturn]] void Writer(const std::string& folder, int ackFd) {
    auto r = Store::Open(folder);
    if (r.status != StoreOpenStatus::Opened) _exit(3);
    std::vector<int> next(kKeys);
    for (int i = 0; i < kKeys; ++i) next[i] = ReadCounter(*r.store, i) + 1;
    const auto stop = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < stop) {
        for (int i = 0; i < kKeys; ++i) {
            if (!SaveCounter(*r.store, i, next[i])) _exit(4);
            const Ack a{i, next[i]++};
            if (::write(ackFd, &a, sizeof a) != sizeof a) _exit(5);
        }
    }
    _exit(6);
}

}  // namespace

TEST(StoreKill, EveryCommittedSaveSurvivesSigkill) {
    const std::string folder = QuilloTest::TempDir("store-kill");
    {
        auto r = Store::Open(folder);
        for (int i = 0; i < kKeys; ++i) ASSERT_TRUE(SaveCounter(*r.store, i, 0));
    }
    std::vector<int> acked(kKeys, 0);
    std::mt19937 rng(20261222);
    std::uniform_int_distribution<int> waitMs(1, 40);
    long totalAcks = 0;

    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            Writer(folder, fds[1]);
        }
        ::close(fds[1]);

        // Drain acknowledgements while waiting, so the writer never blocks on a full pipe.
        auto drain = [&](int timeoutMs) {
            pollfd p{fds[0], POLLIN, 0};
            if (::poll(&p, 1, timeoutMs) <= 0) return false;
            Ack buf[512];
            const ssize_t n = ::read(fds[0], buf, sizeof buf);
            if (n <= 0) return false;
            EXPECT_EQ(n % static_cast<ssize_t>(sizeof(Ack)), 0);
            for (ssize_t k = 0; k < n / static_cast<ssize_t>(sizeof(Ack)); ++k) {
                acked[buf[k].key] = buf[k].value;
                ++totalAcks;
            }
            return true;
        };
        // The first acknowledgement means the writer has opened the store; kill after that,
        // at a random point of its stream of saves.
        while (!drain(1000)) {
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, WNOHANG), 0) << "writer exited early with " << WEXITSTATUS(status);
        }
        const auto killAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs(rng));
        while (std::chrono::steady_clock::now() < killAt) drain(1);
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer stopped by itself with " << WEXITSTATUS(status);
        while (drain(0)) {}
        ::close(fds[0]);

        QuilloTest::LogCapture log;
        auto r = Store::Open(folder);
        ASSERT_EQ(static_cast<int>(r.status), static_cast<int>(StoreOpenStatus::Opened)) << r.message;
        EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
        int inFlight = 0;
        for (int i = 0; i < kKeys; ++i) {
            const int stored = ReadCounter(*r.store, i);
            // Killed after the commit but before the report: one key may be one ahead.
            EXPECT_TRUE(stored == acked[i] || stored == acked[i] + 1)
                << KeyName(i) << " holds " << stored << ", last acknowledged " << acked[i];
            if (stored == acked[i] + 1) {
                ++inFlight;
                acked[i] = stored;  // it is committed now; the next writer builds on it
            }
        }
        EXPECT_LE(inFlight, 1);
    }
    // The kills must have landed in the middle of real work, not before it.
    EXPECT_GT(totalAcks, 30L * kKeys);
}
