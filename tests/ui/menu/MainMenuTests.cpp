/*
 * Drives the main menu through clicks, level changes and simulated time, and checks what the
 * player would see, hear and feel along with what is saved and reported. Most of the suites build
 * the whole game scene and share helpers that find menu objects by path; the location pictures are
 * tested on a menu created alone. A press goes through Run, which returns a JSON reply, and its
 * effects are then read from recorded events, analytics, saves and scene objects. Animated parts
 * are sampled once under way and again after they should have ended. Changing the level comes
 * before the menu is fetched, so that the tests work on the menu of that level.
 */
#include "framework/audio/AudioManager.h"
#include "framework/currency/GameCurrencyManager.h"
#include "framework/state/GameStateManager.h"
#include "framework/vibration/VibrationManager.h"
#include "game/builders/TextureAssets.h"
#include "game/managers/GameDataManager.h"
#include "game/session/GameManager.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/GameSceneFixture.h"
#include "ui/UiFixture.h"
#include "ui/menu/MainMenuScreen.h"

#include "platform/assets/Resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

using namespace Vantor::Scripts::Systems;
using Quillo::Scripts::Game::Managers::GameDataManager;
using Quillo::Scripts::UI::MainMenuScreen;
using State::GameState;
using State::GameStateManager;

namespace {
// The component and its objects are looked up on every call and never cached, because a relaunch
// or a level change can replace the scene and leave a kept pointer dangling.
class MainMenu : public QuilloTest::GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        GrantConsent();
    }
    MainMenuScreen* Screen() { return Object(Menu)->GetComponent<MainMenuScreen>(); }
    std::string Path(const std::string& rest) { return std::string(Menu) + "/" + rest; }
    Engine::UI::Button* ButtonAt(const std::string& rest) { return Object(Path(rest))->GetComponent<Engine::UI::Button>(); }
    // Presses by object path. The reply tells whether the press was accepted, which object was
    // touched ("ui") and which button took it ("button").
    Json Click(const std::string& rest) { return Run(R"({"cmd":"click","button":")" + Path(rest) + R"("})"); }
    Engine::Vector2 PanelSize() { return Object(Path("Settings/Panel"))->GetComponent<Engine::UI::RectTransform>()->sizeDelta(); }
    float GearAngle() { return Object(Path("Settings/Gear Button/Gear"))->transform()->localEulerAngles().z; }
    // A stand-in for a panel that arrives with later work: an object the menu can show.
    Engine::GameObject* StandIn(const std::string& name) {
        // Created under the interface and left inactive, so that a test can see the menu switch it
        // on.
        auto* go = world().CreateObject(name, Object("Game/Interface")->transform(), false);
        go->AddComponent<Engine::UI::RectTransform>();
        return go;
    }
    // Waits 0.4 s, by which time the bar is fully out and its buttons can be pressed; a click sent
    // sooner could meet a button that is not yet interactable.
    void OpenSettings() {
        ASSERT_EQ(Click("Settings/Gear Button")["ok"], true);
        Run(R"({"cmd":"advance","seconds":0.4})");
    }
};
}  // namespace

TEST_F(MainMenu, PlayStartsTheLevelSendsLevelStartAndShowsTheHud) {
    Json s = Run(R"({"cmd":"state"})");
    EXPECT_EQ(s["screens"], Json::array({"MainMenuScreen"}));
    EXPECT_TRUE(ActiveSelf("Game/Interface/Money Panel"));
    Json click = Click("Main/Play");
    ASSERT_EQ(click["ok"], true) << click.dump();
    EXPECT_EQ(click["ui"], Path("Main/Play")) << "the touch reached the Play button";
    EXPECT_EQ(Count("state", "value", "Game"), 1);
    EXPECT_EQ(Count("sfx", "clip", "KX_button"), 1) << "one press, one button sound";
    EXPECT_EQ(Count("haptic", "type", "LightImpact"), 1) << "one press, one haptic";
    // Exactly one event: a second report, or another kind of event sent by the same press, would
    // fail here before the parameters are read.
    ASSERT_EQ(analytics.size(), 1u);
    EXPECT_EQ(analytics[0].name, "level_start");
    EXPECT_EQ(analytics[0].parameters["level_number"], 1);
    EXPECT_EQ(analytics[0].parameters["level_name"], "level_1");
    EXPECT_EQ(analytics[0].parameters["level_count"], 1) << "the game was counted before the report";
    EXPECT_EQ(analytics[0].parameters["level_type"], "normal");
    s = Run(R"({"cmd":"state"})");
    EXPECT_EQ(s["gameState"], "Game");
    EXPECT_EQ(s["screens"], Json::array({"HudScreen"}));
    EXPECT_EQ(s["saves"]["TotalNumberOfGames"], 1);
    EXPECT_FALSE(ActiveSelf("Game/Interface/Money Panel")) << "no money display while playing";
}

