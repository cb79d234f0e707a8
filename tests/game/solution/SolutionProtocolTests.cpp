// The "solution" command as a protocol client sees it: one reply per line sent, the
// solution's own clicks and taps as events before it, and level numbers read without wrapping.
#include "game/levels/LevelFixture.h"

#include "framework/state/GameStateManager.h"

#include <gtest/gtest.h>

namespace {
using Json = nlohmann::json;
using Vantor::Scripts::Systems::State::GameState;
using Vantor::Scripts::Systems::State::GameStateManager;

class SolutionProtocol : public QuilloTest::LevelFixture {
protected:
    std::vector<Json> Replies() const {
        std::vector<Json> out;
        for (const auto& l : lines)
            if (!l.contains("event")) out.push_back(l);
        return out;
    }
};
}  // namespace

TEST_F(SolutionProtocol, TheSolutionsClicksAndTapsAreEventsAndItsOwnReplyIsTheOnlyOne) {
    Run(R"({"cmd":"advance","seconds":1.5})");
    const Json reply = Run(R"({"cmd":"solution","level":1})");
    EXPECT_EQ(reply["ok"], true) << reply.dump();
    const auto replies = Replies();
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0]["cmd"], "solution");
    EXPECT_EQ(replies[0]["won"], true);
    // Play and the taps of the level's pair went out as command events, each with its reply.
    std::vector<std::string> nested;
    for (const auto& l : lines)
        if (l.value("event", "") == "command") {
            EXPECT_FALSE(l.contains("ok"));
            EXPECT_EQ(l["reply"]["ok"], true) << l.dump();
            nested.push_back(l["command"]["cmd"]);
        }
    EXPECT_EQ(nested, (std::vector<std::string>{"click", "tap", "tap"}));
    EXPECT_EQ(lines.back(), reply) << "the reply comes last";
}

TEST_F(SolutionProtocol, LevelNumbersOutsideTheRangeAreRefusedAndNothingIsPlayed) {
    Run(R"({"cmd":"advance","seconds":1.5})");
    for (const char* level : {"4294967297", "0", "-1", "2.0", "\"1\"", "18446744073709551617"}) {
        SCOPED_TRACE(level);
        const Json r = Run(std::string(R"({"cmd":"solution","level":)") + level + "}");
        EXPECT_EQ(r["ok"], false);
        EXPECT_NE(r.value("error", std::string()).find("solution: \"level\" must be a whole number from 1 to 2147483647"), std::string::npos)
            << r.dump();
        EXPECT_EQ(GameStateManager::CurrentState(), GameState::Menu);
        EXPECT_EQ(Replies().size(), 1u);
        for (const auto& l : lines) EXPECT_NE(l.value("event", ""), "command") << "nothing was played";
    }
}

// The console's level change in the frame a level is won reloads the scene while screens
// are hiding their parts; the next frames must run on the new scene (the sanitizers watch
// for reads of the old one).
TEST_F(SolutionProtocol, SettingTheLevelFromTheConsoleRightAfterAWinLoadsThatLevel) {
    Run(R"({"cmd":"advance","seconds":1.5})");
    ASSERT_EQ(Run(R"({"cmd":"solution"})")["ok"], true);
    ASSERT_EQ(Run(R"({"cmd":"console","variable":"Level","value":3})")["ok"], true);
    EXPECT_EQ(Run(R"({"cmd":"advance","seconds":0.1})")["ok"], true);
    const Json state = Run(R"({"cmd":"state"})");
    EXPECT_EQ(state["level"], 3);
    EXPECT_EQ(state["gameState"], "Menu");
}
