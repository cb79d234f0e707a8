// The game binary killed (SIGKILL) at random moments of a claim, a purchase and a task
// completion (right after the Nth line it wrote, N drawn at random, most of them around
// the claim's and the purchase's reports, which come in the middle of their saves), then
// launched again on its data folder: what was saved must add up. Money
// is 200 per claimed reward, minus 100 for the one skin bought, plus 150 for the
// completed "unlock a skin" task, whatever moment the kill came at.
#include "support/WorldFixture.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <random>
#include <string>
#include <vector>

namespace {

const char* Script = R"({"cmd":"advance","seconds":2.6}
{"cmd":"click","handler":"OnGetButtonClick"}
{"cmd":"advance","seconds":1}
{"cmd":"console","variable":"Task Type","value":"UnlockSkin"}
{"cmd":"advance","seconds":1.5}
{"cmd":"click","handler":"OnShopButtonClick"}
{"cmd":"advance","seconds":0.2}
{"cmd":"click","handler":"OnOpenRandomCommonSkinButtonClick"}
{"cmd":"advance","seconds":2}
)";

std::string Quillo() { return std::string(QUILLO_BINARY_DIR) + "/quillo"; }

// Runs the script on a fresh folder and kills the game as soon as it has written line
// `killAt` (counted from 1). Returns the lines read.
int RunAndKill(const std::string& dir, int killAt) {
    std::ofstream(dir + "/script.jsonl") << Script;
    int out[2];
    if (pipe(out) != 0) return -1;
    const std::string data = dir + "/data", script = dir + "/script.jsonl", exe = Quillo();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], 1);
        close(out[0]);
        close(out[1]);
        const int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 2);
        execl(exe.c_str(), exe.c_str(), "--headless", "--data-dir", data.c_str(), "--seed", "7", "--clock", "2026-12-22T10:00:00",
              "--script", script.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    FILE* in = fdopen(out[0], "r");
    int lines = 0;
    char buf[65536];
    while (fgets(buf, sizeof buf, in)) {
        if (std::strchr(buf, '\n')) ++lines;
        if (lines >= killAt) {
            kill(pid, SIGKILL);
            break;
        }
    }
    fclose(in);
    int status = 0;
    waitpid(pid, &status, 0);
    return lines;
}

// The saves as the next launch finds them.
nlohmann::json SavesAfterRelaunch(const std::string& dir) {
    std::ofstream(dir + "/state.jsonl") << "{\"cmd\":\"state\"}\n";
    const std::string out = dir + "/state.out";
    const std::string cmd = "'" + Quillo() + "' --headless --data-dir '" + dir + "/data' --clock 2026-12-22T10:00:30 --script '" + dir +
                            "/state.jsonl' > '" + out + "' 2>/dev/null";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream in(out);
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object() && j.value("cmd", "") == "state") return j.value("saves", nlohmann::json::object());
    }
    return nlohmann::json::object();
}

TEST(MetaKill, MoneySkinsAndTasksAgreeAfterAKillAtAnyMoment) {
    if (!std::filesystem::exists(Quillo())) GTEST_SKIP() << "the game binary is not built";
    // A whole run writes about 70 lines: the claim's report comes at about line 13, the
    // purchase's at about 38.
    std::mt19937 random(std::random_device{}());
    std::vector<int> at;
    for (int i = 0; i < 3; ++i) at.push_back(std::uniform_int_distribution<int>(11, 15)(random));
    for (int i = 0; i < 4; ++i) at.push_back(std::uniform_int_distribution<int>(36, 42)(random));
    for (int i = 0; i < 2; ++i) at.push_back(std::uniform_int_distribution<int>(1, 75)(random));
    std::vector<std::string> dirs;
    for (std::size_t i = 0; i < at.size(); ++i) dirs.push_back(QuilloTest::TempDir("meta-kill"));
    std::vector<std::future<int>> runs;
    for (std::size_t i = 0; i < at.size(); ++i) runs.push_back(std::async(std::launch::async, RunAndKill, dirs[i], at[i]));
    for (auto& r : runs) r.get();

    int claimedRuns = 0, boughtRuns = 0;
    for (std::size_t i = 0; i < at.size(); ++i) {
        SCOPED_TRACE("killed after line " + std::to_string(at[i]));
        const auto saves = SavesAfterRelaunch(dirs[i]);
        const bool claimed = saves.contains("LastDayReward") && saves["LastDayReward"] != "0001-01-01T00:00:00";
        int bought = 0;
        for (const auto& [key, value] : saves.items())
            if (key.rfind("Unlocked", 0) == 0 && key != "UnlockedClassic" && value == true) ++bought;
        const bool taskDone = saves.value("DailyTaskCompletedUnlockSkin", false);
        const float money = saves.value("VT_CA", 0.f);
        EXPECT_EQ(money, 200.f * claimed - 100.f * bought + 150.f * taskDone) << saves.dump();
        EXPECT_LE(bought, 1);
        EXPECT_EQ(taskDone, bought == 1) << "the bought skin completes the task in the same save";
        if (claimed) {
            EXPECT_EQ(saves.value("DailyRewardDayCounter", 0), 2);
        }
        if (bought) {
            const int equipped = saves.value("CurrentSkinIndex", 0);
            EXPECT_NE(equipped, 0) << "the bought skin is equipped with it";
        }
        claimedRuns += claimed;
        boughtRuns += bought;
    }
    // The kills did land on both sides of the saves.
    EXPECT_GT(claimedRuns, 0);
    EXPECT_LT(boughtRuns, static_cast<int>(at.size()));
}

}  // namespace
