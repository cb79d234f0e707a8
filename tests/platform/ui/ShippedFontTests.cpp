// The interface font comes with the game, cut to its texts: it is not read from a system
// folder, and every character a text asset shows is in it.
#include "platform/ui/Font.h"
#include "platform/ui/Utf8.h"
#include "support/WorldFixture.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace {

using Engine::UI::Font;

void Strings(const nlohmann::json& j, std::vector<std::string>& out) {
    if (j.is_string()) out.push_back(j.get<std::string>());
    else if (j.is_array() || j.is_object())
        for (const auto& v : j) Strings(v, out);
}

TEST(ShippedFont, TheInterfaceFontIsTheGamesOwnCut) {
    const std::string path = Font::DefaultPath();
    EXPECT_EQ(path.rfind("/usr/share/fonts", 0), std::string::npos) << path << " is a system folder";
    ASSERT_TRUE(std::filesystem::exists(path)) << path << " was not made by the build";
    Font* f = Font::Default();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->path(), path);
    // Latin is always there, for numbers, names and log lines.
    for (char32_t c = 0x20; c < 0x7F; ++c) EXPECT_TRUE(f->HasGlyph(c)) << "U+" << std::hex << static_cast<unsigned>(c);
    // A cut, not the whole face of the system file.
    EXPECT_FALSE(f->HasGlyph(U'龍')) << "a character no text uses";
}

// Catches a text that brings a character the build's scan missed.
TEST(ShippedFont, EveryCharacterOfTheTextAssetsIsInTheFont) {
    Font* f = Font::Default();
    ASSERT_NE(f, nullptr);
    int files = 0;
    for (const char* root : {"assets", "assets-release"}) {
        const std::filesystem::path dir = QuilloTest::SourcePath(root);
        if (!std::filesystem::exists(dir)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
            if (entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path());
            const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
            ASSERT_FALSE(j.is_discarded()) << entry.path();
            ++files;
            std::vector<std::string> texts;
            Strings(j, texts);
            std::set<char32_t> missing;
            for (const std::string& t : texts)
                for (char32_t c : Engine::UI::DecodeUtf8(t))
                    if (c >= 0x20 && !f->HasGlyph(c)) missing.insert(c);
            for (char32_t c : missing)
                ADD_FAILURE() << entry.path().string() << " shows U+" << std::hex << static_cast<unsigned>(c) << ", which the font lacks";
        }
    }
    EXPECT_GT(files, 20) << "the assets were found";
}

}  // namespace