// Level 11 has no location yet. Play keeps the player in the menu with the notice, starts no
// attempt and sends nothing, instead of an empty world that never ends; the notice goes.
// Every level has a location now, so one is damaged for this test: an overlay's malformed
// copy stands in for the shipped Location 11. The overlay comes with the launch and goes
// after the process ends, since changing it empties the asset cache that the running
// game's data points into.
class MainMenuWithABrokenLocation : public MainMenu {
protected:
    void SetUp() override {
        assetsOverlay = QuilloTest::TempDir("broken_location");
        std::filesystem::create_directories(assetsOverlay + "/Locations");
        // The children array and the outer object are never closed, so the text cannot be parsed
        // as JSON.
        std::ofstream(assetsOverlay + "/Locations/Location 11.json") << R"({"name": "Location 11", "children": [)";
        // The overlay folder must be filled and named before the base SetUp, which launches the
        // game with it.
        MainMenu::SetUp();
    }
    void TearDown() override {
        MainMenu::TearDown();
        Engine::Resources::SetOverlay("");
    }
};

TEST_F(MainMenuWithABrokenLocation, PlayOnALevelThatCouldNotBeBuiltStaysInTheMenuWithANotice) {
    {
        QuilloTest::LogCapture quiet;  // the unreadable template is logged
        // The scope closes right after the level change, so the capture covers the expected load
        // errors and nothing logged later in the test.
        SetLevel(11);
    }
    // A precondition: if the level had been built after all, the checks below would be testing an
    // ordinary start.
    ASSERT_FALSE(Quillo::Scripts::Game::Session::GameManager::IsLevelBuilt);
    EXPECT_FALSE(ActiveSelf(Path("Main/Level Error")));
    // Drops whatever was reported while the level was being set, so the list can hold nothing but
    // events caused by the press.
    analytics.clear();
    Json click = Click("Main/Play");
    ASSERT_EQ(click["ok"], true) << click.dump();
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::Menu);
    EXPECT_EQ(Count("state", "value", "Game"), 0);
    EXPECT_GE(Count("haptic", "type", "LightImpact"), 1) << "the press is still answered";
    EXPECT_TRUE(ActiveSelf(Path("Main/Level Error")));
    EXPECT_EQ(QuilloTest::TextOf(Object(Path("Main/Level Error/Label"))), "关卡载入失败");
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(analytics.empty()) << analytics.front().name;
    Json s = Run(R"({"cmd":"state"})");
    EXPECT_EQ(s["screens"], Json::array({"MainMenuScreen"}));
    // The key may be missing from the saves when no game was ever counted, so a missing key reads
    // as 0.
    EXPECT_EQ(s["saves"].value("TotalNumberOfGames", 0), 0) << "no attempt was counted";
    Run(R"({"cmd":"advance","seconds":3})");
    EXPECT_FALSE(ActiveSelf(Path("Main/Level Error")));
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::Menu);
}

