/*
 * Checks the order in which managers are launched. Small dependency tables are built by hand,
 * passed through the ordering and reduced to names, so that normal, mutual and circular
 * dependencies can be compared as plain lists. The same ordering is applied to the game's real
 * declarations, and a full launch on the real assets confirms the count and both ends of that
 * order. Other tests cover how manager objects are named and that their holder outlives scene
 * loads.
 */
#include "framework/core/VantorCore.h"
#include "framework/offline/OfflineManager.h"
#include "game/managers/ManagerRegistry.h"
#include "support/WorldFixture.h"

#include <string>
#include <vector>

using Vantor::Scripts::Systems::Core::InvokeOnAppLaunch;
using Vantor::Scripts::Systems::Core::VantorCore;

namespace {
std::vector<std::string> Names(const std::vector<InvokeOnAppLaunch>& rows) {
    std::vector<std::string> out;
    for (const auto& r : rows) out.push_back(r.Manager);
    return out;
}

// Builds launch rows from name and dependency pairs. With a ran list, each row's Initialize
// appends its name there, so the list must outlive the rows; without one, Initialize stays unset
// and must not be called. The name is copied into the lambda because decl is gone once this
// function returns.
std::vector<InvokeOnAppLaunch> Rows(std::vector<std::pair<std::string, std::vector<std::string>>> decl,
                                    std::vector<std::string>* ran = nullptr) {
    std::vector<InvokeOnAppLaunch> rows;
    for (auto& [name, deps] : decl) {
        InvokeOnAppLaunch r;
        r.Manager = name;
        r.Dependencies = deps;
        if (ran) r.Initialize = [ran, name = name] { ran->push_back(name); };
        rows.push_back(r);
    }
    return rows;
}
}  // namespace

TEST(LaunchOrder, ReproducesTheDeclaredOrderOfTheGame) {
    QuilloTest::LogCapture logs;
    auto ordered = VantorCore::OrderLaunchOperations(Quillo::Scripts::Game::Managers::ManagerRegistry::Declarations());
    // The order is spelled out in full, so adding a manager or changing a dependency has to be
    // reflected here, as well as in the count of 27 further down.
    const std::vector<std::string> expected = {
        "LocalNotificationsManager", "GameDataManager", "AnalyticsManager", "DailyTasksEventsManager",
        "DailyTasksManager", "DailyRewardManager", "PubSubManager", "UpgradesManager", "StoreReviewManager",
        "ScoreManager", "VibrationManager", "PoolingManager", "OfflineManager", "GameNotificationsManager",
        "InputManager", "GraphicsManager", "FadeGameManager", "GameCurrencyManager", "CreativeManager",
        "LunarDefaultActionsAndVariables", "AudioManager", "SpecialAnalyticsManager", "AppMetricaManager",
        "AppsFlyerManager", "FacebookManager", "FirebaseAnalyticsManager", "AdvertisingManager"};
    EXPECT_EQ(Names(ordered), expected);
    EXPECT_TRUE(logs.lines().empty());
    // Every manager runs after all of its dependencies.
    for (std::size_t i = 0; i < ordered.size(); ++i)
        for (const auto& dep : ordered[i].Dependencies) {
            auto names = Names(ordered);
            // If a dependency is not in the list at all, the search ends at the list size, which
            // is never below i, so an undeclared name fails the check too.
            auto at = std::find(names.begin(), names.end(), dep) - names.begin();
            EXPECT_LT(static_cast<std::size_t>(at), i) << ordered[i].Manager << " before " << dep;
        }
}

TEST(LaunchOrder, MutualPairIsReportedOnceAndBothRun) {
    // C comes between the pair, so the scan meets the pair again after a swap.
    QuilloTest::LogCapture logs;
    std::vector<std::string> ran;
    auto rows = Rows({{"AManager", {"BManager", "CManager"}}, {"CManager", {}}, {"BManager", {"AManager"}}}, &ran);
    auto ordered = VantorCore::OrderLaunchOperations(rows);
    EXPECT_EQ(logs.Count("Reciprocal Interdependence between AManager and BManager"), 1);
    EXPECT_EQ(logs.lines().size(), 1u);
    // Ordering only sorts; nothing is initialized until the rows are called here. All three must
    // run, because a mutual pair is reported and not dropped.
    for (auto& r : ordered) r.Initialize();
    EXPECT_EQ(ran.size(), 3u);
    // AManager still waits for CManager, which has no part in the conflict. Only the dependency
    // between the pair is given up.
    EXPECT_EQ(Names(ordered), (std::vector<std::string>{"CManager", "AManager", "BManager"}));
}

