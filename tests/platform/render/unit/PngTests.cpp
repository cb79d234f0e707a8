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

#include <filesystem>
#include <fstream>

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

}  // namespace