// Levels at the ends of their blocks of ten: label, dots, and the HUD's two numbers.
struct LevelCase {
    int level;
    // Counted from zero within the block of ten, that is (level - 1) % 10: level 10 gives 9, level
    // 11 starts again at 0, and level 99 gives 8.
    int current;  // the dot lit as current; those before it are complete
};
class MenuLevels : public MainMenu, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(MenuLevels, LabelDotsAndHudNumbers) {
    const LevelCase c = GetParam();
    // Locations from 11 on are not authored yet: the first one stands in, so Play has a level.
    if (c.level != 1) SetLevelOn(c.level, c.level <= 10 ? "Locations/Location " + std::to_string(c.level) : "Locations/Location 1");
    MainMenuScreen* menu = Screen();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(QuilloTest::TextOf(Object(Path("Main/Level Panel/Level"))), "关卡 " + std::to_string(c.level));
    ASSERT_EQ(menu->levels.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        // For level 99 current is 8, so dots 0 to 7 take the complete colour, dot 8 the current
        // one and dot 9 the target one. At current 0 no dot is complete, and at 9 none is left as
        // a target.
        const Engine::Color want = i < c.current ? menu->completeLevelColor : i == c.current ? menu->currentLevelColor : menu->targetLevelColor;
        const Engine::Color got = menu->levels[static_cast<std::size_t>(i)]->color();
        EXPECT_TRUE(got.r == want.r && got.g == want.g && got.b == want.b && got.a == want.a) << "dot " << i + 1;
    }
    ASSERT_EQ(Run(R"({"cmd":"click","handler":"OnPlayButtonClick"})")["ok"], true);
    EXPECT_EQ(QuilloTest::TextOf(Object("Game/Interface/Hud/Progress/Current Level/Number")), std::to_string(c.level));
    EXPECT_EQ(QuilloTest::TextOf(Object("Game/Interface/Hud/Progress/Next Level/Number")), std::to_string(c.level + 1));
    // Three-digit numbers size themselves to fit their badges.
    auto* label = Object("Game/Interface/Hud/Progress/Next Level/Number")->GetComponent<Engine::UI::Text>();
    // The next level is level + 1, so 99 is the first level whose badge has to hold three digits,
    // 100.
    EXPECT_EQ(label->resizeTextForBestFit(), c.level > 98);
}

// Covers both ends of a block, 1 and 10, 11 and 20, then the first level of the third block, and
// finally the step to three digits.
INSTANTIATE_TEST_SUITE_P(Blocks, MenuLevels,
                         ::testing::Values(LevelCase{1, 0}, LevelCase{10, 9}, LevelCase{11, 0}, LevelCase{20, 9}, LevelCase{21, 0},
                                           LevelCase{99, 8}, LevelCase{120, 9}),
                         [](const auto& tp) { return "Level" + std::to_string(tp.param.level); });

TEST_F(MainMenu, TheSettingsBarOpensAndFoldsWithItsAnimations) {
    // The folded bar keeps its height of 92 and has no width; opening changes the width alone.
    EXPECT_EQ(PanelSize(), Engine::Vector2(0, 92));
    EXPECT_FALSE(ActiveSelf(Path("Settings/Panel/Vibration")));
    ASSERT_EQ(Click("Settings/Gear Button")["ok"], true);
    EXPECT_GE(Count("sfx", "clip", "KX_button"), 1);
    // Caught in the middle on purpose: the width must lie strictly between 0 and 400, which rules
    // out a bar that jumps to its end.
    Run(R"({"cmd":"advance","seconds":0.15})");
    // Under way: the buttons are out but wait for their pop before they can be pressed.
    EXPECT_TRUE(ActiveSelf(Path("Settings/Panel/Vibration")));
    EXPECT_FALSE(ButtonAt("Settings/Panel/Vibration")->interactable());
    EXPECT_GT(PanelSize().x, 0);
    EXPECT_LT(PanelSize().x, 400);
    Run(R"({"cmd":"advance","seconds":0.25})");
    EXPECT_EQ(PanelSize(), Engine::Vector2(400, 92));
    // Euler angles are read back here in the range from 0 to 360, so a turn of -90 degrees shows
    // as 270.
    EXPECT_NEAR(GearAngle(), 270, 0.5) << "turned to -90 degrees";
    for (const char* b : {"Vibration", "Sound", "Privacy Policy"}) {
        EXPECT_TRUE(ButtonAt(std::string("Settings/Panel/") + b)->interactable()) << b;
        EXPECT_NEAR(Object(Path(std::string("Settings/Panel/") + b))->transform()->localScale().x, 1, 1e-3) << b;
    }
    EXPECT_TRUE(Screen()->SettingsIsActive());

    ASSERT_EQ(Click("Settings/Gear Button")["ok"], true);
    // Checked before any time passes, so the buttons must be disabled by the press itself and not
    // at the end of the fold.
    EXPECT_FALSE(ButtonAt("Settings/Panel/Sound")->interactable()) << "folding buttons cannot be pressed";
    Run(R"({"cmd":"advance","seconds":0.45})");
    EXPECT_EQ(PanelSize(), Engine::Vector2(0, 92));
    // A full turn reported as 360 is brought back to 0.
    EXPECT_NEAR(std::fmod(GearAngle() + 360, 360), 0, 0.5);
    for (const char* b : {"Vibration", "Sound", "Privacy Policy"}) EXPECT_FALSE(ActiveSelf(Path(std::string("Settings/Panel/") + b))) << b;
    EXPECT_FALSE(Screen()->SettingsIsActive());
}