TEST(LaunchOrder, MutualPairKeepsItsRelativePositions) {
    QuilloTest::LogCapture logs;
    auto ordered = VantorCore::OrderLaunchOperations(Rows({{"X", {"Y"}}, {"Y", {"X"}}}));
    EXPECT_EQ(Names(ordered), (std::vector<std::string>{"X", "Y"}));
    EXPECT_EQ(logs.Count("Reciprocal Interdependence between X and Y"), 1);
}

// A, B and C wait for each other in a ring, so no order can satisfy them. What counts is that the
// ordering ends, keeps all four rows and logs once; the resulting order and the pair named in the
// message are left open.
TEST(LaunchOrder, LongerCycleEndsAndIsReported) {
    QuilloTest::LogCapture logs;
    auto ordered = VantorCore::OrderLaunchOperations(Rows({{"A", {"B"}}, {"B", {"C"}}, {"C", {"A"}}, {"D", {}}}));
    EXPECT_EQ(ordered.size(), 4u);
    ASSERT_EQ(logs.lines().size(), 1u);
    EXPECT_NE(logs.lines()[0].text.find("Reciprocal Interdependence between "), std::string::npos);
}

TEST(LaunchOrder, FewerThanTwoEntriesAreLeftAlone) {
    EXPECT_TRUE(VantorCore::OrderLaunchOperations({}).empty());
    // A lone entry has nothing to be ordered against, so a dependency that does not exist passes
    // through unharmed.
    EXPECT_EQ(Names(VantorCore::OrderLaunchOperations(Rows({{"Only", {"Missing"}}}))), (std::vector<std::string>{"Only"}));
}

// A space goes before each capital except the first, with no special case for abbreviations:
// UIManager becomes "U I Manager". Digits get no space of their own, as in "Fade2 Game".
TEST(LaunchOrder, ObjectNamesFollowTheCapitalLetterRule) {
    const std::pair<const char*, const char*> cases[] = {
        {"AudioManagerBehaviour", "Audio Manager Behaviour"},
        {"OfflineManagerBehaviour", "Offline Manager Behaviour"},
        {"UIManager", "U I Manager"},
        {"Plain", "Plain"},
        {"Fade2Game", "Fade2 Game"},
    };
    for (auto [type, name] : cases) EXPECT_EQ(VantorCore::ObjectNameFor(type), name) << type;
}

class Holder : public QuilloTest::WorldFixture {
protected:
    // The launch core keeps static state about objects in this world, so it is reset while the
    // world still exists.
    void TearDown() override {
        VantorCore::ResetForRelaunch();
        WorldFixture::TearDown();
    }
};

TEST_F(Holder, ManagerBehaviourSitsUnderThePersistentHolder) {
    // The holder has to exist first, since the behaviour created next is placed under it.
    VantorCore::CreateManagersBehavioursHolder();
    auto* b = VantorCore::InitializeManagerBehaviour<Vantor::Scripts::Systems::Offline::OfflineManagerBehaviour>();
    EXPECT_EQ(b->gameObject()->Path(), "Systems Managers Behaviours/Offline Manager Behaviour");
    world->RegisterScene(0, [](Engine::World& w) { w.CreateObject("Scene"); });
    world->LoadSceneImmediate(0);
    // The second load replaces a scene that was itself loaded, so the holder must survive a real
    // change of scenes and not just the first load.
    world->LoadSceneImmediate(0);
    EXPECT_EQ(world->Find("Systems Managers Behaviours/Offline Manager Behaviour"), b->gameObject());
}

#include "game/GameProcessFixture.h"

class FullLaunch : public QuilloTest::GameProcessFixture {};

TEST_F(FullLaunch, LaunchesEveryManagerOnTheRealAssetsWithoutAnError) {
    QuilloTest::LogCapture logs;
    Launch();
    EXPECT_EQ(VantorCore::LaunchOrderRun().size(), 27u);
    EXPECT_EQ(VantorCore::LaunchOrderRun().front(), "LocalNotificationsManager");
    EXPECT_EQ(VantorCore::LaunchOrderRun().back(), "AdvertisingManager");
    // Only errors fail the test; lower log levels are allowed. The loop comes before the relaunch,
    // so it judges the first launch alone.
    for (const auto& l : logs.lines()) EXPECT_NE(l.level, Engine::LogLevel::Error) << l.text;
    Relaunch();
    // Still 27 and not 54: the record of the run starts over with each launch instead of growing.
    EXPECT_EQ(VantorCore::LaunchOrderRun().size(), 27u);
    EXPECT_NE(world().Find("Systems Managers Behaviours"), nullptr);
}
