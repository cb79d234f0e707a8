// The lesson played through the automation protocol in the headless game: Play (once the
// first scene's cover and touch blocker have gone with consent), let the character reach
// the fight, tap the first robot. The first end's landing shows the hit
// effect where it landed and moves the hint from the robot to the hazards.
#include "scenarios/ScriptRun.h"
#include "support/Skip.h"
#include "support/WorldFixture.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The last reply to a command that names this object.
const nlohmann::json* Found(const std::vector<nlohmann::json>& lines, const std::string& path) {
    const nlohmann::json* last = nullptr;
    for (const auto& l : lines) {
        if (l.value("cmd", "") != "find") continue;
        if (l.value("path", "") == path) last = &l;
        if (l.contains("objects"))
            for (const auto& o : l["objects"])
                if (o.value("path", "") == path) last = &o;
    }
    return last;
}

TEST(LessonScript, TappingTheFirstRobotShowsTheHitAndMovesTheHintToTheHazards) {
    if (!std::filesystem::exists(std::string(QUILLO_BINARY_DIR) + "/quillo")) QUILLO_SKIP_UNLESS_CI("the game binary is not built");
    const std::string robot = "Game/Game Manager/Location 1/Platform 1/Enemy 1";
    const std::string panels = "Game/Game Manager/Location 1/Tutorial/";
    const auto lines = QuilloTest::RunScript(QuilloTest::TempDir("lesson-script"),
                                 R"({"cmd":"advance","seconds":1.5}
{"cmd":"find","component":"TutorialPanel"}
{"cmd":"click","handler":"OnPlayButtonClick"}
{"cmd":"advance","seconds":1.5}
{"cmd":"tap","object":")" + robot + R"(/Main Root/Pelvis"}
{"cmd":"advance","seconds":0.5}
{"cmd":"find","object":")" + robot + R"(/Main Root/Pelvis"}
{"cmd":"find","component":"TutorialPanel"}
{"cmd":"find","object":"Game/Vfx Manager/Hit"}
)");
    ASSERT_FALSE(lines.empty());
    for (const auto& l : lines) {
        ASSERT_TRUE(l.is_object()) << "not a JSON line";
        EXPECT_TRUE(l.value("ok", true)) << l.dump();
        if (l.value("event", "") == "log") {
            EXPECT_NE(l.value("level", ""), "error") << l.dump();
        }
    }
    // Before the tap: the hint over the robot; after it, over the hazards.
    const nlohmann::json* first = nullptr;
    for (const auto& l : lines)
        if (l.contains("objects")) {
            first = &l;
            break;
        }
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->at("objects").size(), 2u) << first->dump();
    EXPECT_TRUE(first->at("objects").at(0).at("active").get<bool>());
    EXPECT_FALSE(first->at("objects").at(1).at("active").get<bool>());
    const nlohmann::json* panel1 = Found(lines, panels + "Panel 1");
    const nlohmann::json* panel2 = Found(lines, panels + "Panel 2");
    ASSERT_TRUE(panel1 && panel2);
    EXPECT_FALSE((*panel1)["active"].get<bool>());
    EXPECT_TRUE((*panel2)["active"].get<bool>());
    // The landing effect went off on the robot.
    const nlohmann::json* hit = Found(lines, "Game/Vfx Manager/Hit");
    const nlohmann::json* pelvis = Found(lines, robot + "/Main Root/Pelvis");
    ASSERT_TRUE(hit && pelvis);
    double d2 = 0;
    for (int i = 0; i < 3; ++i) {
        const double d = (*hit)["position"][i].get<double>() - (*pelvis)["position"][i].get<double>();
        d2 += d * d;
    }
    EXPECT_LT(d2, 0.6 * 0.6) << hit->dump() << " vs " << pelvis->dump();
}

}  // namespace
