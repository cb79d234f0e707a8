// quillo-sandbox --overview pictures a level for its authors: from above, where the whole
// path of platforms runs up a portrait picture with the sky between them, and from the
// player's start, where the first platform fills the lower half. Run as authors run it,
// the pictures kept in artefacts/.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;  // top row first
    const unsigned char* At(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

Picture Load(const std::string& path) {
    Picture p;
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &p.width, &p.height, &channels, 4);
    if (!data) return {};
    p.rgba.assign(data, data + static_cast<std::size_t>(p.width) * p.height * 4);
    stbi_image_free(data);
    return p;
}

// The Port's sky is a pale blue: blue above red by a clear margin.
bool Sky(const unsigned char* p) { return p[2] > 180 && p[2] > p[0] + 25; }

TEST(LocationOverview, PicturesALevelFromAboveAndFromTheStart) {
    const std::string out = std::string(QUILLO_BINARY_DIR) + "/artefacts";
    const std::string cmd = std::string("\"") + QUILLO_BINARY_DIR + "/quillo-sandbox\" --overview 3 --out \"" + out + "\" > /dev/null 2>&1";
    std::filesystem::remove(out + "/level_3_top.png");
    std::filesystem::remove(out + "/level_3_start.png");
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;

    const Picture top = Load(out + "/level_3_top.png");
    ASSERT_EQ(top.width, 720);
    ASSERT_EQ(top.height, 1280);
    // Down the middle column: deck, sky, deck (two platforms with the gap between them),
    // and sky beyond both ends, so the whole location is in the frame.
    std::vector<bool> deck;
    for (int y = 0; y < top.height; ++y) {
        int solid = 0;
        for (int x = 340; x < 380; ++x) solid += Sky(top.At(x, y)) ? 0 : 1;
        deck.push_back(solid > 30);
    }
    int runs = 0;
    for (std::size_t y = 0; y < deck.size(); ++y) runs += deck[y] && (y == 0 || !deck[y - 1]) ? 1 : 0;
    EXPECT_FALSE(deck.front()) << "the location runs off the top";
    EXPECT_FALSE(deck.back()) << "the location runs off the bottom";
    EXPECT_EQ(runs, 2) << "not two platforms in a row from above";

    const Picture start = Load(out + "/level_3_start.png");
    ASSERT_EQ(start.width, 720);
    int skyTop = 0, skyBottom = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 720; x += 8) skyTop += Sky(start.At(x, y)) ? 1 : 0;
    for (int y = 1000; y < 1200; ++y)
        for (int x = 0; x < 720; x += 8) skyBottom += Sky(start.At(x, y)) ? 1 : 0;
    EXPECT_GT(skyTop, 200 * 90 * 9 / 10) << "the start view does not look out over the sky";
    EXPECT_LT(skyBottom, 200 * 90 / 10) << "the start view does not stand on the deck";
}

TEST(LocationOverview, ALevelNumberBelowOneIsRefused) {
    const std::string cmd = std::string("\"") + QUILLO_BINARY_DIR + "/quillo-sandbox\" --overview 0 > /dev/null 2>&1";
    EXPECT_NE(std::system(cmd.c_str()), 0);
}

}  // namespace