TEST_F(MainMenu, AQuickOpenAndFoldLeavesNoButtonBehind) {
    ASSERT_EQ(Click("Settings/Gear Button")["ok"], true);
    Run(R"({"cmd":"advance","seconds":0.1})");  // the pops have not finished
    ASSERT_EQ(Click("Settings/Gear Button")["ok"], true);
    // Long enough for both animations to end. A pop still running from the interrupted opening
    // would show or enable its button again after the fold, and that is what the loop looks for.
    Run(R"({"cmd":"advance","seconds":0.6})");
    for (const char* b : {"Vibration", "Sound", "Privacy Policy"}) {
        EXPECT_FALSE(ActiveSelf(Path(std::string("Settings/Panel/") + b))) << b;
        EXPECT_FALSE(ButtonAt(std::string("Settings/Panel/") + b)->interactable()) << b;
    }
    EXPECT_EQ(PanelSize(), Engine::Vector2(0, 92));
}

// The shop and the daily tasks come with later work; their buttons are shown here by hand.
struct LeaveCase {
    const char* button;
    // Whether the opened panel takes the place of the main part of the menu or lies over it.
    bool hidesMain;
};
class MenuLeaves : public MainMenu, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(MenuLeaves, OpeningAPanelFoldsTheSettingsBarFirst) {
    const LeaveCase c = GetParam();
    Engine::GameObject* panel = StandIn("Panel");
    MainMenuScreen* menu = Screen();
    menu->shopScreen = panel;
    menu->dailyTaskPanel = panel;
    Object(Path(std::string("Main/") + c.button))->SetActive(true);
    OpenSettings();
    ASSERT_TRUE(menu->SettingsIsActive());
    Json click = Click(std::string("Main/") + c.button);
    ASSERT_EQ(click["ok"], true) << click.dump();
    EXPECT_EQ(click["button"], Path(std::string("Main/") + c.button));
    // The bar counts as closed at once, while its width still needs the time below to run back to
    // zero. The buttons are disabled from the start of that fold.
    EXPECT_FALSE(menu->SettingsIsActive());
    EXPECT_FALSE(ButtonAt("Settings/Panel/Vibration")->interactable());
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(ActiveSelf(Path("Main")), !c.hidesMain);
    Run(R"({"cmd":"advance","seconds":0.45})");
    EXPECT_EQ(PanelSize(), Engine::Vector2(0, 92));
    EXPECT_FALSE(ActiveSelf(Path("Settings/Panel/Privacy Policy")));
}

INSTANTIATE_TEST_SUITE_P(Buttons, MenuLeaves, ::testing::Values(LeaveCase{"Shop", false}, LeaveCase{"Daily Tasks", true}),
                         [](const auto& tp) { return std::string(tp.param.hidesMain ? "DailyTasks" : "Shop"); });

TEST_F(MainMenu, VibrationToggleIsFeltOnlyWhenSwitchedOnAndIsSaved) {
    OpenSettings();
    ASSERT_EQ(Click("Settings/Panel/Vibration")["ok"], true);
    // The new setting has to be in force before the feedback is given: switching off then stays
    // silent in the hand and switching on is felt. The opposite order would reverse both results.
    EXPECT_EQ(Count("haptic", "type", "LightImpact"), 0) << "switched off: nothing felt";
    EXPECT_EQ(Count("sfx", "clip", "KX_button"), 1);
    EXPECT_TRUE(ActiveSelf(Path("Settings/Panel/Vibration/Off")));
    EXPECT_EQ(Run(R"({"cmd":"state"})")["saves"]["VT_V"], false);
    ASSERT_EQ(Click("Settings/Panel/Vibration")["ok"], true);
    EXPECT_EQ(Count("haptic", "type", "LightImpact"), 1) << "switched on: felt";
    EXPECT_FALSE(ActiveSelf(Path("Settings/Panel/Vibration/Off")));
}

