// The game itself, in its window on Mesa: two runs on fresh data folders draw the same
// opening frame, and it is a real picture (a torn or blank frame would differ or shrink).
#include "support/Skip.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int RunGame(const std::string& dataDir, const std::string& png) {
    const std::string cmd = "SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} MESA_GLES_VERSION_OVERRIDE=3.0 '" +
                            std::string(QUILLO_BINARY_DIR) + "/quillo' --data-dir '" + dataDir + "' --clock 2026-12-22T10:00:00" +
                            " --screenshot '" + png + "' --frames 20 >/dev/null 2>&1";
    return std::system(cmd.c_str());
}
}  // namespace

TEST(GameWindow, OpeningFrameIsWholeAndRepeatable) {
    const std::string dir = QuilloTest::TempDir("game-window");
    if (!std::filesystem::exists(std::string(QUILLO_BINARY_DIR) + "/quillo")) QUILLO_SKIP_UNLESS_CI("the game binary is not built");
    ASSERT_EQ(RunGame(dir + "/a", dir + "/a.png"), 0);
    ASSERT_EQ(RunGame(dir + "/b", dir + "/b.png"), 0);
    const std::string a = ReadAll(dir + "/a.png"), b = ReadAll(dir + "/b.png");
    ASSERT_GT(a.size(), 20000u) << "the menu frame is nearly empty";
    EXPECT_TRUE(a == b) << "two runs drew different opening frames";
    std::filesystem::create_directories(std::string(QUILLO_BINARY_DIR) + "/screenshots");
    std::filesystem::copy_file(dir + "/a.png", std::string(QUILLO_BINARY_DIR) + "/screenshots/menu.png",
                               std::filesystem::copy_options::overwrite_existing);
}
