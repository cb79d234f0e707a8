// The layers of src/ as the build has them: platform <- framework <- game <- ui <- app.
// A file may include its own layer and the ones below; an include that points upward is
// reported with the file and line, so it fails the build's tests where it was written.
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::map<std::string, int>& Layers() {
    static const std::map<std::string, int> layers{{"platform", 0}, {"framework", 1}, {"game", 2}, {"ui", 3}, {"app", 4}};
    return layers;
}

std::optional<int> LayerOf(const std::string& path) {
    const auto slash = path.find('/');
    if (slash == std::string::npos) return std::nullopt;
    const auto it = Layers().find(path.substr(0, slash));
    if (it == Layers().end()) return std::nullopt;
    return it->second;
}

struct UpwardInclude {
    std::string file;  // relative to the checkout
    int line;
    std::string included;
};

// Every quoted include of a file under src/ that names a higher layer than the file's own.
std::vector<UpwardInclude> UpwardIncludes(const fs::path& src) {
    static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<UpwardInclude> found;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file()) continue;
        const std::string ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".cpp" && ext != ".c") continue;
        const std::string relative = fs::relative(entry.path(), src).generic_string();
        const std::optional<int> own = LayerOf(relative);
        if (!own) continue;
        std::ifstream in(entry.path());
        std::string text;
        for (int n = 1; std::getline(in, text); ++n) {
            std::smatch m;
            if (!std::regex_search(text, m, include)) continue;
            const std::optional<int> target = LayerOf(m[1].str());
            if (target && *target > *own) found.push_back({"src/" + relative, n, m[1].str()});
        }
    }
    return found;
}

std::string LayerName(int layer) {
    for (const auto& [name, n] : Layers())
        if (n == layer) return name;
    return "?";
}

TEST(IncludeDirection, NoFileUnderSrcIncludesAHigherLayer) {
    const fs::path src = QuilloTest::SourcePath("src");
    ASSERT_TRUE(fs::is_directory(src)) << src;
    for (const UpwardInclude& u : UpwardIncludes(src)) {
        const int own = *LayerOf(u.file.substr(4));
        ADD_FAILURE() << u.file << ":" << u.line << ": includes \"" << u.included << "\", but " << LayerName(own)
                      << " may include only its own layer and those below it (platform <- framework <- game <- ui <- app)";
    }
}

// The scan itself: a wrong include in a small tree is found with its line, and the right
// directions are left alone.
TEST(IncludeDirection, TheScanFindsAnUpwardIncludeWithItsLine) {
    const fs::path root = QuilloTest::TempDir("layers");
    struct File { const char* path; const char* text; };
    const File files[] = {
        {"game/A.cpp", "#include \"game/A.h\"\n#include \"framework/B.h\"\n\n  #  include \"ui/Screen.h\"\n"},
        {"ui/Screen.h", "#pragma once\n#include \"game/A.h\"\n#include <vector>\n"},
        {"platform/P.h", "#include \"app/Main.h\"\n"},
        {"app/Main.cpp", "#include \"ui/Screen.h\"\n#include \"platform/P.h\"\n"},
        {"game/notes.txt", "#include \"app/Main.h\"\n"},
    };
    for (const File& f : files) {
        fs::create_directories((root / f.path).parent_path());
        std::ofstream(root / f.path) << f.text;
    }
    auto found = UpwardIncludes(root);
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.file < b.file; });
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].file, "src/game/A.cpp");
    EXPECT_EQ(found[0].line, 4);
    EXPECT_EQ(found[0].included, "ui/Screen.h");
    EXPECT_EQ(found[1].file, "src/platform/P.h");
    EXPECT_EQ(found[1].line, 1);
}

}  // namespace
