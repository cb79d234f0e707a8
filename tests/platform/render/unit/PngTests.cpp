#include "platform/render/Renderer.h"
#include "support/WorldFixture.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_image.h>
#pragma GCC diagnostic pop

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include <sys/resource.h>

using namespace Engine;

namespace {

TEST(WritePng, WritesOpaqueRowsTopFirst) {
    Image img;
    img.Resize(2, 2);
    img.name = "tiny";
    // Bottom row red, top row blue, with the translucent alpha a render target leaves.
    const std::uint8_t px[16] = {255, 0, 0, 10, 255, 0, 0, 10, 0, 0, 255, 0, 0, 0, 255, 0};
    std::copy(px, px + 16, img.rgba.begin());
    const std::string path = QuilloTest::TempDir("png") + "/nested/dir/out.png";
    std::string error;
    ASSERT_TRUE(WritePng(img, path, error)) << error;
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));
    int w, h, n;
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(data[2], 255);   // first PNG row is the top: blue
    EXPECT_EQ(data[8], 255);   // last row red
    for (int i = 3; i < 16; i += 4) EXPECT_EQ(data[i], 255);
    stbi_image_free(data);
}

TEST(WritePng, FailuresSayWhyAndKeepTheOldFile) {
    Image empty;
    std::string error;
    EXPECT_FALSE(WritePng(empty, QuilloTest::TempDir("png") + "/e.png", error));
    EXPECT_NE(error.find("no pixels"), std::string::npos);

    Image img;
    img.Resize(4, 4);
    const std::string dir = QuilloTest::TempDir("png-blocked");
    {
        std::ofstream(dir + "/file") << "x";  // a file where a folder is needed
    }
    EXPECT_FALSE(WritePng(img, dir + "/file/shot.png", error));
    EXPECT_NE(error.find("cannot create folder"), std::string::npos) << error;

    // A target that is a folder cannot be replaced: the failure is reported, nothing lost.
    std::filesystem::create_directories(dir + "/taken.png/keep");
    EXPECT_FALSE(WritePng(img, dir + "/taken.png", error));
    EXPECT_TRUE(std::filesystem::exists(dir + "/taken.png/keep"));
    EXPECT_FALSE(std::filesystem::exists(dir + "/taken.png.part"));
}

// A write the disk refuses part way (a file-size limit here, as a full disk does) is a
// failure with the reason: no truncated picture is passed off as written, nothing is left
// half-made, and the picture already at the path stays.
TEST(WritePng, AWriteTheDiskRefusesIsAFailureAndKeepsTheOldFile) {
    const std::string path = QuilloTest::TempDir("png-full") + "/shot.png";
    Image small;
    small.Resize(2, 2);
    small.name = "old";
    std::string error;
    ASSERT_TRUE(WritePng(small, path, error)) << error;
    Image noise;
    noise.Resize(256, 256);
    noise.name = "noise";
    std::uint32_t x = 12345;
    for (auto& b : noise.rgba) b = static_cast<std::uint8_t>((x = x * 1664525u + 1013904223u) >> 24);

    std::signal(SIGXFSZ, SIG_IGN);  // the limit then fails the write instead of killing us
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit cap = before;
    cap.rlim_cur = 8192;  // the noise needs about 190 KB
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &cap), 0);
    const bool ok = WritePng(noise, path, error);
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, SIG_DFL);

    EXPECT_FALSE(ok);
    EXPECT_NE(error.find("cannot write '" + path + ".part'"), std::string::npos) << error;
    EXPECT_NE(error.find("File too large"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_NE(data, nullptr) << "the old picture was lost";
    EXPECT_EQ(w, 2);
    stbi_image_free(data);
}

}  // namespace
