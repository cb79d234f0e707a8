// A shop purchase for money through the protocol, in the real binary on a fresh data
// folder: the price is taken, one locked Common skin is owned and worn, all of it is there
// after a relaunch, and the money left short of the next price greys the button.
#include "scenarios/ScriptRun.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::json;

using QuilloTest::Replies;
bool Built() { return QuilloTest::GameBuilt(); }


// The skins owned, by their save keys.
std::vector<std::string> Owned(const Json& saves) {
    std::vector<std::string> out;
    for (auto it = saves.begin(); it != saves.end(); ++it)
        if (it.key().rfind("Unlocked", 0) == 0 && it.value() == true) out.push_back(it.key());
    return out;
}

TEST(MetaShopScript, ABuyForMoneyTakesThePriceWearsALockedCommonSkinAndSurvivesARelaunch) {
    if (!Built()) GTEST_SKIP() << "the game binary is not built";
    const std::string buy = R"({"cmd":"find","object":"Game/Interface/Shop/Common Page/Buy"})";
    const std::string shortOf = R"({"cmd":"find","object":"Game/Interface/Shop/Common Page/Buy Short"})";
    const std::string s = std::string(R"({"cmd":"advance","seconds":1.5})") + "\n" +
                          R"({"cmd":"console","variable":"Money Amount","value":150})" + "\n" + R"({"cmd":"state"})" + "\n" +
                          R"({"cmd":"click","handler":"OnShopButtonClick"})" + "\n" + R"({"cmd":"advance","seconds":0.1})" + "\n" +
                          buy + "\n" + shortOf + "\n" + R"({"cmd":"click","button":"Game/Interface/Shop/Common Page/Buy"})" + "\n" +
                          R"({"cmd":"advance","seconds":4})" + "\n" + R"({"cmd":"state"})" + "\n" + buy + "\n" + shortOf + "\n" +
                          R"({"cmd":"relaunch"})" + "\n" + R"({"cmd":"advance","seconds":1.5})" + "\n" + R"({"cmd":"state"})" + "\n";
    const auto lines = QuilloTest::RunScript(QuilloTest::TempDir("meta-shop"), s);
    const auto states = Replies(lines, "state");
    const auto finds = Replies(lines, "find");
    ASSERT_EQ(states.size(), 3u);
    ASSERT_EQ(finds.size(), 4u);
    EXPECT_TRUE(finds[0].value("active", false)) << "150 covers the first Common price (100)";
    EXPECT_FALSE(finds[1].value("active", true));

    EXPECT_FLOAT_EQ(states[0]["money"].get<float>(), 150.f);
    EXPECT_FLOAT_EQ(states[1]["money"].get<float>(), 50.f) << "the price was taken";
    const auto before = Owned(states[0]["saves"]), after = Owned(states[1]["saves"]);
    ASSERT_EQ(after.size(), before.size() + 1) << "one more skin owned";
    const int worn = states[1]["saves"].value("CurrentSkinIndex", -1);
    EXPECT_GE(worn, 1) << "a skin that was locked is worn";
    EXPECT_LE(worn, 5) << "a Common one (the list starts with the six Common skins)";
    EXPECT_FALSE(finds[2].value("active", true)) << "50 is short of the next price (200)";
    EXPECT_TRUE(finds[3].value("active", false)) << "the greyed button shows instead";

    EXPECT_FLOAT_EQ(states[2]["money"].get<float>(), 50.f);
    EXPECT_EQ(Owned(states[2]["saves"]), after);
    EXPECT_EQ(states[2]["saves"].value("CurrentSkinIndex", -1), worn);
}

}  // namespace