TEST_F(MainMenu, SoundToggleIsHeardOnlyWhenSwitchedOnAndSurvivesARelaunch) {
    OpenSettings();
    ASSERT_EQ(Click("Settings/Panel/Sound")["ok"], true);
    // The gear press in OpenSettings makes a button sound as well, so this zero relies on Count
    // leaving out what an earlier command produced.
    EXPECT_EQ(Count("sfx", "clip", "KX_button"), 0) << "switched off: nothing heard";
    EXPECT_EQ(Count("haptic", "type", "LightImpact"), 1);
    EXPECT_TRUE(ActiveSelf(Path("Settings/Panel/Sound/Off")));
    // The relaunch drops the running scene and the first scene is loaded afresh, so the switch can
    // be right only if it was read from the saves. Consent and the opened bar have to be set up
    // again for the new menu.
    Relaunch();
    world().LoadSceneImmediate(0);
    EXPECT_TRUE(Audio::AudioManager::IsMuted());
    EXPECT_TRUE(ActiveSelf(Path("Settings/Panel/Sound/Off"))) << "the new menu shows the saved switch";
    GrantConsent();
    OpenSettings();
    ASSERT_EQ(Click("Settings/Panel/Sound")["ok"], true);
    EXPECT_EQ(Count("sfx", "clip", "KX_button"), 1) << "switched on: heard";
    EXPECT_FALSE(ActiveSelf(Path("Settings/Panel/Sound/Off")));
}

TEST_F(MainMenu, ThePrivacyLinkOpensTheAddressWithoutButtonFeedback) {
    OpenSettings();
    ASSERT_EQ(Click("Settings/Panel/Privacy Policy")["ok"], true);
    // The address is compared with the menu's own field, so changing it there needs no change
    // here.
    EXPECT_EQ(Count("url", "url", Screen()->privacyPolicyUrl), 1);
    EXPECT_EQ(Count("sfx", "clip", "KX_button"), 0);
    EXPECT_EQ(Count("haptic", "type", "LightImpact"), 0);
}

TEST_F(MainMenu, TheShopBadgeFollowsTheMoney) {
    const std::string badge = Path("Main/Shop/Face/Badge");
    EXPECT_FALSE(ActiveSelf(badge));
    Currency::GameCurrencyManager::SetCurrencyAmount(100000);
    // The first check ties the badge to the game's own rule. The second fixes the answer, since
    // the first would also pass if badge and rule were both wrongly false.
    EXPECT_EQ(ActiveSelf(badge), GameDataManager::CheckNotificationForShop());
    EXPECT_TRUE(ActiveSelf(badge)) << "enough money for a skin";
    Currency::GameCurrencyManager::SetCurrencyAmount(0);
    // The badge must also go when the money does, with the menu left open throughout.
    EXPECT_FALSE(ActiveSelf(badge));
}

// Level 5 is due an enemy skin offer and level 7 a rope skin offer.
struct OfferCase {
    int level;
    Quillo::Scripts::UI::SpecialSkinType type;
};
class MenuOffers : public MainMenu, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(MenuOffers, PlayOnADueLevelShowsTheOfferWhichStartsTheLevel) {
    SetLevel(GetParam().level);
    Engine::GameObject* offer = StandIn("Special Skin Panel");
    Screen()->specialSkinPanel = offer;
    std::vector<Quillo::Scripts::UI::SpecialSkinType> told;
    // The listener writes into a local list, which tells how often the offer was announced and
    // with which type.
    Screen()->OnSpecialSkinOffered.Add(Engine::HandlerKey::Token(this, 0), [&told](Quillo::Scripts::UI::SpecialSkinType t) { told.push_back(t); });
    ASSERT_EQ(Run(R"({"cmd":"click","handler":"OnPlayButtonClick"})")["ok"], true);
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::Menu) << "the offer first";
    EXPECT_TRUE(offer->activeSelf());
    EXPECT_FALSE(ActiveSelf(Path("Main")));
    EXPECT_FALSE(ActiveSelf("Game/Interface/Money Panel"));
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], GetParam().type);
    // The first press must not report the level: the start belongs to PlayGame, and a report here
    // would make two for one attempt.
    EXPECT_TRUE(analytics.empty());
    const auto buttonSounds = [] {
        // PlayGame is called directly and not through Run, so the sounds are read from the audio
        // backend's own list. That list may already hold earlier presses, hence the count before
        // and after.
        const auto& plays = static_cast<const Engine::NullAudioBackend&>(Engine::AudioBackend::Current()).plays();
        return std::count_if(plays.begin(), plays.end(), [](const auto& p) { return p.clip == "KX_button"; });
    };
    const auto pressed = buttonSounds();
    Screen()->PlayGame();  // the offer closes ("No thanks" gives no feedback of its own)
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::Game);
    EXPECT_EQ(buttonSounds(), pressed) << "starting the level is not a press: no button sound";
    ASSERT_EQ(analytics.size(), 1u);
    EXPECT_EQ(analytics[0].name, "level_start");
}

