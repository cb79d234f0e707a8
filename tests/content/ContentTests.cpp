// The author's checks on the real assets, and on small broken copies to show that each
// kind of mistake is caught and named by file and field.
#include "content/ContentChecks.h"

#include "game/GameComponents.h"
#include "platform/assets/Resources.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {
namespace fs = std::filesystem;
using namespace QuilloTest::Content;

// Location numbers run from 1 to this value: the tests load each of them, and the replay list may
// name nothing above it.
constexpr int kLocations = 90;

// Puts each problem on its own line for failure messages, and gives the tests one string to search
// for an expected message.
std::string Joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\n";
    return s;
}

// Points the resource root at the real assets before each test. The root is shared by the whole
// program and Scratch() moves it, so it is also put back afterwards.
class ContentChecks : public QuilloTest::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        Quillo::Scripts::Game::RegisterGameComponents();
        Engine::Resources::SetRoot(QuilloTest::SourcePath("assets"));
    }
    void TearDown() override {
        // Undoes Scratch(), so that later tests do not read from a temporary folder.
        Engine::Resources::SetRoot(QuilloTest::SourcePath("assets"));
        WorldFixture::TearDown();
    }
    // A copy of the prefabs beside the given files, as the resource root.
    std::string Scratch(const std::vector<std::pair<std::string, std::string>>& files) {
        const std::string dir = QuilloTest::TempDir("content");
        // The copied prefabs let a scratch location use templates such as "Prefabs/Enemy". No
        // other real content comes along, so a location or list the test does not write is truly
        // absent.
        fs::copy(QuilloTest::SourcePath("assets/Prefabs"), dir + "/Prefabs", fs::copy_options::recursive);
        for (const auto& [name, text] : files) {
            // A name may contain folders, as "Data/Pool.json" does, and ofstream does not create
            // them.
            fs::create_directories(fs::path(dir + "/" + name).parent_path());
            std::ofstream(dir + "/" + name) << text;
        }
        // Location and replay-list checks read through this root. CheckAssetNames() takes a folder
        // instead, which is why the path is returned as well.
        Engine::Resources::SetRoot(dir);
        return dir;
    }
};

// Named by data whose prefabs are still being made (none are now). An entry that starts to
// exist fails, so the list shrinks as they land.
const std::vector<std::string> kAwaited = {};

TEST_F(ContentChecks, EveryNameOfAnAssetInTheTreeNamesOne) {
    std::vector<std::string> problems;
    for (const auto& p : CheckAssetNames(QuilloTest::SourcePath("assets"))) {
        bool awaited = false;
        // The name is matched together with its quotes, so an awaited "Prefabs/Saw" would not
        // excuse a problem about "Prefabs/Sawx".
        for (const auto& a : kAwaited) awaited = awaited || p.find("\"" + a + "\"") != std::string::npos;
        if (!awaited) problems.push_back(p);
    }
    EXPECT_TRUE(problems.empty()) << Joined(problems);
    for (const auto& a : kAwaited)
        EXPECT_FALSE(fs::exists(QuilloTest::SourcePath("assets/" + a + ".json"))) << a << " exists now: take it off the awaited list";
}

TEST_F(ContentChecks, EveryLocationHasPlatformsPathPointsAndASolutionOfItsOwnObjects) {
    for (int n = 1; n <= kLocations; ++n) {
        // An EXPECT follows, not an ASSERT, so a bad location does not hide the problems of those
        // after it.
        const auto problems = CheckLocation(n);
        EXPECT_TRUE(problems.empty()) << Joined(problems);
    }
}

TEST_F(ContentChecks, TheReplayListNamesThirtyAuthoredLocations) {
    const auto problems = CheckLocationsAfterEndGame(kLocations);
    EXPECT_TRUE(problems.empty()) << Joined(problems);
}

// "Special Rope Skins", "Data" and "Prefabs" are the folders of this scratch root, so strings
// starting with "Prefabs/" are checked. The good entry at index 0 shows that the reported index
// belongs to the broken entry.
TEST_F(ContentChecks, AMissingTemplateIsNamedByFileAndField) {
    const std::string dir = Scratch({{"Special Rope Skins/Rope Skin 1.json", R"({"ropeController": "Prefabs/Rope Lava"})"},
                                     {"Data/Pool.json", R"({"poolsSettings": [{"Original": "Prefabs/Saw"}, {"Original": "Prefabs/Sawx"}]})"}});
    const std::string all = Joined(CheckAssetNames(dir));
    EXPECT_NE(all.find("Special Rope Skins/Rope Skin 1.json: ropeController: names \"Prefabs/Rope Lava\""), std::string::npos) << all;
    EXPECT_NE(all.find("Data/Pool.json: poolsSettings[1].Original: names \"Prefabs/Sawx\""), std::string::npos) << all;
    EXPECT_EQ(all.find("poolsSettings[0]"), std::string::npos) << all;
}

