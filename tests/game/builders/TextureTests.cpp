// The painted textures: present under their names, the right size, real pictures; and the
// loader's handling of broken files and paths.
#include "game/builders/TextureAssets.h"
#include "platform/assets/FieldReaders.h"
#include "game/builders/TextureRef.h"

#include "platform/assets/Resources.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

using namespace Quillo::Scripts::Game::Builders;

namespace {

// Holds the painted pictures to their sizes and measures their pixels for variety, transparency
// and colour, then tests how images are found, refused and decoded. The path arrays drive both the
// picture checks and the file count in the test that reruns the painter, so a new picture has to
// join one of them. Loader tests write small folders of their own and point the process-wide
// resource folders at them, which must be put back before other tests load anything. Images are
// handed out as shared pointers into loaded data, so some tests compare addresses.
struct PixelStats {
    double meanLuma = 0, spread = 0;
    std::size_t colours = 0;
};

// Takes two passes, since the spread is the mean distance from an average that must be known
// first. Two pixels of brightness 0 and 100 give a mean of 50 and a spread of 50. The image must
// have at least one pixel and its data must be decodable, because the code divides by the pixel
// count and indexes four bytes for each.
PixelStats Measure(const Engine::Image& img) {
    PixelStats s;
    // The cast comes before the multiplication, so the product is formed in the wider type.
    const std::size_t n = static_cast<std::size_t>(img.width) * img.height;
    std::vector<double> luma(n);
    std::set<std::uint32_t> distinct;
    const auto& px = img.Pixels();
    for (std::size_t i = 0; i < n; ++i) {
        const auto* p = &px[i * 4];
        // The usual weights for perceived brightness. They add up to 1, so the result stays within
        // 0 to 255.
        luma[i] = 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
        s.meanLuma += luma[i];
        // Packs red, green and blue into one number, so that equal keys mean equal colours: (255,
        // 0, 1) becomes 0xFF0001. Alpha is left out, so pixels differing just in transparency
        // count as one colour.
        distinct.insert(p[0] << 16 | p[1] << 8 | p[2]);
    }
    s.meanLuma /= static_cast<double>(n);
    for (double l : luma) s.spread += std::abs(l - s.meanLuma);
    s.spread /= static_cast<double>(n);
    s.colours = distinct.size();
    return s;
}

// Points the resource folders at one folder (no generated assets) while it lives.
class OnlyFolder {
public:
    // Both old folders are saved by the initialiser list, before the body overwrites them. The
    // generated folder is emptied so that a lookup cannot be answered by a painted texture of the
    // same name.
    explicit OnlyFolder(const std::string& dir)
        : root_(Engine::Resources::Root()), generated_(Engine::Resources::Generated()) {
        Engine::Resources::SetGenerated("");
        Engine::Resources::SetRoot(dir);
    }
    // Putting the folders back in the destructor covers an early return too, such as a failed
    // assertion inside the scope.
    ~OnlyFolder() {
        Engine::Resources::SetGenerated(generated_);
        Engine::Resources::SetRoot(root_);
    }
    // A copy would restore the folders a second time, possibly after someone else had changed
    // them.
    OnlyFolder(const OnlyFolder&) = delete;
    OnlyFolder& operator=(const OnlyFolder&) = delete;

private:
    std::string root_, generated_;
};

// A painted texture's file in the build's generated assets.
std::string PaintedFile(const std::string& name) { return Engine::Resources::Generated() + "/Textures/" + name; }

// Paths as the game's assets write them, without the extension. Those in this list are expected to
// be 256 pixels square and richly coloured.
const char* const kTextures[] = {
    "Textures/Robot Port",      "Textures/Robot City",      "Textures/Robot Airport",
    "Textures/Robot Dead Port", "Textures/Robot Dead City", "Textures/Robot Dead Airport",
    "Textures/Platform Port",   "Textures/Platform City",   "Textures/Platform Airport",
    "Textures/Platform Port City", "Textures/Platform Port Airport", "Textures/Platform City Port",
    "Textures/Platform City Airport",
    "Textures/Saw Blade",       "Textures/Metal",           "Textures/Wood Crate",
    "Textures/Gas Bottle",      "Textures/Barrel",
    "Textures/Fragile Crate",   "Textures/Spiked Ball",     "Textures/Hazard Stripes",
    "Textures/Trampoline Mat",  "Textures/Copper Coil",
    "Textures/Special Enemy Rust", "Textures/Special Enemy Dead Rust", "Textures/Special Enemy Preview Rust",
    "Textures/Special Enemy Camo", "Textures/Special Enemy Dead Camo", "Textures/Special Enemy Preview Camo",
    "Textures/Special Enemy Candy", "Textures/Special Enemy Dead Candy", "Textures/Special Enemy Preview Candy",
    "Textures/Special Enemy Chrome", "Textures/Special Enemy Dead Chrome", "Textures/Special Enemy Preview Chrome",
    "Textures/Special Rope Preview Fire", "Textures/Special Rope Preview Ice", "Textures/Special Rope Preview Electric",
    "Textures/Special Rope Preview Dart", "Textures/UI Card Back",
    "Textures/Hands Plate", "Textures/Hands Robot", "Textures/Hands Gold", "Textures/Hands Magma",
};
// Hand surfaces in near-neutral tones, tinted by each skin's material: quieter than a
// livery, but never flat.
const char* const kSurfaces[] = {"Textures/Hands Skin", "Textures/Hands Rubber", "Textures/Hands Knit",
                                 "Textures/Hands Leather", "Textures/Hands Circuit"};
// The sunburst behind the offer's carousel: white on a see-through ground, drawn large.
const char* const kLarge[] = {"Textures/UI Rays"};
// The shop's pictures of the hand skins: in their own folder, on a see-through ground.
const char* const kIcons[] = {"Icons/Hands Amethyst", "Icons/Hands Classic", "Icons/Hands Cobalt", "Icons/Hands Coral",
                              "Icons/Hands Ember",    "Icons/Hands Gold",    "Icons/Hands Jade",   "Icons/Hands Lemon",
                              "Icons/Hands Magma",    "Icons/Hands Mint",    "Icons/Hands Neon",   "Icons/Hands Sky",
                              "Icons/Hands Slate"};
// The main menu's location badges, smaller: they are drawn about 90 pixels wide.
const char* const kBadges[] = {"Textures/UI Port", "Textures/UI City", "Textures/UI Airport"};
// The end screens' marks: white strokes on a see-through ground, 256 pixels square.
const char* const kMarks[] = {"Textures/UI Tick", "Textures/UI Cross"};

TEST(PaintedTextures, EveryTextureIsARealSquarePicture) {
    std::vector<std::pair<const char*, int>> all;
    // Each list brings its own side length, which lets one loop check them all: 256 for textures
    // and icons, 128 for the badges.
    for (const char* path : kTextures) all.emplace_back(path, 256);
    for (const char* path : kBadges) all.emplace_back(path, 128);
    for (const char* path : kIcons) all.emplace_back(path, 256);
    for (const auto& [path, side] : all) {
        SCOPED_TRACE(path);
        auto img = Textures::Load(path);
        ASSERT_TRUE(img.ok()) << img.error;
        EXPECT_EQ(img.value->width, side);
        EXPECT_EQ(img.value->height, side);
        EXPECT_EQ(img.value->name, path);
        const PixelStats s = Measure(*img.value);
        // The two measures catch different faults. A picture in two strong tones has a large
        // spread but just two colours; a plain one with faint noise may have many colours but
        // hardly any spread.
        EXPECT_GT(s.colours, 100u) << "nearly flat";
        EXPECT_GT(s.spread, 4.0) << "nearly uniform";
    }
}

TEST(PaintedTextures, TheHandSurfacesAndTheRaysAreNotFlat) {
    for (const char* path : kSurfaces) {
        SCOPED_TRACE(path);
        auto img = Textures::Load(path);
        ASSERT_TRUE(img.ok()) << img.error;
        EXPECT_EQ(img.value->width, 256);
        const PixelStats s = Measure(*img.value);
        // Lower limits than for the full pictures, 20 colours instead of 100 and 1.5 instead of 4,
        // as these surfaces are meant to be quiet.
        EXPECT_GT(s.colours, 20u) << "flat";
        EXPECT_GT(s.spread, 1.5) << "uniform";
    }
    for (const char* path : kLarge) {
        SCOPED_TRACE(path);
        auto img = Textures::Load(path);
        ASSERT_TRUE(img.ok()) << img.error;
        ASSERT_EQ(img.value->width, 512);
        const auto& px = img.value->Pixels();
        int clear = 0, partial = 0;
        // Starts at 3 and steps by 4, so it visits the alpha byte of each pixel. Zero counts as
        // clear and 21 to 234 as partial; values near either end are left out, so slight rounding
        // does not pass for a soft ray.
        for (std::size_t i = 3; i < px.size(); i += 4) {
            clear += px[i] == 0;
            partial += px[i] > 20 && px[i] < 235;
        }
        // Of 262144 pixels, more than 52428 must be fully clear and more than 26214 partly so.
        EXPECT_GT(clear, 512 * 512 / 5) << "not see-through around the rays";
        EXPECT_GT(partial, 512 * 512 / 10) << "no soft rays";
    }
}

TEST(PaintedTextures, TheMarksAreWhiteStrokesOnASeeThroughGround) {
    for (const char* path : kMarks) {
        SCOPED_TRACE(path);
        auto img = Textures::Load(path);
        ASSERT_TRUE(img.ok()) << img.error;
        ASSERT_EQ(img.value->width, 256);
        ASSERT_EQ(img.value->height, 256);
        const auto& px = img.value->Pixels();
        int clear = 0, white = 0, partial = 0;
        for (std::size_t i = 0; i < px.size(); i += 4) {
            // The branches exclude one another, so each pixel is counted once. The last one takes
            // whatever is neither clear nor solid white, including an opaque pixel of another
            // shade.
            if (px[i + 3] == 0) ++clear;
            else if (px[i + 3] == 255 && px[i] == 255 && px[i + 1] == 255 && px[i + 2] == 255) ++white;
            else ++partial;
        }
        const int all = 256 * 256;
        // Of 65536 pixels, more than 21845 must be clear and more than 6553 solid white.
        EXPECT_GT(clear, all / 3) << "not see-through around the mark";
        EXPECT_GT(white, all / 10) << "no solid white stroke";
        EXPECT_GT(partial, 1000) << "hard edges: no soft shadow or smooth rim";
        // Byte offsets of the four corner pixels: 0 and 1020 end the first row in memory, 261120
        // and 262140 the last. Adding 3 reaches the alpha byte.
        for (int corner : {0, 255 * 4, 255 * 256 * 4, (256 * 256 - 1) * 4}) EXPECT_EQ(px[static_cast<std::size_t>(corner) + 3], 0) << "a corner is painted";
    }
}

TEST(PaintedTextures, EachLocationHasItsOwnLiveryAndADarkerDeadOne) {
    const char* kinds[] = {"Port", "City", "Airport"};
    std::vector<double> means;
    for (const char* k : kinds) {
        SCOPED_TRACE(k);
        auto live = Textures::Load(std::string("Textures/Robot ") + k);
        auto dead = Textures::Load(std::string("Textures/Robot Dead ") + k);
        ASSERT_TRUE(live.ok() && dead.ok());
        const double l = Measure(*live.value).meanLuma, d = Measure(*dead.value).meanLuma;
        // A relative limit, so it suits light and dark liveries alike: a live mean of 150 requires
        // a dead one below 90.
        EXPECT_LT(d, l * 0.6) << "the dead skin does not read as burnt";
        means.push_back(l);
    }
    // Liveries differ in colour, not only in brightness: compare mean red against blue.
    auto redMinusBlue = [](const char* path) {
        const Engine::Image& img = *Textures::Load(path).value;
        double r = 0, b = 0;
        const auto& px = img.Pixels();
        // Sums red and blue over the picture; the comma joins both additions into the loop's
        // single statement.
        for (std::size_t i = 0; i < px.size(); i += 4) r += px[i], b += px[i + 2];
        // A quarter of the byte count is the number of pixels, so the result is a mean per pixel
        // between -255 and 255: positive for a reddish picture, negative for a bluish one.
        return (r - b) / (px.size() / 4.0);
    };
    // The opposite signs separate the two liveries by hue, which their brightness alone could not
    // do.
    EXPECT_GT(redMinusBlue("Textures/Robot Port"), 60);
    EXPECT_LT(redMinusBlue("Textures/Robot City"), -20);
}

TEST(PaintedTextures, RowsRunBottomToTopAsTheRendererExpects) {
    // The port planks start with a dark gap at the top edge of the picture, which is the
    // last row in memory; the bottom edge is a plank's lit side.
    const Engine::Image& img = *Textures::Load("Textures/Platform Port").value;
    // Counts the pixels of one memory row whose red value is below 100. Red alone is enough to
    // tell the gap from the plank.
    auto darkAt = [&](int y) {
        int n = 0;
        for (int x = 0; x < img.width; ++x) n += img.Pixels()[(static_cast<std::size_t>(y) * img.width + x) * 4] < 100;
        return n;
    };
    // For a width of 256, at least 249 pixels of the last row must be dark and at most 11 of the
    // first. A picture stored top row first would swap the two counts and fail both checks.
    EXPECT_GT(darkAt(img.height - 1), img.width - 8) << "the picture's top row is not last in memory";
    EXPECT_LT(darkAt(0), 12);
}

TEST(TextureLoader, BrokenFilesAndBadPathsAreRefusedWithTheirNames) {
    const std::string dir = QuilloTest::TempDir("textures-broken");
    std::filesystem::create_directories(dir + "/Textures");
    // Begins with the true PNG signature and goes on with plain text, so recognising the first
    // bytes is not enough to accept it.
    std::ofstream(dir + "/Textures/Broken.png", std::ios::binary) << "\x89PNG\r\n\x1a\n not really";
    Engine::Result<const Engine::Image*> broken, missing, escape, absolute;
    {
        // The folders are redirected for the four loads alone. The results are read after the
        // scope ends, so each has to carry its own error text.
        OnlyFolder only(dir);
        broken = Textures::Load("Textures/Broken");
        missing = Textures::Load("Textures/Absent");
        escape = Textures::Load("../Textures/Broken");
        // This path leads to a file that does exist, so the refusal must come from its being
        // absolute and not from a failed search.
        absolute = Textures::Load(dir + "/Textures/Broken");
    }

    EXPECT_FALSE(broken.ok());
    EXPECT_NE(broken.error.find("Textures/Broken.png: not a readable PNG"), std::string::npos) << broken.error;
    EXPECT_FALSE(missing.ok());
    // The message gives the name asked for, the file tried and the folder searched. With the
    // generated folder emptied, the temporary one is the only one listed.
    EXPECT_NE(missing.error.find("Textures: no asset \"Textures/Absent\" (looked for Textures/Absent.png in \"" + dir + "\")"),
              std::string::npos) << missing.error;
    EXPECT_FALSE(escape.ok());
    EXPECT_NE(escape.error.find("Textures: asset path \"../Textures/Broken\" may not contain"), std::string::npos) << escape.error;
    EXPECT_FALSE(absolute.ok());
    EXPECT_NE(absolute.error.find("Textures: asset path \"" + dir + "/Textures/Broken\" must be relative"), std::string::npos)
        << absolute.error;
}

// Loading reads only the header: the pixels are decoded when first asked for, once, and
// a file whose header is fine but whose data is not ends up with no pixels (the renderer
// then draws it untextured and says so) instead of failing the level that names it.
TEST(TextureLoader, PixelsAreDecodedOnFirstUseOnly) {
    const std::string dir = QuilloTest::TempDir("textures-deferred");
    std::filesystem::create_directories(dir + "/Textures");
    // Worked out before the redirection below, which empties the generated folder this path is
    // built from.
    const std::string metal = PaintedFile("Metal.png");
    // Its own name: the painted Metal may already be loaded (and decoded) in this process.
    std::filesystem::copy_file(metal, dir + "/Textures/Deferred Metal.png", std::filesystem::copy_options::overwrite_existing);
    std::string bytes;
    {
        // Read in binary mode, since the same bytes are later cut short and also decoded for
        // comparison.
        std::ifstream in(metal, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The header and the first chunk survive; the picture data is cut short.
    std::ofstream(dir + "/Textures/Cut.png", std::ios::binary) << bytes.substr(0, 60);
    // Declared outside the scope because the images are examined after the folders are restored.
    // The deferred decode therefore has to work although the root no longer points at the folder
    // the file came from.
    Engine::Result<const Engine::Image*> good, cut;
    {
        OnlyFolder only(dir);
        good = Textures::Load("Textures/Deferred Metal");
        cut = Textures::Load("Textures/Cut");
    }

    ASSERT_TRUE(good.ok()) << good.error;
    // These checks must come before the first call for pixels, which ends the deferred state. The
    // width is known already because the header has been read.
    EXPECT_TRUE(good.value->deferred());
    EXPECT_EQ(good.value->width, 256);
    EXPECT_TRUE(good.value->rgba.empty());
    // Decodes the same bytes at once, as a reference for the deferred result.
    const auto decoded = DecodePng(bytes, "Metal.png");
    ASSERT_TRUE(decoded.ok());
    EXPECT_TRUE(good.value->Pixels() == decoded.value->rgba) << "deferred pixels differ from an eager decode";
    EXPECT_FALSE(good.value->deferred());

    // The load succeeds and reports a width, yet the pixels come back empty. Code that indexes
    // pixels must therefore check for that, as a good result does not promise any.
    ASSERT_TRUE(cut.ok()) << cut.error;
    EXPECT_EQ(cut.value->width, 256);
    EXPECT_TRUE(cut.value->Pixels().empty());
}

TEST(TextureLoader, ResourcesReadPngAssetsUnderTheRoot) {
    const std::string dir = QuilloTest::TempDir("textures-resources");
    std::filesystem::create_directories(dir + "/Art");
    std::filesystem::copy_file(PaintedFile("Metal.png"), dir + "/Art/Metal.png",
                               std::filesystem::copy_options::overwrite_existing);
    // Has a PNG name but no PNG signature, so it is found and then refused.
    std::ofstream(dir + "/Art/Bad.png", std::ios::binary) << "nope";
    // Saved and restored by hand. No assertion may stand between the two calls, because its early
    // return would leave the root on the temporary folder for later tests; the checks wait until
    // the old root is back.
    const std::string old = Engine::Resources::Root();
    Engine::Resources::SetRoot(dir);
    auto good = Engine::Resources::Load<Engine::Image>("Art/Metal");
    auto bad = Engine::Resources::Load<Engine::Image>("Art/Bad");
    // Read through the result only if the load succeeded, with fallbacks that make the later
    // comparisons fail instead of dereferencing a missing image.
    const int w = good.ok() ? good.value->width : 0;
    const std::string name = good.ok() ? good.value->name : "";
    Engine::Resources::SetRoot(old);
    EXPECT_TRUE(good.ok()) << good.error;
    EXPECT_EQ(w, 256);
    EXPECT_EQ(name, "Art/Metal");
    EXPECT_FALSE(bad.ok());
    EXPECT_NE(bad.error.find("Art/Bad.png"), std::string::npos) << bad.error;
}

}  // namespace

namespace {

// The painter is run by the build; run again it must write the very same bytes, or every
// build would rewrite (and re-upload) the textures.
TEST(PaintedTextures, ThePainterWritesTheSameBytesEveryRun) {
    const std::string tool = QuilloTest::BinaryPath("quillo_textures");
    // The painter is a separate program, so where it has not been built the test is skipped and
    // not failed.
    if (!std::filesystem::exists(tool)) GTEST_SKIP() << "no painter at " << tool;
    const std::string dir = QuilloTest::TempDir("textures-again");
    // Both paths are quoted for the shell, as either may contain spaces. A non-zero status ends
    // the test before any files are compared.
    ASSERT_EQ(std::system(("\"" + tool + "\" \"" + dir + "\"").c_str()), 0);
    auto bytes = [](const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    int compared = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir)) {
        // The recursive walk also yields the folders themselves, which have no bytes to compare.
        if (!e.is_regular_file()) continue;
        // The folder given stands for "Textures"; pictures of another folder are in a
        // folder of that name inside it.
        const std::string name = std::filesystem::relative(e.path(), dir).generic_string();
        SCOPED_TRACE(name);
        // A name without a slash belongs to the Textures folder, so "Metal.png" is compared with
        // "Textures/Metal.png". One with a folder keeps it: "Icons/Hands Gold.png" is looked up
        // directly under the generated root.
        const std::string built = name.find('/') == std::string::npos ? PaintedFile(name) : Engine::Resources::Generated() + "/" + name;
        ASSERT_TRUE(std::filesystem::exists(built));
        // Compared as a plain boolean, so a mismatch does not print two whole binary files; the
        // trace gives the name.
        EXPECT_TRUE(bytes(e.path().string()) == bytes(built));
        ++compared;
    }
    // Ties the painter's output to the lists above. A picture painted but not listed, or listed
    // but not painted, makes the totals differ, and a run that wrote nothing cannot pass for a
    // perfect match.
    EXPECT_EQ(compared, static_cast<int>(std::size(kTextures) + std::size(kBadges) + std::size(kMarks) + std::size(kSurfaces) +
                                         std::size(kLarge) + std::size(kIcons)));
}

}  // namespace

namespace {

// A location-look asset as the game writes one: textures named by path.
struct LookData {
    // Each reference is written in JSON as a texture path and gives access to the loaded image.
    TextureRef enemyTexture, enemyDeadTexture;
    static const Engine::FieldTable<LookData>& Fields() {
        // Built on the first call and kept. The strings are the JSON keys, and they reappear in
        // the error messages checked below.
        static const Engine::FieldTable<LookData> t{{"enemyTexture", &LookData::enemyTexture},
                                                   {"enemyDeadTexture", &LookData::enemyDeadTexture}};
        return t;
    }
};

TEST(TextureRefField, DataAssetsNamePaintedTexturesAndBadOnesByField) {
    const std::string dir = QuilloTest::TempDir("texture-ref");
    std::filesystem::create_directories(dir + "/Looks");
    std::ofstream(dir + "/Looks/Port.json") << R"({"enemyTexture": "Textures/Robot Port", "enemyDeadTexture": "Textures/Robot Dead Port"})";
    // Two different faults in one file, a path with no texture behind it and a number where a path
    // belongs. Both must be reported, so reading may not stop at the first.
    std::ofstream(dir + "/Looks/Bad.json") << R"({"enemyTexture": "Textures/Robot Moon", "enemyDeadTexture": 7})";
    const std::string old = Engine::Resources::Root();
    // Only the root moves. The generated folder stays in place, which is how a look file in the
    // temporary folder can still name a painted texture.
    Engine::Resources::SetRoot(dir);
    auto good = Engine::Resources::Load<LookData>("Looks/Port");
    auto bad = Engine::Resources::Load<LookData>("Looks/Bad");
    // Fetched before the old root is restored, and just when the load succeeded, so a failure
    // reaches the checks below as a null pointer.
    const Engine::Image* live = good.ok() ? good.value->enemyTexture.get() : nullptr;
    Engine::Resources::SetRoot(old);

    ASSERT_TRUE(good.ok()) << good.error;
    ASSERT_NE(live, nullptr);
    // Loading the path directly must give the same address, so naming a texture in a data file
    // does not create a second copy of it.
    EXPECT_EQ(live, Textures::Load("Textures/Robot Port").value) << "the same image the builders use";
    EXPECT_FALSE(bad.ok());
    EXPECT_NE(bad.error.find("Looks/Bad.json"), std::string::npos) << bad.error;
    // Each message must name its field as well as the file, since both fields take the same kind
    // of value.
    EXPECT_NE(bad.error.find("enemyTexture"), std::string::npos) << bad.error;
    EXPECT_NE(bad.error.find("no asset \"Textures/Robot Moon\""), std::string::npos) << bad.error;
    EXPECT_NE(bad.error.find("enemyDeadTexture"), std::string::npos) << bad.error;
}

}  // namespace
