// The game closed every way a player or a system closes it keeps the session's money:
// closing is the same trip to the background that saves it.
#include "app/GameProcess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

using QuilloTest::GameProcess;
using QuilloTest::HeadlessArgs;

namespace {

// The money the next start of the game shows, and what it has stored.
nlohmann::json MoneyAtNextStart(const std::string& dataDir) {
    GameProcess next(HeadlessArgs(dataDir));
    next.Send(R"({"cmd":"state"})");
    next.CloseInput();
    nlohmann::json state = next.NextReply();
    next.Wait();
    if (!state.is_object()) return nullptr;
    return {{"money", state["money"]}, {"stored", state["saves"].value("VT_CA", nlohmann::json())}};
}

// Money that only a write of the amount makes (the console's money variable): nothing but
// a trip to the background saves it.
constexpr const char* kEarn = R"({"cmd":"console","variable":"Money Amount","value":220})";

struct CloseCase {
    const char* name;
    // How the run ends once the coins are earned.
    enum Way { EndOfInput, Quit, Relaunch, Sigterm, Sigint, Sighup } way;
};

void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

class CloseKeepsMoney : public ::testing::TestWithParam<CloseCase> {};

TEST_P(CloseKeepsMoney, TheSessionsCoinsAreThereAtTheNextStart) {
    if (!std::filesystem::exists(QuilloTest::GameBinary())) GTEST_SKIP() << "the game binary is not built";
    const std::string dir = QuilloTest::TempDir(std::string("close-") + GetParam().name) + "/data";
    GameProcess game(HeadlessArgs(dir));
    ASSERT_TRUE(game.started());
    game.Send(kEarn);
    ASSERT_EQ(game.NextReply()["ok"], true);
    game.Send(R"({"cmd":"state"})");
    nlohmann::json state = game.NextReply();
    ASSERT_EQ(state["money"], 220.0);
    ASSERT_FALSE(state["saves"].contains("VT_CA")) << "earned, not yet saved: the close must save it";

    int expectedExit = 0;
    switch (GetParam().way) {
        case CloseCase::EndOfInput: game.CloseInput(); break;
        case CloseCase::Quit:
            game.Send(R"({"cmd":"quit"})");
            break;
        case CloseCase::Relaunch: {
            game.Send(R"({"cmd":"relaunch"})");
            ASSERT_EQ(game.NextReply()["ok"], true);
            game.Send(R"({"cmd":"state"})");
            const nlohmann::json after = game.NextReply();
            EXPECT_EQ(after["money"], 220.0) << "the relaunched process loads what the old one saved";
            EXPECT_EQ(after["saves"].value("VT_CA", 0.0), 220.0);
            game.CloseInput();
            break;
        }
        // A signal while the game waits for its next command.
        case CloseCase::Sigterm: game.Signal(SIGTERM), expectedExit = 128 + SIGTERM; break;
        case CloseCase::Sigint: game.Signal(SIGINT), expectedExit = 128 + SIGINT; break;
        case CloseCase::Sighup: game.Signal(SIGHUP), expectedExit = 128 + SIGHUP; break;
    }
    const int status = game.Wait();
    ASSERT_TRUE(WIFEXITED(status)) << "the game ended by itself, not killed (status " << status << ")";
    EXPECT_EQ(WEXITSTATUS(status), expectedExit);

    const nlohmann::json next = MoneyAtNextStart(dir);
    EXPECT_EQ(next["money"], 220.0);
    EXPECT_EQ(next["stored"], 220.0);
}

INSTANTIATE_TEST_SUITE_P(Ways, CloseKeepsMoney,
                         ::testing::Values(CloseCase{"EndOfInput", CloseCase::EndOfInput}, CloseCase{"Quit", CloseCase::Quit},
                                           CloseCase{"Relaunch", CloseCase::Relaunch}, CloseCase{"Sigterm", CloseCase::Sigterm},
                                           CloseCase{"Sigint", CloseCase::Sigint}, CloseCase{"Sighup", CloseCase::Sighup}),
                         [](const auto& p) { return std::string(p.param.name); });

// A script file ends the same way, and a signal that arrives while one runs stops it after
// the command that is running.
TEST(CloseKeepsMoneyScript, TheEndOfAScriptFileSavesTheMoney) {
    if (!std::filesystem::exists(QuilloTest::GameBinary())) GTEST_SKIP() << "the game binary is not built";
    const std::string dir = QuilloTest::TempDir("close-script");
    std::ofstream(dir + "/script.jsonl") << kEarn << "\n";
    std::vector<std::string> args = HeadlessArgs(dir + "/data");
    args.insert(args.end(), {"--script", dir + "/script.jsonl"});
    GameProcess game(args);
    const int status = game.Wait();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(MoneyAtNextStart(dir + "/data")["stored"], 220.0);
}

}  // namespace

namespace {

// The folder a --fresh run names on its standard error.
std::string FreshFolderIn(const std::string& stderrFile) {
    std::ifstream in(stderrFile);
    const std::string marker = "fresh data folder ";
    for (std::string line; std::getline(in, line);)
        if (const auto at = line.find(marker); at != std::string::npos) return line.substr(at + marker.size());
    return {};
}

// A fresh data folder is the run's alone: gone when the run ends, however it ends.
TEST(FreshDataFolder, IsRemovedWhenTheRunEnds) {
    if (!std::filesystem::exists(QuilloTest::GameBinary())) GTEST_SKIP() << "the game binary is not built";
    const std::string dir = QuilloTest::TempDir("fresh-folder");
    for (const bool bySignal : {false, true}) {
        SCOPED_TRACE(bySignal ? "SIGTERM" : "end of input");
        const std::string err = dir + (bySignal ? "/term.txt" : "/end.txt");
        GameProcess game({"--headless", "--fresh"}, {}, err);
        game.Send(kEarn);
        ASSERT_TRUE(game.NextReply().is_object());
        const std::string folder = FreshFolderIn(err);
        ASSERT_FALSE(folder.empty()) << "no fresh folder named";
        EXPECT_TRUE(std::filesystem::exists(folder + "/")) << folder;
        if (bySignal)
            game.Signal(SIGTERM);
        else
            game.CloseInput();
        game.Wait();
        EXPECT_FALSE(std::filesystem::exists(folder)) << folder << " was left behind";
    }
}

}  // namespace