TEST_F(ContentChecks, ABrokenLocationIsNamedByFileAndField) {
    // One platform without a path point; a solution naming a saw that is not there and a
    // fight point that is only a walking point.
    Scratch({{"Locations/Location 1.json", R"({"name": "Location 1",
      "components": [{"type": "LevelSolution", "fightPoints": [
         {"fightPoint": "Platform 1/Walk", "pairs": [["Platform 1/Enemy 1/Main Root/Pelvis/Spine", "Platform 1/Saw 9"]]},
         {"fightPoint": "Platform 1/Fight", "pairs": [["Platform 1/Enemy 1/Main Root/Pelvis/Spine/Armor", "Platform 1/Enemy 1"]]}]}],
      "children": [
        {"name": "Platform 1", "components": [{"type": "PlatformManager"}], "children": [
           {"name": "Walk", "components": [{"type": "PathPoint", "pathPointType": "Move"}]},
           {"name": "Fight", "components": [{"type": "PathPoint", "pathPointType": "Enemies"}]},
           {"template": "Prefabs/Enemy", "name": "Enemy 1"},
           {"name": "Kerb", "builder": "LocationScenery", "args": {"kind": "Kerb"}}]},
        {"name": "Platform 2", "components": [{"type": "PlatformManager"}]}]})"}});
    // The mistakes are all found in one call, which shows that the check goes on after the first.
    const std::string all = Joined(CheckLocation(1));
    EXPECT_NE(all.find("Locations/Location 1.json: Platform 2: a platform without a path point"), std::string::npos) << all;
    EXPECT_NE(all.find("Locations/Location 1.json: LevelSolution.fightPoints[0].fightPoint: \"Platform 1/Walk\""), std::string::npos) << all;
    EXPECT_NE(all.find("Locations/Location 1.json: LevelSolution.fightPoints[0].pairs[0][1]: \"Platform 1/Saw 9\""), std::string::npos) << all;
    // "Kerb" is a kind the builder refuses. This message reaches the report through the captured
    // error log, unlike those above, which come from inspecting the built objects.
    EXPECT_NE(all.find("Locations/Location 1.json: builder LocationScenery on"), std::string::npos) << all;
    EXPECT_NE(all.find("args.kind: \"Kerb\" is not"), std::string::npos) << all;
    // The robot has no shell: the armour named on its bone is not there either.
    EXPECT_NE(all.find("fightPoints[1].pairs[0][0]"), std::string::npos) << all;
    // The correct entries must stay out of the report: "Platform 1/Enemy 1" exists, and "Platform
    // 1/Fight" is an Enemies path point.
    EXPECT_EQ(all.find("fightPoints[1].pairs[0][1]"), std::string::npos) << all;
    EXPECT_EQ(all.find("fightPoints[1].fightPoint"), std::string::npos) << all;
}

// Only location 1 exists here, so each entry of the list [1, 2, 1, 91] meets a different case: 1
// is fine, 2 is in range but has no file, the second 1 is a repeat, and 91 is above the limit of
// 90.
TEST_F(ContentChecks, OneLocationAndAMissingFileAreEachReported) {
    Scratch({{"Locations/Location 1.json", R"({"name": "Location 1", "components": [], "children": [
        {"name": "Platform 1", "components": [{"type": "PlatformManager"}], "children": [
           {"name": "Start", "components": [{"type": "PathPoint"}]}]}]})"},
             {"LocationsAfterEndGame.json", R"({"locationsAfterEndGame": [1, 2, 1, 91]})"}});
    const std::string one = Joined(CheckLocation(1));
    EXPECT_NE(one.find("Locations/Location 1.json: 1 platforms; a location needs at least two"), std::string::npos) << one;
    EXPECT_NE(one.find("Locations/Location 1.json: LevelSolution: missing"), std::string::npos) << one;
    // Location 2 has no file, so the check stops at the failed load and returns a single line with
    // its name.
    EXPECT_NE(Joined(CheckLocation(2)).find("Location 2"), std::string::npos);
    // The limit is passed as a number and does not depend on how many locations the scratch root
    // holds.
    const std::string replay = Joined(CheckLocationsAfterEndGame(90));
    EXPECT_NE(replay.find("4 entries, not 30"), std::string::npos) << replay;
    EXPECT_NE(replay.find("locationsAfterEndGame[1]: \"Locations/Location 2\" does not load"), std::string::npos) << replay;
    EXPECT_NE(replay.find("locationsAfterEndGame[2]: 1 is named twice"), std::string::npos) << replay;
    EXPECT_NE(replay.find("locationsAfterEndGame[3]: 91 is not a location"), std::string::npos) << replay;
}

}  // namespace
