/*
 * Loads a font face through stb_truetype, answers metrics in em sizes and bakes glyphs into one
 * atlas per font when they are first asked for. Metrics go from character to glyph index to font
 * units, then through unitScale, and never touch the atlas. GetGlyph looks in the cache, finds
 * room on a shelf, and when there is none grows the atlas or clears it. Both raise a counter
 * shared by all fonts, after which texture coordinates computed earlier no longer hold.
 */
#include "platform/ui/Font.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <unordered_map>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC  // the renderer may link its own copy
#include <stb_truetype.h>
#pragma GCC diagnostic pop

namespace Engine::UI {

namespace {
constexpr int kInitialAtlas = 512;
constexpr int kMaxAtlas = 2048;  // the texture size GLES 3.0 guarantees
constexpr int kPad = 1;          // empty texels around each glyph so filtering never bleeds
std::uint64_t g_atlasResets = 0;
}  // namespace

struct Font::Impl {
    std::string path;
    // stb_truetype keeps a pointer into these bytes instead of copying them, so they must stay
    // unchanged and outlive info.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;
    float unitScale = 0;  // font units to an em size of 1
    // Both caches are mutable because the const metric calls fill them; a const Font is therefore
    // still written to when measured.
    mutable std::unordered_map<char32_t, int> glyphIndex;
    mutable std::unordered_map<int, int> advance;
    std::unordered_map<std::uint64_t, Glyph> baked;
    // y is the shelf's bottom row, x its next free column. Shelves only fill to the right; single
    // glyphs are never freed.
    struct Shelf { int y, height, x; };
    std::vector<Shelf> shelves;
    int shelfTop = 0;
    Engine::Image atlas;

    // Index 0, the font's missing-glyph entry, is cached like any other, so absent characters are
    // looked up once too.
    int Index(char32_t cp) const {
        auto it = glyphIndex.find(cp);
        if (it != glyphIndex.end()) return it->second;
        const int g = stbtt_FindGlyphIndex(&info, static_cast<int>(cp));
        glyphIndex.emplace(cp, g);
        return g;
    }
    // Kept in unscaled font units, so one entry per glyph serves every size.
    int Advance(int g) const {
        auto it = advance.find(g);
        if (it != advance.end()) return it->second;
        int adv = 0, lsb = 0;
        stbtt_GetGlyphHMetrics(&info, g, &adv, &lsb);
        advance.emplace(g, adv);
        return adv;
    }
    void ResetAtlas(int size) {
        atlas.Resize(size, size);
        // White goes into empty texels too, so filtering at a glyph's edge blends only alpha and
        // does not darken the colour.
        for (std::size_t i = 0; i < atlas.rgba.size(); i += 4) atlas.rgba[i] = atlas.rgba[i + 1] = atlas.rgba[i + 2] = 255;
        shelves.clear();
        shelfTop = 0;
        // Destroys the Glyph entries, so references handed out by GetGlyph before this are dead.
        baked.clear();
    }
    // Doubles the side and copies the old rows to the bottom-left corner. Pixel positions in baked
    // and the shelves therefore stay right, and every shelf gains free room on its right: one
    // filled to 512 can go on to 1024.
    void Grow() {
        const int oldSize = atlas.width;
        std::vector<std::uint8_t> old = std::move(atlas.rgba);
        ResetAtlasKeepGlyphs(oldSize * 2);
        for (int row = 0; row < oldSize; ++row)
            std::memcpy(&atlas.rgba[static_cast<std::size_t>(row) * atlas.width * 4], &old[static_cast<std::size_t>(row) * oldSize * 4],
                        static_cast<std::size_t>(oldSize) * 4);
    }
    void ResetAtlasKeepGlyphs(int size) {
        atlas.Resize(size, size);
        for (std::size_t i = 0; i < atlas.rgba.size(); i += 4) atlas.rgba[i] = atlas.rgba[i + 1] = atlas.rgba[i + 2] = 255;
    }
    // A free w x h spot (bottom-left corner), or false when the atlas is full.
    bool Place(int w, int h, int& x, int& y) {
        for (Shelf& s : shelves) {
            // A shelf takes glyphs from three quarters of its height up to all of it: one 40 high
            // accepts 30 to 40, which limits the space wasted above small glyphs.
            if (h <= s.height && h * 4 >= s.height * 3 && s.x + w <= atlas.width) {
                x = s.x; y = s.y; s.x += w;
                return true;
            }
        }
        if (shelfTop + h > atlas.height || w > atlas.width) return false;
        shelves.push_back({shelfTop, h, w});
        x = 0; y = shelfTop;
        shelfTop += h;
        return true;
    }
};

Font::Font() : impl_(std::make_unique<Impl>()) {}
Font::~Font() = default;

std::unique_ptr<Font> Font::Load(const std::string& path, int faceIndex, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "Font file '" + path + "' could not be opened";
        return nullptr;
    }
    std::unique_ptr<Font> f(new Font());
    f->impl_->path = path;
    // In one read, not a character at a time through a stream iterator.
    auto& d = f->impl_->data;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size > 0) {
        d.resize(static_cast<std::size_t>(size));
        if (!in.read(reinterpret_cast<char*>(d.data()), size)) d.clear();
    }
    // An empty or half-read file arrives here with no data and shares the error of a file that is
    // not a font.
    const int offset = d.empty() ? -1 : stbtt_GetFontOffsetForIndex(d.data(), faceIndex);
    if (offset < 0 || !stbtt_InitFont(&f->impl_->info, d.data(), offset)) {
        error = "Font file '" + path + "' is not a TrueType font or has no face " + std::to_string(faceIndex);
        return nullptr;
    }
    stbtt_GetFontVMetrics(&f->impl_->info, &f->impl_->ascent, &f->impl_->descent, &f->impl_->lineGap);
    // With 2048 units to the em this is 1/2048, so an ascent of 1900 at size 32 comes to about
    // 29.7.
    f->impl_->unitScale = stbtt_ScaleForMappingEmToPixels(&f->impl_->info, 1.f);
    f->impl_->ResetAtlas(kInitialAtlas);
    return f;
}