TEST_P(MenuOffers, WithoutAnOfferPanelPlayStillStartsTheLevel) {
    SetLevel(GetParam().level);
    // With no panel to show, waiting for an offer to close would keep the player in the menu for
    // good; the press has to go straight on to the level.
    Screen()->specialSkinPanel = nullptr;
    ASSERT_EQ(Run(R"({"cmd":"click","handler":"OnPlayButtonClick"})")["ok"], true);
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::Game);
    // The offer is not owed for ever: the next one is ten levels on.
    const Json saves = Run(R"({"cmd":"state"})")["saves"];
    // Each kind of skin keeps its own target: level 5 moves the enemy skin to 15, and level 7
    // moves the rope skin to 17.
    if (GetParam().type == Quillo::Scripts::UI::SpecialSkinType::EnemySkin)
        EXPECT_EQ(saves["TargetLevelForSpecialEnemySkin"], GetParam().level + 10);
    else
        EXPECT_EQ(saves["TargetLevelForSpecialRopeSkin"], GetParam().level + 10);
}

INSTANTIATE_TEST_SUITE_P(Skins, MenuOffers,
                         ::testing::Values(OfferCase{5, Quillo::Scripts::UI::SpecialSkinType::EnemySkin},
                                           OfferCase{7, Quillo::Scripts::UI::SpecialSkinType::RopeSkin}),
                         [](const auto& tp) { return "Level" + std::to_string(tp.param.level); });

// The location pictures, from a menu made on its own for each kind of location.
namespace {
struct IconCase {
    int type;  // LocationType, or a value outside it
    const char* current;
    const char* next;
};
// Uses the lighter UI fixture without a game scene, so the menu sits under "Interface" instead of
// "Game/Interface".
class MenuIcons : public QuilloTest::UiFixture, public ::testing::WithParamInterface<IconCase> {};
}  // namespace

TEST_P(MenuIcons, ThePicturesShowThisLocationAndTheNext) {
    using Quillo::Scripts::Game::Session::GameManager;
    QuilloTest::LogCapture logs;
    // Set before the menu is created, so the menu meets this type from its first frame. The cast
    // lets the table hold a number outside the enumeration.
    GameManager::LocationType = static_cast<Quillo::Scripts::Game::Locations::LocationType>(GetParam().type);
    Engine::GameObject* menu = Add("UI/MainMenu");
    ASSERT_NE(menu, nullptr);
    Frames(1);
    auto sprite = [&](const char* which) {
        return world().Find(std::string("Interface/Main Menu/Main/Level Panel/") + which + "/Picture")->GetComponent<Engine::UI::Image>()->sprite();
    };
    auto texture = [](const char* name) -> const Engine::Image* {
        // A null name stands for no picture, which lets the unknown type pass through the same
        // comparisons.
        if (!name) return nullptr;
        return Quillo::Scripts::Game::Builders::Textures::Load(std::string("Textures/") + name).value;
    };
    // Pointers are compared, not pixels, so the menu and this lookup have to receive the same
    // loaded image.
    EXPECT_EQ(sprite("Current Location"), texture(GetParam().current));
    EXPECT_EQ(sprite("Target Location"), texture(GetParam().next));
    // Known types must log no error and the unknown one exactly one.
    EXPECT_EQ(logs.Count("Error?"), GetParam().current ? 0 : 1);
    // The type is static and would otherwise carry over into later tests.
    GameManager::LocationType = Quillo::Scripts::Game::Locations::LocationType::Port;
}

// The pictures go round in a ring: after type 2 the next location is the one of type 0 again.
INSTANTIATE_TEST_SUITE_P(Locations, MenuIcons,
                         ::testing::Values(IconCase{0, "UI Port", "UI City"}, IconCase{1, "UI City", "UI Airport"},
                                           IconCase{2, "UI Airport", "UI Port"}, IconCase{7, nullptr, nullptr}),
                         [](const auto& tp) { return "Type" + std::to_string(tp.param.type); });
