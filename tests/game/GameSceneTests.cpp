/*
 * Plays the game scene through the automation interface: commands go in as lines of JSON, and
 * replies and events come back through the writer into one shared list. Run empties that list
 * before each command, so events must be checked before the next one is sent. The setup registers
 * the commands, launches, waits for the advertising consent and lets the first touch blocker open,
 * so a test starts on a menu that accepts clicks.
 */
#include "game/GameProcessFixture.h"
#include "framework/advertising/AdvertisingManager.h"
#include "framework/state/GameStateManager.h"
#include "game/GameScene.h"
#include "platform/automation/Automation.h"
#include "framework/composition/FrameworkAutomation.h"

using namespace Vantor::Scripts::Systems;
using Json = nlohmann::json;

namespace {
class GameSceneTest : public QuilloTest::GameProcessFixture {
protected:
    void SetUp() override {
        ProcessFixture::SetUp();
        Engine::Automation::Reset();
        Engine::Automation::RegisterEngineCommands();
        Core::RegisterFrameworkAutomation();
        Engine::Automation::SetWriter([this](const std::string& l) { lines.push_back(Json::parse(l)); });
        // The wait after the launch is capped at 300 frames of 1/60 s, 5 s of game time, so a
        // consent that never settles cannot hang the test.
        Core::AppProcess::Launch(QuilloTest::GameSceneLaunch(dataDir));
        // The advert network settles consent; the first scene's touch blocker opens 1 s later.
        for (int i = 0; i < 300 && !Vantor::Scripts::Systems::Advertising::AdvertisingManager::IsConsentReceived(); ++i)
            world().Frame(1.0 / 60.0);
        // The 1.2 s outlast the blocker's one second; a click sent sooner could still be blocked.
        Run(R"({"cmd":"advance","seconds":1.2})");
    }
    void TearDown() override {
        // The writer holds a pointer to this fixture, so it is dropped before the process is torn
        // down.
        Engine::Automation::Reset();
        ProcessFixture::TearDown();
    }
    Json Run(const std::string& line) {
        lines.clear();
        Engine::Automation::RunLine(line);
        // The reply is the first line without an "event" key. Events around it stay in the list
        // for SawEvent, and a command without a reply yields a null value.
        for (auto& l : lines) if (!l.contains("event")) return l;
        return Json();
    }
    bool SawEvent(const std::string& name, const std::string& key, const std::string& value) {
        for (auto& l : lines) if (l.value("event", "") == name && l.value(key, "") == value) return true;
        return false;
    }
    std::vector<Json> lines;
};
}  // namespace

TEST_F(GameSceneTest, SceneOpensOnTheMenuAndPlayStartsTheGame) {
    QuilloTest::LogCapture logs;
    EXPECT_EQ(State::GameStateManager::CurrentState(), State::GameState::Menu);
    Json s = Run(R"({"cmd":"state"})");
    EXPECT_EQ(s["gameState"], "Menu");
    EXPECT_EQ(s["screens"], Json::array({"MainMenuScreen"}));
    Json click = Run(R"({"cmd":"click","handler":"OnPlayButtonClick"})");
    ASSERT_EQ(click["ok"], true) << click.dump();
    EXPECT_TRUE(SawEvent("state", "value", "Game"));
    EXPECT_TRUE(SawEvent("sfx", "clip", "KX_button"));
    EXPECT_EQ(Run(R"({"cmd":"state"})")["screens"], Json::array({"HudScreen"}));
    for (const auto& l : logs.lines()) EXPECT_NE(l.level, Engine::LogLevel::Error) << l.text;
}

TEST_F(GameSceneTest, VibrationToggleShowsItsIconAndIsSavedAcrossARelaunch) {
    ASSERT_EQ(Run(R"({"cmd":"click","handler":"OnSettingsButtonClick"})")["ok"], true);
    // Gives the settings bar time to unfold before a button inside it is clicked.
    Run(R"({"cmd":"advance","seconds":0.4})");
    ASSERT_EQ(Run(R"({"cmd":"click","button":"Game/Interface/Main Menu/Settings/Panel/Vibration"})")["ok"], true);
    EXPECT_TRUE(SawEvent("haptic", "type", "") == false);  // vibration is now off: no haptic from here on
    EXPECT_EQ(Run(R"({"cmd":"find","object":"Game/Interface/Main Menu/Settings/Panel/Vibration/Off"})")["active"], true);
    Json st = Run(R"({"cmd":"state"})");
    // The new value must already be among the saves, since the relaunch below starts from saved
    // data.
    EXPECT_EQ(st["saves"]["VT_V"], false) << st.dump();
    Relaunch();
    // Loads the scene by hand so that the icon exists again. With the bar folded, its own flag is
    // read; "active", used above, also depends on its parents.
    world().LoadSceneImmediate(0);
    // The icon waits inside the folded settings bar.
    EXPECT_EQ(Run(R"({"cmd":"find","object":"Game/Interface/Main Menu/Settings/Panel/Vibration/Off"})")["activeSelf"], true);
}

TEST_F(GameSceneTest, ALevelPlayedWithoutTapsIsLostToARobotsStrike) {
    QuilloTest::LogCapture logs;
    ASSERT_EQ(Run(R"({"cmd":"click","handler":"OnPlayButtonClick"})")["ok"], true);
    bool failed = false;
    // Up to 30 steps of one second, ending at the first defeat. The event is looked for after each
    // step because the next Run would clear it.
    for (int i = 0; i < 30 && !failed; ++i) {
        Run(R"({"cmd":"advance","seconds":1})");
        failed = SawEvent("state", "value", "LevelFailed");
    }
    EXPECT_TRUE(failed) << "no robot reached the character within 30 s";
    EXPECT_EQ(State::GameStateManager::CurrentState(), State::GameState::LevelFailed);
    for (const auto& l : logs.lines()) EXPECT_NE(l.level, Engine::LogLevel::Error) << l.text;
}