#ifndef QUILLO_UI_FONT_PATH
#define QUILLO_UI_FONT_PATH "assets/Fonts/WenQuanYiMicroHei.ttf"
#endif
const char* Font::DefaultPath() { return QUILLO_UI_FONT_PATH; }

Font* Font::Default() {
    static std::unique_ptr<Font> font;
    static bool tried = false;
    if (!tried) {
        // Set before loading, so a failure is remembered as well and later calls return null
        // without reading the disk or logging again.
        tried = true;
        std::string error;
        font = Load(DefaultPath(), 0, error);
        if (!font) Log::System(LogLevel::Error, error + "; texts will not show");
    }
    return font.get();
}

float Font::Ascent(float size) const { return static_cast<float>(impl_->ascent) * impl_->unitScale * size; }
float Font::Descent(float size) const { return static_cast<float>(impl_->descent) * impl_->unitScale * size; }
float Font::LineHeight(float size) const {
    // Descent is negative, so subtracting it adds: 1900, -500 and a gap of 0 make 2400 units.
    return static_cast<float>(impl_->ascent - impl_->descent + impl_->lineGap) * impl_->unitScale * size;
}
float Font::Advance(char32_t cp, float size) const {
    return static_cast<float>(impl_->Advance(impl_->Index(cp))) * impl_->unitScale * size;
}
float Font::Kerning(char32_t left, char32_t right, float size) const {
    return static_cast<float>(stbtt_GetGlyphKernAdvance(&impl_->info, impl_->Index(left), impl_->Index(right))) * impl_->unitScale * size;
}
bool Font::HasGlyph(char32_t cp) const { return impl_->Index(cp) != 0; }
const Engine::Image& Font::atlas() const { return impl_->atlas; }
std::uint64_t Font::atlasResets() { return g_atlasResets; }
const std::string& Font::path() const { return impl_->path; }

const Font::Glyph& Font::GetGlyph(char32_t cp, int pixelSize) {
    // The clamp also keeps the size within the low 16 bits of the key; 'A' at 32 gives 65 * 65536
    // + 32.
    pixelSize = std::clamp(pixelSize, 1, 512);
    const std::uint64_t key = (static_cast<std::uint64_t>(cp) << 16) | static_cast<std::uint64_t>(pixelSize);
    if (auto it = impl_->baked.find(key); it != impl_->baked.end()) return it->second;

    Impl& m = *impl_;
    const int g = m.Index(cp);
    const float scale = stbtt_ScaleForMappingEmToPixels(&m.info, static_cast<float>(pixelSize));
    int ix0 = 0, iy0 = 0, ix1 = 0, iy1 = 0;
    stbtt_GetGlyphBitmapBox(&m.info, g, scale, scale, &ix0, &iy0, &ix1, &iy1);
    Glyph glyph;
    const int w = ix1 - ix0, h = iy1 - iy0;
    if (w > 0 && h > 0) {
        int x = 0, y = 0;
        bool placed = false;
        // Each failed pass makes room and tries again: 512 doubles to 1024, then 2048, and from
        // there the atlas is cleared. A failure with no shelves left means the glyph can never
        // fit, which ends the loop.
        while (!(placed = m.Place(w + 2 * kPad, h + 2 * kPad, x, y))) {
            // Growing keeps texels but changes every normalised coordinate, so it counts as a reset.
            ++g_atlasResets;
            if (m.atlas.width < kMaxAtlas) m.Grow();
            else if (!m.shelves.empty()) m.ResetAtlas(m.atlas.width);  // full: keep only what is drawn from now on
            else break;  // a single glyph larger than the atlas: draw nothing
        }
        if (placed) {
            std::vector<unsigned char> bitmap(static_cast<std::size_t>(w) * h);
            stbtt_MakeGlyphBitmap(&m.info, bitmap.data(), w, h, w, scale, scale, g);
            // stb writes rows top to bottom; the atlas keeps rows bottom to top.
            for (int j = 0; j < h; ++j) {
                const int row = y + kPad + (h - 1 - j);
                for (int i = 0; i < w; ++i)
                    m.atlas.rgba[(static_cast<std::size_t>(row) * m.atlas.width + x + kPad + i) * 4 + 3] = bitmap[static_cast<std::size_t>(j) * w + i];
            }
            ++m.atlas.version;
            // stb's box has y pointing down, so the vertical bounds swap and change sign: iy0 =
            // -20 and iy1 = 5 become y0 = -5 and y1 = 20. The atlas position skips the padding.
            glyph = {static_cast<float>(ix0), static_cast<float>(-iy1), static_cast<float>(ix1), static_cast<float>(-iy0),
                     x + kPad, y + kPad, w, h, false};
        }
    }
    // Blank glyphs are cached too. The reference survives later insertions and growth, but not an
    // atlas clear, so copy it before asking for more glyphs.
    return m.baked.emplace(key, glyph).first->second;
}

}  // namespace Engine::UI
