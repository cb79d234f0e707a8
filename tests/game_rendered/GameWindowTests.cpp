// The game itself, in its window on Mesa: the opening frame is whole. The level behind
// the menu moves on wall-clock time, so two runs differ in detail; what must never show
// is the camera's clear colour where the sky or the interface should be (a torn frame).
#include "game/builders/TextureAssets.h"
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

// Pixels of exactly the main camera's clear colour (0.19, 0.3, 0.47), which a whole frame
// covers with sky.
int ClearColourPixels(const Engine::Image& img) {
    int n = 0;
    for (std::size_t i = 0; i + 3 < img.rgba.size(); i += 4)
        n += img.rgba[i] == 48 && img.rgba[i + 1] == 76 && img.rgba[i + 2] == 120 ? 1 : 0;
    return n;
}
}  // namespace

TEST(GameWindow, OpeningFramesAreWhole) {
    const std::string dir = QuilloTest::TempDir("game-window");
    if (!std::filesystem::exists(std::string(QUILLO_BINARY_DIR) + "/quillo")) QUILLO_SKIP_UNLESS_CI("the game binary is not built");
    for (const char* run : {"a", "b", "c"}) {
        const std::string png = dir + "/" + run + ".png";
        ASSERT_EQ(RunGame(dir + "/" + run, png), 0);
        auto img = Quillo::Scripts::Game::Builders::DecodePng(ReadAll(png), png);
        ASSERT_TRUE(img.ok()) << img.error;
        ASSERT_EQ(img.value->width, 720);
        EXPECT_LT(ClearColourPixels(*img.value), 50) << run << ": the camera's clear colour shows through (a torn frame)";
        if (std::string(run) == "a") {
            std::filesystem::create_directories(std::string(QUILLO_BINARY_DIR) + "/screenshots");
            std::filesystem::copy_file(png, std::string(QUILLO_BINARY_DIR) + "/screenshots/menu.png",
                                       std::filesystem::copy_options::overwrite_existing);
        }
    }
}
